# How a deliverable, its UI part, a program and a test executable are declared.
#
#   qv_library(Name FOLDER_ROOT dir SOURCES ... LINKS ... [PRIVATE_LINKS ...] [OPTIMIZED_IN_TESTS])
#       A shared library of model code. It never sees wxWidgets: linking Qv::wx
#       or a UI target into it is refused.
#   qv_ui_library(Name SOURCES ... LINKS ...)
#       The wx-using part of a deliverable (its ui/ subfolder).
#       Both kinds of library are compiled in batches as the test executables are (below).
#   qv_program(Name SOURCES ... LINKS ...)
#   qv_test(Name SOURCES ... LINKS ... [UI] [TIMEOUT seconds] [LABELS ...] [RESOURCE_LOCK name])
#       One GoogleTest executable; UI tests get the label "ui". TIMEOUT (default 300 s)
#       bounds each of its tests, so that a regression that hangs fails instead. LABELS are
#       further ctest labels. RESOURCE_LOCK keeps its entries from running beside any other
#       entry that locks the same name (a fixed port, say). Its tests reach ctest one group per
#       test suite (QvTestGroups.cmake). With QV_UNITY_BUILD (on by default) its sources are
#       compiled QV_TEST_UNITY_BATCH_SIZE at a time as one source (_qv_unity), so that two test
#       sources of one executable may not keep file-local helpers (anonymous namespace,
#       static) of one name: the same helper goes into the folder's test support header,
#       different ones get different names.
#   qv_test_optimized(Name SOURCES ...)
#       Test sources of <Name> whose own checks compute, at -O1 in the Debug trees (below).
#   qv_test_support(Name SOURCES ... LINKS ...)
#       A static library of test support (fixtures, factories, test beds), declared where
#       QV_BUILD_TEST_SUPPORT is on: the tests and the benchmarks link it. A tree without the
#       tests builds it only for the benchmarks that link it. Like the test executables it
#       is compiled in batches and, in the default test tree, without the sanitizer.

option(QV_UNITY_BUILD "Compile the sources of each library and test executable in batches (unity build)" ON)
# Library batches of 32: a batch's parse of the headers its sources share is paid once for twice
# as many sources as in batches of 16 (docs/benchmarks.md). scripts/build passes the size, so that
# an existing tree follows it.
set(QV_UNITY_BATCH_SIZE 32 CACHE STRING "Sources per batch of a unity build (0: all in one)")
# The test executables' and the test support's batches are sized apart from the libraries' (a
# test source is mostly the parse of the headers it tests and of GoogleTest's); 32 as well, so
# that the largest test executables parse those headers in half as many batches.
set(QV_TEST_UNITY_BATCH_SIZE 32 CACHE STRING "Sources per batch of a test executable's unity build (0: all in one)")

set(QV_WARNINGS -Wall -Wextra)
# GCC 12 warns of std::string's own copies where the optimiser inlines a concatenation or a
# replace (an offset out of the bounds of the string's inline buffer, a read past its source, a
# size past any object, copies that may overlap: false reports of that compiler's), and which
# sources warn moves with the inlining across a unity batch. Optimised GCC 12 builds leave
# those four checks out; the test tree (Debug) keeps them.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  foreach(check array-bounds stringop-overflow stringop-overread restrict)
    list(APPEND QV_WARNINGS "$<$<NOT:$<CONFIG:Debug>>:-Wno-${check}>")
  endforeach()
endif()
if(QV_SANITIZE)
  set(QV_SAN_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
elseif(QV_SANITIZE_UNDEFINED)
  set(QV_SAN_FLAGS -fsanitize=undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
endif()
if(QV_SAN_FLAGS)
  add_compile_options(${QV_SAN_FLAGS})
  add_link_options(${QV_SAN_FLAGS})
endif()

# GCC collects its own garbage from a heap of 128 MB on, again each time the heap has doubled;
# a batch of 32 sources allocates 0.8-3 GB, and the collections cost up to a tenth of its
# compile (docs/benchmarks.md). From 1 GB on, most batches never collect, at more memory (the
# largest batch 2.0 -> 2.3 GB); the code generated is the same.
add_compile_options("$<$<OR:$<COMPILE_LANG_AND_ID:CXX,GNU>,$<COMPILE_LANG_AND_ID:C,GNU>>:--param=ggc-min-heapsize=1048576>")

# With UndefinedBehaviorSanitizer alone (the default test tree) the code under test is
# instrumented and the tests' own code is not: a test body's checks and GoogleTest's templates
# cost three to four times their compile time under the sanitizer at -O0 and hold little
# arithmetic of their own. Their executables still link the sanitizer's runtime for the
# libraries. The AddressSanitizer tree instruments everything.
# In that tree the tests' own code also carries no debug information where the build asks for
# line tables alone (-g1, scripts/build's default): nothing there reads it (a failed check names
# its file and line itself, a sanitizer report the instrumented code's, and this tree prints no
# stack), and it is a tenth of a test batch's compile (docs/benchmarks.md). The AddressSanitizer
# tree, whose reports walk the tests' frames, and a tree with full debug information for a
# debugger (QV_DEBUG_INFO=2) keep it.
function(_qv_tests_uninstrumented name)
  if(QV_SANITIZE_UNDEFINED AND NOT QV_SANITIZE)
    get_target_property(opts ${name} COMPILE_OPTIONS)
    if(opts)
      list(REMOVE_ITEM opts ${QV_SAN_FLAGS})
      set_target_properties(${name} PROPERTIES COMPILE_OPTIONS "${opts}")
    endif()
    if(CMAKE_CXX_FLAGS_DEBUG MATCHES "(^| )-g1( |$)")
      target_compile_options(${name} PRIVATE $<$<CONFIG:Debug>:-g0>)
    endif()
  endif()
endfunction()

# lld links the large debug executables of the test tree several times faster than the default
# linker; without it the default linker serves.
option(QV_USE_LLD "Link with lld where it is installed" ON)
if(QV_USE_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld QV_HAVE_LLD)
  if(QV_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

include(QvTestGroups)

define_property(TARGET PROPERTY QV_USES_WX BRIEF_DOCS "target uses wxWidgets" FULL_DOCS "set on UI targets")

# The default database key reaches the code through one generated header
# ("QvDbKeyDefault.h", QV_DB_KEY_DEFAULT), never through compiler command lines.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/QvDbKeyDefault.h
  CONTENT "#pragma once\n// Generated by the build: the default of the database key setting.\n#define QV_DB_KEY_DEFAULT \"${QV_DB_KEY}\"\n")

function(_qv_common name)
  target_compile_options(${name} PRIVATE ${QV_WARNINGS})
endfunction()

# With QV_UNITY_BUILD the sources of a library or test executable are compiled
# QV_UNITY_BATCH_SIZE at a time, one object per batch: the headers they share (the project's,
# boost.geometry, the toolkit's) are parsed once per batch instead of once per source. In a
# batch the sources are one translation unit, so two sources of one target may not keep
# file-local helpers (anonymous namespace, static) of one name, nor a file-scope
# `using namespace` or a macro that would reach the sources after it: the same helper goes
# into a header of its folder, different ones get different names
# (cmake/check_unity_names.py, the test UnityBatches.FileScopeNamesDiffer).
function(_qv_unity name)
  cmake_parse_arguments(U "TESTS" "" "" ${ARGN})
  if(QV_UNITY_BUILD)
    set(size ${QV_UNITY_BATCH_SIZE})
    if(U_TESTS)
      set(size ${QV_TEST_UNITY_BATCH_SIZE})
    endif()
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${size})
    # In a batch every source is an included file, and GCC warns of each class that has a
    # member of a type from an anonymous namespace there, as it would in a header.
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

function(_qv_check_model_links name)
  foreach(dep IN LISTS ARGN)
    if(dep STREQUAL "Qv::wx")
      message(FATAL_ERROR "${name} is model code and must not link wxWidgets")
    endif()
    if(TARGET ${dep})
      get_target_property(uses_wx ${dep} QV_USES_WX)
      if(uses_wx)
        message(FATAL_ERROR "${name} is model code and must not link the UI target ${dep}")
      endif()
    endif()
  endforeach()
endfunction()

# OPTIMIZED_IN_TESTS: a model library whose tests run searches (nesting, sequencing over whole
# sheets) spends most of the suite's CPU at -O0, so in the Debug trees it is compiled at -O1
# (sanitizers unchanged), at about a third more compile time of its own sources, and without
# the model precompiled header (made at -O0, which the compiler then refuses).
function(qv_library name)
  cmake_parse_arguments(Q "OPTIMIZED_IN_TESTS" "INCLUDE_ROOT" "SOURCES;LINKS;PRIVATE_LINKS" ${ARGN})
  _qv_check_model_links(${name} ${Q_LINKS} ${Q_PRIVATE_LINKS})
  if(NOT Q_SOURCES)
    set(Q_SOURCES ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} SHARED ${Q_SOURCES})
  if(NOT Q_INCLUDE_ROOT)
    get_filename_component(Q_INCLUDE_ROOT ${CMAKE_CURRENT_SOURCE_DIR} DIRECTORY)
  endif()
  target_include_directories(${name} PUBLIC ${Q_INCLUDE_ROOT})
  target_link_libraries(${name} PUBLIC Boost::boost ${Q_LINKS} PRIVATE ${Q_PRIVATE_LINKS})
  set_target_properties(${name} PROPERTIES QV_USES_WX FALSE)
  set(optimized FALSE)
  if(Q_OPTIMIZED_IN_TESTS AND CMAKE_BUILD_TYPE STREQUAL "Debug")
    set(optimized TRUE)
    target_compile_options(${name} PRIVATE -O1)
    # Its calls to its own functions stay in it: a template both it and a test instantiate
    # (the standard random engines, say) would otherwise be bound to the test executable's
    # copy at -O0, which the dynamic linker finds first.
    target_link_options(${name} PRIVATE -Wl,-Bsymbolic-functions)
  endif()
  if(QV_USE_PCH AND NOT optimized)
    # The standard and boost headers of model code are parsed once (see QvModelPch below);
    # -pthread as the precompiled header was built with it, or the compiler ignores it.
    target_compile_options(${name} PRIVATE -pthread)
    target_precompile_headers(${name} REUSE_FROM QvModelPch)
  endif()
  _qv_common(${name})
  _qv_unity(${name})
endfunction()

function(qv_ui_library name)
  cmake_parse_arguments(Q "" "INCLUDE_ROOT" "SOURCES;LINKS;PRIVATE_LINKS" ${ARGN})
  if(NOT Q_SOURCES)
    set(Q_SOURCES ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} SHARED ${Q_SOURCES})
  if(NOT Q_INCLUDE_ROOT)
    # ui/ lives inside a deliverable folder: headers are included as "<folder>/ui/X.h".
    get_filename_component(_dir ${CMAKE_CURRENT_SOURCE_DIR} DIRECTORY)
    get_filename_component(Q_INCLUDE_ROOT ${_dir} DIRECTORY)
  endif()
  target_include_directories(${name} PUBLIC ${Q_INCLUDE_ROOT})
  target_link_libraries(${name} PUBLIC Boost::boost Qv::wx ${Q_LINKS} PRIVATE ${Q_PRIVATE_LINKS})
  set_target_properties(${name} PROPERTIES QV_USES_WX TRUE)
  if(QV_USE_PCH)
    # One precompiled wx header serves every UI library (see QvWxPch below).
    target_precompile_headers(${name} REUSE_FROM QvWxPch)
  endif()
  _qv_common(${name})
  _qv_unity(${name})
endfunction()

function(qv_program name)
  cmake_parse_arguments(Q "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${Q_SOURCES})
  target_link_libraries(${name} PRIVATE Boost::boost Qv::wx ${Q_LINKS})
  set_target_properties(${name} PROPERTIES QV_USES_WX TRUE)
  # Every program loads the resource library by name at start-up.
  add_dependencies(${name} QvResource QvInstallationLayout)
  _qv_common(${name})
endfunction()

function(qv_test name)
  if(NOT QV_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(Q "UI" "TIMEOUT;RESOURCE_LOCK" "SOURCES;LINKS;LABELS" ${ARGN})
  add_executable(${name} ${Q_SOURCES})
  # Boost's definitions as the precompiled test headers were built with them; the leak
  # checker's suppressions of every test program.
  target_link_libraries(${name} PRIVATE Boost::boost QvLeakSuppressions)
  if(Q_UI)
    target_link_libraries(${name} PRIVATE ${Q_LINKS} QvTestSupportWx GTest::gtest GTest::gmock)
  else()
    target_link_libraries(${name} PRIVATE ${Q_LINKS} QvTestMain QvTestSupport GTest::gtest GTest::gmock)
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_compile_options(${name} PRIVATE ${QV_WARNINGS})
  _qv_tests_uninstrumented(${name})
  if(QV_USE_PCH)
    # GoogleTest, boost and the standard headers are parsed once for every test executable
    # (see QvTestPch below); the objects are compiled as the precompiled header was, -fPIC.
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_compile_options(${name} PRIVATE -fPIC -pthread)
    target_compile_definitions(${name} PRIVATE _FILE_OFFSET_BITS=64)
    if(Q_UI)
      target_precompile_headers(${name} REUSE_FROM QvWxTestPch)
    else()
      target_precompile_headers(${name} REUSE_FROM QvTestPch)
    endif()
  endif()
  _qv_unity(${name} TESTS)
  target_include_directories(${name} PRIVATE ${CMAKE_BINARY_DIR}/generated)
  add_dependencies(${name} QvInstallationLayout)
  # The test executables know the build's folders (testsupport/TestPaths.h); window tests
  # switch leak detection off themselves (GTK and fontconfig keep caches for the process).
  set(props "")
  set(labels ${Q_LABELS})
  if(Q_UI)
    # Every group of window tests gets an X server of its own (cmake/run-on-own-display.sh).
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/cmake/run-on-own-display.sh)
    list(APPEND labels ui)
  endif()
  if(Q_RESOURCE_LOCK)
    list(APPEND props RESOURCE_LOCK ${Q_RESOURCE_LOCK})
  endif()
  set(args "")
  if(labels)
    # The labels pass as one text: a list would not survive the property list.
    list(JOIN labels "," label_text)
    list(APPEND args LABELS ${label_text})
  endif()
  if(Q_TIMEOUT)
    list(APPEND args TEST_TIMEOUT ${Q_TIMEOUT})
  endif()
  if(Q_UI)
    list(APPEND args WAITING)
  endif()
  qv_discover_tests(${name} ${args} PROPERTIES ${props})
endfunction()

# qv_test_optimized(Name SOURCES ...): test sources of <Name> whose own checks compute over
# whole sheets (spatial look-ups by the hundred thousand) are compiled at -O1 in the Debug
# trees; they stay uninstrumented like all the tests' own code, and the code under test keeps
# its sanitizer. Each is compiled on its own, outside the batches and without the precompiled
# test header (made at -O0, which the compiler refuses at -O1). -Wmaybe-uninitialized, which
# only optimised code gets (and the tests' own code at -O0 never had), is left off: boost's
# geometry rescale policy trips it without cause once inlined.
function(qv_test_optimized name)
  cmake_parse_arguments(Q "" "" "SOURCES" ${ARGN})
  if(NOT QV_BUILD_TESTS OR NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    return()
  endif()
  set_source_files_properties(${Q_SOURCES} TARGET_DIRECTORY ${name} PROPERTIES
    COMPILE_OPTIONS "-O1;-Wno-maybe-uninitialized" SKIP_UNITY_BUILD_INCLUSION ON SKIP_PRECOMPILE_HEADERS ON)
endfunction()

function(qv_test_support name)
  cmake_parse_arguments(Q "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} STATIC ${Q_SOURCES})
  target_link_libraries(${name} PUBLIC ${Q_LINKS})
  _qv_common(${name})
  # The tests' own code, as the test executables: left uninstrumented, in batches.
  _qv_tests_uninstrumented(${name})
  _qv_unity(${name} TESTS)
  if(NOT QV_BUILD_TESTS)
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL TRUE)
  endif()
endfunction()

# A deliverable laid out by convention in its folder:
#   *.cpp (any depth, outside ui/, tests/, tools/ and host/) -> the model library <Name> (no wxWidgets)
#   ui/**/*.cpp, also a subfolder's ui/ (outside ui/tests/)
#                                              -> the UI library <Name>Ui, linking <Name>
#                                                 and the UI libraries of its dependencies
#   tests/*.cpp                                -> <Name>Tests, run without a display
#   ui/tests/*.cpp                             -> <Name>UiTests, label "ui", run under Xvfb
#
#   qv_deliverable(Name LINKS ... [PRIVATE_LINKS ...] [UI_LINKS ...] [TEST_LINKS ...]
#                  [TEST_TIMEOUT seconds] [TEST_LABELS ...])   (labels of <Name>Tests)
#                  [OPTIMIZED_IN_TESTS]   (the model library at -O1 in the Debug trees too)
function(qv_deliverable name)
  cmake_parse_arguments(Q "OPTIMIZED_IN_TESTS" "INCLUDE_ROOT;TEST_TIMEOUT" "LINKS;PRIVATE_LINKS;UI_LINKS;TEST_LINKS;TEST_LABELS" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB_RECURSE all_src CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
  set(model_src "")
  set(ui_src "")
  foreach(f IN LISTS all_src)
    file(RELATIVE_PATH rel ${dir} ${f})
    if(rel MATCHES "^tests/" OR rel MATCHES "(^|/)ui/tests/" OR rel MATCHES "^bench/" OR rel MATCHES "^tools/" OR rel MATCHES "^host/")
      continue()
    elseif(rel MATCHES "(^|/)ui/")
      list(APPEND ui_src ${f})
    else()
      list(APPEND model_src ${f})
    endif()
  endforeach()
  set(root_arg "")
  if(Q_INCLUDE_ROOT)
    set(root_arg INCLUDE_ROOT ${Q_INCLUDE_ROOT})
  endif()
  set(optimized_arg "")
  if(Q_OPTIMIZED_IN_TESTS)
    set(optimized_arg OPTIMIZED_IN_TESTS)
  endif()
  qv_library(${name} ${root_arg} ${optimized_arg} SOURCES ${model_src} LINKS ${Q_LINKS} PRIVATE_LINKS ${Q_PRIVATE_LINKS})

  if(EXISTS ${dir}/ui)
    set(ui_links ${name})
    foreach(dep IN LISTS Q_LINKS)
      if(TARGET ${dep}Ui)
        list(APPEND ui_links ${dep}Ui)
      endif()
    endforeach()
    if(Q_INCLUDE_ROOT)
      set(ui_root ${Q_INCLUDE_ROOT})
    else()
      get_filename_component(ui_root ${dir} DIRECTORY)
    endif()
    qv_ui_library(${name}Ui INCLUDE_ROOT ${ui_root} SOURCES ${ui_src} LINKS ${ui_links} ${Q_UI_LINKS})
  endif()

  file(GLOB test_src CONFIGURE_DEPENDS ${dir}/tests/*.cpp)
  if(test_src)
    set(timeout_arg "")
    if(Q_TEST_TIMEOUT)
      set(timeout_arg TIMEOUT ${Q_TEST_TIMEOUT})
    endif()
    set(labels_arg "")
    if(Q_TEST_LABELS)
      set(labels_arg LABELS ${Q_TEST_LABELS})
    endif()
    qv_test(${name}Tests SOURCES ${test_src} LINKS ${name} ${Q_TEST_LINKS} ${timeout_arg} ${labels_arg})
  endif()
  file(GLOB ui_test_src CONFIGURE_DEPENDS ${dir}/ui/tests/*.cpp)
  if(ui_test_src)
    qv_test(${name}UiTests UI SOURCES ${ui_test_src} LINKS ${name}Ui ${Q_TEST_LINKS})
  endif()
endfunction()

# The precompiled headers: built once, with the same flags and definitions as the targets
# that reuse them. Model libraries share the standard and boost headers that nearly every
# model source includes; UI libraries share <wx/wx.h> (with those headers added it grows by a
# quarter and its loading costs UI sources more than they save).
if(QV_USE_PCH)
  set(_qv_model_pch <algorithm> <array> <cmath> <cstdint> <filesystem> <functional> <map> <memory>
    <mutex> <optional> <set> <stdexcept> <string> <utility> <vector>
    <boost/shared_ptr.hpp> <boost/make_shared.hpp> <boost/weak_ptr.hpp> <boost/enable_shared_from_this.hpp>)
  add_library(QvModelPch STATIC ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  target_link_libraries(QvModelPch PUBLIC Boost::boost)
  target_compile_options(QvModelPch PRIVATE -pthread)
  target_precompile_headers(QvModelPch PRIVATE ${_qv_model_pch})
  _qv_common(QvModelPch)

  add_library(QvWxPch STATIC ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  target_link_libraries(QvWxPch PUBLIC Boost::boost Qv::wx)
  target_precompile_headers(QvWxPch PRIVATE <wx/wx.h>)
  _qv_common(QvWxPch)

  # The precompiled headers of the test executables: GoogleTest with boost's smart pointers
  # and the standard containers, and the same behind <wx/wx.h> for window tests.
  if(QV_BUILD_TESTS)
    set(_qv_test_pch <gtest/gtest.h> <gmock/gmock.h> <boost/shared_ptr.hpp> <boost/make_shared.hpp>
      <boost/weak_ptr.hpp> <boost/enable_shared_from_this.hpp> <algorithm> <cmath> <functional> <map>
      <memory> <string> <vector>)
    add_library(QvTestPch STATIC ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
    target_link_libraries(QvTestPch PUBLIC Boost::boost GTest::gtest GTest::gmock)
    target_compile_options(QvTestPch PRIVATE -pthread)
    target_compile_definitions(QvTestPch PRIVATE _FILE_OFFSET_BITS=64)
    target_precompile_headers(QvTestPch PRIVATE ${_qv_test_pch})
    _qv_common(QvTestPch)
    _qv_tests_uninstrumented(QvTestPch)
    add_library(QvWxTestPch STATIC ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
    target_link_libraries(QvWxTestPch PUBLIC Boost::boost Qv::wx GTest::gtest GTest::gmock)
    target_compile_options(QvWxTestPch PRIVATE -pthread)
    target_precompile_headers(QvWxTestPch PRIVATE <wx/wx.h> ${_qv_test_pch})
    _qv_common(QvWxTestPch)
    _qv_tests_uninstrumented(QvWxTestPch)
  endif()
endif()
