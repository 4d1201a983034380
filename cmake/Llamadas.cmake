# Every system call that changes a file goes through store/sistema.cpp
# (scripts/llamadas.cmake), and the check itself finds the direct calls of a
# small sample, and only those.
add_test(NAME Llamadas
  COMMAND ${CMAKE_COMMAND} -DRAIZ=${PROJECT_SOURCE_DIR} -P ${PROJECT_SOURCE_DIR}/scripts/llamadas.cmake)
add_test(NAME Llamadas.Comprobador
  COMMAND ${CMAKE_COMMAND} -DFUENTE=${PROJECT_SOURCE_DIR} -P ${PROJECT_SOURCE_DIR}/tests/llamadas/comprobar.cmake)
