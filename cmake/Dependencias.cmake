# The dependency check (scripts/dependencias.cmake) reads what each library
# target compiles and links from a table written here, once every target is
# defined: the check follows the CMakeLists and cannot drift from them.
#   <build>/dependencias.txt   lines "target<TAB>carpeta|fuente|enlace<TAB>value"

function(tarvelo_objetivos carpeta resultado)
  get_property(objetivos DIRECTORY "${carpeta}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subcarpetas DIRECTORY "${carpeta}" PROPERTY SUBDIRECTORIES)
  foreach(sub ${subcarpetas})
    tarvelo_objetivos("${sub}" mas)
    list(APPEND objetivos ${mas})
  endforeach()
  set(${resultado} ${objetivos} PARENT_SCOPE)
endfunction()

function(tarvelo_tabla_de_dependencias archivo)
  tarvelo_objetivos("${PROJECT_SOURCE_DIR}" objetivos)
  set(tabla "")
  foreach(o ${objetivos})
    get_target_property(tipo ${o} TYPE)
    if(NOT tipo MATCHES "^(STATIC|SHARED|MODULE|OBJECT)_LIBRARY$")
      continue()
    endif()
    get_target_property(dir ${o} SOURCE_DIR)
    file(RELATIVE_PATH carpeta "${PROJECT_SOURCE_DIR}" "${dir}")
    string(APPEND tabla "${o}\tcarpeta\t${carpeta}\n")
    # The project's own sources, by their path in the project; generated
    # ones (resources, moc) are left out.
    get_target_property(fuentes ${o} SOURCES)
    foreach(f IN LISTS fuentes)
      if(f MATCHES "\\$<")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH f BASE_DIRECTORY "${dir}" NORMALIZE)
      cmake_path(IS_PREFIX PROJECT_BINARY_DIR "${f}" NORMALIZE generado)
      cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${f}" NORMALIZE propio)
      if(propio AND NOT generado)
        file(RELATIVE_PATH f "${PROJECT_SOURCE_DIR}" "${f}")
        string(APPEND tabla "${o}\tfuente\t${f}\n")
      endif()
    endforeach()
    get_target_property(enlaces ${o} LINK_LIBRARIES)
    foreach(e IN LISTS enlaces)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" e "${e}")
      if(e AND NOT e MATCHES "\\$<")
        string(APPEND tabla "${o}\tenlace\t${e}\n")
      endif()
    endforeach()
  endforeach()
  file(CONFIGURE OUTPUT "${archivo}" CONTENT "${tabla}" @ONLY)
endfunction()

tarvelo_tabla_de_dependencias("${PROJECT_BINARY_DIR}/dependencias.txt")
add_test(NAME Dependencias
  COMMAND ${CMAKE_COMMAND} -DTABLA=${PROJECT_BINARY_DIR}/dependencias.txt
    -P ${PROJECT_SOURCE_DIR}/scripts/dependencias.cmake)

# The check itself, on a small tree with every kind of break.
add_test(NAME Dependencias.Comprobador
  COMMAND ${CMAKE_COMMAND} -P ${PROJECT_SOURCE_DIR}/tests/dependencias/comprobar.cmake)
