#pragma once
// Bounds the time of every test in a test process that runs several tests: a test still
// running after the limit is named on the error output and the process ends with a failure,
// as if it had run alone under ctest's time limit.
#include <gtest/gtest.h>

namespace Quorvant::Testing {

// Appends the watchdog to GoogleTest's listeners when QV_TEST_TIMEOUT names a limit in
// seconds (ctest sets it for every test group); without it, nothing is watched.
void WatchEveryTest();

} // namespace Quorvant::Testing
