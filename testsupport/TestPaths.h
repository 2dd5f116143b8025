#pragma once
#include <filesystem>

namespace Quorvant::Testing {

// The folder of the built programs, libraries and default installation.
std::filesystem::path BinDir();
// The root of the source tree.
std::filesystem::path SourceDir();
// A shared fixture file: tests/fixtures/<name> at the root of the source tree.
std::filesystem::path FixturePath(const std::filesystem::path& name);

} // namespace Quorvant::Testing
