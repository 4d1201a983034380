# A test leaves nothing behind. Every test runs with TMPDIR pointing at one
# folder made for the run (the fixture tarvelo_restos): Restos.Preparar
# empties it before the first test and Restos.Comprobar, after the last one,
# fails naming whatever is left in it, and any test that does not run in it,
# and removes it. ctest adds both to any selection (ctest -R X runs them
# around X), and with -j they still come first and last.
#
# The folder lies in the system's temporary folder, not in the build folder:
# a socket's path must fit in 108 bytes, and the users a run as root becomes
# (nobody, CUPS's lp) must be able to reach into it. Its name comes from the
# build folder, so that two builds never share one.
if(DEFINED ENV{TMPDIR} AND IS_ABSOLUTE "$ENV{TMPDIR}")
  set(base "$ENV{TMPDIR}")
else()
  set(base "/tmp")
endif()
string(SHA1 huella "${PROJECT_BINARY_DIR}")
string(SUBSTRING "${huella}" 0 8 huella)
set(TARVELO_TEMPORALES "${base}/tarvelo-pruebas-${huella}" CACHE PATH
  "The folder every test runs in as TMPDIR, made and checked empty by the fixture tarvelo_restos")

add_test(NAME Restos.Preparar
  COMMAND ${CMAKE_COMMAND} -DPASO=preparar -DCARPETA=${TARVELO_TEMPORALES} -P ${PROJECT_SOURCE_DIR}/tests/restos.cmake)
add_test(NAME Restos.Comprobar
  COMMAND ${CMAKE_COMMAND} -DPASO=comprobar -DCARPETA=${TARVELO_TEMPORALES} -DCTEST=${CMAKE_CTEST_COMMAND}
    -DCONSTRUCCION=${PROJECT_BINARY_DIR} -P ${PROJECT_SOURCE_DIR}/tests/restos.cmake)
set_tests_properties(Restos.Preparar PROPERTIES FIXTURES_SETUP tarvelo_restos)
set_tests_properties(Restos.Comprobar PROPERTIES FIXTURES_CLEANUP tarvelo_restos)

# Every test added so far with add_test in the calling folder runs in the
# run's folder. Called at the end of each CMakeLists.txt that adds tests;
# tarvelo_test does the same for the tests it discovers.
function(tarvelo_restos_aqui)
  get_property(pruebas DIRECTORY PROPERTY TESTS)
  foreach(p IN LISTS pruebas)
    if(p MATCHES "^Restos\\.")
      continue()
    endif()
    set_property(TEST ${p} APPEND PROPERTY ENVIRONMENT "TMPDIR=${TARVELO_TEMPORALES}")
    set_property(TEST ${p} APPEND PROPERTY FIXTURES_REQUIRED tarvelo_restos)
  endforeach()
endfunction()
