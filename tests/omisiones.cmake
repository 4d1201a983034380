# A test is skipped only for the reason the README gives users: it does what
# only root may do, through PRUEBA_SOLO_ROOT (tests/support/soloroot.h). Any
# other GTEST_SKIP in the tests is named. (A missing tool fails its test:
# sh scripts/instalar pruebas installs every one.)
#   cmake -DFUENTES=<source folder> -P tests/omisiones.cmake
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE fuentes RELATIVE "${FUENTES}" "${FUENTES}/tests/*.cpp" "${FUENTES}/tests/*.h")
set(fuera "")
foreach(f IN LISTS fuentes)
  if(f STREQUAL "tests/support/soloroot.h")
    continue()
  endif()
  file(STRINGS "${FUENTES}/${f}" lineas REGEX "GTEST_SKIP")
  foreach(l IN LISTS lineas)
    string(STRIP "${l}" l)
    string(APPEND fuera "  ${f}: ${l}\n")
  endforeach()
endforeach()
if(NOT fuera STREQUAL "")
  message(FATAL_ERROR "A test may skip only through PRUEBA_SOLO_ROOT (tests/support/soloroot.h), "
    "for the reason the README gives:\n${fuera}")
endif()
