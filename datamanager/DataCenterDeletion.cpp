/*
 * Deletes items of the data center together with the files of the parts and tasks that no row
 * names any more. Delete asks DataCenterChange what may go, deletes the rows inside a transaction,
 * and renames the files aside before it commits. Only after the commit are those files removed; a
 * failure before it puts them back. A part's file stays while a stored task still places the part,
 * which is found by reading the task and sheet files. The in-memory tree is not changed here.
 */
#include "datamanager/DataCenterDeletion.h"

#include "datamanager/DataCenterChange.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/DataCenterItemLoader.h"
#include "basedata/DataCenterItemWriter.h"
#include "basedata/QvFileHelper.h"
#include "dbwrapper/DBRows.h"
#include "dbwrapper/DBTransaction.h"
#include "dbwrapper/SqlText.h"
#include "basedata/LogMgr.h"

#include <boost/make_shared.hpp>

#include <set>
#include <stdexcept>
#include <system_error>

namespace Quorvant {

namespace fs = std::filesystem;

namespace {

constexpr const char* LogTask = "Data center";

// Takes the first column of each row, so the id has to be selected first; rows without a value
// there are skipped.
std::vector<int64_t> ReadIds(const boost::shared_ptr<DBConnect>& conn, const std::string& sql)
{
    std::vector<int64_t> ids;
    ForEachRow(conn, sql, [&](const DBFieldList& row, int) {
        if (!row.empty() && row[0])
            ids.push_back(row[0]->AsInt64());
    });
    return ids;
}

// The sheets of a stored task; none when its file is missing or cannot be read.
std::vector<int64_t> SheetsOfTask(int64_t taskId)
{
    try {
        if (const auto conn = DataBaseMgr::ConnectTaskDB(taskId)) {
            std::vector<int64_t> sheets = ReadIds(conn, "select sheetID from task_sheetList;");
            conn->CloseConnection();
            return sheets;
        }
    } catch (const std::exception& e) {
        LogMgr::WriteWarning(LogTask, "The task file " + QvFileHelper::GetTaskDBPath(taskId).string() +
                                          " cannot be read: " + e.what());
    }
    return {};
}

// The parts placed on the sheets of the tasks.
std::set<int64_t> PartsPlacedBy(const std::set<int64_t>& tasks)
{
    // Besides part ids the set can hold -1, the mark for a sheet that could not be read.
    std::set<int64_t> parts;
    for (int64_t task : tasks)
        for (int64_t sheet : SheetsOfTask(task)) {
            try {
                if (const auto conn = DataBaseMgr::ConnectSheetDB(sheet)) {
                    for (int64_t part : ReadIds(conn, "select partId from partLayout_partPmtData;"))
                        parts.insert(part);
                    conn->CloseConnection();
                }
            } catch (const std::exception& e) {
                // A sheet that cannot be read may still place the part: keep every part's file.
                LogMgr::WriteWarning(LogTask, "The sheet file " + QvFileHelper::GetShtDBPath(sheet).string() +
                                                  " cannot be read, so no part file is deleted: " + e.what());
                // The loop goes on after the mark, so each further unreadable sheet gets its own
                // warning.
                parts.insert(-1);
            }
        }
    return parts;
}

// Files renamed aside until the rows are gone: then removed, or put back.
class FilesAside {
public:
    // Covers leaving the scope in any way before Remove. After Remove or an earlier PutBack the
    // list is empty and nothing happens.
    ~FilesAside() { PutBack(); }
    // False, with the file in failed, when it cannot be moved.
    bool Move(const fs::path& file, std::string& failed)
    {
        std::error_code ec;
        // A file that does not exist counts as done, so an item whose file is already gone can
        // still be deleted.
        if (!fs::exists(file, ec))
            return true;
        fs::path aside = file;
        // Appends to the file name, so "x.db" becomes "x.db.deleted" in the same folder, and the
        // rename stays a change of name without copying.
        aside += ".deleted";
        // Clears away a file left under this name by an earlier deletion. Its error code is not
        // looked at, since the rename below sets it again.
        fs::remove(aside, ec);
        fs::rename(file, aside, ec);
        if (ec) {
            failed = file.string();
            return false;
        }
        // Recorded only after the rename succeeded, so PutBack and Remove deal only with files
        // that were really moved.
        m_moved.emplace_back(file, aside);
        return true;
    }
    void PutBack()
    {
        // Goes back from the last move to the first. A file that cannot be put back is logged and
        // the others still get their turn; the error code form of rename reports the failure
        // without throwing, which matters as the destructor runs this too.
        for (auto it = m_moved.rbegin(); it != m_moved.rend(); ++it) {
            std::error_code ec;
            fs::rename(it->second, it->first, ec);
            if (ec)
                LogMgr::WriteWarning(LogTask, "The file " + it->first.string() + " could not be put back from " +
                                                  it->second.string() + ": " + ec.message());
        }
        m_moved.clear();
    }
    void Remove()
    {
        // Called when the rows are already gone, so a failure can only be logged: the file then
        // stays behind under its ".deleted" name.
        for (const auto& [file, aside] : m_moved) {
            std::error_code ec;
            if (!fs::remove(aside, ec) || ec)
                LogMgr::WriteWarning(LogTask, "The file " + aside.string() + " of a deleted item could not be removed.");
        }
        m_moved.clear();
    }

private:
    // Original path first, the path aside second.
    std::vector<std::pair<fs::path, fs::path>> m_moved;
};

// Repeats are told by the item's own id, not by the data id: two rows of one part are both
// collected, while an item named alone and again through its folder is collected once.
void Collect(const IDataCenterItemPtr& item, std::vector<DataItemPtr>& out, std::set<int64_t>& seen)
{
    if (!item)
        return;
    if (item->IsFolder()) {
        const auto items = boost::make_shared<DataCenterItemList>();
        boost::dynamic_pointer_cast<FolderNode>(item)->GetAllDataItem(items);
        for (const IDataCenterItemPtr& sub : *items)
            Collect(sub, out, seen);
    } else if (const DataItemPtr data = boost::dynamic_pointer_cast<DataItem>(item); data && seen.insert(item->GetID()).second) {
        out.push_back(data);
    }
}

} // namespace

// Works on the ids as given, nested ones included, because the shared set drops repeats. A null
// root gives an empty list.
std::vector<DataItemPtr> DataCenterDeletion::DataItemsOf(const FolderNodePtr& root, const std::vector<int64_t>& itemIds)
{
    std::vector<DataItemPtr> items;
    std::set<int64_t> seen;
    if (root)
        for (int64_t id : itemIds)
            Collect(root->SearchDataCenterItem(id), items, seen);
    return items;
}

DataCenterDeletion::Result DataCenterDeletion::Delete(const DBConnectPtr& main, const FolderNodePtr& root,
                                                      const std::vector<int64_t>& itemIds, const OpenCheck& isOpen)
{
    Result result;
    if (!main || !root)
        return result;
    if (const DataCenterChange::Result refused = DataCenterChange::Refusal(root, itemIds, isOpen);
        refused.outcome != DataCenterChange::Outcome::Nothing) {
        // Besides Nothing, Refusal returns only FixedFolder or Open, so this choice of two covers
        // its results.
        result.outcome =
            refused.outcome == DataCenterChange::Outcome::FixedFolder ? Outcome::FixedFolder : Outcome::Open;
        result.name = refused.name;
        return result;
    }
    // The named items, without those inside another named folder.
    const std::vector<IDataCenterItemPtr> named = DataCenterChange::Outermost(root, itemIds);
    if (named.empty())
        return result;
    // The rows to go, folders opened up; needed later to find out whose files have lost their last
    // row.
    const std::vector<DataItemPtr> items = DataItemsOf(root, itemIds);

    // Declared outside the try block, so the handler can reach it, and by then the transaction has
    // already been destroyed.
    FilesAside aside;
    try {
        DBTransaction transaction(main);
        for (const IDataCenterItemPtr& item : named) {
            if (item->IsFolder()) {
                if (!DataCenterItemWriter::DeleteFolderItemFromDB(main, dynamic_cast<const FolderNode*>(item.get()), 0))
                    throw std::runtime_error("the folder " + item->GetName());
            } else {
                const auto ids = boost::make_shared<IntegerList>();
                // The row's id, not the data id: other rows of the same part or task stay.
                ids->AddInt(item->GetID());
                if (!DataCenterItemWriter::DeleteDataItem(main, ids, 0))
                    throw std::runtime_error("the item " + item->GetName());
            }
        }
        // The objects that no row names any more; their files go, but for the parts a stored
        // task still places.
        std::set<int64_t> goneParts, goneTasks;
        // Asked after the rows are deleted and over the same connection, so only remaining rows
        // count. A part held in folders A and B and deleted from A alone is still found, and its
        // file stays.
        for (const DataItemPtr& item : items)
            if (!DataCenterItemLoader::LoadDataItem(main, item->GetDataID(), std::string()))
                (item->GetDataType() == DATANODE_TASK ? goneTasks : goneParts).insert(item->GetDataID());
        std::set<int64_t> placed;
        if (!goneParts.empty()) {
            std::set<int64_t> tasks;
            // Read after the deletion as well: a task whose last row has just gone no longer holds
            // on to its parts, so a part and the only task placing it can go together.
            for (int64_t task : ReadIds(main, "select dataID from productStruct_data where dataType = " +
                                                  SqlText::Id(DATANODE_TASK) + ";"))
                tasks.insert(task);
            placed = PartsPlacedBy(tasks);
        }
        // The sheets come first because their ids are read from the task's own file; once that is
        // renamed aside they could not be found.
        for (int64_t task : goneTasks) {
            for (int64_t sheet : SheetsOfTask(task))
                if (!aside.Move(QvFileHelper::GetShtDBPath(sheet), result.name))
                    throw std::runtime_error(result.name);
            if (!aside.Move(QvFileHelper::GetTaskDBPath(task), result.name))
                throw std::runtime_error(result.name);
        }
        // With the -1 mark no part file is touched, though the rows and the task and sheet files
        // still go.
        if (!placed.count(-1))
            for (int64_t part : goneParts)
                if (!placed.count(part) && !aside.Move(QvFileHelper::GetPartDBPath(part), result.name))
                    throw std::runtime_error(result.name);
        // Comes after the last rename: if a file cannot be moved the rows are still uncommitted,
        // and if the commit throws the files are put back.
        transaction.Commit();
    } catch (const std::exception& e) {
        aside.PutBack();
        LogMgr::WriteWarning(LogTask, std::string("Nothing was deleted from the data center: ") + e.what());
        result.outcome = Outcome::Failed;
        // A failed move has already left the file's path here; otherwise the exception's text says
        // what stopped the deletion.
        if (result.name.empty())
            result.name = e.what();
        return result;
    }
    // Only now, as a removed file cannot be brought back. A file that resists does not change the
    // outcome.
    aside.Remove();
    result.outcome = Outcome::Deleted;
    result.name.clear();
    return result;
}

} // namespace Quorvant
