# Every source of the build compiled with clang as well, so that the
# sanitizer and fuzz builds (ARCHITECTURE.md, "Longer checks"), which only
# clang makes, cannot stop compiling unseen: each command of the build's
# compile_commands.json is run again with clang++ in place of the compiler,
# -fsyntax-only (no object is made) and the fuzz build's flags (its
# sanitizers are the sanitizer build's and more). A fuzz target's entry point,
# which the replay compiles under a name of its own, is compiled a second
# time as libFuzzer's, as the fuzz build links it.
#
# The commands run through ninja, in parallel, each leaving a stamp and the
# headers it read: a later run compiles again only what changed since.
#
#   cmake -DCOMANDOS=<compile_commands.json> -DCARPETA=<folder of the stamps>
#         -DNINJA=<ninja> -DOPCIONES="<flags>" [-DCLANG=<clang++>] [-DTRABAJOS=3]
#         -P scripts/clang.cmake
#
# Fails, never skips, when clang++ is not installed (sh scripts/instalar
# pruebas installs it).
cmake_minimum_required(VERSION 3.25)
if(NOT TRABAJOS)
  set(TRABAJOS 3)
endif()
if(NOT CLANG)
  find_program(CLANG NAMES clang++ clang++-14)
endif()
if(NOT CLANG OR NOT EXISTS "${CLANG}")
  message(FATAL_ERROR "clang++ no está instalado (\"${CLANG}\"): los ensayos lo necesitan para "
    "comprobar que las construcciones con sanitizadores y de fuzzing compilan. "
    "Instálelo con: sh scripts/instalar pruebas")
endif()
if(NOT EXISTS "${COMANDOS}")
  message(FATAL_ERROR "No existe ${COMANDOS}: configure con BUILD_TESTING=ON.")
endif()

# A path or text in a ninja file: "$", blanks and ":" escaped.
function(escapar texto resultado)
  string(REPLACE "$" "$$" texto "${texto}")
  string(REPLACE " " "$ " texto "${texto}")
  string(REPLACE ":" "$:" texto "${texto}")
  set(${resultado} "${texto}" PARENT_SCOPE)
endfunction()

file(READ "${COMANDOS}" json)
# The entries one by one, each parsed alone: parsing the whole file once per
# entry would take long.
string(JSON cantidad LENGTH "${json}")
string(CONCAT ninja
  "rule sintaxis\n"
  "  command = cd $dir && $cmd -fsyntax-only ${OPCIONES} -MD -MF $out.d -MT $out && touch $out\n"
  "  description = clang $in\n"
  "  depfile = $out.d\n"
  "  deps = gcc\n\n")
escapar("${CARPETA}" sellos)
set(fuentes 0)
math(EXPR ultima "${cantidad} - 1")
foreach(i RANGE ${ultima})
  string(JSON entrada GET "${json}" ${i})
  string(JSON carpeta GET "${entrada}" directory)
  string(JSON fuente GET "${entrada}" file)
  string(JSON orden GET "${entrada}" command)
  # The object the build makes names the stamp: a source built into two
  # targets is compiled once for each.
  if(orden MATCHES " -o ([^ ]+)")
    set(salida "${CMAKE_MATCH_1}")
  else()
    set(salida "${fuente}")
  endif()
  # The compiler's place goes to clang; the object is not made.
  string(REGEX REPLACE "^[^ ]+" "${CLANG}" orden "${orden}")
  string(REGEX REPLACE " -o [^ ]+" "" orden "${orden}")
  string(REGEX REPLACE " -c " " " orden "${orden}")
  string(REPLACE "$" "$$" orden "${orden}")
  string(REGEX REPLACE "[^A-Za-z0-9_.-]" "_" sello "${salida}")
  escapar("${fuente}" f)
  escapar("${carpeta}" d)
  string(APPEND ninja "build ${sellos}/${sello}.ok: sintaxis ${f}\n  dir = ${d}\n  cmd = ${orden}\n")
  math(EXPR fuentes "${fuentes} + 1")
  # The fuzz build links the entry point under libFuzzer's own name.
  if(orden MATCHES " -DLLVMFuzzerTestOneInput=[^ ]+")
    string(REGEX REPLACE " -DLLVMFuzzerTestOneInput=[^ ]+" "" orden "${orden}")
    string(APPEND ninja "build ${sellos}/${sello}.libfuzzer.ok: sintaxis ${f}\n  dir = ${d}\n  cmd = ${orden}\n")
    math(EXPR fuentes "${fuentes} + 1")
  endif()
endforeach()
if(fuentes EQUAL 0)
  message(FATAL_ERROR "${COMANDOS} no tiene ninguna orden de compilación.")
endif()
file(MAKE_DIRECTORY "${CARPETA}")
file(WRITE "${CARPETA}/clang.ninja" "${ninja}")

execute_process(COMMAND "${NINJA}" -C "${CARPETA}" -f clang.ninja -j ${TRABAJOS} -k 0
  RESULT_VARIABLE resultado)
if(NOT resultado EQUAL 0)
  message(FATAL_ERROR "Hay fuentes que clang no compila (arriba, cada una con su error): "
    "las construcciones con sanitizadores y de fuzzing no compilarían.")
endif()
message(STATUS "${fuentes} compilaciones con ${CLANG}: todas compilan.")
