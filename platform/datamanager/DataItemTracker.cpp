/*
 * Holds one tracker, created on first use and kept until it is destroyed explicitly.
 */
#include "datamanager/DataItemTracker.h"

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
    // Cleared so that HasInstance turns false and the next GetInstance builds a new tracker.
    g_tracker = nullptr;
}

void DataItemTracker::SetRecentData(RecentDataListPtr list)
{
    // A null list becomes an empty one, so m_recentData stays non-null.
    m_recentData = list ? std::move(list) : RecentDataListPtr(new RecentDataList);
}

} // namespace Quorvant
