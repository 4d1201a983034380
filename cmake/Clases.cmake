# No two classes of one program share a qualified name: the check
# (tests/clases/clases.cpp, `tarvelo-clases`) reads the debugging information
# of each program's objects. A program is an executable of the project with
# every library of ours it links, directly or through another; each is judged
# on its own, every object read once.
tarvelo_objetivos("${PROJECT_SOURCE_DIR}" objetivos)

# The libraries of ours a target links, itself included.
function(tarvelo_cierre objetivo resultado)
  set(pendientes ${objetivo})
  set(vistos "")
  while(pendientes)
    list(POP_FRONT pendientes o)
    if(o IN_LIST vistos)
      continue()
    endif()
    list(APPEND vistos ${o})
    foreach(propiedad LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(enlaces ${o} ${propiedad})
      foreach(e IN LISTS enlaces)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" e "${e}")
        if(e IN_LIST objetivos)
          list(APPEND pendientes ${e})
        endif()
      endforeach()
    endforeach()
  endwhile()
  set(${resultado} ${vistos} PARENT_SCOPE)
endfunction()

set(listas "")
foreach(o ${objetivos})
  get_target_property(tipo ${o} TYPE)
  if(NOT tipo STREQUAL "EXECUTABLE")
    continue()
  endif()
  tarvelo_cierre(${o} partes)
  set(objetos "")
  foreach(p ${partes})
    get_target_property(tipo ${p} TYPE)
    if(tipo MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      string(APPEND objetos "$<JOIN:$<TARGET_OBJECTS:${p}>,\n>\n")
    endif()
  endforeach()
  set(lista "${PROJECT_BINARY_DIR}/clases/$<CONFIG>/${o}.txt")
  file(GENERATE OUTPUT "${lista}" CONTENT "${objetos}")
  list(APPEND listas "${lista}")
endforeach()

# Ninja compiles every source from the build folder: an object ccache made
# in another checkout (CCACHE_BASEDIR) names that checkout's folder instead.
set(compilacion "")
if(CMAKE_GENERATOR MATCHES "Ninja")
  set(compilacion --compilacion ${PROJECT_BINARY_DIR})
endif()
add_test(NAME Clases
  COMMAND tarvelo-clases ${compilacion} --propia ${PROJECT_SOURCE_DIR} --propia ${PROJECT_BINARY_DIR} ${listas})

# The check itself, on its sample (tests/clases/muestra).
file(GENERATE OUTPUT "${PROJECT_BINARY_DIR}/clases/muestra-$<CONFIG>.txt"
  CONTENT "$<JOIN:$<TARGET_OBJECTS:tarvelo_clases_muestra>,\n>\n")
if(CMAKE_GENERATOR MATCHES "Ninja")
  set(compilacion -DCOMPILACION=${PROJECT_BINARY_DIR})
endif()
add_test(NAME Clases.Comprobador
  COMMAND ${CMAKE_COMMAND} -DHERRAMIENTA=$<TARGET_FILE:tarvelo-clases> -DFUENTE=${PROJECT_SOURCE_DIR}
    -DBINARIO=${PROJECT_BINARY_DIR} -DOBJETOS=${PROJECT_BINARY_DIR}/clases/muestra-$<CONFIG>.txt ${compilacion}
    -P ${PROJECT_SOURCE_DIR}/tests/clases/comprobar.cmake)
