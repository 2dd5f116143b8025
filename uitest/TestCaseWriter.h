#pragma once
#include <filesystem>

namespace Quorvant {

class ITestCase;

// Writes a test case as a test script (version 1): root "UiTestCase" with Version and Name,
// one element per event in list order, its fields as attributes in table order, then
// Comment; list entries as child elements. Texts are UTF-8 and written whole; reals with
// 16 decimals in the "C" locale.
class TestCaseWriter {
public:
    // Replaces the file at `path` (UTF-8) as a whole, or leaves it as it was. An event of no
    // known class is reported (64668) and left out. False when the file cannot be written.
    static bool SaveNewTestCase_V1(const ITestCase* testCase, const std::filesystem::path& path);
};

} // namespace Quorvant
