// Deleting from the data center of a temporary installation, with real part, task and sheet
// files: which rows and which files go, what is refused, and a failure on the way that leaves
// every row and every file as it was.
#include "basedata/DataBaseMgr.h"
#include "basedata/DataCenterItemLoader.h"
#include "basedata/DataCenterItemWriter.h"
#include "basedata/QvFileHelper.h"
#include "basedata/QvFolderHelper.h"
#include "datamanager/DataCenterDeletion.h"
#include "dbwrapper/DBRows.h"
#include "testsupport/FailingConnect.h"
#include "testsupport/TempInstallation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Quorvant {
namespace {

namespace fs = std::filesystem;
using Outcome = DataCenterDeletion::Outcome;

// The stored tree of every case:
//   My Workspace
//     Parts Library
//     A:  P1 (part 1001), B: P2 (part 1002), T1 (task 2001, sheet 3001 placing part 1003)
//     P1 copy (part 1001 again), P3 (part 1003), T2 (task 2002, sheet 3002 placing 1004), P4 (part 1004)
class StoredTree {
public:
    StoredTree()
    {
        QvFolderHelper::SetProductPath(m_install.Root());
        m_main = DataBaseMgr::ConnectDB(m_install.DataDir() / "Main.db");
        DataCenterItemWriter::CheckWorkspaceFolder(m_main);
        DataCenterItemWriter::CheckPartLibraryFolder(m_main);
        Folder(300, "A", 123);
        Folder(301, "B", 300);
        Data(401, 1001, DATANODE_PART, "P1", 300);
        Data(402, 1002, DATANODE_PART, "P2", 301);
        Data(403, 2001, DATANODE_TASK, "T1", 301);
        Data(404, 1001, DATANODE_PART, "P1 copy", 123);
        Data(405, 1003, DATANODE_PART, "P3", 123);
        Data(406, 2002, DATANODE_TASK, "T2", 123);
        Data(407, 1004, DATANODE_PART, "P4", 123);
        for (int64_t part : {1001, 1002, 1003, 1004})
            EXPECT_TRUE(QvFileHelper::CreateEmptyPrtDB(part));
        Task(2001, 3001, 1003);
        Task(2002, 3002, 1004);
    }
    ~StoredTree()
    {
        m_main->CloseConnection();
        QvFolderHelper::SetProductPath({});
    }

    void Folder(int64_t id, const char* name, int64_t parent)
    {
        m_main->ExecuteModify("insert into productStruct_folder values (" + std::to_string(id) + ", '" + name +
                                  "', '', 0, 0, " + std::to_string(parent) + ");",
                              1);
    }
    void Data(int64_t id, int64_t dataId, DATANODE_TYPE type, const char* name, int64_t folder)
    {
        m_main->ExecuteModify("insert into productStruct_data values (" + std::to_string(id) + ", " +
                                  std::to_string(dataId) + ", " + std::to_string(type) + ", '" + name + "', '', 0, 0, " +
                                  std::to_string(folder) + ");",
                              1);
    }
    static void Task(int64_t task, int64_t sheet, int64_t placedPart)
    {
        ASSERT_TRUE(QvFileHelper::CreateEmptyTaskDB(task));
        ASSERT_TRUE(QvFileHelper::CreateEmptyShtDB(sheet));
        auto conn = DataBaseMgr::ConnectTaskDB(task);
        conn->ExecuteModify("insert into task_sheetList (sheetID, ord) values (" + std::to_string(sheet) + ", 0);", 1);
        conn->CloseConnection();
        conn = DataBaseMgr::ConnectSheetDB(sheet);
        conn->ExecuteModify("insert into partLayout_partPmtData (id, partId) values (1, " + std::to_string(placedPart) +
                                ");",
                            1);
        conn->CloseConnection();
    }

    // The names of the stored folders and data items.
    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        for (const char* table : {"productStruct_folder", "productStruct_data"})
            ForEachRow(m_main, std::string("select name from ") + table + ";",
                       [&](const DBFieldList& row, int) { names.insert(row[0]->AsText()); });
        return names;
    }
    // The object files there are: "part 1001", "task 2001", "sheet 3001", ...
    static std::set<std::string> Files()
    {
        std::set<std::string> files;
        for (int64_t id : {1001, 1002, 1003, 1004})
            if (fs::exists(QvFileHelper::GetPartDBPath(id)))
                files.insert("part " + std::to_string(id));
        for (int64_t id : {2001, 2002})
            if (fs::exists(QvFileHelper::GetTaskDBPath(id)))
                files.insert("task " + std::to_string(id));
        for (int64_t id : {3001, 3002})
            if (fs::exists(QvFileHelper::GetShtDBPath(id)))
                files.insert("sheet " + std::to_string(id));
        return files;
    }
    // The ids of the named items in the loaded tree.
    static std::vector<int64_t> Ids(const FolderNodePtr& root, const std::vector<std::string>& names)
    {
        std::vector<int64_t> ids;
        const auto all = boost::make_shared<DataCenterItemList>();
        std::vector<FolderNodePtr> folders{root};
        while (!folders.empty()) {
            const FolderNodePtr folder = folders.back();
            folders.pop_back();
            all->push_back(folder);
            for (const IDataCenterItemPtr& item : *folder->GetSubItemList())
                if (item->IsFolder())
                    folders.push_back(boost::dynamic_pointer_cast<FolderNode>(item));
                else
                    all->push_back(item);
        }
        for (const std::string& name : names)
            for (const IDataCenterItemPtr& item : *all)
                if (item->GetName() == name)
                    ids.push_back(item->GetID());
        EXPECT_EQ(ids.size(), names.size());
        return ids;
    }
    DataCenterDeletion::Result Delete(const std::vector<std::string>& names,
                                      const DataCenterDeletion::OpenCheck& isOpen = {},
                                      boost::shared_ptr<DBConnect> connection = {}) const
    {
        const FolderNodePtr root = DataCenterItemLoader::LoadProductTree(m_main);
        return DataCenterDeletion::Delete(connection ? connection : m_main, root, Ids(root, names), isOpen);
    }

    boost::shared_ptr<DBConnect> Main() const { return m_main; }

private:
    Testing::TempInstallation m_install;
    boost::shared_ptr<DBConnect> m_main;
};

const std::set<std::string> AllFiles{"part 1001", "part 1002", "part 1003", "part 1004",
                                     "task 2001", "task 2002", "sheet 3001", "sheet 3002"};

const std::set<std::string> AllNames{"My Workspace", "Parts Library", "A", "B", "P1", "P2", "T1",
                                     "P1 copy", "P3", "T2", "P4"};

// No file renamed aside is left behind.
void ExpectNothingAside()
{
    for (const fs::path& folder : {QvFileHelper::GetPartDBPath(1).parent_path(),
                                   QvFileHelper::GetTaskDBPath(1).parent_path(),
                                   QvFileHelper::GetShtDBPath(1).parent_path()})
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_NE(entry.path().extension(), ".deleted") << entry.path();
}

TEST(DataCenterDeletion, RowsGoAndFilesGoWhereNothingElseNeedsThem)
{
    struct Case {
        std::vector<std::string> named;
        std::set<std::string> rowsGone;
        std::set<std::string> filesGone;
    } const cases[] = {
        // Another folder holds the part: its file stays.
        {{"P1"}, {"P1"}, {}},
        {{"P1", "P1 copy"}, {"P1", "P1 copy"}, {"part 1001"}},
        // A stored task places the part on a sheet: its file stays.
        {{"P3"}, {"P3"}, {}},
        {{"P4"}, {"P4"}, {}},
        // The task goes with its sheets, and then the part it placed is free to go.
        {{"T2", "P4"}, {"T2", "P4"}, {"task 2002", "sheet 3002", "part 1004"}},
        // A folder goes with everything below it, an item named inside it once.
        {{"A"}, {"A", "B", "P1", "P2", "T1"}, {"part 1002", "task 2001", "sheet 3001"}},
        {{"B", "P2"}, {"B", "P2", "T1"}, {"part 1002", "task 2001", "sheet 3001"}},
        {{"A", "P3"}, {"A", "B", "P1", "P2", "T1", "P3"}, {"part 1002", "task 2001", "sheet 3001", "part 1003"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named.front() + " and " + std::to_string(c.named.size() - 1) + " more");
        StoredTree tree;
        ASSERT_EQ(tree.Names(), AllNames);
        ASSERT_EQ(tree.Files(), AllFiles);
        const DataCenterDeletion::Result result = tree.Delete(c.named);
        EXPECT_EQ(result.outcome, Outcome::Deleted);
        std::set<std::string> names = AllNames, files = AllFiles;
        for (const std::string& gone : c.rowsGone)
            names.erase(gone);
        for (const std::string& gone : c.filesGone)
            files.erase(gone);
        EXPECT_EQ(tree.Names(), names);
        EXPECT_EQ(tree.Files(), files);
        ExpectNothingAside();
    }
}

// What is refused, and a failure on the way, leave every row and every file as they were.
TEST(DataCenterDeletion, RefusedOrFailedDeletesChangeNothing)
{
    struct Case {
        const char* what;
        std::vector<std::string> named;
        Outcome outcome;
        std::string name;
    } const cases[] = {
        {"the root", {"My Workspace"}, Outcome::FixedFolder, "My Workspace"},
        {"the parts library", {"P3", "Parts Library"}, Outcome::FixedFolder, "Parts Library"},
        {"an open part inside the folder", {"A"}, Outcome::Open, "P2"},
        {"an open task", {"T2"}, Outcome::Open, "T2"},
        {"the folder row cannot be deleted", {"A"}, Outcome::Failed, ""},
        {"a file cannot be moved aside", {"A"}, Outcome::Failed, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoredTree tree;
        DataCenterDeletion::OpenCheck isOpen;
        boost::shared_ptr<DBConnect> connection;
        fs::path blocker;
        if (c.outcome == Outcome::Open)
            isOpen = [](const DataItem& item) { return item.GetDataID() == 1002 || item.GetDataID() == 2002; };
        if (std::string(c.what) == "the folder row cannot be deleted")
            connection = Testing::FailingConnect::OnSqlPrefix(tree.Main(), "delete from productStruct_folder");
        if (std::string(c.what) == "a file cannot be moved aside") {
            // The task and its sheet are moved first; the part's place aside is taken by a
            // folder that is not empty, so they must be put back.
            blocker = QvFileHelper::GetPartDBPath(1002);
            blocker += ".deleted";
            fs::create_directories(blocker);
            std::ofstream(blocker / "keep") << "x";
        }
        const DataCenterDeletion::Result result = tree.Delete(c.named, isOpen, connection);
        EXPECT_EQ(result.outcome, c.outcome);
        if (!std::string(c.name).empty())
            EXPECT_EQ(result.name, c.name);
        if (!blocker.empty()) {
            EXPECT_EQ(result.name, QvFileHelper::GetPartDBPath(1002).string());
            fs::remove_all(blocker);
        }
        EXPECT_EQ(tree.Names(), AllNames);
        EXPECT_EQ(tree.Files(), AllFiles);
        ExpectNothingAside();
    }
}

} // namespace
} // namespace Quorvant
