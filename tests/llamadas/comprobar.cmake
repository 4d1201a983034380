# The check of direct calls on its sample (tests/llamadas/muestra): it must
# name exactly the three direct calls of malo.cpp, and fail.
#   cmake -DFUENTE=<source folder> -P tests/llamadas/comprobar.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(
  COMMAND ${CMAKE_COMMAND} -DRAIZ=${FUENTE}/tests/llamadas -DCARPETAS=muestra -P ${FUENTE}/scripts/llamadas.cmake
  RESULT_VARIABLE resultado ERROR_VARIABLE salida OUTPUT_VARIABLE salida)
string(REGEX MATCHALL "muestra/[a-z]+\\.cpp:[0-9]+" nombradas "${salida}")
set(esperadas "muestra/malo.cpp:3;muestra/malo.cpp:4;muestra/malo.cpp:5")
if(resultado EQUAL 0 OR NOT nombradas STREQUAL esperadas)
  message(FATAL_ERROR "se esperaba un fallo que nombrara ${esperadas}; salio ${resultado}:\n${salida}")
endif()
