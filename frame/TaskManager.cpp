#include "frame/TaskManager.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/DataCenterItemLoader.h"
#include "basedata/DataCenterItemWriter.h"
#include "basedata/DataText.h"
#include "basedata/LogMgr.h"
#include "basedata/QvFileHelper.h"
#include "basedata/SaveJournal.h"
#include "dbwrapper/DBRows.h"
#include "dbwrapper/DBTransaction.h"
#include "frame/TaskStore.h"
#include "materiallib/MatLibLoader.h"
#include "materiallib/MatLibWriter.h"
#include "sheet/SheetLoader.h"
#include "sheet/SheetManager.h"
#include "utility/DateHelper.h"

#include <boost/make_shared.hpp>

#include <exception>
#include <filesystem>
#include <functional>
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

// The material library attached to the main database for the save's commit: one
// transaction of the main database then commits both files at once (SQLite's multi-file
// commit through a super-journal, which needs rollback journals: WAL is refused). The
// library's tables are reached by their plain names, which the main database does not hold.
class AttachedStock {
public:
    AttachedStock(const DBConnectPtr& main, bool needed) : m_main(main)
    {
        if (!needed)
            return;
        DataBaseMgr::AttachDB(*m_main, QvFileHelper::GetMatLibDBPath(), Schema);
        m_attached = true;
        try {
            for (const std::string& schema : {std::string("main"), std::string(Schema)}) {
                std::string mode;
                ForEachRow(m_main, "PRAGMA " + schema + ".journal_mode;", [&](const DBFieldList& row, int) {
                    if (!row.empty() && row[0])
                        mode = row[0]->AsText();
                });
                Require(mode != "wal" && mode != "off" && mode != "memory",
                        "the shared databases (journal mode " + mode + " cannot commit several files at once)");
            }
        } catch (...) {
            Detach();
            throw;
        }
    }
    ~AttachedStock() { Detach(); }
    AttachedStock(const AttachedStock&) = delete;
    AttachedStock& operator=(const AttachedStock&) = delete;

private:
    void Detach()
    {
        if (!m_attached)
            return;
        m_attached = false;
        try {
            m_main->ExecuteModify(std::string("DETACH DATABASE ") + Schema + ";", 0);
        } catch (const std::exception& e) {
            LogMgr::WriteWarning(TaskManager::LogTaskName, std::string("The material library stays attached: ") +
                                                               e.what());
        }
    }

    static constexpr const char* Schema = "qvSaveStock";
    DBConnectPtr m_main;
    bool m_attached = false;
};

// One save of a task as a single unit (SaveJournal): the sheets' and the task's files are
// written as copies beside their files; the stock and the data-center row are written in
// one transaction of the main database with the material library attached, whose commit is
// the commit of the whole save; then the copies take the place of the files and the files of
// the sheets taken out of the task go. A failure before the commit leaves every file as it
// was.
class TaskSave {
public:
    explicit TaskSave(Task& task) : m_task(task) {}
    ~TaskSave()
    {
        if (m_committed)
            return;
        for (const SheetPtr& sheet : m_wasModified)
            sheet->SetModified(1);
    }

    // The copies of the new and the modified sheets.
    void WriteSheets()
    {
        for (const SheetPtr& sheet : *m_task.GetSheetList()) {
            const fs::path file = QvFileHelper::GetShtDBPath(sheet->GetID());
            std::error_code ec;
            const bool stored = fs::exists(file, ec);
            if (stored && !sheet->IsModified())
                continue;
            m_wasModified.push_back(sheet);
            if (!stored)
                m_fresh.push_back(sheet);
            Require(SheetManager::WriteSheetCopy(sheet, m_journal.CopyFor(file)), "the sheet " + Quoted(sheet->GetName()));
        }
    }

    // The copy of the task's file: of its file, or of the template for a new task.
    void WriteTaskFile()
    {
        const fs::path file = QvFileHelper::GetTaskDBPath(m_task.GetID());
        const std::string what = "the task file " + Quoted(file.string());
        std::error_code ec;
        const fs::path source = fs::exists(file, ec) ? file : QvFileHelper::GetTaskTplDBPath();
        const fs::path copy = m_journal.CopyFor(file);
        Require(fs::copy_file(source, copy, fs::copy_options::none, ec) && !ec, what);
        DBConnectPtr conn;
        try {
            conn = DataBaseMgr::ConnectCopy(copy);
        } catch (const std::exception& e) {
            throw SaveFailure(what + ": " + e.what());
        }
        const bool done = TaskStore::WriteTask(conn, m_task, 1);
        conn->CloseConnection();
        Require(done, "the task's rows");
    }

    // The sheets taken out of the task: their files go, their stock comes back.
    void RemoveSheets()
    {
        for (const Task::RemovedSheet& removed : m_task.GetRemovedSheets()) {
            const fs::path file = QvFileHelper::GetShtDBPath(removed.id);
            std::error_code ec;
            if (!fs::exists(file, ec))
                continue; // never stored: it took nothing
            int64_t sizeID = removed.matSizeID;
            SheetLoader::StoredRow row;
            if (sizeID < 0 && SheetLoader::ReadStoredRow(file, row))
                sizeID = row.matSizeID;
            if (sizeID >= 0)
                m_returns.push_back({sizeID, removed.sheetCount});
            else
                LogMgr::WriteWarning(TaskManager::LogTaskName, "The material size of the deleted sheet " +
                                                                   std::to_string(removed.id) +
                                                                   " cannot be read: no stock is given back for it.");
            m_journal.RemoveOnCommit(file);
        }
    }

    // The commit: the journal, then the stock and the data-center row (item gets the
    // connection and the modify date to write) in one transaction; then the files are put in
    // place.
    void Commit(const std::function<void(const DBConnectPtr&, int64_t)>& item)
    {
        const DBConnectPtr main = DataBaseMgr::GetInstance()->GetMainDBConnect();
        Require(main != nullptr, "the main database");
        const int64_t stamp = SaveJournal::NextStamp(main, m_task.GetID());
        m_journal.Prepare(m_task.GetID(), stamp);
        {
            AttachedStock stock(main, !m_fresh.empty() || !m_returns.empty());
            DBTransaction transaction(main);
            TakeStock(main);
            for (const auto& [sizeID, count] : m_returns)
                if (const IMaterialSizePtr size = MatLibLoader::LoadMatSize(main, sizeID))
                    Require(MatLibWriter::ReturnMatSize(main, size, count, 0), "the stock of a deleted sheet");
            item(main, stamp);
            try {
                transaction.Commit();
            } catch (const std::exception&) {
                // A commit that reports a failure after it reached the disk counts as done.
                const DataItemPtr stored = DataCenterItemLoader::LoadDataItem(main, m_task.GetID(), std::string());
                if (!stored || stored->GetModifyTime() != stamp)
                    throw;
            }
        }
        m_committed = true;
        m_task.SetModified(0);
        m_task.ClearRemovedSheets();
        std::string error;
        m_journal.Finish(error); // a failure is logged; the next start finishes the save
    }

private:
    // The sheet count of every new sheet out of its size's available count.
    void TakeStock(const DBConnectPtr& conn)
    {
        for (const SheetPtr& sheet : m_fresh) {
            const IMaterialSizePtr size = MatLibLoader::LoadMatSize(conn, sheet->GetMatSizeID());
            if (!size)
                continue;
            const int count = static_cast<int>(sheet->GetSheetCount());
            Require(size->GetAvailableNum() >= count,
                    "the stock of the sheet " + Quoted(sheet->GetName()) + " (" + std::to_string(count) +
                        " needed, " + std::to_string(size->GetAvailableNum()) + " available)");
            Require(MatLibWriter::ReturnMatSize(conn, size, -count, 0), "the stock of the sheet " + Quoted(sheet->GetName()));
        }
    }

    Task& m_task;
    SaveJournal m_journal;
    std::vector<SheetPtr> m_fresh;
    std::vector<SheetPtr> m_wasModified;
    std::vector<std::pair<int64_t, int>> m_returns;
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
        return true;
    } catch (const std::exception& e) {
        error = "The task " + Quoted(task->GetName()) + " could not be saved (" + e.what() + "); nothing was stored.";
        LogMgr::WriteWarning(TaskManager::LogTaskName, error);
        return false;
    }
}

DataItemPtr MakeItem(const Task& task, const FolderNode& folder, int64_t stamp)
{
    auto item = boost::make_shared<DataItem>(task.GetID(), folder.GetID(), DATANODE_TASK, task.GetName(),
                                             DateHelper::GetTickCount(), stamp);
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
    // A save that a kill broke off is finished or undone before anything is read.
    SaveJournal::Recover(DataBaseMgr::GetInstance()->GetMainDBConnect());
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
    size_t position = 0;
    for (int64_t sheetID : rows.sheetIDs) {
        const fs::path sheetFile = QvFileHelper::GetShtDBPath(sheetID);
        std::error_code ec;
        if (!fs::exists(sheetFile, ec)) {
            LogMgr::WriteWarning(LogTaskName, "The task " + Quoted(task->GetName()) + " names the sheet " +
                                                  std::to_string(sheetID) + ", whose file is gone: it is left out.");
            continue;
        }
        std::string unreadable;
        if (const SheetPtr sheet = SheetLoader::TryLoadSheetFromDb(sheetID, SHEETLOAD_ALL, unreadable)) {
            task->GetSheetList()->push_back(sheet);
        } else {
            // Kept as it is: the id keeps its place and the file is never written.
            Task::DamagedSheet damaged;
            damaged.id = sheetID;
            damaged.file = sheetFile;
            damaged.position = position;
            damaged.detail = unreadable.empty() ? std::string("the sheet cannot be loaded") : unreadable;
            SheetLoader::StoredRow row;
            if (SheetLoader::ReadStoredRow(sheetFile, row)) {
                damaged.name = row.name;
                damaged.matSizeID = row.matSizeID;
                damaged.sheetCount = row.sheetCount;
            }
            LogMgr::WriteWarning(LogTaskName, "The task " + Quoted(task->GetName()) + " keeps the sheet " +
                                                  std::to_string(sheetID) + " that cannot be read: " + damaged.detail);
            task->AddDamagedSheet(std::move(damaged));
        }
        ++position;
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
            save.WriteTaskFile();
            save.RemoveSheets();
            save.Commit([&](const DBConnectPtr& main, int64_t stamp) {
                item = MakeItem(*task, *folder, stamp);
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
            save.WriteTaskFile();
            save.RemoveSheets();
            save.Commit([&](const DBConnectPtr& main, int64_t stamp) {
                Require(DataCenterItemWriter::UpdateBasicData(main, task->GetID(), task->GetName(), std::string(), 0) &&
                            DataCenterItemWriter::UpdateModifyDate(main, task->GetID(), stamp, 0),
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
