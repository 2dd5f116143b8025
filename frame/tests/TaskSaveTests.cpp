// The task's save as one unit: a damaged sheet stays in its task through saves and reopening,
// its file untouched, until it is deleted, which gives its stock back with the next save; a
// deleted sheet gives its stock back only when the task is saved; a failing save leaves no
// copy and no journal.
#include "sheet/tests/SheetTestInstallation.h"

#include "basedata/DataCenterItemLoader.h"
#include "basedata/QvFileHelper.h"
#include "basedata/QvFolderHelper.h"
#include "frame/TaskManager.h"
#include "materiallib/MatLibLoader.h"
#include "sheet/SheetManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace Quorvant {
namespace {

using namespace Testing;
namespace fs = std::filesystem;

// Reads in binary mode, so that two results compare byte for byte. A file that cannot be opened
// reads as an empty string.
std::string TaskSaveBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Gives its tests one material size with a stock of 10, so an expected count can be worked out
// from the sheets saved and deleted.
class TaskSaveTest : public SheetTestInstallation {
protected:
    void SetUp() override
    {
        SheetTestInstallation::SetUp();
        // A fatal failure in the base SetUp leaves only that function, so it has to be asked for
        // here; otherwise the lines below would run on an installation that was not built.
        if (HasFatalFailure())
            return;
        SetStock(10);
        m_workspace = DataCenterItemLoader::LoadProductTree(Main());
        ASSERT_TRUE(m_workspace);
    }

    void SetStock(int count) const
    {
        MatLib()->ExecuteModify("update matLib_matSizeInfo set availableNum = " + std::to_string(count) +
                                    " where id = " + std::to_string(SizeID()) + ";",
                                0);
    }
    int Stock() const { return MatLibLoader::LoadMatSize(MatLib(), SizeID())->GetAvailableNum(); }

    // A stored task of three sheets of one sheet each.
    TaskPtr StoredTask(DataItemPtr& item)
    {
        auto task = boost::make_shared<Task>("Job");
        for (const char* name : {"first", "second", "third"})
            task->GetSheetList()->push_back(SheetManager::CreateSheet(name, SizeID(), ConfigID()));
        std::string error;
        // The save takes one from the stock for each sheet: 10 - 3 leaves the 7 that the tests
        // start from.
        item = TaskManager::SaveNewTask(task, m_workspace, error);
        // ASSERT_TRUE needs a void function, so a failed save is only noted here and the tests
        // check the item themselves.
        EXPECT_TRUE(item) << error;
        return task;
    }

    // Names what an unfinished save would leave behind: entries with .save- in their path under
    // Sheet and Task, and journals in the log folder.
    static std::vector<std::string> Leftovers()
    {
        std::vector<std::string> names;
        for (const char* folder : {"Sheet", "Task"})
            for (const auto& entry : fs::directory_iterator(QvFolderHelper::GetDataPath() / folder))
                if (entry.path().string().find(".save-") != std::string::npos)
                    names.push_back(entry.path().filename().string());
        for (const auto& entry : fs::directory_iterator(QvFolderHelper::GetLogPath()))
            if (entry.path().extension() == ".journal")
                names.push_back(entry.path().filename().string());
        return names;
    }

    FolderNodePtr m_workspace;
};

TEST_F(TaskSaveTest, ADamagedSheetStaysInItsTaskThroughTwoSavesWithItsFileUntouched)
{
    DataItemPtr item;
    const TaskPtr task = StoredTask(item);
    ASSERT_TRUE(item);
    EXPECT_EQ(Stock(), 7);
    // The middle sheet is the one damaged, so a sheet that lost its place would show in the order
    // of the ids.
    const int64_t damagedID = (*task->GetSheetList())[1]->GetID();
    const fs::path file = QvFileHelper::GetShtDBPath(damagedID);
    const std::string whole = TaskSaveBytes(file);
    // Cut by its last 16 bytes.
    const std::string cut = whole.substr(0, whole.size() - 16);
    // The stream is a temporary: it closes at the end of this statement, so the cut file is
    // complete before LoadTask reads it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << cut;

    std::string error;
    TaskPtr loaded = TaskManager::LoadTask(*item, error);
    ASSERT_TRUE(loaded) << error;
    // One unreadable sheet does not fail the load: of three stored, two are in the sheet list and
    // one is in the damaged list.
    ASSERT_EQ(loaded->GetSheetList()->size(), 2u);
    ASSERT_EQ(loaded->GetDamagedSheets().size(), 1u);
    const Task::DamagedSheet& damaged = loaded->GetDamagedSheets().front();
    EXPECT_EQ(damaged.id, damagedID);
    EXPECT_EQ(damaged.file, file);
    EXPECT_NE(damaged.detail.find(file.string()), std::string::npos) << damaged.detail;
    EXPECT_TRUE(m_sink->Messages().empty()) << "the caller tells the user: " << m_sink->LastText();
    const std::vector<int64_t> order = task->StoredSheetIDs();
    EXPECT_EQ(loaded->StoredSheetIDs(), order);

    // The second round saves a task that was itself read back from a save with a damaged sheet.
    // Each round changes one sheet and adds another, so the save has both kinds of work to do.
    for (int save = 0; save < 2; ++save) {
        (*loaded->GetSheetList())[0]->SetName("renamed " + std::to_string(save));
        (*loaded->GetSheetList())[0]->SetModified(1);
        loaded->GetSheetList()->push_back(SheetManager::CreateSheet("added", SizeID(), ConfigID()));
        ASSERT_TRUE(TaskManager::SaveExistTask(loaded, error)) << error;
        EXPECT_EQ(TaskSaveBytes(file), cut) << "the damaged file is never written";
        loaded = TaskManager::LoadTask(*item, error);
        ASSERT_TRUE(loaded) << error;
        ASSERT_EQ(loaded->GetDamagedSheets().size(), 1u);
        EXPECT_EQ(loaded->StoredSheetIDs()[1], damagedID) << "in its place";
    }
    // Three stored and two added make 5 ids, the damaged one included. The stock went from 7 to 5
    // for the two added sheets; renaming one took nothing.
    EXPECT_EQ(loaded->StoredSheetIDs().size(), 5u);
    EXPECT_EQ(Stock(), 5);
    EXPECT_TRUE(Leftovers().empty());

    // The user's delete: the file goes and the stock comes back with the next save only.
    ASSERT_TRUE(loaded->RemoveSheet(damagedID));
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(Stock(), 5);
    ASSERT_TRUE(TaskManager::SaveExistTask(loaded, error)) << error;
    EXPECT_FALSE(fs::exists(file));
    // 5 + 1: the sheet's stock comes back although its file could no longer be loaded.
    EXPECT_EQ(Stock(), 6);
    loaded = TaskManager::LoadTask(*item, error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_TRUE(loaded->GetDamagedSheets().empty());
    EXPECT_EQ(loaded->GetSheetList()->size(), 4u);
}

TEST_F(TaskSaveTest, ADeletedSheetGivesItsStockBackWithTheSaveOnly)
{
    DataItemPtr item;
    const TaskPtr task = StoredTask(item);
    ASSERT_TRUE(item);
    const int64_t id = (*task->GetSheetList())[0]->GetID();
    ASSERT_TRUE(task->RemoveSheet(id));
    // The sheet left the task with the first call, so a repeated delete finds nothing and cannot
    // count its stock twice.
    EXPECT_FALSE(task->RemoveSheet(id));
    EXPECT_TRUE(task->IsModified());
    EXPECT_EQ(Stock(), 7);
    EXPECT_TRUE(fs::exists(QvFileHelper::GetShtDBPath(id)));
    std::string error;
    ASSERT_TRUE(TaskManager::SaveExistTask(task, error)) << error;
    EXPECT_EQ(Stock(), 8);
    EXPECT_FALSE(fs::exists(QvFileHelper::GetShtDBPath(id)));
    // The save has to empty this list, or the next one would give the same stock back again.
    EXPECT_TRUE(task->GetRemovedSheets().empty());
    // A second save gives nothing more.
    task->SetModified(1);
    ASSERT_TRUE(TaskManager::SaveExistTask(task, error)) << error;
    EXPECT_EQ(Stock(), 8);
}

// A save refused for want of stock after its copies were written: nothing of it is left, the
// files, the stock and the data item are as they were.
TEST_F(TaskSaveTest, ARefusedSaveLeavesNoCopyAndChangesNothing)
{
    DataItemPtr item;
    const TaskPtr task = StoredTask(item);
    ASSERT_TRUE(item);
    const SheetPtr first = (*task->GetSheetList())[0];
    const std::string before = TaskSaveBytes(QvFileHelper::GetShtDBPath(first->GetID()));
    const std::string taskBefore = TaskSaveBytes(QvFileHelper::GetTaskDBPath(task->GetID()));
    first->SetName("changed");
    first->SetModified(1);
    SheetPtr const big = SheetManager::CreateSheet("big", SizeID(), ConfigID());
    // One more than the 7 left by StoredTask, the smallest count that has to be refused.
    big->SetSheetCount(8);
    task->GetSheetList()->push_back(big);
    std::string error;
    EXPECT_FALSE(TaskManager::SaveExistTask(task, error));
    EXPECT_NE(error.find("8 needed, 7 available"), std::string::npos) << error;
    EXPECT_EQ(Stock(), 7);
    EXPECT_EQ(TaskSaveBytes(QvFileHelper::GetShtDBPath(first->GetID())), before);
    EXPECT_EQ(TaskSaveBytes(QvFileHelper::GetTaskDBPath(task->GetID())), taskBefore);
    EXPECT_FALSE(fs::exists(QvFileHelper::GetShtDBPath(big->GetID())));
    // Both sheets still count as changed, so the user's work is not taken for saved.
    EXPECT_TRUE(first->IsModified());
    EXPECT_TRUE(big->IsModified());
    EXPECT_TRUE(Leftovers().empty());
}

} // namespace
} // namespace Quorvant
