# The check of what the compiled objects call, on its sample
# (tests/llamadas/muestra, compiled as tarvelo_llamadas_muestra):
#  - over every object it must name exactly the calls of malo.cpp that a
#    reading of the sources missed (split over two lines, std::filesystem,
#    Boost, Qt, syscall(), an open that creates, remove) and the allow-list's
#    entry that no object needs, and fail;
#  - without malo.cpp and that entry it passes: the seam's calls, the allowed
#    one and the good ones are let be;
#  - with a seam that calls nothing of its list (bueno.cpp, costura.cpp
#    left out) it fails: nm saw nothing.
#   cmake -DFUENTE=<source> -DBINARIO=<build> -DOBJETOS=<file> [-DNM=<nm>] -P tests/llamadas/comprobar.cmake
cmake_minimum_required(VERSION 3.25)
set(muestra "tests/llamadas/muestra")
set(permitidas "${FUENTE}/tests/llamadas/permitidas.txt")
# The lists it writes go to a folder of its own in the temporary folder,
# removed whatever the outcome.
if(DEFINED ENV{TMPDIR} AND IS_ABSOLUTE "$ENV{TMPDIR}")
  set(temporal "$ENV{TMPDIR}")
else()
  set(temporal "/tmp")
endif()
string(RANDOM LENGTH 12 azar)
set(listas "${temporal}/tarvelo-prueba-llamadas-${azar}")
file(MAKE_DIRECTORY "${listas}")
function(fallar texto)
  file(REMOVE_RECURSE "${listas}")
  message(FATAL_ERROR "${texto}")
endfunction()

function(comprobar objetos costura lista resultado salida)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DOBJETOS=${objetos} -DBINARIO=${BINARIO} -DCOSTURA=${costura}
      -DPERMITIDAS=${lista} -DNM=${NM} -P ${FUENTE}/scripts/llamadas.cmake
    RESULT_VARIABLE r ERROR_VARIABLE s OUTPUT_VARIABLE s)
  set(${resultado} "${r}" PARENT_SCOPE)
  set(${salida} "${s}" PARENT_SCOPE)
endfunction()

comprobar("${OBJETOS}" "${muestra}/costura.cpp" "${permitidas}" resultado salida)
string(REGEX MATCHALL "(${muestra}/[a-z]+\\.cpp: [^\n]+|permitida sin uso: [^\n]+)" nombradas "${salida}")
set(esperadas
  "${muestra}/malo.cpp: QFile::remove"
  "${muestra}/malo.cpp: boost::filesystem::detail::rename"
  "${muestra}/malo.cpp: open"
  "${muestra}/malo.cpp: remove"
  "${muestra}/malo.cpp: std::filesystem::remove"
  "${muestra}/malo.cpp: syscall"
  "${muestra}/malo.cpp: unlink"
  "permitida sin uso: ${muestra}/bueno.cpp | unlink")
if(resultado EQUAL 0 OR NOT nombradas STREQUAL esperadas)
  string(REPLACE ";" "\n" esperadas "${esperadas}")
  fallar("se esperaba un fallo que nombrara\n${esperadas}\nsalio ${resultado}:\n${salida}")
endif()

file(STRINGS "${OBJETOS}" objetos)
list(FILTER objetos EXCLUDE REGEX "/malo\\.cpp\\.o$")
string(REPLACE ";" "\n" lista "${objetos}")
file(WRITE "${listas}/muestra-sin-malo.txt" "${lista}\n")
file(STRINGS "${permitidas}" lineas REGEX "permitida\\.cpp")
file(WRITE "${listas}/muestra-permitidas.txt" "${lineas}\n")
comprobar("${listas}/muestra-sin-malo.txt" "${muestra}/costura.cpp"
  "${listas}/muestra-permitidas.txt" resultado salida)
if(NOT resultado EQUAL 0)
  fallar("sin malo.cpp se esperaba que pasara; salio ${resultado}:\n${salida}")
endif()

list(FILTER objetos EXCLUDE REGEX "/costura\\.cpp\\.o$")
string(REPLACE ";" "\n" lista "${objetos}")
file(WRITE "${listas}/muestra-sin-costura.txt" "${lista}\n")
comprobar("${listas}/muestra-sin-costura.txt" "${muestra}/bueno.cpp"
  "${listas}/muestra-permitidas.txt" resultado salida)
if(resultado EQUAL 0 OR NOT salida MATCHES "${muestra}/bueno.cpp no muestra ninguna llamada de la lista")
  fallar("con una costura que no llama a nada se esperaba un fallo; salio ${resultado}:\n${salida}")
endif()
file(REMOVE_RECURSE "${listas}")
