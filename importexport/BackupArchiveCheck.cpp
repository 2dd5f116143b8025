/*
 * Tries a backup file out before a recovery may use it, and returns the reason for a refusal or an
 * empty text. The cheap tests come first: the file exists, lists entries, and their names stay
 * below Data. Then it is unpacked under the journal's lock into a staging folder, where each
 * regular .db file is opened and closed once. Standard exceptions from this second part become the
 * returned reason as well.
 */
#include "importexport/BackupArchiveCheck.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/QvFolderHelper.h"
#include "importexport/RecoveryJournal.h"
#include "importexport/StagingFolder.h"
#include "utility/BrantZipper.h"

#include <exception>
#include <system_error>

namespace Quorvant {

namespace fs = std::filesystem;

namespace {

// The name must begin with "Data/", and no part may be "." or ".." or hold a backslash:
// "Data/a.db" passes, "Data/../a.db" fails at its second part. A trailing slash gives an empty
// last part, which passes.
bool IsBelowData(const std::string& entry)
{
    if (entry.rfind("Data/", 0) != 0)
        return false;
    size_t start = 0;
    while (start <= entry.size()) {
        const size_t end = entry.find('/', start);
        const std::string part = entry.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part == ".." || part == "." || part.find('\\') != std::string::npos)
            return false;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return true;
}

} // namespace

std::string BackupArchiveCheck::Check(const fs::path& archive)
{
    const std::string name = archive.string();
    std::error_code ec;
    if (!fs::is_regular_file(archive, ec))
        return "The backup file " + name + " does not exist.";
    const auto entries = BrantZipper::GetItemListInZip(name);
    if (!entries || entries->empty())
        return "The backup file " + name + " is damaged or is not a database backup.";
    for (const std::string& entry : *entries)
        if (!IsBelowData(entry))
            return "The backup file " + name + " holds the entry \"" + entry +
                   "\" outside its Data folder; it is not recovered.";

    try {
        // Under the recovery's lock: a start-up removes the copy of a check that was broken off.
        const RecoveryJournal lock(QvFolderHelper::GetProductPath());
        // Declared after the lock and so destroyed before it, which keeps the clean-up under the
        // lock.
        StagingFolder staging(QvFolderHelper::GetProductPath(), "QvCheck_");
        if (!BrantZipper::UnZipFile(name, staging.Path().string()))
            return "The backup file " + name + " cannot be unpacked; it is damaged.";
        const fs::path data = staging.Path() / "Data";
        if (!fs::is_directory(data, ec))
            return "The backup file " + name + " holds no Data folder.";
        // A failed increment turns the iterator into the end iterator, so the loop simply stops;
        // the test of ec after it tells an error from a finished walk.
        for (fs::recursive_directory_iterator it(data, ec), end; it != end && !ec; it.increment(ec)) {
            // Asked before is_regular_file, which follows links and would take a link to a file
            // for the file itself.
            if (it->is_symlink(ec))
                return "The backup file " + name + " holds a link; it is not recovered.";
            if (!it->is_regular_file(ec) || it->path().extension() != ".db")
                continue;
            try {
                DataBaseMgr::ConnectDB(it->path())->CloseConnection();
            } catch (const std::exception&) {
                return "The database " + fs::relative(it->path(), staging.Path(), ec).string() + " of the backup file " +
                       name + " cannot be opened with this installation's key; nothing is recovered.";
            }
        }
        if (ec)
            return "The backup file " + name + " cannot be read: " + ec.message();
    } catch (const std::exception& e) {
        return e.what();
    }
    return std::string();
}

} // namespace Quorvant
