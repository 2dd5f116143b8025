#pragma once
// Tests of backups: whole files and folder trees as bytes.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace Quorvant::Testing {

inline std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteAll(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Every file of a tree by its path relative to the tree, with its bytes.
inline std::map<std::string, std::string> TreeOf(const std::filesystem::path& root)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files[std::filesystem::relative(entry.path(), root).string()] = ReadAll(entry.path());
    return files;
}

} // namespace Quorvant::Testing
