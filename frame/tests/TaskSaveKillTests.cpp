// Kills during task saves. A child process of this test program loads a stored task and saves
// it in a loop (each save names the task and its first sheet with the save's number, every
// third save adds a sheet, every fifth deletes the last one); it is killed with SIGKILL at a
// random instant. After each kill a fresh process starts on the installation as the programs
// do (InitDB finishes or undoes the broken-off save) and checks, before it saves in its turn,
// that the files agree: the task's name is its first sheet's, every sheet named opens whole,
// the sheet folder holds the named sheets' files and nothing else, the stock taken is the
// sheets named, and no journal is left.
//
// QV_TASK_SAVE_KILLS sets the number of kills (40 by default; scripts/kill-task-saves runs
// more), QV_TASK_SAVE_KILL_SEED the random instants.
#include "sheet/tests/SheetTestInstallation.h"

#include "basedata/DataCenterItemLoader.h"
#include "basedata/QvFileHelper.h"
#include "basedata/QvFolderHelper.h"
#include "frame/TaskManager.h"
#include "materiallib/MatLibLoader.h"
#include "sheet/SheetManager.h"
#include "testsupport/InstalledProgram.h"
#include "utility/HeadlessMessageSink.h"
#include "utility/RandomGen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Quorvant {
namespace {

using namespace Testing;
namespace fs = std::filesystem;

constexpr const char* KillRootVar = "QV_TASK_SAVE_KILL_ROOT";
constexpr const char* KillTaskVar = "QV_TASK_SAVE_KILL_TASK";
constexpr const char* KillStockVar = "QV_TASK_SAVE_KILL_STOCK";
constexpr const char* KillSizeVar = "QV_TASK_SAVE_KILL_SIZE";
constexpr const char* KillSaveVar = "QV_TASK_SAVE_KILL_SAVE";
// A number of saves after which the child ends by itself (the measure of a save's time).
constexpr const char* KillCountVar = "QV_TASK_SAVE_KILL_COUNT";
constexpr int CalibrationSaves = 4;
constexpr int KillStock = 100000;

std::string KillEnv(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The child's installation, its databases open as at a program's start.
struct KillChildInstallation {
    std::shared_ptr<HeadlessMessageSink> sink = std::make_shared<HeadlessMessageSink>();
    ScopedMessageSink scoped{sink};
    KillChildInstallation()
    {
        sink->SetEchoToStderr(false);
        RandomGen::Initialize(RandomGen::MixedSeed());
        QvFolderHelper::SetProductPath(KillEnv(KillRootVar));
        for (const DBOpenFailure& failure : DataBaseMgr::GetInstance()->InitDB())
            ADD_FAILURE() << failure.path << ": " << failure.detail;
    }
    ~KillChildInstallation() { DataBaseMgr::GetInstance()->CloseDB(); }

    static boost::shared_ptr<DBConnect> Main() { return DataBaseMgr::GetInstance()->GetMainDBConnect(); }
    static DataItemPtr Item()
    {
        return DataCenterItemLoader::LoadDataItem(Main(), std::stoll(KillEnv(KillTaskVar)), std::string());
    }
};

// The files agree, as the check after a kill finds them.
void CheckTheFilesAgree(const Task& task, const DataItem& item)
{
    EXPECT_TRUE(task.GetDamagedSheets().empty()) << task.GetDamagedSheets().front().detail;
    ASSERT_FALSE(task.GetSheetList()->empty());
    EXPECT_EQ(task.GetName(), task.GetSheetList()->front()->GetName()) << "the task's version is its first sheet's";
    EXPECT_EQ(item.GetName(), task.GetName()) << "the data item agrees";
    std::set<std::string> named;
    for (const SheetPtr& sheet : *task.GetSheetList()) {
        named.insert(fs::path(QvFileHelper::GetShtDBPath(sheet->GetID())).filename().string());
        EXPECT_NO_THROW(DataBaseMgr::ConnectSheetDB(sheet->GetID())->CloseConnection()) << sheet->GetID();
    }
    std::set<std::string> files;
    for (const auto& entry : fs::directory_iterator(QvFolderHelper::GetDataPath() / "Sheet"))
        files.insert(entry.path().filename().string());
    EXPECT_EQ(files, named) << "no unnamed file in Data/Sheet";
    const int stock = MatLibLoader::LoadMatSize(DataBaseMgr::GetInstance()->GetMatLibDBConnect(),
                                                std::stoll(KillEnv(KillSizeVar)))
                          ->GetAvailableNum();
    EXPECT_EQ(std::stoi(KillEnv(KillStockVar)) - stock, static_cast<int>(task.GetSheetList()->size()))
        << "stock taken = sheets named";
    for (const auto& entry : fs::directory_iterator(QvFolderHelper::GetLogPath()))
        EXPECT_NE(entry.path().extension(), ".journal") << entry.path();
    for (const auto& entry : fs::directory_iterator(QvFolderHelper::GetDataPath() / "Task"))
        EXPECT_EQ(entry.path().extension(), ".db") << entry.path();
}

class TaskSaveKill : public SheetTestInstallation {
protected:
    // The child makes no installation of its own: it works on the one it is given.
    void SetUp() override
    {
        if (KillEnv(KillRootVar).empty())
            SheetTestInstallation::SetUp();
    }

    static fs::path Self() { return fs::read_symlink("/proc/self/exe"); }

    std::vector<std::string> ChildEnv(bool save, int64_t taskID, int count = 0) const
    {
        // A child killed in a save cannot remove its temporary folders: they go below this
        // test's installation, which goes with the test.
        const fs::path childTemp = m_install.Root() / "child-tmp";
        fs::create_directories(childTemp);
        return {"GTEST_FILTER=TaskSaveKill.DISABLED_ChecksThenSaves", "TMPDIR=" + childTemp.string(),
                std::string(KillSaveVar) + "=" + (save ? "1" : "0"),
                std::string(KillCountVar) + "=" + std::to_string(count),
                "GTEST_ALSO_RUN_DISABLED_TESTS=1",
                std::string(KillRootVar) + "=" + m_install.Root().string(),
                std::string(KillTaskVar) + "=" + std::to_string(taskID),
                std::string(KillStockVar) + "=" + std::to_string(KillStock),
                std::string(KillSizeVar) + "=" + std::to_string(SizeID())};
    }
};

// The child, a fresh process after each kill: starts as the programs do (InitDB finishes or
// undoes the broken-off save), checks the files and, unless it only checks, saves until it
// is killed (or a bound passes).
TEST_F(TaskSaveKill, DISABLED_ChecksThenSaves)
{
    KillChildInstallation install;
    const DataItemPtr item = install.Item();
    ASSERT_TRUE(item);
    std::string error;
    const TaskPtr task = TaskManager::LoadTask(*item, error);
    ASSERT_TRUE(task) << error;
    CheckTheFilesAgree(*task, *item);
    if (KillEnv(KillSaveVar) != "1")
        std::cout << "The task's last save: " << task->GetName() << "\n";
    if (HasFailure() || KillEnv(KillSaveVar) != "1")
        return;
    const SheetPtr first = task->GetSheetList()->front();
    int number = std::stoi(task->GetName().substr(1));
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    const int count = KillEnv(KillCountVar).empty() ? 0 : std::stoi(KillEnv(KillCountVar));
    // The first save of a process derives the keys of the files; the kills fall in the later
    // ones, which take the time a save takes in a program that runs.
    for (int done = -1; std::chrono::steady_clock::now() < bound && (count == 0 || done < count); ++done) {
        if (done == 0)
            std::ofstream(KillEnv(KillRootVar) + "/saver-ready") << "ready";
        ++number;
        const std::string name = "v" + std::to_string(number);
        task->SetName(name);
        first->SetName(name);
        first->SetModified(1);
        if (number % 3 == 0)
            task->GetSheetList()->push_back(
                SheetManager::CreateSheet("added " + name, first->GetMatSizeID(), first->GetParamConfigID()));
        if (number % 5 == 0 && task->GetSheetList()->size() > 2) {
            ASSERT_TRUE(task->RemoveSheet(task->GetSheetList()->back()->GetID()));
        }
        ASSERT_TRUE(TaskManager::SaveExistTask(task, error)) << error;
    }
}

TEST_F(TaskSaveKill, NoKillDuringASaveLeavesTheFilesDisagreeing)
{
    MatLib()->ExecuteModify("update matLib_matSizeInfo set availableNum = " + std::to_string(KillStock) +
                                " where id = " + std::to_string(SizeID()) + ";",
                            0);
    auto task = boost::make_shared<Task>("v0");
    task->GetSheetList()->push_back(SheetManager::CreateSheet("v0", SizeID(), ConfigID()));
    std::string error;
    ASSERT_TRUE(TaskManager::SaveNewTask(task, DataCenterItemLoader::LoadProductTree(Main()), error)) << error;
    DataBaseMgr::GetInstance()->CloseDB();

    const int kills = std::getenv("QV_TASK_SAVE_KILLS") ? std::atoi(std::getenv("QV_TASK_SAVE_KILLS")) : 40;
    const unsigned seed = std::getenv("QV_TASK_SAVE_KILL_SEED") ? std::atoi(std::getenv("QV_TASK_SAVE_KILL_SEED"))
                                                                : std::random_device()();
    std::mt19937 random(seed);
    const fs::path ready = m_install.Root() / "saver-ready";
    // Starts a child and waits for it to be ready to save; false when it ended first.
    const auto start = [&](pid_t& child, int count) {
        fs::remove(ready);
        child = InstalledProgram::StartFile(Self(), ChildEnv(true, task->GetID(), count));
        if (child <= 0)
            return false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        int status = 0;
        while (!fs::exists(ready) && std::chrono::steady_clock::now() < deadline) {
            if (waitpid(child, &status, WNOHANG) == child)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (fs::exists(ready))
            return true;
        ::kill(child, SIGKILL);
        waitpid(child, &status, 0);
        return false;
    };
    // The time of a save on this machine: the kills fall anywhere in a save, or between two.
    pid_t child = 0;
    ASSERT_TRUE(start(child, CalibrationSaves)) << "the saver could not start";
    const auto began = std::chrono::steady_clock::now();
    ASSERT_EQ(InstalledProgram::Wait(child, std::chrono::seconds(60)), 0);
    const auto perSave = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began) /
                         CalibrationSaves;
    std::uniform_int_distribution<int> instant(0, static_cast<int>(std::max<int64_t>(2, 2 * perSave.count())));
    std::cout << "A save takes about " << perSave.count() << " ms; seed " << seed << "\n";
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill) + " of seed " + std::to_string(seed));
        pid_t saver = 0;
        ASSERT_TRUE(start(saver, 0)) << "the files disagree, or the saver could not start";
        // The random instant of the kill is the point of the test.
        std::this_thread::sleep_for(std::chrono::milliseconds(instant(random)));
        int status = 0;
        ::kill(saver, SIGKILL);
        waitpid(saver, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver ended by itself: a save failed";
    }
    // The check after the last kill.
    ASSERT_EQ(InstalledProgram::RunFile(Self(), ChildEnv(false, task->GetID()), std::chrono::seconds(60)), 0);
    // Where the kills fell, as the recoveries wrote it in the event log.
    std::ifstream log(QvFileHelper::GetLogFilePath());
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    const auto count = [&text](const std::string& what) {
        int n = 0;
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    };
    std::cout << kills << " kills: " << count("before it committed was undone") << " saves undone, "
              << count("after it committed was finished") << " finished after their commit\n";
    ASSERT_TRUE(DataBaseMgr::GetInstance()->InitDB().empty());
}

} // namespace
} // namespace Quorvant
