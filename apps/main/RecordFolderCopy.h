#pragma once
// Copies a folder of the installation into a recording folder while the program runs: every
// database file (".db") is copied through SQLite's online backup, so that the copy is a
// consistent database under the same key even while the program has the file open; every
// other file is copied as it is. Subfolders are copied alike.
#include <filesystem>
#include <string>

namespace Quorvant {

class RecordFolderCopy {
public:
    // Copies source into target (made when missing); false when an entry could not be
    // copied (the walk goes on with the others).
    static bool CopyFolder(const std::filesystem::path& source, const std::filesystem::path& target,
                           const std::string& key);
    // The online backup of one keyed database into a new file keyed alike; false on failure
    // (no partial file is left).
    static bool CopyDatabase(const std::filesystem::path& source, const std::filesystem::path& target,
                             const std::string& key);
};

} // namespace Quorvant
