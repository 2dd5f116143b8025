# qv_discover_tests(target [WAITING] [TEST_TIMEOUT seconds] [LABELS a,b,...] [PROPERTIES name value ...])
#   Registers the tests of a GoogleTest executable with ctest, one entry per test suite
#   ("<target>.<suite>", the suite's tests in one process; see QvAddTestGroups.cmake). A process
#   per test would pay the start of the program (the loader, the sanitizers, for window tests
#   an X server and the toolkit) once for every test. TEST_TIMEOUT (default 300) bounds each
#   test; LABELS (separated by commas) and PROPERTIES are set on every entry. The tests are listed when the
#   executable is linked (and by ctest where that list is missing or stale), so a new test needs
#   no new cmake run.
#   Every entry asks for three slots of the resource "cpu", a WAITING one (window tests: they
#   wait for the X server and the toolkit more than they compute, about a quarter of a core
#   each) for one: scripts/test offers three slots per core, so three window tests share a
#   core, or a computing entry has one to itself. Without a resource file (plain ctest -j N)
#   the slots are not counted.
#   With QV_TEST_GROUPS off, every test is an entry of its own (gtest_discover_tests).
option(QV_TEST_GROUPS "One ctest entry per test suite instead of per test" ON)

function(qv_discover_tests target)
  cmake_parse_arguments(Q "WAITING" "TEST_TIMEOUT;LABELS" "PROPERTIES" ${ARGN})
  if(NOT Q_TEST_TIMEOUT)
    set(Q_TEST_TIMEOUT 300)
  endif()
  if(Q_WAITING)
    list(APPEND Q_PROPERTIES RESOURCE_GROUPS cpu:1)
  else()
    list(APPEND Q_PROPERTIES RESOURCE_GROUPS cpu:3)
  endif()
  if(NOT QV_TEST_GROUPS)
    if(Q_LABELS)
      # One label passes through gtest_discover_tests' property list.
      string(REPLACE "," ";" labels "${Q_LABELS}")
      list(GET labels 0 label)
      list(APPEND Q_PROPERTIES LABELS ${label})
    endif()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST
      PROPERTIES TIMEOUT ${Q_TEST_TIMEOUT} ${Q_PROPERTIES})
    return()
  endif()
  get_property(executor TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR)
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}_groups")
  set(props "")
  foreach(p IN LISTS Q_PROPERTIES)
    string(APPEND props " [==[${p}]==]")
  endforeach()
  # The list is written when the executable is linked, where the build keeps every core busy,
  # rather than by ctest at its start, one executable after the other; ctest lists again only
  # an executable whose list is missing or older than it (or than these scripts).
  file(GENERATE OUTPUT "${base}_list.cmake" CONTENT
"include(\"${CMAKE_SOURCE_DIR}/cmake/QvAddTestGroups.cmake\")
qv_add_test_groups(EXECUTABLE [==[$<TARGET_FILE:${target}>]==] EXECUTOR [==[${executor}]==]
  NAME ${target} WORKING_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==] TEST_TIMEOUT ${Q_TEST_TIMEOUT}
  DISCOVERY_TIMEOUT 60 CTEST_FILE [==[${base}_tests.cmake]==] LABELS [==[${Q_LABELS}]==] PROPERTIES${props})
")
  add_custom_command(TARGET ${target} POST_BUILD COMMAND ${CMAKE_COMMAND} -P "${base}_list.cmake" VERBATIM)
  file(GENERATE OUTPUT "${base}_include.cmake" CONTENT
"if(EXISTS \"$<TARGET_FILE:${target}>\")
  if(NOT EXISTS \"${base}_tests.cmake\" OR
     NOT \"${base}_tests.cmake\" IS_NEWER_THAN \"$<TARGET_FILE:${target}>\" OR
     NOT \"${base}_tests.cmake\" IS_NEWER_THAN \"${base}_list.cmake\" OR
     NOT \"${base}_tests.cmake\" IS_NEWER_THAN \"${CMAKE_SOURCE_DIR}/cmake/QvAddTestGroups.cmake\")
    include(\"${base}_list.cmake\")
  endif()
  include(\"${base}_tests.cmake\")
else()
  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_include.cmake")
endfunction()
