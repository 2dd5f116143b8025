#pragma once
#include <boost/shared_ptr.hpp>
#include <filesystem>

namespace Quorvant {

class UiTestCase;

// Reads a test script written by TestCaseWriter. The file is outside input: whatever it
// holds, the reader neither crashes nor invents events.
class TestCaseReader {
public:
    // A new test case with the script's name and events. A file that cannot be read or
    // parsed, or has no root element, gives an empty case; a version other than 1 gives an
    // empty case after the report "54621"; an element of no known event, or one that lacks
    // an attribute of its event, is reported ("21323") and skipped.
    static boost::shared_ptr<UiTestCase> LoadTestCase(const std::filesystem::path& path);
};

} // namespace Quorvant
