/*
 * Keeps the recent-data list in memory, newest first, for one lazily made tracker. NoteRecentData
 * puts the item just worked on at the front, and FollowDataCenter later checks each entry against
 * the rows and files of the data center. Both depend on paths having the form RecentPathOf gives,
 * since they compare paths as plain text. The list sits behind a shared pointer and is changed in
 * place, so whoever got it from GetRecentData sees the changes.
 */
#include "datamanager/DataItemTracker.h"

#include "basedata/DataCenterItemLoader.h"
#include "basedata/LogMgr.h"
#include "basedata/QvFileHelper.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <map>

namespace Quorvant {

namespace {

DataItemTracker* g_tracker = nullptr;

// The database file of the part or task is there.
bool HasFile(const DataItem& item)
{
    // With the error code, a path that cannot be examined counts as having no file instead of
    // throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(item.GetDataType() == DATANODE_TASK
                                                ? QvFileHelper::GetTaskDBPath(item.GetDataID())
                                                : QvFileHelper::GetPartDBPath(item.GetDataID()),
                                            ec);
}

} // namespace

DataItemTracker::DataItemTracker() : m_recentData(new RecentDataList) {}

DataItemTracker* DataItemTracker::GetInstance()
{
    if (!g_tracker)
        g_tracker = new DataItemTracker;
    return g_tracker;
}

bool DataItemTracker::HasInstance()
{
    return g_tracker != nullptr;
}

void DataItemTracker::DestroyInstance()
{
    delete g_tracker;
    g_tracker = nullptr;
}

void DataItemTracker::SetRecentData(RecentDataListPtr list)
{
    m_recentData = list ? std::move(list) : RecentDataListPtr(new RecentDataList);
}

bool DataItemTracker::NoteRecentData(int64_t dataId, const std::string& dataPath)
{
    RecentDataList& list = *m_recentData;
    if (!list.empty() && list.front() && list.front()->GetDataID() == dataId && list.front()->GetDataPath() == dataPath)
        return false;
    // The new id is one above the highest in use, taken before the old entry is erased: ids 7 and
    // 3 give 8, an empty list gives 1.
    int64_t id = 0;
    for (const RecentDataPtr& entry : list)
        if (entry)
            id = std::max(id, entry->GetID());
    list.erase(std::remove_if(list.begin(), list.end(),
                              [dataId](const RecentDataPtr& entry) { return !entry || entry->GetDataID() == dataId; }),
               list.end());
    list.insert(list.begin(), RecentDataPtr(new RecentData(id + 1, dataId, dataPath)));
    if (list.size() > MaxRecentData)
        list.resize(MaxRecentData);
    return true;
}

std::string DataItemTracker::RecentPathOf(const DataItem& item)
{
    std::string path = item.GetItemPath().empty() ? item.GetName() : item.GetFullPath();
    // Leading backslashes go, so \A\P1 becomes A\P1; a path of nothing else becomes empty, because
    // erase then gets npos as its count.
    path.erase(0, path.find_first_not_of('\\'));
    return path;
}

bool DataItemTracker::FollowDataCenter(const boost::shared_ptr<DBConnect>& main)
{
    if (!main || m_recentData->empty())
        return false;
    try {
        // The rows of each part and task in the tree, in the tree's order.
        std::map<int64_t, std::vector<DataItemPtr>> rows;
        const auto all = boost::make_shared<DataCenterItemList>();
        if (const FolderNodePtr root = DataCenterItemLoader::LoadProductTree(main))
            root->GetAllDataItem(all);
        for (const IDataCenterItemPtr& item : *all)
            if (const auto data = boost::dynamic_pointer_cast<DataItem>(item))
                rows[data->GetDataID()].push_back(data);
        // The list is rebuilt aside, so that a read that fails on the way leaves it whole.
        bool changed = false;
        RecentDataList kept;
        for (const RecentDataPtr& entry : *m_recentData) {
            const auto found = entry ? rows.find(entry->GetDataID()) : rows.end();
            // A row outside the tree (its folder gone) still opens by its data id.
            const DataItemPtr first = found != rows.end() ? found->second.front()
                                      : entry ? DataCenterItemLoader::LoadDataItem(main, entry->GetDataID(), {})
                                              : DataItemPtr();
            // A vector in the map is made only by push_back, so front() above always has a row to
            // return.
            if (!first || !HasFile(*first)) {
                changed = true;
                continue;
            }
            // One part may have several rows, and an entry that matches any of them keeps its
            // path. Only when none matches does it take the first row's.
            if (found != rows.end() &&
                std::none_of(found->second.begin(), found->second.end(),
                             [&](const DataItemPtr& row) { return RecentPathOf(*row) == entry->GetDataPath(); })) {
                // A new entry is made because the old one is still shared with the current list,
                // which must stay unchanged if a later read throws.
                kept.push_back(boost::make_shared<RecentData>(entry->GetID(), entry->GetDataID(), RecentPathOf(*first)));
                changed = true;
                continue;
            }
            kept.push_back(entry);
        }
        if (changed)
            m_recentData->swap(kept);
        return changed;
    } catch (const std::exception& e) {
        LogMgr::WriteWarning("Data center", std::string("The recent data could not be checked: ") + e.what());
        return false;
    }
}

} // namespace Quorvant
