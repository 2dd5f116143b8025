#pragma once
// Tests: compares a text with its reviewed golden file in cutsequence/tests/data; with
// QV_WRITE_GOLDEN=1 in the environment the file is written anew (review the change).
#include "testsupport/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace Quorvant::Testing {

inline void ExpectGoldenFile(const std::string& text, const char* name)
{
    const auto golden = SourceDir() / "cutsequence/tests/data" / name;
    if (const char* write = std::getenv("QV_WRITE_GOLDEN"); write && std::string(write) == "1")
        std::ofstream(golden, std::ios::binary) << text;
    std::ifstream in(golden, std::ios::binary);
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(text, expected.str()) << name;
}

} // namespace Quorvant::Testing
