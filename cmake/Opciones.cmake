# Warnings and sanitizers shared by every target of the project.
add_compile_options(-Wall -Wextra)

if(TARVELO_SANITIZE AND TARVELO_TSAN)
  message(FATAL_ERROR "TARVELO_SANITIZE and TARVELO_TSAN cannot be combined")
endif()
# What the fuzz build compiles everything with: the fuzzer's coverage and
# the sanitizer build's sanitizers. CTest Clang (cmake/Clang.cmake) compiles
# every source with them too.
set(TARVELO_OPCIONES_FUZZ -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
  -fno-sanitize-recover=undefined)
if(TARVELO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TARVELO_FUZZ needs clang: -DCMAKE_CXX_COMPILER=clang++")
  endif()
  if(TARVELO_SANITIZE OR TARVELO_TSAN)
    message(FATAL_ERROR "TARVELO_FUZZ brings its own sanitizers: leave TARVELO_SANITIZE and TARVELO_TSAN off")
  endif()
  # Every library gets the fuzzer's coverage; only the targets in tests/fuzz
  # link its driver (-fsanitize=fuzzer).
  add_compile_options(${TARVELO_OPCIONES_FUZZ})
  add_link_options(-fsanitize=address,undefined)
endif()
if(TARVELO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(TARVELO_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# Tests run every Qt widget on the offscreen platform, in fresh HOME and XDG folders.
# QT: the test's main creates the application object before the tests run.
function(tarvelo_test nombre)
  cmake_parse_arguments(T "QT" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${nombre} ${T_SOURCES})
  if(T_QT)
    set(principal tarvelo_test_qt)
  else()
    set(principal GTest::gtest_main)
  endif()
  target_link_libraries(${nombre} PRIVATE ${T_LIBS} tarvelo_test_support GTest::gtest ${principal})
  # The sanitizer builds leave out what is not the program's: the leak check
  # what fontconfig keeps for the whole process (tests/lsan.supp), the thread
  # sanitizer what happens inside the Qt libraries (tests/tsan.supp).
  if(TARVELO_TSAN)
    set(supresiones "TSAN_OPTIONS=set:suppressions=${PROJECT_SOURCE_DIR}/tests/tsan.supp")
  else()
    set(supresiones "LSAN_OPTIONS=set:suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp")
  endif()
  gtest_discover_tests(${nombre}
    PROPERTIES ENVIRONMENT_MODIFICATION "${supresiones}"
    DISCOVERY_TIMEOUT 60)
  # Each test runs in the run's temporary folder (cmake/Restos.cmake). The
  # discovered tests are listed only when ctest reads them, and a property
  # given to gtest_discover_tests cannot hold a list: a file read after the
  # list sets their environment whole.
  set(restos "${CMAKE_CURRENT_BINARY_DIR}/${nombre}_restos.cmake")
  file(CONFIGURE OUTPUT "${restos}" CONTENT [=[
foreach(prueba IN LISTS @nombre@_TESTS)
  set_tests_properties("${prueba}" PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TMPDIR=@TARVELO_TEMPORALES@" FIXTURES_REQUIRED tarvelo_restos)
endforeach()
]=] @ONLY)
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${restos}")
endfunction()
include(GoogleTest)
