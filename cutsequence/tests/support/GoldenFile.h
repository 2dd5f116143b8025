#pragma once
// The reviewed golden files of the path tests, in cutsequence/tests/data. With
// QV_WRITE_GOLDEN=1 in the environment the file is written anew from the text first (after
// a reviewed change); compare the text against what GoldenText returns.
#include <string>

namespace Quorvant::Testing {

// The file's contents (empty when it does not exist).
std::string GoldenText(const std::string& fileName, const std::string& text);

} // namespace Quorvant::Testing
