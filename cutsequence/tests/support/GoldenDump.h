#pragma once
// Compares a path dump with its golden file in cutsequence/tests/data; with QV_WRITE_GOLDEN=1
// the file is written anew first (after a reviewed change). Header only: it belongs to the
// test executables, which link GoogleTest.
#include "testsupport/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace Quorvant::Testing {

inline void ExpectGoldenDump(const std::string& dump, const char* fileName)
{
    const auto golden = SourceDir() / "cutsequence/tests/data" / fileName;
    if (const char* write = std::getenv("QV_WRITE_GOLDEN"); write && std::string(write) == "1")
        std::ofstream(golden, std::ios::binary) << dump;
    std::ifstream in(golden, std::ios::binary);
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(dump, expected.str()) << fileName;
}

} // namespace Quorvant::Testing
