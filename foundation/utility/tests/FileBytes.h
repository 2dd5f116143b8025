#pragma once
// Whole-file reads and writes for the tests of this folder.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace Quorvant::Testing {

inline std::string ReadBytes(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes the bytes, making the parent folders first.
inline void WriteBytes(const std::filesystem::path& p, const std::string& bytes)
{
    if (p.has_parent_path())
        std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

} // namespace Quorvant::Testing
