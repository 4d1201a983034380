# Every source of the build compiles with clang as well (scripts/clang.cmake),
# with the fuzz build's flags: the sanitizer and fuzz builds are made with
# clang only, and a construct GCC takes but clang refuses would otherwise
# surface only there. The commands are this build's own
# (compile_commands.json); the stamps and the headers each source read stay
# in clang/, so that a later run compiles only what changed.
if(CMAKE_GENERATOR MATCHES "Ninja")
  set(tarvelo_ninja "${CMAKE_MAKE_PROGRAM}")
else()
  find_program(TARVELO_NINJA ninja)
  set(tarvelo_ninja "${TARVELO_NINJA}")
endif()
string(JOIN " " tarvelo_opciones_clang ${TARVELO_OPCIONES_FUZZ})
add_test(NAME Clang
  COMMAND ${CMAKE_COMMAND} -DCOMANDOS=${PROJECT_BINARY_DIR}/compile_commands.json
    -DCARPETA=${PROJECT_BINARY_DIR}/clang -DNINJA=${tarvelo_ninja} "-DOPCIONES=${tarvelo_opciones_clang}"
    -DTRABAJOS=3 -P ${PROJECT_SOURCE_DIR}/scripts/clang.cmake)
# It runs three compilers at once; the first run of a build compiles every
# source, which takes minutes.
set_tests_properties(Clang PROPERTIES PROCESSORS 3 TIMEOUT 3600)

# The check itself, on a sample (tests/clang): it fails on a source clang
# refuses, naming it, and when clang is missing.
add_test(NAME Clang.Comprobador
  COMMAND ${CMAKE_COMMAND} -DFUENTE=${PROJECT_SOURCE_DIR} -DCARPETA=${PROJECT_BINARY_DIR}/clang-comprobador
    -DNINJA=${tarvelo_ninja} "-DOPCIONES=${tarvelo_opciones_clang}"
    -P ${PROJECT_SOURCE_DIR}/tests/clang/comprobar.cmake)
