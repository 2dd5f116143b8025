#include "datamanager/DataItemTracker.h"

#include <algorithm>

namespace Quorvant {

namespace {
DataItemTracker* g_tracker = nullptr;
}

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

} // namespace Quorvant
