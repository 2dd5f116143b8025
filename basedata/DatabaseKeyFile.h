#pragma once
// The file of the database key setting of an installation, Option/Database.key: the key is
// the file's first line without its line end (LF or CR LF). The template maker reads it at
// build time and the database manager at run time, both through this one function, so both
// key the installation's databases alike. Header only: the template maker links nothing of
// the library.
#include <filesystem>
#include <fstream>
#include <string>

namespace Quorvant {

// The key held by the file; empty when the file is missing, unreadable or its first line empty.
inline std::string ReadDatabaseKeyFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string key;
    if (!in || !std::getline(in, key))
        return std::string();
    if (!key.empty() && key.back() == '\r')
        key.pop_back();
    return key;
}

} // namespace Quorvant
