# Debian's own interpreter: Debian's python3-* packages, which the harness,
# the tests and the bench import, are installed for it, and another python3
# may come first on the PATH. The modules are checked once, here, with a
# message that names the interpreter and the packages.
if(NOT DEFINED Python3_EXECUTABLE)
  set(Python3_EXECUTABLE /usr/bin/python3 CACHE FILEPATH "The Python that runs the tests")
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)
execute_process(COMMAND ${Python3_EXECUTABLE} -m harness.requirements
                WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                RESULT_VARIABLE deskhop_python_modules ERROR_VARIABLE deskhop_python_missing)
if(NOT deskhop_python_modules EQUAL 0)
  message(FATAL_ERROR "${deskhop_python_missing}")
endif()

# deskhop_add_test(NAME SOURCES ... [LIBS ...] [LABELS ...])
# One test binary, run as one test process (under Wine in the Windows build,
# where every process start costs time).
function(deskhop_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main GTest::gtest)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  add_test(NAME ${name} COMMAND ${name})
  if(ARG_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
endfunction()

# deskhop_add_python_test(NAME MODULE [ENVIRONMENT var=value...])
# One test NAME running the Python test module MODULE of this folder. It puts
# the harness (harness/) on Python's path, the one place that does so for
# ctest; ENVIRONMENT adds to that.
function(deskhop_add_python_test name module)
  cmake_parse_arguments(ARG "" "" "ENVIRONMENT" ${ARGN})
  add_test(NAME ${name}
           COMMAND ${Python3_EXECUTABLE} -m unittest -v ${module}
           WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  deskhop_set_python_environment(${name} ${ARG_ENVIRONMENT})
endfunction()

# deskhop_add_python_script_test(NAME SCRIPT [ARGS arg...])
# One test NAME running the Python script SCRIPT of this folder with ARGS, for
# tests that are handed build products on their command line; the same path
# as deskhop_add_python_test.
function(deskhop_add_python_script_test name script)
  cmake_parse_arguments(ARG "" "" "ARGS" ${ARGN})
  add_test(NAME ${name} COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/${script} ${ARG_ARGS})
  deskhop_set_python_environment(${name})
endfunction()

# The source tree on Python's path, so that tests import the harness and the
# release's modules by their folder's name; extra settings follow.
function(deskhop_set_python_environment name)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT
    "PYTHONPATH=${CMAKE_SOURCE_DIR};PYTHONDONTWRITEBYTECODE=1;${ARGN}")
endfunction()

# deskhop_add_wine_checks(LABEL CHECKS name... [ENVIRONMENT var=value...])
# One test LABEL_NAME a check, running the Python module test_NAME of this
# folder, labelled LABEL. The checks drive deskhop.exe through the harness
# with its probe; the display and the Wine prefix come from scripts/test.sh,
# and ENVIRONMENT adds to them. Every check owns the display, the pointer and
# the single-instance event while it runs, so none runs beside another test.
function(deskhop_add_wine_checks label)
  cmake_parse_arguments(ARG "" "" "CHECKS;ENVIRONMENT" ${ARGN})
  foreach(check ${ARG_CHECKS})
    deskhop_add_python_test(${label}_${check} test_${check}
      ENVIRONMENT DESKHOP_EXE=$<TARGET_FILE:deskhop> DESKHOP_PROBE=$<TARGET_FILE:harness_probe>
                  ${ARG_ENVIRONMENT})
    set_tests_properties(${label}_${check} PROPERTIES
      TIMEOUT 240
      RUN_SERIAL TRUE
      LABELS ${label})
  endforeach()
endfunction()
