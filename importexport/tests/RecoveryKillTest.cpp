// Kills during a recovery of the data. A child process of this test program recovers a backup
// over an installation's data (about 40 ms of unpacking) and is killed with SIGKILL at a random
// instant; then the start-up step that every program runs (RecoveryJournal::FinishInterrupted)
// ends what the kill broke off. After each one the data are the old ones or the backup's, byte
// for byte, and the installation folder holds no aside, staging or journal.
//
// QV_RECOVERY_KILLS sets the number of kills (100 by default), QV_RECOVERY_KILL_SEED the
// seed of the random instants.
#include "importexport/DataRecoveryTask.h"
#include "importexport/RecoveryJournal.h"
#include "importexport/tests/BackupFiles.h"

#include "basedata/HeadlessProgressSink.h"
#include "basedata/QvFileHelper.h"
#include "basedata/QvFolderHelper.h"
#include "testsupport/InstalledProgram.h"
#include "testsupport/TempDir.h"
#include "utility/BrantZipper.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <random>
#include <set>
#include <sys/wait.h>
#include <thread>

namespace Quorvant {
namespace {

namespace fs = std::filesystem;
using namespace Testing;
using namespace std::chrono_literals;

constexpr const char* RootVar = "QV_RECOVERY_KILL_ROOT";
constexpr const char* ArchiveVar = "QV_RECOVERY_KILL_ARCHIVE";

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A data folder of the given generation: databases, parts and sheets of seeded random bytes,
// so that two generations differ in every file and in some names.
void MakeData(const fs::path& data, unsigned generation)
{
    std::mt19937 random(generation);
    for (const char* kind : {"Part", "Sheet", "Task", "CamLib"})
        fs::create_directories(data / kind);
    WriteAll(data / "Main.db", "main database of generation " + std::to_string(generation));
    for (int i = 0; i < 48; ++i) {
        std::string bytes(16 * 1024, '\0');
        for (char& c : bytes)
            c = static_cast<char>(random() % 16 + 'a');
        const char* kind = i % 3 == 0 ? "Part" : i % 3 == 1 ? "Sheet" : "CamLib";
        WriteAll(data / kind / (std::to_string(i + generation * 1000) + ".db"), bytes);
    }
}

std::set<std::string> Names(const fs::path& folder)
{
    std::set<std::string> names;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
        names.insert(entry.path().filename().string());
    return names;
}

class RecoveryKill : public testing::Test {
protected:
    static fs::path Self() { return fs::read_symlink("/proc/self/exe"); }
};

// The child: runs the recovery of the archive over the installation to its end.
TEST_F(RecoveryKill, DISABLED_Recovers)
{
    const fs::path root = Env(RootVar);
    QvFolderHelper::SetProductPath(root);
    const auto task = boost::make_shared<DataRecoveryTask>(Env(ArchiveVar));
    HeadlessProgressSink sink(task->GetProgressData());
    WriteAll(root / "Journal" / "ready", "ready");
    ASSERT_EQ(sink.RunTask(task, 60s), 0);
    ASSERT_TRUE(task->IsRecovered()) << task->GetErrorText();
}

TEST_F(RecoveryKill, AKillAtAnyMomentLeavesTheOldOrTheNewDataWholeAndNoCopy)
{
    TempDir work;
    const fs::path pristine = work.Path() / "old" / "Data";
    MakeData(pristine, 1);
    MakeData(work.Path() / "new" / "Data", 2);
    const auto oldTree = TreeOf(pristine);
    const auto newTree = TreeOf(work.Path() / "new" / "Data");
    ASSERT_NE(oldTree, newTree);
    const fs::path archive = work.Path() / "backup.QVDB";
    auto folders = boost::make_shared<BrantZipper::StringList>();
    folders->push_back((work.Path() / "new" / "Data").string());
    ASSERT_EQ(BrantZipper::ZipFileEx(boost::make_shared<BrantZipper::StringList>(), folders, archive.string()), 1);

    const fs::path root = work.Path() / "inst";
    const fs::path ready = root / "Journal" / "ready";
    QvFolderHelper::SetProductPath(root);
    // A fresh installation with the old data; the child started on it and ready to recover.
    const auto start = [&](pid_t& child) {
        fs::remove_all(root);
        fs::create_directories(root / "Journal");
        fs::copy(pristine, root / "Data", fs::copy_options::recursive);
        child = InstalledProgram::StartFile(Self(), {"GTEST_FILTER=RecoveryKill.DISABLED_Recovers",
                                                     "GTEST_ALSO_RUN_DISABLED_TESTS=1",
                                                     std::string(RootVar) + "=" + root.string(),
                                                     std::string(ArchiveVar) + "=" + archive.string()});
        if (child <= 0)
            return false;
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        int status = 0;
        while (!fs::exists(ready) && std::chrono::steady_clock::now() < deadline) {
            if (waitpid(child, &status, WNOHANG) == child)
                return false;
            std::this_thread::sleep_for(200us);
        }
        if (fs::exists(ready))
            return true;
        ::kill(child, SIGKILL);
        waitpid(child, &status, 0);
        return false;
    };
    // How long a recovery takes here, unkilled (the middle of three): the kills fall anywhere
    // in it or after it.
    pid_t child = 0;
    std::vector<std::chrono::microseconds> runs;
    for (int run = 0; run < 3; ++run) {
        ASSERT_TRUE(start(child));
        const auto began = std::chrono::steady_clock::now();
        ASSERT_EQ(InstalledProgram::Wait(child, 60s), 0);
        runs.push_back(std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began));
        ASSERT_EQ(TreeOf(root / "Data"), newTree);
        ASSERT_EQ(RecoveryJournal::FinishInterrupted(root), RecoveryJournal::Outcome::None);
    }
    std::sort(runs.begin(), runs.end());
    const std::chrono::microseconds took = runs[1];

    const int kills = Env("QV_RECOVERY_KILLS").empty() ? 100 : std::stoi(Env("QV_RECOVERY_KILLS"));
    const unsigned seed = Env("QV_RECOVERY_KILL_SEED").empty() ? 182u : static_cast<unsigned>(std::stoul(Env("QV_RECOVERY_KILL_SEED")));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int64_t> instant(0, took.count() * 3 / 2);
    std::cout << "A recovery takes " << took.count() / 1000.0 << " ms; seed " << seed << "\n";
    int old = 0, recovered = 0, finished = 0, undone = 0;
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill) + " of seed " + std::to_string(seed));
        ASSERT_TRUE(start(child)) << "the recovery could not start";
        // The random instant of the kill is the point of the test.
        std::this_thread::sleep_for(std::chrono::microseconds(instant(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
            << "the recovery failed by itself";

        const RecoveryJournal::Outcome outcome = RecoveryJournal::FinishInterrupted(root);
        ASSERT_NE(outcome, RecoveryJournal::Outcome::Failed) << ReadAll(QvFileHelper::GetLogFilePath());
        finished += outcome == RecoveryJournal::Outcome::Finished;
        undone += outcome == RecoveryJournal::Outcome::RolledBack;
        ASSERT_TRUE(fs::is_directory(root / "Data"));
        const auto tree = TreeOf(root / "Data");
        ASSERT_TRUE(tree == oldTree || tree == newTree) << "the data are neither the old nor the backup's";
        old += tree == oldTree;
        recovered += tree == newTree;
        EXPECT_EQ(Names(root), (std::set<std::string>{"Data", "Journal"})) << "no aside, staging or copy";
        std::set<std::string> journal = Names(root / "Journal");
        journal.erase("ready");
        journal.erase("Event.log");
        journal.erase("Recovery.lock");
        EXPECT_TRUE(journal.empty()) << *journal.begin();
        // A second start finds nothing more to do.
        ASSERT_EQ(RecoveryJournal::FinishInterrupted(root), RecoveryJournal::Outcome::None);
    }
    std::cout << old << " kills left the old data, " << recovered << " the backup's; the start-up finished " << finished
              << " recoveries and undid " << undone << "\n";
    EXPECT_GT(finished + undone, 0) << "no kill fell inside a recovery";
    QvFolderHelper::SetProductPath({});
}

// A swap broken off between its two renames (no Data at all) is finished at the start, and
// one broken off in the unpacking is undone; a damaged journal is left with a line in the log.
TEST(RecoveryJournal, EndsEachPhaseAsItsJournalSays)
{
    TempDir work;
    const fs::path root = work.Path();
    QvFolderHelper::SetProductPath(root);
    fs::create_directories(root / "Journal");
    const auto journal = [&](const std::string& phase) {
        WriteAll(root / "Journal" / "Recovery.journal",
                 "Quorvant recovery journal 1\nphase " + phase + "\nstaging DataRecovery_t\naside DataAside_t\n");
    };
    const auto staged = [&](const std::string& text) {
        fs::create_directories(root / "DataRecovery_t" / "unpacked" / "Data");
        WriteAll(root / "DataRecovery_t" / "unpacked" / "Data" / "Main.db", text);
    };

    // Between the renames: the old data aside, the new still staged.
    fs::create_directories(root / "DataAside_t");
    WriteAll(root / "DataAside_t" / "Main.db", "old");
    staged("new");
    journal("swap");
    EXPECT_EQ(RecoveryJournal::FinishInterrupted(root), RecoveryJournal::Outcome::Finished);
    EXPECT_EQ(ReadAll(root / "Data" / "Main.db"), "new");
    EXPECT_EQ(Names(root), (std::set<std::string>{"Data", "Journal"}));

    // In the unpacking.
    staged("half");
    journal("unpack");
    EXPECT_EQ(RecoveryJournal::FinishInterrupted(root), RecoveryJournal::Outcome::RolledBack);
    EXPECT_EQ(ReadAll(root / "Data" / "Main.db"), "new");
    EXPECT_EQ(Names(root), (std::set<std::string>{"Data", "Journal"}));

    // A journal that names a folder outside the installation is not followed.
    WriteAll(root / "Journal" / "Recovery.journal",
             "Quorvant recovery journal 1\nphase swap\nstaging ../elsewhere\naside DataAside_t\n");
    EXPECT_EQ(RecoveryJournal::FinishInterrupted(root), RecoveryJournal::Outcome::Failed);
    EXPECT_EQ(ReadAll(root / "Data" / "Main.db"), "new");
    EXPECT_NE(ReadAll(QvFileHelper::GetLogFilePath()).find("cannot be ended now"), std::string::npos);
    EXPECT_TRUE(fs::exists(root / "Journal" / "Recovery.journal")) << "kept for a later start";

    // While a recovery holds the lock, a start leaves its journal and folders alone.
    journal("unpack");
    staged("in the making");
    {
        RecoveryJournal running(root);
        EXPECT_EQ(RecoveryJournal::FinishInterrupted(root), RecoveryJournal::Outcome::Busy);
        EXPECT_TRUE(fs::exists(root / "DataRecovery_t"));
    }
    EXPECT_EQ(RecoveryJournal::FinishInterrupted(root), RecoveryJournal::Outcome::RolledBack);
    QvFolderHelper::SetProductPath({});
}

} // namespace
} // namespace Quorvant
