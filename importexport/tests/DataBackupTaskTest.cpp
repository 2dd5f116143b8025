// Backup and recovery of an installation's data, run as the progress dialog runs them, on a
// private installation; archives checked with the foreign zip tools.
#include "importexport/BackupArchiveCheck.h"
#include "importexport/BackupText.h"
#include "importexport/DataBackupTask.h"
#include "importexport/tests/BackupFiles.h"
#include "importexport/DataRecoveryTask.h"
#include "importexport/RunningProgramCheck.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/DatabaseKey.h"
#include "basedata/HeadlessProgressSink.h"
#include "basedata/QvFileHelper.h"
#include "basedata/QvFolderHelper.h"
#include "testsupport/TempDir.h"
#include "testsupport/TempInstallation.h"
#include "utility/ProcessSpawner.h"
#include "utility/TextById.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace Quorvant {
namespace {

namespace fs = std::filesystem;
using namespace Testing;
using namespace std::chrono_literals;

// Stands in for the real texts: id 21101 reads "#21101", so status lines can be compared by id,
// whatever the language.
std::string Line(int id) { return "#" + std::to_string(id); }

// The status lines show the steps in order and end with the last one. A line shows the step
// current when the dialog handles the message, so a fast step may be shown twice in place of
// the one before it.
void ExpectSteps(const std::vector<std::string>& lines, const std::vector<int>& steps)
{
    // Guards back() below, which must not be called on an empty list. The assertion leaves this
    // helper, not the calling test.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), Line(steps.back()));
    // The position moves forward only and stays on a match, so a repeated line matches again and a
    // step that was not shown is passed over. With steps 21121, 21122, 21126, 21124, the lines
    // #21121, #21126, #21126, #21124 stop at 0, 2, 2, 3 and pass. A #21122 after #21126 would run
    // to 4, the end, and fail.
    size_t at = 0;
    for (const std::string& line : lines) {
        while (at < steps.size() && Line(steps[at]) != line)
            ++at;
        EXPECT_LT(at, steps.size()) << line << " out of order";
    }
}

// Gives each test its own installation and an empty output folder. The product path and the text
// provider are static state shared by the whole process, so SetUp points them at this installation
// and TearDown resets them for the tests that follow.
class DataBackup : public testing::Test {
protected:
    void SetUp() override
    {
        // Set before the log path is asked for below, so that the line is written to the private
        // installation's log.
        QvFolderHelper::SetProductPath(m_inst.Root());
        TextById::SetProvider([](int id) { return Line(id); });
        // One known line lets the tests tell a log that was kept from one that was emptied.
        WriteAll(QvFileHelper::GetLogFilePath(), "2026-12-17 10:00:00####Info####Test####a line\n");
    }
    void TearDown() override
    {
        TextById::SetProvider(nullptr);
        QvFolderHelper::SetProductPath({});
    }

    // Runs the task to its end as the dialog does; the status lines.
    static std::vector<std::string> RunToEnd(const TaskExPtr& task)
    {
        // The sink takes the place of the progress dialog and collects the status lines. RunTask
        // is expected to return 0 for cancelled and failed tasks as well, so callers must look at
        // GetErrorText, IsCanceled or IsRecovered to learn how the task ended.
        HeadlessProgressSink sink(task->GetProgressData());
        EXPECT_EQ(sink.RunTask(task, 60s), 0);
        return sink.StatusLines();
    }

    boost::shared_ptr<DataBackupTask> Backup(bool db, bool log)
    {
        // The fixed time makes the file names predictable: the tests build the same names from
        // StampText(kNow).
        return boost::make_shared<DataBackupTask>(DataBackupTask::Request{m_out.Path(), db, log, kNow});
    }

    // A finished backup of the data; its archive.
    fs::path BackedUp()
    {
        // Backs up without the log, which therefore keeps its line. As the time is fixed, a second
        // call in one test would meet the first archive's name and be refused.
        const auto task = Backup(true, false);
        RunToEnd(task);
        EXPECT_TRUE(task->GetErrorText().empty()) << task->GetErrorText();
        return task->GetArchivePath();
    }

    static constexpr std::time_t kNow = 1797500000;
    Testing::TempInstallation m_inst;
    Testing::TempDir m_out;
};

TEST_F(DataBackup, BacksUpTheDataAsAStandardArchiveAndTheLogBeforeEmptyingIt)
{
    // Both the tree and the log are read before the run, because a successful backup with the log
    // empties it.
    const auto before = TreeOf(m_inst.DataDir());
    const std::string log = ReadAll(QvFileHelper::GetLogFilePath());
    const auto task = Backup(true, true);
    const auto lines = RunToEnd(task);
    ASSERT_TRUE(task->GetErrorText().empty()) << task->GetErrorText();

    const std::string stamp = DataBackupTask::StampText(kNow);
    EXPECT_EQ(task->GetArchivePath(), m_out.Path() / ("QvData_" + stamp + ".QVDB"));
    EXPECT_EQ(task->GetLogCopyPath(), m_out.Path() / ("Event_" + stamp + ".log"));
    ExpectSteps(lines, {21101, 21102, 21103, 21104, 21105, 21111, 21107});
    EXPECT_EQ(ProcessSpawner::Run({"unzip", "-tqq", task->GetArchivePath().string()}, 60s), 0);
    // Unpacking with unzip rather than the program's own code shows that the archive can be read
    // by other tools.
    Testing::TempDir unpacked;
    ASSERT_EQ(ProcessSpawner::Run({"unzip", "-q", task->GetArchivePath().string(), "-d", unpacked.Path().string()}, 60s), 0);
    EXPECT_EQ(TreeOf(unpacked.Path() / "Data"), before) << "every file of Data, byte for byte";
    EXPECT_EQ(std::distance(fs::directory_iterator(unpacked.Path()), fs::directory_iterator()), 1) << "Data alone";

    EXPECT_EQ(ReadAll(task->GetLogCopyPath()), log);
    EXPECT_EQ(ReadAll(QvFileHelper::GetLogFilePath()), "") << "emptied after the copy";
    // The two entries are the archive and the log copy; a third would be something left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_out.Path()), fs::directory_iterator()), 2)
        << "no staging folder is left";
}

TEST_F(DataBackup, CancelBetweenStepsRemovesWhatWasWrittenAndKeepsTheLog)
{
    const std::string log = ReadAll(QvFileHelper::GetLogFilePath());
    // The rounds share one output folder and one file name, so each needs the folder that the
    // round before left empty. The three ids cancel at different depths of the same backup.
    for (int cancelAt : {21102, 21103, 21105}) {
        SCOPED_TRACE(cancelAt);
        const auto task = Backup(true, true);
        const ProgressDataPtr data = task->GetProgressData();
        // The hook gets the id of the step about to run. It sets the cancel flag under the
        // progress data's mutex, because the task and the sink share that data.
        task->SetBeforeStep([&](int step) {
            if (step == cancelAt) {
                std::lock_guard<std::recursive_timed_mutex> lock(data->GetProgressDataMtx());
                data->IsCanceled(1);
            }
        });
        const auto lines = RunToEnd(task);
        EXPECT_TRUE(task->IsCanceled());
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), Line(21108));
        EXPECT_TRUE(fs::is_empty(m_out.Path())) << "no archive, no log copy, no staging folder";
        EXPECT_EQ(ReadAll(QvFileHelper::GetLogFilePath()), log);
    }
}

TEST_F(DataBackup, AnExistingBackupOfTheSameNameIsNeitherOverwrittenNorRemoved)
{
    const fs::path taken = m_out.Path() / ("QvData_" + DataBackupTask::StampText(kNow) + ".QVDB");
    // Occupies the exact name that the backup will want, with contents that would show an
    // overwrite.
    WriteAll(taken, "older");
    const auto task = Backup(true, true);
    RunToEnd(task);
    EXPECT_FALSE(task->GetErrorText().empty());
    EXPECT_EQ(ReadAll(taken), "older");
    // The log was to be backed up too, so this shows that a refused backup does not empty it.
    EXPECT_NE(ReadAll(QvFileHelper::GetLogFilePath()), "");
}

TEST_F(DataBackup, RecoveryGivesBackTheBackedUpBytes)
{
    const auto before = TreeOf(m_inst.DataDir());
    const fs::path archive = BackedUp();
    ASSERT_EQ(BackupArchiveCheck::Check(archive), "");

    // Takes the first database the walk meets; the result is dereferenced at once, so the
    // installation must hold at least one .db file.
    const fs::path db = *std::find_if(fs::recursive_directory_iterator(m_inst.DataDir()), fs::recursive_directory_iterator(),
                                      [](const fs::directory_entry& e) { return e.path().extension() == ".db"; });
    // One file is altered and another added. Recovery has to restore the first and drop the
    // second, so unpacking over the existing folder would not be enough: the comparison with the
    // earlier tree would still find new.txt.
    WriteAll(db, "changed since");
    WriteAll(m_inst.DataDir() / "new.txt", "made after the backup");

    const auto task = boost::make_shared<DataRecoveryTask>(archive);
    const auto lines = RunToEnd(task);
    ASSERT_TRUE(task->GetErrorText().empty()) << task->GetErrorText();
    EXPECT_TRUE(task->IsRecovered());
    ExpectSteps(lines, {21121, 21122, 21126, 21124});
    EXPECT_EQ(TreeOf(m_inst.DataDir()), before);
    // No folder of replaced data may stay in the installation. rfind with position 0 tests the
    // start of the name: it gives 0 for a name with the prefix and npos for others.
    for (const auto& entry : fs::directory_iterator(m_inst.Root()))
        EXPECT_EQ(entry.path().filename().string().rfind("DataAside_", 0), std::string::npos) << entry.path();
}

TEST_F(DataBackup, CancelledOrFailedRecoveryPutsTheCurrentDataBack)
{
    const fs::path archive = BackedUp();
    // Makes the current data differ from the archive, so that a recovery which went through by
    // mistake would show in the comparison.
    WriteAll(m_inst.DataDir() / "new.txt", "current");
    const auto current = TreeOf(m_inst.DataDir());

    const auto canceled = boost::make_shared<DataRecoveryTask>(archive);
    const ProgressDataPtr data = canceled->GetProgressData();
    canceled->SetBeforeStep([&](int step) {
        // Cancels once the recovery has begun but before the step 21122 is carried out.
        if (step == 21122) {
            std::lock_guard<std::recursive_timed_mutex> lock(data->GetProgressDataMtx());
            data->IsCanceled(1);
        }
    });
    EXPECT_EQ(RunToEnd(canceled).back(), Line(21125));
    EXPECT_TRUE(canceled->IsCanceled());
    EXPECT_EQ(TreeOf(m_inst.DataDir()), current);

    // The archive goes bad between the check and the unpacking.
    WriteAll(archive, "no longer an archive");
    // The task is run directly, without the BackupArchiveCheck that the dialog makes first, so it
    // has to notice the bad file and restore the data by itself.
    const auto failed = boost::make_shared<DataRecoveryTask>(archive);
    RunToEnd(failed);
    EXPECT_FALSE(failed->GetErrorText().empty());
    EXPECT_EQ(TreeOf(m_inst.DataDir()), current);
    EXPECT_EQ(std::count_if(fs::directory_iterator(m_inst.Root()), fs::directory_iterator(),
                            [](const fs::directory_entry& e) { return e.path().filename().string().rfind("DataAside_", 0) == 0; }),
              0);
}

TEST_F(DataBackup, BrokenOrForeignArchivesAreRefusedBeforeAnythingChanges)
{
    const fs::path good = BackedUp();
    const auto current = TreeOf(m_inst.DataDir());
    Testing::TempDir work;

    const std::string bytes = ReadAll(good);
    const fs::path truncated = work.Path() / "truncated.QVDB";
    // A zip file keeps its directory of entries at the end, so the first half alone has lost it.
    WriteAll(truncated, bytes.substr(0, bytes.size() / 2));

    // Entries made with the foreign zip tool.
    fs::create_directories(work.Path() / "a" / "Data");
    // Data is as it should be here; the file beside it is what makes the archive foreign.
    WriteAll(work.Path() / "a" / "Data" / "x.txt", "x");
    WriteAll(work.Path() / "a" / "Other.txt", "y");
    const fs::path outside = work.Path() / "outside.QVDB";
    // The change of folder makes zip store names relative to it, such as Data/x.txt, instead of
    // full paths.
    ASSERT_EQ(ProcessSpawner::Run({"sh", "-c", "cd '" + (work.Path() / "a").string() + "' && zip -qr '" +
                                                   outside.string() + "' Data Other.txt"}, 60s), 0);
    // zip itself strips "../"; Python's zipfile writes the name as given.
    const fs::path climbing = work.Path() / "climbing.QVDB";
    // The second name begins with Data/ like a proper entry, yet its two ".." lead to the parent
    // of the folder it is unpacked in. Looking at the start of the name would not be enough to
    // refuse it.
    ASSERT_EQ(ProcessSpawner::Run({"python3", "-c",
                                   "import sys, zipfile\n"
                                   "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                                   "    z.writestr('Data/a.txt', 'a')\n"
                                   "    z.writestr('Data/../../evil.txt', 'evil')\n",
                                   climbing.string()}, 60s), 0);

    // A database made under another key.
    fs::create_directories(work.Path() / "b" / "Data");
    // The key setting is in place only while this database is made. It is removed again below, so
    // that the check runs under the usual key and meets a database it cannot open.
    WriteAll(DatabaseKey::SettingPath(), "another key");
    {
        auto db = DataBaseMgr::ConnectDB(work.Path() / "b" / "Data" / "Main.db");
        db->ExecuteModify("CREATE TABLE t(a INTEGER)", 0);
        db->CloseConnection();
    }
    fs::remove(DatabaseKey::SettingPath());
    const fs::path otherKey = work.Path() / "otherkey.QVDB";
    ASSERT_EQ(ProcessSpawner::Run({"sh", "-c", "cd '" + (work.Path() / "b").string() + "' && zip -qr '" +
                                                   otherKey.string() + "' Data"}, 60s), 0);

    // The last path was never created, which covers a file that is not there.
    for (const fs::path& archive : {truncated, outside, climbing, otherKey, work.Path() / "missing.QVDB"}) {
        SCOPED_TRACE(archive.filename().string());
        const std::string why = BackupArchiveCheck::Check(archive);
        EXPECT_NE(why, "");
        // The user reads this text in a message box, so it has to name the archive concerned.
        EXPECT_NE(why.find(archive.string()), std::string::npos) << why;
        EXPECT_EQ(why.find("another key"), std::string::npos) << "the key is never shown";
        EXPECT_EQ(TreeOf(m_inst.DataDir()), current);
    }
    // A refusal must also clear away any QvCheck_ folder from the installation.
    for (const auto& entry : fs::directory_iterator(m_inst.Root()))
        EXPECT_EQ(entry.path().filename().string().rfind("QvCheck_", 0), std::string::npos) << entry.path();
}

TEST(RunningProgramCheck, AnyOtherProgramOfTheFolderButThisProcessCounts)
{
    // The calling process is 99 in all cases. The backup program therefore counts with pid 14 but
    // not with 99, and a program outside the fixed list does not count whatever its pid.
    struct Case {
        const char* program;
        int64_t pid;
        bool running;
    };
    const std::vector<Case> cases = {
        {"QvApp", 11, true},           {"QvKnowledgeBaseApp", 12, true}, {"QvTemplateDesignApp", 13, true},
        {"QvDataBackuperApp", 14, true}, {"QvDataBackuperApp", 99, false}, {"SomethingElse", 15, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        // Answers with a pid for one exact path, such as /inst/QvApp, and with an empty list
        // otherwise, so the way the path is joined is tested too.
        const auto lister = [&](const std::string& path) {
            auto pids = boost::make_shared<IntegerList>();
            if (path == "/inst/" + std::string(c.program))
                pids->AddInt(c.pid);
            return pids;
        };
        EXPECT_EQ(RunningProgramCheck::AnyOtherRunning(lister, "/inst", 99), c.running);
    }
}

} // namespace
} // namespace Quorvant
