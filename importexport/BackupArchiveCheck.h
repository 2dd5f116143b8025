#pragma once
// Checks a database backup file before a recovery changes anything: an archive whose entries
// pass the unpacker's checks, that unpacks whole into one "Data/" tree, and whose every
// database file opens with the installation's database key. The check unpacks into a
// temporary folder of the program folder and deletes it again; the data are not touched.
#include <filesystem>
#include <string>

namespace Quorvant {

class BackupArchiveCheck {
public:
    // Empty when the archive may be recovered; otherwise why not, naming the file.
    static std::string Check(const std::filesystem::path& archive);
};

} // namespace Quorvant
