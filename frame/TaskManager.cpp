#include "frame/TaskManager.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/DataCenterItemWriter.h"
#include "basedata/DataText.h"
#include "basedata/LogMgr.h"
#include "basedata/QvFileHelper.h"
#include "dbwrapper/DBTransaction.h"
#include "frame/TaskStore.h"
#include "materiallib/MatLibLoader.h"
#include "materiallib/MatLibWriter.h"
#include "sheet/SheetLoader.h"
#include "sheet/SheetManager.h"
#include "sheet/SheetWriter.h"
#include "utility/DateHelper.h"

#include <boost/make_shared.hpp>

#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Quorvant {

namespace {

namespace fs = std::filesystem;
using DBConnectPtr = boost::shared_ptr<DBConnect>;

// What a save failed at.
struct SaveFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void Require(bool done, const std::string& what)
{
    if (!done)
        throw SaveFailure(what);
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// One file's writes, held open until every write of the save succeeded.
struct OpenWrite {
    DBConnectPtr conn;
    bool own = false; // a connection of the save's (closed), not a shared one of the manager
    std::unique_ptr<DBTransaction> transaction;

    ~OpenWrite()
    {
        transaction.reset(); // rolls back unless committed
        if (own && conn)
            conn->CloseConnection();
    }
};

// The writes of one save: the sheets' and the task's files, the material library, the main
// database; files made by the save are removed when it does not commit.
class TaskSave {
public:
    explicit TaskSave(Task& task) : m_task(task) {}
    ~TaskSave()
    {
        if (m_committed)
            return;
        m_writes.clear();
        for (int64_t id : m_madeSheets)
            QvFileHelper::DeleteShtDB(id);
        if (m_madeTaskFile)
            QvFileHelper::DeleteTaskDB(m_task.GetID());
        for (const SheetPtr& sheet : m_wasModified)
            sheet->SetModified(1);
    }

    // The sheets' files: the new ones made and filled (committed at once: removed again when
    // the save fails), the modified ones rewritten inside an open transaction.
    void WriteSheets()
    {
        for (const SheetPtr& sheet : *m_task.GetSheetList()) {
            std::error_code ec;
            if (!fs::exists(QvFileHelper::GetShtDBPath(sheet->GetID()), ec)) {
                m_wasModified.push_back(sheet);
                Require(SheetManager::SaveNewSheet2SheetDbFile(sheet), "the sheet " + Quoted(sheet->GetName()));
                m_madeSheets.push_back(sheet->GetID());
                m_fresh.push_back(sheet);
            } else if (sheet->IsModified()) {
                m_wasModified.push_back(sheet);
                OpenWrite& write = Open(DataBaseMgr::ConnectSheetDB(sheet->GetID()), true,
                                        "the file of the sheet " + Quoted(sheet->GetName()));
                Require(SheetWriter::DeleteAllDataInSheetDbFile(write.conn, 0) &&
                            SheetWriter::FillSheetDbFile(write.conn, sheet, 0),
                        "the sheet " + Quoted(sheet->GetName()));
            }
        }
    }

    void WriteTaskFile(bool makeFile)
    {
        if (makeFile) {
            Require(QvFileHelper::CreateEmptyTaskDB(m_task.GetID()),
                    "the task file " + Quoted(QvFileHelper::GetTaskDBPath(m_task.GetID()).string()));
            m_madeTaskFile = true;
        }
        OpenWrite& write = Open(DataBaseMgr::ConnectTaskDB(m_task.GetID()), true,
                                "the task file " + Quoted(QvFileHelper::GetTaskDBPath(m_task.GetID()).string()));
        Require(TaskStore::WriteTask(write.conn, m_task, 0), "the task's rows");
    }

    // The sheet count of every new sheet out of its size's available count.
    void TakeStock()
    {
        if (m_fresh.empty())
            return;
        const DBConnectPtr matLib = DataBaseMgr::GetInstance()->GetMatLibDBConnect();
        OpenWrite& write = Open(matLib, false, "the material library");
        for (const SheetPtr& sheet : m_fresh) {
            const IMaterialSizePtr size = MatLibLoader::LoadMatSize(write.conn, sheet->GetMatSizeID());
            if (!size)
                continue;
            const int count = static_cast<int>(sheet->GetSheetCount());
            Require(size->GetAvailableNum() >= count,
                    "the stock of the sheet " + Quoted(sheet->GetName()) + " (" + std::to_string(count) +
                        " needed, " + std::to_string(size->GetAvailableNum()) + " available)");
            size->SetAvailableNum(size->GetAvailableNum() - count);
            Require(MatLibWriter::SaveMatSize(write.conn, size, 0, 0), "the stock of the sheet " + Quoted(sheet->GetName()));
        }
    }

    // The main database's part, in a transaction of its own.
    void WriteMain(const std::function<void(const DBConnectPtr&)>& work)
    {
        OpenWrite& write = Open(DataBaseMgr::GetInstance()->GetMainDBConnect(), false, "the main database");
        work(write.conn);
    }

    // Commits in the order the writes were opened.
    void Commit()
    {
        for (const std::unique_ptr<OpenWrite>& write : m_writes)
            write->transaction->Commit();
        m_committed = true;
        m_task.SetModified(0);
    }

private:
    OpenWrite& Open(const DBConnectPtr& conn, bool own, const std::string& what)
    {
        Require(conn != nullptr, what);
        auto write = std::make_unique<OpenWrite>();
        write->conn = conn;
        write->own = own;
        write->transaction = std::make_unique<DBTransaction>(conn);
        m_writes.push_back(std::move(write));
        return *m_writes.back();
    }

    Task& m_task;
    std::vector<std::unique_ptr<OpenWrite>> m_writes;
    std::vector<int64_t> m_madeSheets;
    std::vector<SheetPtr> m_fresh;
    std::vector<SheetPtr> m_wasModified;
    bool m_madeTaskFile = false;
    bool m_committed = false;
};

// Runs one save; false, with the text and an event-log warning, when anything failed.
bool RunSave(const TaskPtr& task, const std::function<void(TaskSave&)>& steps, std::string& error)
{
    if (!task) {
        error = "There is no task to save.";
        return false;
    }
    try {
        TaskSave save(*task);
        steps(save);
        save.Commit();
        return true;
    } catch (const std::exception& e) {
        error = "The task " + Quoted(task->GetName()) + " could not be saved (" + e.what() + "); nothing was stored.";
        LogMgr::WriteWarning(TaskManager::LogTaskName, error);
        return false;
    }
}

DataItemPtr MakeItem(const Task& task, const FolderNode& folder)
{
    const int64_t now = DateHelper::GetTickCount();
    auto item = boost::make_shared<DataItem>(task.GetID(), folder.GetID(), DATANODE_TASK, task.GetName(), now, now);
    item->SetItemPath(folder.GetFullPath());
    return item;
}

std::string DamagedText(const fs::path& file)
{
    std::string text = DataText::TranslateString(DataText::DamagedObjectFile);
    const std::string::size_type at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, file.string());
    return text;
}

} // namespace

TaskPtr TaskManager::LoadTask(const DataItem& item, std::string& error)
{
    const fs::path file = QvFileHelper::GetTaskDBPath(item.GetDataID());
    TaskStore::Rows rows;
    try {
        const DBConnectPtr conn = DataBaseMgr::ConnectTaskDB(item.GetDataID());
        if (!conn) {
            error = "The task file " + Quoted(file.string()) + " does not exist.";
            LogMgr::WriteWarning(LogTaskName, error);
            return TaskPtr();
        }
        try {
            rows = TaskStore::ReadTask(conn);
        } catch (...) {
            conn->CloseConnection();
            throw;
        }
        conn->CloseConnection();
    } catch (const std::exception& e) {
        error = DamagedText(file);
        LogMgr::WriteWarning(LogTaskName, error + " (" + e.what() + ")");
        return TaskPtr();
    }

    auto task = boost::make_shared<Task>(rows.name.empty() ? item.GetName() : rows.name);
    task->SetID(item.GetDataID());
    for (int64_t sheetID : rows.sheetIDs) {
        std::error_code ec;
        if (!fs::exists(QvFileHelper::GetShtDBPath(sheetID), ec)) {
            LogMgr::WriteWarning(LogTaskName, "The task " + Quoted(task->GetName()) + " names the sheet " +
                                                  std::to_string(sheetID) + ", whose file is gone: it is left out.");
            continue;
        }
        if (const SheetPtr sheet = SheetLoader::LoadSheetFromDb(sheetID, SHEETLOAD_ALL))
            task->GetSheetList()->push_back(sheet);
    }
    task->SetModified(0);
    return task;
}

DataItemPtr TaskManager::SaveNewTask(const TaskPtr& task, const FolderNodePtr& folder, std::string& error)
{
    if (!folder || !folder->GetSubItemList()) {
        error = "There is no folder to save the task in.";
        return DataItemPtr();
    }
    DataItemPtr item;
    const bool done = RunSave(
        task,
        [&](TaskSave& save) {
            save.WriteSheets();
            save.WriteTaskFile(true);
            save.TakeStock();
            save.WriteMain([&](const DBConnectPtr& main) {
                item = MakeItem(*task, *folder);
                Require(DataCenterItemWriter::CreateDataCenterItem(main, item, 0), "the data item");
            });
        },
        error);
    if (!done)
        return DataItemPtr();
    folder->GetSubItemList()->push_back(item);
    return item;
}

bool TaskManager::SaveExistTask(const TaskPtr& task, std::string& error)
{
    return RunSave(
        task,
        [&](TaskSave& save) {
            save.WriteSheets();
            save.WriteTaskFile(false);
            save.TakeStock();
            save.WriteMain([&](const DBConnectPtr& main) {
                Require(DataCenterItemWriter::UpdateBasicData(main, task->GetID(), task->GetName(), std::string(), 0) &&
                            DataCenterItemWriter::UpdateModifyDate(main, task->GetID(), DateHelper::GetTickCount(), 0),
                        "the data item");
            });
        },
        error);
}

bool TaskManager::SaveTaskAs(const TaskPtr& task, const std::string& name, const FolderNodePtr& folder, TaskPtr& copy,
                             DataItemPtr& item, std::string& error)
{
    if (!task) {
        error = "There is no task to save.";
        return false;
    }
    auto fresh = boost::make_shared<Task>(name);
    for (const SheetPtr& sheet : *task->GetSheetList())
        if (const SheetPtr sheetCopy = SheetManager::CloneSheet(sheet.get()))
            fresh->GetSheetList()->push_back(sheetCopy);
    item = SaveNewTask(fresh, folder, error);
    if (!item)
        return false;
    copy = fresh;
    return true;
}

} // namespace Quorvant
