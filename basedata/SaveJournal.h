#pragma once
// One save that writes several files of the installation as a single unit: every file is
// written as a new copy beside its target (the target's name followed by ".save-" and the
// save's number), the copies are synced, then a journal in the Journal folder lists the
// renames of the copies onto their targets and the files to remove, and names the commit
// mark: a data-center item and the modify date the save gives it. The commit point is the
// transaction of the main database that writes that date (with whatever else the save
// changes in the shared databases, the material library attached to it); then the renames
// are done in order, the files removed and the journal deleted.
//
// After a kill at any instant, Recover finds the journal: when the main database holds the
// mark the save committed and the renames and removals are done (again); otherwise the
// copies are removed and the old files stand. Copies of a save that wrote no journal yet are
// removed too. A save holds the lock file Journal/Save.lock for its whole run; recovery leaves
// everything alone while another process holds it (the lock goes with a killed process).
#include "dbwrapper/DBConnect.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Quorvant {

class SaveJournal {
public:
    using DBConnectPtr = boost::shared_ptr<DBConnect>;
    static constexpr const char* LogTaskName = "Save journal";

    // Takes the save lock and draws the save's number. Throws std::runtime_error when the
    // Journal folder cannot be made or the lock cannot be had (a save of another process
    // runs) within a few seconds.
    SaveJournal();
    // Without Finish, after a failure: the copies and the journal are removed.
    ~SaveJournal();
    SaveJournal(const SaveJournal&) = delete;
    SaveJournal& operator=(const SaveJournal&) = delete;

    // The name of the copy for the target, recorded for the rename; no file is made.
    std::filesystem::path CopyFor(const std::filesystem::path& target);
    // A file removed once the save committed.
    void RemoveOnCommit(const std::filesystem::path& file);

    // Syncs the copies and their folders, then writes and syncs the journal with the mark:
    // the data item of dataID gets the modify date stamp in the commit. Throws
    // std::runtime_error when a copy is missing or a file cannot be written.
    void Prepare(int64_t dataID, int64_t stamp);
    // After the commit: renames, removals, the journal deleted. False, with the text, when a
    // step failed; the journal then stays for Recover to finish.
    bool Finish(std::string& error);

    // Rolls every left journal forward or back (see above) and removes stray copies. Does
    // nothing without a main database, or while another process saves.
    static void Recover(const DBConnectPtr& main);
    // True for the name of a copy of a save or of its SQLite journal.
    static bool IsCopyName(const std::string& fileName);
    // The modify date a save gives the item: now, or one past the stored date when that is
    // not earlier (so that the mark differs from what is stored).
    static int64_t NextStamp(const DBConnectPtr& main, int64_t dataID);

private:
    struct Rename {
        std::filesystem::path copy;
        std::filesystem::path target;
    };

    int m_lock = -1;
    uint64_t m_number = 0;
    std::vector<Rename> m_renames;
    std::vector<std::filesystem::path> m_removals;
    std::filesystem::path m_journal; // set once written
    bool m_finished = false;
};

} // namespace Quorvant
