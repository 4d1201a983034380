# The check of class names (tests/clases/clases.cpp) on its sample
# (tests/clases/muestra, compiled as tarvelo_clases_muestra):
#  - over una.cpp and otra.cpp it must name exactly muestra::Repetida, the
#    class the two files define each its own way, with both places, and
#    fail; the header's class, the classes of anonymous namespaces and the
#    classes local to a function are let be;
#  - as two programs, una.cpp in one and otra.cpp in the other, it passes;
#  - with an object compiled without -g it fails: nothing read is no proof.
#   cmake -DHERRAMIENTA=<tarvelo-clases> -DFUENTE=<source> -DBINARIO=<build>
#         -DOBJETOS=<file> [-DCOMPILACION=<folder>] -P tests/clases/comprobar.cmake
cmake_minimum_required(VERSION 3.25)
set(muestra "tests/clases/muestra")
set(opciones --propia "${FUENTE}" --propia "${BINARIO}")
if(COMPILACION)
  list(APPEND opciones --compilacion "${COMPILACION}")
endif()
set(carpeta "${BINARIO}/clases/comprobador")
file(MAKE_DIRECTORY "${carpeta}")

file(STRINGS "${OBJETOS}" objetos)
function(lista nombre patron)
  set(elegidos ${objetos})
  list(FILTER elegidos INCLUDE REGEX "${patron}")
  string(REPLACE ";" "\n" texto "${elegidos}")
  file(WRITE "${carpeta}/${nombre}.txt" "${texto}\n")
endfunction()
lista(ambas "/(una|otra)\\.cpp\\.o$")
lista(una "/una\\.cpp\\.o$")
lista(otra "/otra\\.cpp\\.o$")
lista(sindepuracion "/(una|sindepuracion)\\.cpp\\.o$")

function(comprobar resultado salida)
  execute_process(COMMAND "${HERRAMIENTA}" ${opciones} ${ARGN}
    RESULT_VARIABLE r OUTPUT_VARIABLE s ERROR_VARIABLE s)
  set(${resultado} "${r}" PARENT_SCOPE)
  set(${salida} "${s}" PARENT_SCOPE)
endfunction()

comprobar(resultado salida "${carpeta}/ambas.txt")
string(REGEX MATCHALL "[^\n]* se define en [^\n]*" nombradas "${salida}")
string(REGEX MATCHALL "\n  [^ ]+:[0-9]+" lugares "${salida}")
string(REPLACE "\n  " "" lugares "${lugares}")
set(esperadas "muestra::Repetida se define en 2 lugares (en ambas):")
set(lugaresesperados "${muestra}/otra.cpp:9" "${muestra}/una.cpp:8")
if(NOT resultado EQUAL 1 OR NOT nombradas STREQUAL esperadas OR NOT lugares STREQUAL lugaresesperados)
  message(FATAL_ERROR "se esperaba un fallo que nombrara\n${esperadas}\n${lugaresesperados}\nsalio ${resultado}:\n${salida}")
endif()

comprobar(resultado salida "${carpeta}/una.txt" "${carpeta}/otra.txt")
if(NOT resultado EQUAL 0 OR NOT salida MATCHES "2 programas, 2 objetos")
  message(FATAL_ERROR "como dos programas se esperaba que pasara; salio ${resultado}:\n${salida}")
endif()

comprobar(resultado salida "${carpeta}/sindepuracion.txt")
if(NOT resultado EQUAL 2 OR NOT salida MATCHES "sindepuracion\\.cpp\\.o: no tiene información de depuración")
  message(FATAL_ERROR "con un objeto sin -g se esperaba un fallo; salio ${resultado}:\n${salida}")
endif()
file(REMOVE_RECURSE "${carpeta}")
