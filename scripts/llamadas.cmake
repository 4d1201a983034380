# The check that every system call by which the program changes a file or a
# folder goes through durable/sistema.cpp, where the kill test stops a run at
# each of them. It reads what the compiled objects call (their undefined
# symbols, `nm -u`, C++ names demangled), not the sources: however a call is
# spelt (split over lines, through a macro, a template, std::filesystem,
# Boost, Qt or syscall()), the object names what it calls. Each call refused
# below that an object makes is printed as
#   source: call
# and fails the check, unless the allow-list names that object and that call
# (with its reason). An entry of the list that no object needs fails it too,
# so the list only holds what is true. The seam's own object is not judged,
# but must show calls of the list: the proof that nm reads these objects.
#
#   cmake -DOBJETOS=<file> -DBINARIO=<build folder> -DCOSTURA=<source>
#         -DPERMITIDAS=<allow-list> [-DNM=<nm>] -P scripts/llamadas.cmake
# OBJETOS lists the object files, one a line; an object is named by its
# source, its path under BINARIO without "CMakeFiles/<target>.dir/" and ".o".
cmake_minimum_required(VERSION 3.25)
if(NOT NM)
  find_program(NM nm REQUIRED)
endif()

# --- What is refused ------------------------------------------------------
# A C library call, by its exact symbol. open is refused whatever its flags,
# which no symbol shows: an open that only reads goes through
# sistema::Abrir too, which watches only the ones that may create or cut.
# Writing, syncing or moving goes there as well, and so does what a shell or
# a raw system call could do in its place.
set(rechazadas_c
  open open64 openat openat64 __open_2 __open64_2 __openat_2 __openat64_2 creat creat64
  fopen fopen64 freopen freopen64 fdopen tmpfile tmpfile64
  write writev pwrite pwrite64 pwritev pwritev64 pwritev2 pwritev64v2
  sendfile sendfile64 copy_file_range splice
  rename renameat renameat2 link linkat symlink symlinkat
  unlink unlinkat remove rmdir mkdir mkdirat mknod mknodat mkfifo mkfifoat
  mkstemp mkstemp64 mkostemp mkostemp64 mkstemps mkstemps64 mkostemps mkostemps64 mkdtemp
  truncate truncate64 ftruncate ftruncate64 fallocate fallocate64 posix_fallocate posix_fallocate64
  fsync fdatasync sync_file_range syncfs sync
  chmod fchmod fchmodat lchmod chown fchown lchown fchownat
  utime utimes futimes lutimes futimesat utimensat futimens
  setxattr lsetxattr fsetxattr removexattr lremovexattr fremovexattr
  syscall system popen)
# A C++ call, by its demangled name (a regular expression on it).
set(archivos "(remove|remove_all|rename|create_directory|create_directories|create_hard_link|create_symlink|create_directory_symlink|copy|copy_file|copy_directory|copy_symlink|resize_file|permissions)")
set(rechazadas_cxx
  # std::filesystem and Boost.Filesystem; of last_write_time only the setter.
  "^std::(experimental::)?filesystem::(v1::)?(__cxx11::)?${archivos}\\("
  "^std::(experimental::)?filesystem::(v1::)?last_write_time\\(.*time_point"
  "^boost::filesystem::(detail::)?${archivos}\\("
  "^boost::filesystem::(detail::)?last_write_time\\([^,]*, long"
  # Streams that write a file, or write a descriptor past the seam.
  "^std::basic_(o|io)?fstream<[^:]*>::"
  "^std::basic_filebuf<[^:]*>::open\\("
  "^__gnu_cxx::stdio_(sync_)?filebuf<"
  "^boost::iostreams::(file_descriptor|file_descriptor_sink|mapped_file|mapped_file_sink)::"
  # Qt: a file constructed or opened (its mode is no symbol), removed, moved,
  # cut; folders made or removed; files Qt writes itself.
  "^QFile::(QFile|open|setFileName|remove|rename|copy|link|resize|setPermissions|setFileTime|moveToTrash)\\("
  "^QFileDevice::(resize|setPermissions|setFileTime)\\("
  "^(QSaveFile|QTemporaryFile|QTemporaryDir|QLockFile|QImageWriter|QPdfWriter|QTextDocumentWriter)::"
  "^QDir::(mkdir|mkpath|rmdir|rmpath|remove|rename|removeRecursively)\\("
  "^QFileSystemModel::(mkdir|remove|rmdir)\\("
  "^QSettings::QSettings\\("
  "^(QImage|QPixmap|QPicture)::save\\("
  "^QPrinter::setOutputFileName\\("
  "^QProcess::setStandard(Output|Error)File\\("
  "^QLocalServer::(listen|removeServer)\\(")

# The name a symbol is allowed by: up to its arguments.
function(nombre_de simbolo resultado)
  string(FIND "${simbolo}" "(" parentesis)
  if(parentesis GREATER 0)
    string(SUBSTRING "${simbolo}" 0 ${parentesis} simbolo)
  endif()
  set(${resultado} "${simbolo}" PARENT_SCOPE)
endfunction()

function(es_rechazada simbolo resultado)
  set(${resultado} FALSE PARENT_SCOPE)
  if(simbolo IN_LIST rechazadas_c)
    set(${resultado} TRUE PARENT_SCOPE)
    return()
  endif()
  foreach(patron IN LISTS rechazadas_cxx)
    if(simbolo MATCHES "${patron}")
      set(${resultado} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

# --- The allow-list: "source | call | why", one a line ------------------------
set(permitidas "")
file(STRINGS "${PERMITIDAS}" lineas ENCODING UTF-8)
foreach(linea IN LISTS lineas)
  if(linea MATCHES "^[ ]*(#|$)")
    continue()
  endif()
  if(NOT linea MATCHES "^([^ |]+) [|] ([^|]+) [|] .+[^ ]")
    message(FATAL_ERROR "${PERMITIDAS}: se esperaba \"fuente | llamada | motivo\": ${linea}")
  endif()
  string(STRIP "${CMAKE_MATCH_2}" llamada)
  list(APPEND permitidas "${CMAKE_MATCH_1}|${llamada}")
endforeach()

# --- The objects and what they call -----------------------------------------
file(STRINGS "${OBJETOS}" objetos)
list(REMOVE_DUPLICATES objetos)
set(nombres "")
foreach(objeto IN LISTS objetos)
  if(NOT EXISTS "${objeto}")
    message(FATAL_ERROR "falta ${objeto}: la comprobación mira lo compilado (cmake --build primero)")
  endif()
endforeach()
execute_process(COMMAND "${NM}" -u -C -A ${objetos}
  RESULT_VARIABLE resultado OUTPUT_VARIABLE salida ERROR_VARIABLE errores)
if(NOT resultado EQUAL 0)
  message(FATAL_ERROR "${NM} falló (${resultado}):\n${errores}")
endif()
string(REPLACE ";" "\\;" salida "${salida}")
string(REPLACE "\n" ";" salida "${salida}")

set(halladas "")
set(usadas "")
set(encostura FALSE)
foreach(linea IN LISTS salida)
  if(NOT linea MATCHES "^(.+\\.o):[ ]+U (.+)$")
    continue()
  endif()
  set(simbolo "${CMAKE_MATCH_2}")
  file(RELATIVE_PATH fuente "${BINARIO}" "${CMAKE_MATCH_1}")
  string(REGEX REPLACE "CMakeFiles/[^/]+\\.dir/(\\./)?" "" fuente "${fuente}")
  string(REGEX REPLACE "\\.o$" "" fuente "${fuente}")
  es_rechazada("${simbolo}" rechazada)
  if(NOT rechazada)
    continue()
  endif()
  if(fuente STREQUAL COSTURA)
    set(encostura TRUE)
    continue()
  endif()
  nombre_de("${simbolo}" nombre)
  if("${fuente}|${nombre}" IN_LIST permitidas)
    list(APPEND usadas "${fuente}|${nombre}")
  else()
    list(APPEND halladas "${fuente}: ${nombre}")
  endif()
endforeach()

set(rotas 0)
list(REMOVE_DUPLICATES halladas)
list(SORT halladas)
foreach(h IN LISTS halladas)
  message("${h}")
  math(EXPR rotas "${rotas} + 1")
endforeach()
foreach(p IN LISTS permitidas)
  if(NOT p IN_LIST usadas)
    string(REPLACE "|" " | " p "${p}")
    message("permitida sin uso: ${p}")
    math(EXPR rotas "${rotas} + 1")
  endif()
endforeach()
if(NOT encostura)
  message("${COSTURA} no muestra ninguna llamada de la lista: nm no ve lo que llaman los objetos")
  math(EXPR rotas "${rotas} + 1")
endif()
if(rotas GREATER 0)
  message(FATAL_ERROR "${rotas} fallos: llamadas que cambian archivos sin pasar por ${COSTURA}")
endif()
list(LENGTH objetos cuantos)
message("${cuantos} objetos: todas sus llamadas que cambian archivos pasan por ${COSTURA}")
