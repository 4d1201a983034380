# The check that every source compiles with clang (scripts/clang.cmake), on
# its sample (tests/clang/muestra), with compile commands of its own:
#  - malo.cpp, which GCC takes and clang refuses, fails it, named with its
#    error, while bueno.cpp and the fuzz entry point compile;
#  - without malo.cpp it passes, the entry point compiled both as the replay
#    and as the fuzz build name it;
#  - with no clang++ it fails, never skips.
#   cmake -DFUENTE=<source> -DCARPETA=<scratch folder> -DNINJA=<ninja> -DOPCIONES="<flags>"
#         -P tests/clang/comprobar.cmake
cmake_minimum_required(VERSION 3.25)
set(muestra "${FUENTE}/tests/clang/muestra")
file(REMOVE_RECURSE "${CARPETA}")
file(MAKE_DIRECTORY "${CARPETA}")

function(entrada nombre extra resultado)
  set(${resultado} "{\"directory\": \"${CARPETA}\", \"command\": \"/usr/bin/c++ -std=c++20 ${extra} -o ${nombre}.o -c ${muestra}/${nombre}.cpp\", \"file\": \"${muestra}/${nombre}.cpp\"}" PARENT_SCOPE)
endfunction()
entrada(bueno "-Wall" bueno)
entrada(malo "-Wall" malo)
entrada(entrada "-DLLVMFuzzerTestOneInput=Objetivo_muestra" fuzz)
file(WRITE "${CARPETA}/con-malo.json" "[${bueno},\n${malo},\n${fuzz}]\n")
file(WRITE "${CARPETA}/sin-malo.json" "[${bueno},\n${fuzz}]\n")

function(comprobar comandos resultado salida)
  execute_process(COMMAND ${CMAKE_COMMAND} -DCOMANDOS=${CARPETA}/${comandos} -DCARPETA=${CARPETA}/${comandos}.d
      -DNINJA=${NINJA} "-DOPCIONES=${OPCIONES}" -DTRABAJOS=2 ${ARGN} -P ${FUENTE}/scripts/clang.cmake
    RESULT_VARIABLE r OUTPUT_VARIABLE s ERROR_VARIABLE s)
  set(${resultado} "${r}" PARENT_SCOPE)
  set(${salida} "${s}" PARENT_SCOPE)
endfunction()

comprobar(con-malo.json resultado salida)
# The first error is malo.cpp's own; what follows from it is malo.cpp's too.
string(REGEX MATCHALL "[^\n/]+\\.cpp:[0-9]+:[0-9]+: error: [^\n]*" errores "${salida}")
set(ajenos ${errores})
list(FILTER ajenos EXCLUDE REGEX "^malo\\.cpp:")
list(GET errores 0 primero)
set(esperado "malo.cpp:10:19: error: redefinition of 'e' with a different type: 'const int' vs 'int'")
if(resultado EQUAL 0 OR NOT primero STREQUAL esperado OR ajenos OR NOT salida MATCHES "Hay fuentes que clang no compila")
  message(FATAL_ERROR "se esperaba un fallo que nombrara\n${esperado}\nnombró\n${errores}\nsalio ${resultado}:\n${salida}")
endif()

comprobar(sin-malo.json resultado salida)
if(NOT resultado EQUAL 0 OR NOT salida MATCHES "3 compilaciones con [^\n]*: todas compilan")
  message(FATAL_ERROR "sin malo.cpp se esperaba que pasara con 3 compilaciones; salio ${resultado}:\n${salida}")
endif()

comprobar(sin-malo.json resultado salida -DCLANG=${CARPETA}/no-hay-clang++)
if(resultado EQUAL 0 OR NOT salida MATCHES "clang\\+\\+ no está instalado")
  message(FATAL_ERROR "sin clang++ se esperaba un fallo; salio ${resultado}:\n${salida}")
endif()
file(REMOVE_RECURSE "${CARPETA}")
