# Runs when ctest reads the test list (see qv_discover_tests in QvTestGroups.cmake): lists the
# tests of one GoogleTest executable and writes one ctest entry per test suite, named
# "<executable>.<suite>", which runs the suite's tests in one process. Each of its tests is
# still bounded by the per-test time (the test main's watchdog reads QV_TEST_TIMEOUT); the
# entry as a whole by that time for each of its tests.
function(qv_add_test_groups)
  cmake_parse_arguments(Q "" "EXECUTABLE;EXECUTOR;NAME;WORKING_DIR;TEST_TIMEOUT;CTEST_FILE;DISCOVERY_TIMEOUT;LABELS"
    "PROPERTIES" ${ARGN})
  execute_process(COMMAND "${Q_EXECUTABLE}" --gtest_list_tests
    WORKING_DIRECTORY "${Q_WORKING_DIR}" TIMEOUT ${Q_DISCOVERY_TIMEOUT}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "Listing the tests of ${Q_EXECUTABLE} failed (${rc}):\n${out}\n${err}")
  endif()
  # Only suite and test names are read; parameter comments may hold list separators.
  string(REPLACE ";" "" out "${out}")
  string(REPLACE "[" "" out "${out}")
  string(REPLACE "]" "" out "${out}")
  string(REPLACE "\n" ";" lines "${out}")
  set(suites "")
  set(suite "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.( +#.*)?$")
      set(suite "${CMAKE_MATCH_1}")
      list(APPEND suites "${suite}")
      set(count_${suite} 0)
    elseif(suite AND line MATCHES "^  [A-Za-z_]")
      math(EXPR count_${suite} "${count_${suite}} + 1")
    endif()
  endforeach()

  set(executor "")
  if(Q_EXECUTOR)
    set(executor "[==[${Q_EXECUTOR}]==] ")
  endif()
  set(props "")
  foreach(p IN LISTS Q_PROPERTIES)
    string(APPEND props " [==[${p}]==]")
  endforeach()
  if(Q_LABELS)
    # Labels come separated by commas; quoted, the list is one property value.
    string(REPLACE "," ";" labels "${Q_LABELS}")
    string(APPEND props " LABELS \"${labels}\"")
  endif()
  set(script "")
  foreach(suite IN LISTS suites)
    set(name "${Q_NAME}.${suite}")
    math(EXPR limit "${Q_TEST_TIMEOUT} * ${count_${suite}}")
    string(APPEND script
      "add_test([==[${name}]==] ${executor}[==[${Q_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${Q_WORKING_DIR}]==]"
      " TIMEOUT ${limit} ENVIRONMENT QV_TEST_TIMEOUT=${Q_TEST_TIMEOUT}${props})\n")
  endforeach()
  file(WRITE "${Q_CTEST_FILE}" "${script}")
endfunction()
