/*
 * Copies a folder tree, sending files that end in ".db" through the SQLite backup API and other
 * files through a plain copy. CopyFolder walks the source and calls itself for subfolders;
 * CopyDatabase opens both ends through Db and runs the backup between them. Neither way replaces a
 * file that already exists at the target.
 */
#include "main/RecordFolderCopy.h"

#include <sqlcipher/sqlite3.h>

namespace Quorvant {

namespace fs = std::filesystem;

namespace {

// A connection closed when it goes.
struct Db {
    sqlite3* handle = nullptr;
    // SQLite can hand out a handle even when the open fails, so the close is due on that path too;
    // closing null does nothing.
    ~Db() { sqlite3_close(handle); }
    bool Open(const fs::path& file, int flags, const std::string& key)
    {
        if (sqlite3_open_v2(file.c_str(), &handle, flags, nullptr) != SQLITE_OK)
            return false;
        if (!key.empty() && sqlite3_key(handle, key.data(), static_cast<int>(key.size())) != SQLITE_OK)
            return false;
        // sqlite3_key does not check the key; a wrong one shows only at this first read.
        return sqlite3_exec(handle, "select count(*) from sqlite_master;", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
};

} // namespace

bool RecordFolderCopy::CopyDatabase(const fs::path& source, const fs::path& target, const std::string& key)
{
    std::error_code exists;
    // Refusing an existing target also keeps the clean-up below from deleting a file that this
    // call did not make.
    if (fs::exists(target, exists) || exists)
        return false;
    bool copied = false;
    {
        Db from, to;
        if (from.Open(source, SQLITE_OPEN_READONLY, key) &&
            to.Open(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, key)) {
            if (sqlite3_backup* backup = sqlite3_backup_init(to.handle, "main", from.handle, "main")) {
                const int rc = sqlite3_backup_step(backup, -1);
                // A busy database ends the step without making finish fail, so both results are
                // needed.
                copied = sqlite3_backup_finish(backup) == SQLITE_OK && rc == SQLITE_DONE;
            }
        }
    }
    if (!copied) {
        std::error_code ec;
        fs::remove(target, ec);
    }
    return copied;
}

bool RecordFolderCopy::CopyFolder(const fs::path& source, const fs::path& target, const std::string& key)
{
    std::error_code ec;
    fs::create_directories(target, ec);
    if (ec)
        return false;
    bool all = true;
    for (fs::directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path to = target / it->path().filename();
        std::error_code entryError;
        // The call stands left of && so that it still runs after an earlier entry has failed.
        if (it->is_directory(entryError))
            all = CopyFolder(it->path(), to, key) && all;
        else if (it->path().extension() == ".db")
            all = CopyDatabase(it->path(), to, key) && all;
        else
            all = fs::copy_file(it->path(), to, entryError) && all;
    }
    return all && !ec;
}

} // namespace Quorvant
