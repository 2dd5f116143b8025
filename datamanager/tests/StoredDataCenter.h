/*
 * Builds a small product tree in a new main database, together with the object files its rows
 * point to, and reads back what is left of both. Folders and data items are inserted by plain SQL
 * with fixed ids, so a test can name a row or a file by number. Names() asks the database and
 * Files() asks the disk at the time of the call, so a test runs an operation and then compares the
 * two sets with AllNames and AllFiles. The product path is process-wide and is set while a
 * StoredTree lives, so the file helpers are meant to be used within its lifetime.
 */
#pragma once
// A data center stored in a temporary installation, with real part, task and sheet files, for
// the tests of its deletion and of its renames and moves.
#include "basedata/DataBaseMgr.h"
#include "basedata/DataCenterItemLoader.h"
#include "basedata/DataCenterItemWriter.h"
#include "basedata/QvFileHelper.h"
#include "basedata/QvFolderHelper.h"
#include "dbwrapper/DBRows.h"
#include "testsupport/TempInstallation.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace Quorvant::Testing {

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
        // 123 is the id of "My Workspace", which must be stored before rows hang from it; A goes
        // into it and B into A.
        Folder(300, "A", 123);
        Folder(301, "B", 300);
        // The first number is the row's id, the second the id of the object. Rows 401 and 404
        // share part 1001, so when one goes the part still has a row.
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
    // The connection is closed explicitly, as copies handed out by Main() may still hold it;
    // m_install is destroyed after this body has run.
    ~StoredTree()
    {
        m_main->CloseConnection();
        QvFolderHelper::SetProductPath({});
    }

    // The parent is not checked, so a test can hang a folder from an id without a row, such as
    // 999, to get data outside the tree.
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
    // A function of its own returning void, because ASSERT_TRUE returns from where it stands and
    // does not compile in a constructor. Task(2001, 3001, 1003) links task 2001 to sheet 3001,
    // which places part 1003.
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
        // Both connections are closed here, so this function leaves neither the task nor the sheet
        // file open when a test deletes or renames it.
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
        // Only the ids the constructor creates are looked for; a file with another id does not
        // appear in the set.
        std::set<std::string> files;
        for (int64_t id : {1001, 1002, 1003, 1004})
            if (std::filesystem::exists(QvFileHelper::GetPartDBPath(id)))
                files.insert("part " + std::to_string(id));
        for (int64_t id : {2001, 2002})
            if (std::filesystem::exists(QvFileHelper::GetTaskDBPath(id)))
                files.insert("task " + std::to_string(id));
        for (int64_t id : {3001, 3002})
            if (std::filesystem::exists(QvFileHelper::GetShtDBPath(id)))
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
        // The names are the outer loop, so the ids come back in the order of the names and not in
        // that of the walk.
        for (const std::string& name : names)
            for (const IDataCenterItemPtr& item : *all)
                if (item->GetName() == name)
                    ids.push_back(item->GetID());
        // A name found nowhere, or borne by two items, makes the counts differ and the test fail.
        EXPECT_EQ(ids.size(), names.size());
        return ids;
    }
    boost::shared_ptr<DBConnect> Main() const { return m_main; }

private:
    Testing::TempInstallation m_install;
    boost::shared_ptr<DBConnect> m_main;
};

inline const std::set<std::string> AllFiles{"part 1001", "part 1002", "part 1003", "part 1004",
                                     "task 2001", "task 2002", "sheet 3001", "sheet 3002"};

inline const std::set<std::string> AllNames{"My Workspace", "Parts Library", "A", "B", "P1", "P2", "T1",
                                     "P1 copy", "P3", "T2", "P4"};

// No file renamed aside is left behind.
inline void ExpectNothingAside()
{
    // Id 1 serves just to get at the three folders. directory_iterator throws when a folder is
    // missing; the files of a StoredTree make sure they are there.
    for (const std::filesystem::path& folder : {QvFileHelper::GetPartDBPath(1).parent_path(),
                                   QvFileHelper::GetTaskDBPath(1).parent_path(),
                                   QvFileHelper::GetShtDBPath(1).parent_path()})
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            EXPECT_NE(entry.path().extension(), ".deleted") << entry.path();
}

} // namespace Quorvant::Testing
