# Every system call on a file or folder goes through durable/sistema.cpp: the
# check (scripts/llamadas.cmake) reads what the program's compiled objects
# call, against the list of calls that touch no file
# (scripts/llamadas_libres.txt) and an allow-list with a reason for each
# exception (scripts/llamadas_permitidas.txt). The check itself is shown to catch, in
# a sample object, what a reading of the sources missed.

# The program's objects: every target's but those of the tests, the
# benchmarks, the reference engine (tests and bench only) and the tools that
# draw the pictures and compose the guide at build time. The walk over the
# targets is the dependency check's (cmake/Dependencias.cmake).
tarvelo_objetivos("${PROJECT_SOURCE_DIR}" objetivos)
set(objetos "")
foreach(o ${objetivos})
  get_target_property(tipo ${o} TYPE)
  if(NOT tipo MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
    continue()
  endif()
  get_target_property(dir ${o} SOURCE_DIR)
  file(RELATIVE_PATH carpeta "${PROJECT_SOURCE_DIR}" "${dir}")
  if(carpeta MATCHES "^(tests|bench|referencia|resources/herramientas)(/|$)")
    continue()
  endif()
  string(APPEND objetos "$<JOIN:$<TARGET_OBJECTS:${o}>,\n>\n")
endforeach()
file(GENERATE OUTPUT "${PROJECT_BINARY_DIR}/llamadas/objetos-$<CONFIG>.txt" CONTENT "${objetos}")

add_test(NAME Llamadas
  COMMAND ${CMAKE_COMMAND} -DOBJETOS=${PROJECT_BINARY_DIR}/llamadas/objetos-$<CONFIG>.txt
    -DBINARIO=${PROJECT_BINARY_DIR} -DCOSTURA=durable/sistema.cpp
    -DPERMITIDAS=${PROJECT_SOURCE_DIR}/scripts/llamadas_permitidas.txt
    -DLIBRES=${PROJECT_SOURCE_DIR}/scripts/llamadas_libres.txt -DNM=${CMAKE_NM} -DOBJDUMP=${CMAKE_OBJDUMP}
    -P ${PROJECT_SOURCE_DIR}/scripts/llamadas.cmake)

# The sample (tests/llamadas/muestra, compiled as tarvelo_llamadas_muestra).
file(GENERATE OUTPUT "${PROJECT_BINARY_DIR}/llamadas/muestra-$<CONFIG>.txt"
  CONTENT "$<JOIN:$<TARGET_OBJECTS:tarvelo_llamadas_muestra>,\n>\n")
add_test(NAME Llamadas.Comprobador
  COMMAND ${CMAKE_COMMAND} -DFUENTE=${PROJECT_SOURCE_DIR} -DBINARIO=${PROJECT_BINARY_DIR}
    -DOBJETOS=${PROJECT_BINARY_DIR}/llamadas/muestra-$<CONFIG>.txt -DNM=${CMAKE_NM} -DOBJDUMP=${CMAKE_OBJDUMP}
    -P ${PROJECT_SOURCE_DIR}/tests/llamadas/comprobar.cmake)
