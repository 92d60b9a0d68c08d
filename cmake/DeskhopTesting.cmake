# Debian's own interpreter: Debian's python3-* packages, which the harness,
# the tests and the bench import, are installed for it, and another python3
# may come first on the PATH. The modules are checked once, here, with a
# message that names the interpreter and the packages.
if(NOT DEFINED Python3_EXECUTABLE)
  set(Python3_EXECUTABLE /usr/bin/python3 CACHE FILEPATH "The Python that runs the tests")
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)
execute_process(COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/harness/requirements.py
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

# The Wines that the harness knows (harness/wines.py), the default first. The
# Wine checks run under each of them.
execute_process(COMMAND ${Python3_EXECUTABLE} -c
                  "from harness.wines import DEFAULT, WINES; print(','.join([DEFAULT] + [w for w in WINES if w != DEFAULT]), end='')"
                WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                OUTPUT_VARIABLE deskhop_wines COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "," ";" DESKHOP_WINES "${deskhop_wines}")
list(GET DESKHOP_WINES 0 DESKHOP_DEFAULT_WINE)

# deskhop_add_python_test(NAME MODULE [ARGS arg...])
# One test NAME running the pytest module MODULE.py of this folder, with ARGS
# for its options (tests/conftest.py). pytest.ini at the tree's root puts the
# tree on Python's path, so the tests import the harness by its folder.
function(deskhop_add_python_test name module)
  cmake_parse_arguments(ARG "" "" "ARGS" ${ARGN})
  add_test(NAME ${name}
           COMMAND ${Python3_EXECUTABLE} -m pytest -v ${module}.py ${ARG_ARGS}
           WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT PYTHONDONTWRITEBYTECODE=1)
endfunction()

# deskhop_add_wine_checks(LABEL CHECKS name... [QUIET])
# One test LABEL_NAME_KIND for each check and each kind of desktop that its
# pytest module test_NAME of this folder runs on (its desktops(...) marker, as
# tests/desktop_kinds.py reads it; bare without one), running the module on a
# desktop of that kind, labelled LABEL and wine; under each Wine of the
# harness, the default's names as they are and another's with _wineNAME after
# them. The checks drive this tree's deskhop.exe through the harness with its
# probe; each test opens a desktop of its own and a copy of a kept prefix
# (tests/conftest.py), so they run side by side. QUIET: the check measures a
# share of a core and runs with nothing beside it.
function(deskhop_add_wine_checks label)
  cmake_parse_arguments(ARG "QUIET" "" "CHECKS" ${ARGN})
  set(modules "")
  foreach(check ${ARG_CHECKS})
    list(APPEND modules ${CMAKE_CURRENT_SOURCE_DIR}/test_${check}.py)
  endforeach()
  # A module that names other kinds makes other tests.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${modules})
  execute_process(COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/desktop_kinds.py
                    ${modules}
                  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                  OUTPUT_VARIABLE kinds_of_checks COMMAND_ERROR_IS_FATAL ANY)
  string(STRIP "${kinds_of_checks}" kinds_of_checks)
  string(REPLACE "\n" ";" kinds_of_checks "${kinds_of_checks}")
  foreach(wine ${DESKHOP_WINES})
    set(suffix "")
    if(NOT wine STREQUAL DESKHOP_DEFAULT_WINE)
      set(suffix _wine${wine})
    endif()
    foreach(check kinds IN ZIP_LISTS ARG_CHECKS kinds_of_checks)
      string(REPLACE "," ";" kinds "${kinds}")
      foreach(kind ${kinds})
        set(name ${label}_${check}_${kind}${suffix})
        deskhop_add_python_test(${name} test_${check}
          ARGS --tree ${CMAKE_BINARY_DIR} --desktop ${kind} --wine ${wine})
        set_tests_properties(${name} PROPERTIES TIMEOUT 300 LABELS "${label};wine")
        if(ARG_QUIET)
          set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()
