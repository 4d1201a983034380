# Installs the built program twice and checks what lands where a Debian
# desktop looks: once into a prefix of its own (as `cmake --install build
# --prefix ~/.local --strip` does), then removed again with
# scripts/desinstalar, and once into a packaging stage (DESTDIR). Its
# scratch folder is made in the temporary folder and removed at the end,
# whatever the outcome; the build folder's list of installed files and menu
# entry, which every install rewrites, are put back as they were.
#   cmake -DCONSTRUCCION=<build folder> -DFUENTES=<source folder> -P tests/instalacion.cmake
cmake_minimum_required(VERSION 3.25)
foreach(v CONSTRUCCION FUENTES)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "${v} is not given")
  endif()
endforeach()

# The desktop's tools the checks run (sh scripts/instalar pruebas installs
# them): without them the entry and the file type would go unchecked.
foreach(herramienta desktop-file-validate update-mime-database)
  string(REPLACE "-" "_" variable "${herramienta}")
  find_program(${variable} ${herramienta})
  if(NOT ${variable})
    message(FATAL_ERROR "${herramienta} is missing (sh scripts/instalar pruebas installs it)")
  endif()
endforeach()
set(validar "${desktop_file_validate}")

if(DEFINED ENV{TMPDIR} AND IS_ABSOLUTE "$ENV{TMPDIR}")
  set(temporal "$ENV{TMPDIR}")
else()
  set(temporal "/tmp")
endif()
string(RANDOM LENGTH 12 azar)
set(CARPETA "${temporal}/tarvelo-prueba-instalacion-${azar}")
file(MAKE_DIRECTORY "${CARPETA}/guardados")

# What the build folder holds that an install rewrites, kept to be put back.
set(reescritos install_manifest.txt escritorio/tarvelo.desktop)
set(habiaescritorio FALSE)
if(IS_DIRECTORY "${CONSTRUCCION}/escritorio")
  set(habiaescritorio TRUE)
endif()
foreach(r ${reescritos})
  if(EXISTS "${CONSTRUCCION}/${r}")
    get_filename_component(n "${r}" NAME)
    file(COPY_FILE "${CONSTRUCCION}/${r}" "${CARPETA}/guardados/${n}")
  endif()
endforeach()
macro(terminar)
  foreach(r ${reescritos})
    get_filename_component(n "${r}" NAME)
    if(EXISTS "${CARPETA}/guardados/${n}")
      file(COPY_FILE "${CARPETA}/guardados/${n}" "${CONSTRUCCION}/${r}")
    else()
      file(REMOVE "${CONSTRUCCION}/${r}")
    endif()
  endforeach()
  if(NOT habiaescritorio)
    file(REMOVE_RECURSE "${CONSTRUCCION}/escritorio")
  endif()
  file(REMOVE_RECURSE "${CARPETA}")
endmacro()
# Ends the test failing, after putting back and removing what it made.
function(abortar texto)
  terminar()
  message(FATAL_ERROR "${texto}")
endfunction()

set(fallos "")
macro(fallo texto)
  string(APPEND fallos "${texto}\n")
endmacro()

# Further arguments go to cmake --install (--strip).
function(instalar prefijo destdir)
  if(destdir)
    set(ENV{DESTDIR} "${destdir}")
  else()
    unset(ENV{DESTDIR})
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" --install "${CONSTRUCCION}" --prefix "${prefijo}" ${ARGN}
    RESULT_VARIABLE r OUTPUT_VARIABLE salida ERROR_VARIABLE salida)
  unset(ENV{DESTDIR})
  if(NOT r EQUAL 0)
    abortar("cmake --install failed:\n${salida}")
  endif()
endfunction()

# The folder the program looks in for its files, from its executable's folder.
file(STRINGS "${FUENTES}/platform/documentos.h" linea REGEX "kCarpetainstalada\\[\\] = \"")
string(REGEX REPLACE ".*= \"([^\"]*)\".*" "\\1" carpetainstalada "${linea}")
if(carpetainstalada STREQUAL "")
  abortar("kCarpetainstalada not found in platform/documentos.h")
endif()

# Checks one installed tree: raiz is where the files are, prefijo what the
# program's menu entry must name.
function(comprobar raiz prefijo)
  set(f "${fallos}")
  foreach(archivo bin/tarvelo share/applications/tarvelo.desktop share/mime/packages/tarvelo.xml)
    if(NOT EXISTS "${raiz}/${archivo}")
      string(APPEND f "missing ${raiz}/${archivo}\n")
    endif()
  endforeach()
  if(NOT EXISTS "${raiz}/bin/${carpetainstalada}/Ayuda de Tarvelo.pdf")
    string(APPEND f "the program would not find its help: no bin/${carpetainstalada}/Ayuda de Tarvelo.pdf\n")
  endif()
  # Each icon is a PNG of the size its folder says (IHDR width and height).
  foreach(lado 16 24 32 48 64 128 256)
    set(icono "${raiz}/share/icons/hicolor/${lado}x${lado}/apps/tarvelo.png")
    if(NOT EXISTS "${icono}")
      string(APPEND f "missing ${icono}\n")
      continue()
    endif()
    file(READ "${icono}" cabecera LIMIT 24 HEX)
    math(EXPR l "${lado}" OUTPUT_FORMAT HEXADECIMAL)
    string(REGEX REPLACE "^0x" "" l "${l}")
    string(TOLOWER "${l}" l)
    string(LENGTH "${l}" n)
    math(EXPR relleno "8 - ${n}")
    string(REPEAT "0" ${relleno} ceros)
    set(esperada "89504e470d0a1a0a0000000d49484452${ceros}${l}${ceros}${l}")
    if(NOT cabecera STREQUAL esperada)
      string(APPEND f "${icono} is not a ${lado} x ${lado} PNG\n")
    endif()
  endforeach()
  set(entrada "${raiz}/share/applications/tarvelo.desktop")
  if(EXISTS "${entrada}")
    file(READ "${entrada}" contenido)
    foreach(esperada "Name=Tarvelo" "Exec=\"${prefijo}/bin/tarvelo\" %f" "Icon=tarvelo"
                     "Categories=Education;" "MimeType=application/x-tarvelo;")
      string(FIND "\n${contenido}" "\n${esperada}\n" donde)
      if(donde LESS 0)
        string(APPEND f "${entrada} has no line ${esperada}\n")
      endif()
    endforeach()
    execute_process(COMMAND "${validar}" "${entrada}" RESULT_VARIABLE r OUTPUT_VARIABLE s ERROR_VARIABLE s)
    # Its hints too: two main categories, say, show the program twice in
    # some menus.
    if(NOT r EQUAL 0 OR NOT s STREQUAL "")
      string(APPEND f "desktop-file-validate refuses or warns about ${entrada}:\n${s}\n")
    endif()
  endif()
  set(fallos "${f}" PARENT_SCOPE)
endfunction()

# For this user, stripped: the MIME database learns *.tvl. Another program's files already lie in the same folders.
set(prefijo "${CARPETA}/con blancos/.local")
set(ajenos bin/otro share/applications/otro.desktop share/icons/hicolor/48x48/apps/otro.png
  share/mime/packages/otro.xml)
foreach(a ${ajenos})
  file(WRITE "${prefijo}/${a}" "")
endforeach()
file(WRITE "${prefijo}/share/applications/otro.desktop" "[Desktop Entry]\nType=Application\nName=Otro\nExec=otro\n")
file(WRITE "${prefijo}/share/mime/packages/otro.xml"
  "<?xml version=\"1.0\"?>\n<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
  "  <mime-type type=\"application/x-otro\"><glob pattern=\"*.otro\"/></mime-type>\n</mime-info>\n")
instalar("${prefijo}" "" --strip)
comprobar("${prefijo}" "${prefijo}")
if(NOT EXISTS "${prefijo}/share/mime/application/x-tarvelo.xml")
  fallo("update-mime-database did not learn application/x-tarvelo")
endif()
file(SIZE "${prefijo}/bin/tarvelo" instalado)
file(SIZE "${CONSTRUCCION}/tarvelo" construido)
if(NOT instalado LESS construido)
  fallo("--strip left the installed program as large as the built one (${instalado} bytes)")
endif()

# Removed again: nothing the install listed stays, nor the guide's folder,
# nor the type of set files in the MIME database; the other program's files
# and the shared folders do.
file(STRINGS "${CONSTRUCCION}/install_manifest.txt" instalados)
execute_process(COMMAND sh "${FUENTES}/scripts/desinstalar" "${prefijo}"
  RESULT_VARIABLE r OUTPUT_VARIABLE salida ERROR_VARIABLE salida)
if(NOT r EQUAL 0)
  fallo("scripts/desinstalar failed:\n${salida}")
endif()
foreach(archivo ${instalados} "${prefijo}/share/tarvelo")
  if(EXISTS "${archivo}")
    fallo("scripts/desinstalar left ${archivo}")
  endif()
endforeach()
if(EXISTS "${prefijo}/share/mime/application/x-tarvelo.xml")
  fallo("the MIME database still knows application/x-tarvelo")
endif()
foreach(a ${ajenos} bin share/applications share/icons/hicolor/48x48/apps)
  if(NOT EXISTS "${prefijo}/${a}")
    fallo("scripts/desinstalar removed ${prefijo}/${a}")
  endif()
endforeach()
if(NOT EXISTS "${prefijo}/share/mime/application/x-otro.xml")
  fallo("the MIME database forgot another program's type")
endif()

# A package's stage: the entry names the final path, and no cache is built
# in the stage (the package's triggers do it on the target system).
set(etapa "${CARPETA}/etapa")
instalar("/usr" "${etapa}")
comprobar("${etapa}/usr" "/usr")
if(EXISTS "${etapa}/usr/share/mime/mime.cache")
  fallo("a MIME cache was built inside DESTDIR")
endif()

terminar()
if(NOT fallos STREQUAL "")
  message(FATAL_ERROR "${fallos}")
endif()
message(STATUS "installed and checked in a prefix and a packaging stage")
