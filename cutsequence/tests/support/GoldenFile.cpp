/*
 * Returns a golden file's text, which the caller compares with its own, after first rewriting the
 * file when asked to.
 */
#include "cutsequence/tests/support/GoldenFile.h"

#include "testsupport/TestPaths.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace Quorvant::Testing {

std::string GoldenText(const std::string& fileName, const std::string& text)
{
    const auto path = SourceDir() / "cutsequence/tests/data" / fileName;
    // The unnamed stream closes at the end of its statement, so the read below sees the new text.
    if (const char* write = std::getenv("QV_WRITE_GOLDEN"); write && std::string(write) == "1")
        std::ofstream(path, std::ios::binary) << text;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

} // namespace Quorvant::Testing
