/*
 * Makes a save of several files all-or-nothing: copies are written first, the intended renames and
 * removals are recorded on disk, and they are carried out only after the main database has
 * committed. A caller constructs the object, writes its files under the names from CopyFor, calls
 * Prepare, commits the stamp in the main database and then calls Finish. Recover reads left
 * journals and shares the rename and removal step with Finish. One file lock keeps savers and
 * recovery apart. Destroying the object without Finish discards the copies, so Finish must follow
 * a successful commit.
 */
#include "basedata/SaveJournal.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/DataCenterItemLoader.h"
#include "basedata/LogMgr.h"
#include "basedata/ObjectFileCheck.h"
#include "basedata/QvFolderHelper.h"
#include "utility/DateHelper.h"
#include "utility/FileHelper.h"
#include "utility/RandomGen.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <fcntl.h>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace Quorvant {

namespace fs = std::filesystem;

namespace {

// Read compares the whole first line with this text; a journal with another header counts as not
// committed.
constexpr const char* Header = "Quorvant save journal 1";
// CopyFor writes this mark and IsCopyName searches for it, so copies left under a different mark
// would not be recognised.
constexpr const char* CopyMark = ".save-";
constexpr const char* SqliteJournal = "-journal";
// How long a save waits for the save of another process.
constexpr std::chrono::seconds LockBound{5};

fs::path JournalFolder() { return QvFolderHelper::GetLogPath(); }

fs::path LockFile() { return JournalFolder() / "Save.lock"; }

// Used for folders as well as files: a new or renamed entry is durable only once its folder is
// synced too.
bool SyncPath(const fs::path& path)
{
    return FileHelper::SyncToDisk(path.string());
}

void SyncFolders(const std::set<fs::path>& folders)
{
    for (const fs::path& folder : folders)
        SyncPath(folder);
}

// SQLite may leave a rollback journal beside an interrupted copy, so that goes as well. Errors are
// ignored because either file may be absent.
void RemoveCopy(const fs::path& copy)
{
    std::error_code ec;
    fs::remove(copy, ec);
    fs::remove(copy.string() + SqliteJournal, ec);
}

// The path relative to the Data folder, as the journal keeps it.
std::string Relative(const fs::path& file)
{
    // The path is worked out from the text alone, so the file need not exist. Data/Part/7.db
    // becomes "Part/7.db", which stays valid when the installation is moved.
    return file.lexically_relative(QvFolderHelper::GetDataPath()).generic_string();
}

// A path of the journal inside the Data folder; empty when it is absolute or climbs out.
fs::path Resolve(const std::string& relative)
{
    const fs::path rel(relative);
    if (relative.empty() || rel.is_absolute())
        return fs::path();
    // The test goes by whole components: "Part/a..db" passes, while "Part/../x" is refused
    // although it would stay inside Data.
    for (const fs::path& part : rel)
        if (part == "..")
            return fs::path();
    return QvFolderHelper::GetDataPath() / rel;
}

// The caller owns the descriptor, which is negative on failure. O_CLOEXEC keeps a program started
// by exec from inheriting it and holding the lock on.
int OpenLock()
{
    std::error_code ec;
    fs::create_directories(JournalFolder(), ec);
    return ::open(LockFile().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
}

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t'))
        fields.push_back(field);
    return fields;
}

// A journal read back.
struct Written {
    bool complete = false;
    int64_t dataID = 0;
    int64_t stamp = 0;
    std::vector<std::pair<fs::path, fs::path>> renames;
    std::vector<fs::path> removals;
};

// A journal without its end line still returns the renames read so far, so that their copies can
// be removed. A malformed line returns an empty result instead, which leads to no rename or
// removal.
Written Read(const fs::path& journal)
{
    Written written;
    std::ifstream in(journal);
    std::string line;
    if (!std::getline(in, line) || line != Header)
        return written;
    // An end line counts only after an item line, because without the mark there is nothing to
    // compare with the main database.
    bool marked = false;
    while (std::getline(in, line)) {
        const std::vector<std::string> f = Fields(line);
        if (f.empty())
            continue;
        try {
            if (f[0] == "item" && f.size() == 3) {
                written.dataID = std::stoll(f[1]);
                written.stamp = std::stoll(f[2]);
                marked = true;
            } else if (f[0] == "rename" && f.size() == 3) {
                const fs::path copy = Resolve(f[1]), target = Resolve(f[2]);
                // The source must carry a copy's name because undoing a save deletes it; an
                // ordinary database file listed there would be lost.
                if (copy.empty() || target.empty() || !SaveJournal::IsCopyName(copy.filename().string()))
                    return Written();
                written.renames.emplace_back(copy, target);
            } else if (f[0] == "remove" && f.size() == 2) {
                const fs::path file = Resolve(f[1]);
                if (file.empty())
                    return Written();
                written.removals.push_back(file);
            } else if (f[0] == "end" && f.size() == 1) {
                written.complete = marked;
                return written;
            } else {
                return Written();
            }
        } catch (const std::exception&) {
            return Written();
        }
    }
    // No end line: the journal was cut while it was written; the save did not commit.
    written.complete = false;
    return written;
}

// A copy that opens with the key and passes the quick check.
bool Whole(const fs::path& copy, std::string& detail)
{
    // The connection is closed on both ways out, so the copy is no longer open here when it is
    // renamed or removed.
    try {
        const boost::shared_ptr<DBConnect> conn = DataBaseMgr::ConnectDB(copy);
        try {
            ObjectFileCheck::Check(*conn, copy, fs::path());
        } catch (...) {
            conn->CloseConnection();
            throw;
        }
        conn->CloseConnection();
        return true;
    } catch (const std::exception& e) {
        detail = e.what();
        return false;
    }
}

// Does the renames and removals of a committed save that are not done yet; the text of what
// failed, empty when all is done.
std::string RollForward(const std::vector<std::pair<fs::path, fs::path>>& renames,
                        const std::vector<fs::path>& removals, bool check)
{
    // Every step can be repeated: a copy that is gone was renamed earlier, and removing a missing
    // file is no error. A failure is noted and the remaining steps still run.
    std::string failed;
    std::set<fs::path> folders;
    for (const auto& [copy, target] : renames) {
        std::error_code ec;
        if (!fs::exists(copy, ec))
            continue; // renamed before
        std::string detail;
        // Only recovery asks for this check. A damaged copy is dropped and the old target stays in
        // place.
        if (check && !Whole(copy, detail)) {
            failed += "the copy " + copy.string() + " is damaged (" + detail + "); ";
            RemoveCopy(copy);
            continue;
        }
        // Copy and target share a folder, so the rename replaces the target in one step and a
        // reader finds either the old file or the new one.
        fs::rename(copy, target, ec);
        if (ec)
            failed += "the file " + target.string() + " cannot be replaced (" + ec.message() + "); ";
        folders.insert(target.parent_path());
    }
    for (const fs::path& file : removals) {
        std::error_code ec;
        fs::remove(file, ec);
        if (ec)
            failed += "the file " + file.string() + " cannot be removed (" + ec.message() + "); ";
        folders.insert(file.parent_path());
    }
    // The folders are synced before the callers delete the journal; otherwise a power loss could
    // take the journal while the renames were not yet on disk.
    SyncFolders(folders);
    return failed;
}

bool Committed(const boost::shared_ptr<DBConnect>& main, const Written& written)
{
    if (!written.complete)
        return false;
    const DataItemPtr item = DataCenterItemLoader::LoadDataItem(main, written.dataID, std::string());
    // The stamps must be equal: with 1005 in the journal, a stored 1005 means committed, while a
    // stored 1000 means the transaction never took effect.
    return item && item->GetModifyTime() == written.stamp;
}

} // namespace

SaveJournal::SaveJournal()
{
    m_lock = OpenLock();
    if (m_lock < 0)
        throw std::runtime_error("the lock file " + LockFile().string() + " cannot be made");
    const auto deadline = std::chrono::steady_clock::now() + LockBound;
    // flock has no timeout, so the non-blocking form is retried every 20 ms until the deadline.
    while (::flock(m_lock, LOCK_EX | LOCK_NB) != 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::close(m_lock);
            // The destructor does not run when a constructor throws, so the descriptor is closed
            // by hand.
            m_lock = -1;
            throw std::runtime_error("another program is saving");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Random bits, clock and process id are mixed so that saves are unlikely to share a number.
    // The mask clears the top bit.
    const auto now = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    m_number = (RandomGen::genrand64_int63() ^ now ^ (static_cast<uint64_t>(::getpid()) << 40)) & INT64_MAX;
}

SaveJournal::~SaveJournal()
{
    if (!m_finished) {
        // The copies go before the journal, so an interruption in between leaves a journal from
        // which Recover can complete the undo.
        for (const Rename& rename : m_renames)
            RemoveCopy(rename.copy);
        if (!m_journal.empty()) {
            std::error_code ec;
            fs::remove(m_journal, ec);
            SyncPath(JournalFolder());
        }
    }
    if (m_lock >= 0)
        ::close(m_lock); // releases the lock
}

// The rename is recorded at once, so a file must exist under the returned name by the time Prepare
// runs. With save number 5, Part/7.db gives Part/7.db.save-5.
fs::path SaveJournal::CopyFor(const fs::path& target)
{
    fs::path copy = target;
    copy += CopyMark + std::to_string(m_number);
    m_renames.push_back(Rename{copy, target});
    return copy;
}

void SaveJournal::RemoveOnCommit(const fs::path& file)
{
    m_removals.push_back(file);
}

void SaveJournal::Prepare(int64_t dataID, int64_t stamp)
{
    std::set<fs::path> folders;
    std::ostringstream text;
    text << Header << "\n" << "item\t" << dataID << "\t" << stamp << "\n";
    for (const Rename& rename : m_renames) {
        // The copies must be on disk before a journal names them, or recovery could find a
        // committed save whose contents were lost.
        if (!SyncPath(rename.copy))
            throw std::runtime_error("the copy " + rename.copy.string() + " cannot be written to the disk");
        folders.insert(rename.copy.parent_path());
        text << "rename\t" << Relative(rename.copy) << "\t" << Relative(rename.target) << "\n";
    }
    for (const fs::path& file : m_removals)
        text << "remove\t" << Relative(file) << "\n";
    text << "end\n";
    SyncFolders(folders);

    const fs::path journal = JournalFolder() / ("Save-" + std::to_string(m_number) + ".journal");
    // O_EXCL refuses an existing journal of the same number instead of overwriting it.
    const int fd = ::open(journal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        throw std::runtime_error("the save journal " + journal.string() + " cannot be made");
    // Stored before the first byte is written, so the destructor also removes a journal that was
    // only partly written.
    m_journal = journal;
    const std::string bytes = text.str();
    size_t written = 0;
    // write may accept fewer bytes than asked for, so the loop goes on from the offset reached.
    // Stopping early leaves the count short, which the test below turns into an exception.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n <= 0)
            break;
        written += static_cast<size_t>(n);
    }
    const bool synced = written == bytes.size() && ::fsync(fd) == 0;
    ::close(fd);
    // The journal's folder entry must be durable too before the caller commits, since Recover
    // finds journals by listing this folder.
    if (!synced || !SyncPath(JournalFolder()))
        throw std::runtime_error("the save journal " + journal.string() + " cannot be written");
}

bool SaveJournal::Finish(std::string& error)
{
    // Committed: from here on the copies are the save's files and are never removed.
    m_finished = true;
    std::vector<std::pair<fs::path, fs::path>> renames;
    for (const Rename& rename : m_renames)
        renames.emplace_back(rename.copy, rename.target);
    error = RollForward(renames, m_removals, false);
    // The journal is left in place here, and because m_finished is set the destructor leaves it
    // and the copies alone.
    if (!error.empty()) {
        LogMgr::WriteWarning(LogTaskName, "A save committed, but " + error + "it is finished at the next start.");
        return false;
    }
    std::error_code ec;
    fs::remove(m_journal, ec);
    SyncPath(JournalFolder());
    return true;
}

void SaveJournal::Recover(const DBConnectPtr& main)
{
    if (!main)
        return;
    const int lock = OpenLock();
    if (lock < 0)
        return;
    // The lock belongs to the open descriptor, so a SaveJournal alive in this same process also
    // makes Recover return.
    if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        ::close(lock); // another process saves: its files are its own
        return;
    }
    std::error_code ec;
    // Names are gathered first because deleting entries while a directory is being iterated may or
    // may not affect the iteration.
    std::vector<fs::path> journals;
    for (const fs::directory_entry& entry : fs::directory_iterator(JournalFolder(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("Save-", 0) == 0 && entry.path().extension() == ".journal")
            journals.push_back(entry.path());
    }
    std::sort(journals.begin(), journals.end());
    for (const fs::path& journal : journals) {
        const Written written = Read(journal);
        try {
            if (Committed(main, written)) {
                const std::string failed = RollForward(written.renames, written.removals, true);
                if (failed.empty())
                    LogMgr::WriteWarning(LogTaskName, "A save that was broken off after it committed was finished (" +
                                                          journal.filename().string() + ").");
                else
                    LogMgr::WriteWarning(LogTaskName, "A save that was broken off after it committed was finished "
                                                      "in part: " + failed);
            } else {
                // The targets were never touched before the commit, so removing the copies is the
                // whole undo.
                for (const auto& rename : written.renames)
                    RemoveCopy(rename.first);
                LogMgr::WriteWarning(LogTaskName, "A save that was broken off before it committed was undone; the "
                                                  "files are as they were before it (" +
                                                      journal.filename().string() + ").");
            }
        } catch (const std::exception& e) {
            // The main database cannot be read: the journal stays for the next start.
            LogMgr::WriteWarning(LogTaskName, "A left save journal cannot be handled now: " + std::string(e.what()));
            ::close(lock);
            // Returning here also skips the sweep for stray copies, which would delete copies that
            // the remaining journals still refer to.
            return;
        }
        fs::remove(journal, ec);
    }
    SyncPath(JournalFolder());
    // Copies of saves that wrote no journal yet.
    for (const char* kind : {"Part", "Sheet", "Task"}) {
        // This runs after the journals because copies of a committed save look the same as strays
        // until they are renamed. The held lock means that no running save owns them.
        const fs::path folder = QvFolderHelper::GetDataPath() / kind;
        std::vector<fs::path> strays;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
            if (IsCopyName(entry.path().filename().string()))
                strays.push_back(entry.path());
        for (const fs::path& stray : strays)
            fs::remove(stray, ec);
        if (!strays.empty())
            SyncPath(folder);
    }
    ::close(lock);
}

// "7.db.save-12" and "7.db.save-12-journal" are accepted; "7.db.save-", "7.db.save-1a" and
// ".save-12", which has no target name before the mark, are not.
bool SaveJournal::IsCopyName(const std::string& fileName)
{
    std::string name = fileName;
    const std::string suffix = SqliteJournal;
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        name.resize(name.size() - suffix.size());
    const std::string::size_type at = name.rfind(CopyMark);
    if (at == std::string::npos || at == 0)
        return false;
    const std::string number = name.substr(at + std::char_traits<char>::length(CopyMark));
    return !number.empty() && std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int64_t SaveJournal::NextStamp(const DBConnectPtr& main, int64_t dataID)
{
    const int64_t now = DateHelper::GetTickCount();
    const DataItemPtr item = main ? DataCenterItemLoader::LoadDataItem(main, dataID, std::string()) : DataItemPtr();
    // With now at 1000, a stored 900 gives 1000 and a stored 1000 gives 1001. An equal stamp would
    // make an uncommitted save look committed, so the result must go unchanged to Prepare and into
    // the transaction.
    return item && item->GetModifyTime() >= now ? item->GetModifyTime() + 1 : now;
}

} // namespace Quorvant
