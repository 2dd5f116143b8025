/*
 * Replaces the Data folder by an unpacked copy in steps that a small journal lets a later start
 * finish or undo. A run goes through the constructor (which takes the lock), Begin, the caller's
 * unpacking, and then Swap, or RollBack to give up. Swap shares Finish with the start-up path, and
 * RollBack shares Undo with it; both go by which folders exist, so they can be run again after a
 * further interruption. A failed rename or removal throws, which EndLeft turns into
 * Outcome::Failed.
 */
#include "importexport/RecoveryJournal.h"

#include "basedata/LogMgr.h"
#include "utility/AtomicFileWriter.h"
#include "utility/FileHelper.h"

#include <fcntl.h>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

namespace Quorvant {

namespace fs = std::filesystem;

namespace {

constexpr const char* Header = "Quorvant recovery journal 1";
constexpr const char* JournalName = "Recovery.journal";
constexpr const char* LockName = "Recovery.lock";
constexpr const char* StagingPrefix = "DataRecovery_";
constexpr const char* AsidePrefix = "DataAside_";
constexpr const char* CheckPrefix = "QvCheck_";
// Inside the staging folder: the archive unpacks here, its Data beside whatever else it held.
constexpr const char* Unpacked = "unpacked";

fs::path JournalFolder(const fs::path& product) { return product / "Journal"; }
fs::path JournalFile(const fs::path& product) { return JournalFolder(product) / JournalName; }

bool SyncPath(const fs::path& path)
{
    return FileHelper::SyncToDisk(path.string());
}

// Every file and folder of the tree, the tree's own folder last.
bool SyncTree(const fs::path& root)
{
    // Links are neither followed nor synced. An iteration error stays in ec and makes the result
    // false.
    std::error_code ec;
    bool all = true;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::file_status status = it->symlink_status(ec);
        // SyncPath stands left of the && so that the rest of the tree is still synced after one
        // failure.
        if (fs::is_regular_file(status) || fs::is_directory(status))
            all = SyncPath(it->path()) && all;
    }
    return !ec && SyncPath(root) && all;
}

// A name of the journal: a plain folder name of the product folder with the expected prefix.
bool IsFolderName(const std::string& name, const char* prefix)
{
    // The name is joined to the product folder and later removed with its contents, so it must not
    // lead elsewhere: "DataRecovery_ab12cd34" passes, while the bare prefix and
    // "DataRecovery_/../Data" are refused.
    return name.rfind(prefix, 0) == 0 && name.size() > std::char_traits<char>::length(prefix) &&
           name.find('/') == std::string::npos && name.find("..") == std::string::npos;
}

std::string RandomSuffix()
{
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    // The array has 36 characters and a closing null, so sizeof gives 37; both bounds are
    // inclusive, which makes the last index 37 - 2 = 35, the "9".
    std::uniform_int_distribution<int> pick(0, sizeof Letters - 2);
    std::string suffix;
    for (int i = 0; i < 8; ++i)
        suffix += Letters[pick(device)];
    return suffix;
}

void Rename(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec)
        throw std::runtime_error(from.string() + " cannot be renamed to " + to.string() + ": " + ec.message());
}

void RemoveTree(const fs::path& folder)
{
    std::error_code ec;
    fs::remove_all(folder, ec);
    if (ec)
        throw std::runtime_error(folder.string() + " cannot be removed: " + ec.message());
}

// Gives the descriptor that holds the lock, -1 when the lock file cannot be opened, and -2 when
// flock refuses. The lock belongs to this one opening of the file, so a second call in the same
// process is refused too while the first descriptor is open.
int TakeLock(const fs::path& product)
{
    std::error_code ec;
    fs::create_directories(JournalFolder(product), ec);
    const int fd = ::open((JournalFolder(product) / LockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -2;
    }
    return fd;
}

} // namespace

RecoveryJournal::RecoveryJournal(fs::path product) : m_product(std::move(product))
{
    m_lock = TakeLock(m_product);
    if (m_lock == -2)
        throw std::runtime_error("Another recovery of the data runs.");
    if (m_lock < 0)
        throw std::runtime_error("The folder " + JournalFolder(m_product).string() + " cannot be used.");
}

RecoveryJournal::~RecoveryJournal()
{
    ::close(m_lock);
}

// Writes the header and three lines that EndLeft reads back in the same order, for example "phase
// swap", "staging DataRecovery_ab12cd34", "aside DataAside_ab12cd34"; a change here needs the same
// change there.
void RecoveryJournal::Write(Phase phase)
{
    m_state.phase = phase;
    std::ostringstream text;
    text << Header << "\nphase " << (phase == Phase::Swap ? "swap" : "unpack") << "\nstaging " << m_state.staging
         << "\naside " << m_state.aside << "\n";
    const std::string bytes = text.str();
    AtomicFileWriter out;
    if (!out.Open(JournalFile(m_product).string()) || !out.Write(bytes.data(), bytes.size()) || !out.Commit() ||
        !SyncPath(JournalFolder(m_product)))
        throw std::runtime_error("The recovery journal " + JournalFile(m_product).string() + " cannot be written.");
}

fs::path RecoveryJournal::Begin()
{
    // What an earlier recovery left is ended first: one journal at a time.
    std::error_code ec;
    // EndLeft is called directly because this object already holds the lock; FinishInterrupted
    // would answer Busy. Failed must stop the run here: a new journal would replace the old one,
    // and the names of its folders would be lost.
    if (fs::exists(JournalFile(m_product), ec) && EndLeft(m_product) == Outcome::Failed)
        throw std::runtime_error("An earlier recovery of the data cannot be ended; see the event log.");
    const std::string suffix = RandomSuffix();
    m_state.staging = StagingPrefix + suffix;
    m_state.aside = AsidePrefix + suffix;
    // The journal comes first, so that no folder of the recovery exists that it does not name.
    Write(Phase::Unpack);
    // Set as soon as the journal is written, so that RollBack also cleans up when making the
    // folder fails.
    m_begun = true;
    const fs::path target = m_product / m_state.staging / Unpacked;
    // create_directories gives false for a folder that is already there, so a name in use is
    // refused and not unpacked into.
    if (!fs::create_directories(target, ec))
        throw std::runtime_error("The folder " + target.string() + " cannot be made.");
    SyncPath(m_product);
    return target;
}

fs::path RecoveryJournal::StagedData() const
{
    const fs::path staged = m_product / m_state.staging / Unpacked / "Data";
    std::error_code ec;
    // With symlink_status a link named Data counts as absent, even one that points to a folder.
    return fs::is_directory(fs::symlink_status(staged, ec)) ? staged : fs::path();
}

void RecoveryJournal::Swap()
{
    const fs::path staged = StagedData();
    if (staged.empty())
        throw std::runtime_error("The unpacked data cannot be found.");
    // This must come before the journal says swap: from then on a restart puts the staged data in
    // place without checking that they are whole.
    if (!SyncTree(staged))
        throw std::runtime_error("The unpacked data cannot be written to the disk.");
    Write(Phase::Swap);
    if (!Finish(m_product, m_state))
        throw std::runtime_error("The unpacked data went before they were put in place; the current data are kept.");
    m_begun = false;
}

void RecoveryJournal::RollBack()
{
    if (!m_begun)
        return;
    Undo(m_product, m_state);
    m_begun = false;
}

bool RecoveryJournal::Finish(const fs::path& product, const State& state)
{
    bool swapped = true;
    const fs::path data = product / "Data";
    const fs::path aside = product / state.aside;
    const fs::path staging = product / state.staging;
    const fs::path staged = staging / Unpacked / "Data";
    std::error_code ec;
    // The folders tell how far the swap came. Staged and Data both there: both renames are due.
    // Staged there, Data gone: the stop came between the renames and only the second is due.
    // Staged gone, Data there: only the removals are left.
    if (fs::exists(fs::symlink_status(staged, ec))) {
        if (fs::exists(fs::symlink_status(data, ec)))
            Rename(data, aside);
        Rename(staged, data);
        SyncPath(product);
    } else if (!fs::exists(fs::symlink_status(data, ec)) && fs::exists(fs::symlink_status(aside, ec))) {
        // Nothing to swap in (the staged data went by other hands): the old data go back.
        Rename(aside, data);
        SyncPath(product);
        swapped = false;
    }
    RemoveTree(aside);
    RemoveTree(staging);
    SyncPath(product);
    RemoveJournal(product);
    return swapped;
}

void RecoveryJournal::Undo(const fs::path& product, const State& state)
{
    const fs::path data = product / "Data";
    const fs::path aside = product / state.aside;
    std::error_code ec;
    // Data is missing here when Swap failed between its two renames and RollBack follows; the old
    // data must go back before the aside folder is removed below.
    if (!fs::exists(fs::symlink_status(data, ec)) && fs::exists(fs::symlink_status(aside, ec)))
        Rename(aside, data);
    RemoveTree(product / state.staging);
    RemoveTree(aside);
    SyncPath(product);
    RemoveJournal(product);
}

// Called last by Finish and Undo, because a restart finds the folders only through the journal. A
// journal already gone is no error.
void RecoveryJournal::RemoveJournal(const fs::path& product)
{
    std::error_code ec;
    fs::remove(JournalFile(product), ec);
    if (ec)
        throw std::runtime_error(JournalFile(product).string() + " cannot be removed: " + ec.message());
    SyncPath(JournalFolder(product));
}

RecoveryJournal::Outcome RecoveryJournal::FinishInterrupted(const fs::path& product)
{
    std::error_code ec;
    // Tested before TakeLock, which would otherwise create the folder in an installation that has
    // none.
    if (!fs::is_directory(JournalFolder(product), ec))
        return Outcome::None;
    const int lock = TakeLock(product);
    if (lock == -2)
        return Outcome::Busy;
    const Outcome outcome = EndLeft(product);
    // Unpacked copies of an archive check that was broken off (the check holds the lock too).
    if (lock >= 0)
        for (const fs::directory_entry& entry : fs::directory_iterator(product, ec))
            if (IsFolderName(entry.path().filename().string(), CheckPrefix))
                fs::remove_all(entry.path(), ec);
    if (lock >= 0)
        ::close(lock);
    return outcome;
}

RecoveryJournal::Outcome RecoveryJournal::EndLeft(const fs::path& product)
{
    std::error_code ec;
    // Temporaries of a journal whose write was broken off.
    const std::string temporary = std::string(".") + JournalName + ".";
    for (const fs::directory_entry& entry : fs::directory_iterator(JournalFolder(product), ec))
        if (entry.path().filename().string().rfind(temporary, 0) == 0)
            fs::remove(entry.path(), ec);

    Outcome outcome = Outcome::None;
    const fs::path journal = JournalFile(product);
    if (fs::exists(journal, ec)) {
        std::ifstream in(journal);
        std::string header, key, phase;
        State state;
        std::getline(in, header);
        in >> key >> phase;
        const bool phaseRead = key == "phase" && (phase == "swap" || phase == "unpack");
        in >> key >> state.staging;
        const bool stagingRead = key == "staging" && IsFolderName(state.staging, StagingPrefix);
        in >> key >> state.aside;
        const bool asideRead = key == "aside" && IsFolderName(state.aside, AsidePrefix);
        try {
            // Checked before either folder is touched: a journal that cannot be read ends as
            // Failed, with itself and the folders left in place.
            if (header != Header || !phaseRead || !stagingRead || !asideRead)
                throw std::runtime_error("the journal " + journal.string() + " cannot be read");
            if (phase == "swap") {
                outcome = Finish(product, state) ? Outcome::Finished : Outcome::RolledBack;
            } else {
                Undo(product, state);
                outcome = Outcome::RolledBack;
            }
        } catch (const std::exception& e) {
            LogMgr::WriteWarning(LogTaskName, "A recovery of the data that was broken off cannot be ended now (" +
                                                  std::string(e.what()) + "); it is tried again at the next start.");
            outcome = Outcome::Failed;
        }
        if (outcome == Outcome::Finished)
            LogMgr::WriteWarning(LogTaskName, "A recovery of the data that was broken off was finished: the data "
                                              "of the backup are in place.");
        else if (outcome == Outcome::RolledBack)
            LogMgr::WriteWarning(LogTaskName, "A recovery of the data that was broken off was undone: the data "
                                              "are as they were before it.");
    }
    return outcome;
}

} // namespace Quorvant
