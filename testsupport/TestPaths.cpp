/*
 * Looks each root folder up in the environment at every call, falling back to a path compiled in.
 */
#include "testsupport/TestPaths.h"

#include <cstdlib>

namespace Quorvant::Testing {

namespace {
std::filesystem::path FromEnv(const char* name, const char* fallback)
{
    const char* v = std::getenv(name);
    // A variable set to an empty string counts as unset.
    return (v && *v) ? std::filesystem::path(v) : std::filesystem::path(fallback);
}
} // namespace

std::filesystem::path BinDir() { return FromEnv("QV_BIN_DIR", QV_TEST_BIN_DIR); }
std::filesystem::path SourceDir() { return FromEnv("QV_SOURCE_DIR", QV_TEST_SOURCE_DIR); }
std::filesystem::path FixturePath(const std::filesystem::path& name)
{
    return SourceDir() / "tests" / "fixtures" / name;
}

} // namespace Quorvant::Testing
