#pragma once
// The program's one tracker of data items: the recent-data list that the recent-data menu
// shows and that is stored at exit, and the folder at which the data-center dialog opens (the
// id of the folder it was at when it last ended, 0 for the root). UI thread only.
#include "basedata/DataItem.h"
#include "dbwrapper/DBConnect.h"
#include "datamanager/RecentDataList.h"

#include <cstdint>
#include <string>

namespace Quorvant {

class DataItemTracker {
public:
    // Made by the first call.
    static DataItemTracker* GetInstance();
    // True while an instance exists.
    static bool HasInstance();
    // Deletes the instance; the next GetInstance makes a new, empty one.
    static void DestroyInstance();

    // Never null: an empty list until one is set; a null list is taken as an empty one.
    RecentDataListPtr GetRecentData() const { return m_recentData; }
    void SetRecentData(RecentDataListPtr list);
    // The part or task of the data id, shown under the path, becomes the newest entry (its
    // older entry goes); at most MaxRecentData entries are kept. False when it was the newest
    // already with that path.
    static constexpr size_t MaxRecentData = 11;
    bool NoteRecentData(int64_t dataId, const std::string& dataPath);

    // The path under which the part or task of a data item is listed: as the data center
    // names it, from its root folder.
    static std::string RecentPathOf(const DataItem& item);
    // Follows the data center of the main database: an entry whose part or task no row names
    // any more, or whose file is gone, leaves the list; an entry whose path names none of the
    // rows of its part or task in the tree (renamed or moved) takes the path of the first.
    // True when the list changed; a database that cannot be read changes nothing.
    bool FollowDataCenter(const boost::shared_ptr<DBConnect>& main);

    int64_t GetTrackedDataID() const { return m_trackedDataId; }
    void SetTrackedDataID(int64_t dataId) { m_trackedDataId = dataId; }

private:
    DataItemTracker();

    RecentDataListPtr m_recentData;
    int64_t m_trackedDataId = 0;
};

} // namespace Quorvant
