# The run's temporary folder (cmake/Restos.cmake): made empty before the
# first test; after the last one, whatever is left in it is named and
# removed, and so is any test that ctest would not run in it.
#   cmake -DPASO=preparar -DCARPETA=<folder> -P tests/restos.cmake
#   cmake -DPASO=comprobar -DCARPETA=<folder> -DCTEST=<ctest> -DCONSTRUCCION=<build folder> -P tests/restos.cmake
cmake_minimum_required(VERSION 3.25)

if(PASO STREQUAL "preparar")
  # What an interrupted run left goes first; a link in its place is removed,
  # never followed.
  file(REMOVE_RECURSE "${CARPETA}")
  file(MAKE_DIRECTORY "${CARPETA}")
  # Run as root, tests reach into it as nobody and as CUPS's lp.
  file(CHMOD "${CARPETA}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_EXECUTE WORLD_EXECUTE)
  return()
endif()
if(NOT PASO STREQUAL "comprobar")
  message(FATAL_ERROR "PASO is preparar or comprobar")
endif()

set(fallos "")
if(NOT IS_DIRECTORY "${CARPETA}")
  string(APPEND fallos "The run's temporary folder ${CARPETA} is gone.\n")
else()
  file(GLOB restos LIST_DIRECTORIES true RELATIVE "${CARPETA}" "${CARPETA}/*")
  if(restos)
    string(APPEND fallos "The tests left in ${CARPETA} (run each test alone, ctest -R, to find which):\n")
    foreach(r IN LISTS restos)
      if(IS_DIRECTORY "${CARPETA}/${r}" AND NOT IS_SYMLINK "${CARPETA}/${r}")
        file(GLOB_RECURSE contenido LIST_DIRECTORIES true "${CARPETA}/${r}/*")
        list(LENGTH contenido n)
        string(APPEND fallos "  ${r}/ (${n} entries inside)\n")
      else()
        string(APPEND fallos "  ${r}\n")
      endif()
    endforeach()
  endif()
  file(REMOVE_RECURSE "${CARPETA}")
  if(EXISTS "${CARPETA}")
    string(APPEND fallos "${CARPETA} could not be removed.\n")
  endif()
endif()

# Every test but these two runs in the folder: ctest's listing shows each
# test's environment.
execute_process(COMMAND "${CTEST}" --test-dir "${CONSTRUCCION}" -N -V
  RESULT_VARIABLE r OUTPUT_VARIABLE listado ERROR_VARIABLE listado)
if(NOT r EQUAL 0)
  string(APPEND fallos "ctest -N -V failed:\n${listado}\n")
else()
  string(REPLACE ";" "," listado "${listado}")
  string(REGEX MATCHALL "[^\n]+" lineas "${listado}")
  set(dentro "")
  set(fuera "")
  foreach(l IN LISTS lineas)
    if(l MATCHES "^ *([0-9]+):  TMPDIR=(.*)$")
      if(CMAKE_MATCH_2 STREQUAL CARPETA)
        list(APPEND dentro "${CMAKE_MATCH_1}")
      endif()
    elseif(l MATCHES "^ *Test +#([0-9]+): (.*)$")
      set(numero "${CMAKE_MATCH_1}")
      set(nombre "${CMAKE_MATCH_2}")
      if(NOT nombre MATCHES "^Restos\\." AND NOT numero IN_LIST dentro)
        list(APPEND fuera "${nombre}")
      endif()
    endif()
  endforeach()
  if(fuera)
    list(JOIN fuera "\n  " fuera)
    string(APPEND fallos "These tests do not run with TMPDIR=${CARPETA} "
      "(tarvelo_test gives it to what it discovers; a test added with add_test gets it from "
      "tarvelo_restos_aqui() at the end of its CMakeLists.txt):\n  ${fuera}\n")
  endif()
endif()

if(NOT fallos STREQUAL "")
  message(FATAL_ERROR "${fallos}")
endif()
