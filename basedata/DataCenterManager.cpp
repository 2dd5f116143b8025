/*
 * Filters the data items below a folder in one pass over a flat list taken from the tree. Both
 * SearchDataItem forms share the same loop, since the short one calls the long one with its date
 * tests off. The date tests go through IsSameLocalDay, which compares calendar dates and ignores
 * the time of day.
 */
#include "basedata/DataCenterManager.h"

#include "basedata/DataItem.h"

#include <boost/make_shared.hpp>

#include <ctime>
#include <tuple>

namespace Quorvant {

namespace {

std::tuple<int, int, int> LocalDay(int64_t t)
{
    const time_t time = static_cast<time_t>(t);
    std::tm local{};
    // The cast back catches a stamp that does not fit time_t, which would otherwise be taken for
    // some unrelated day. Two stamps that cannot be converted both give 0/0/0 and so count as the
    // same day.
    if (static_cast<int64_t>(time) != t || !localtime_r(&time, &local))
        return {0, 0, 0};
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

} // namespace

bool DataCenterManager::IsSameLocalDay(int64_t t1, int64_t t2)
{
    return LocalDay(t1) == LocalDay(t2);
}

DataCenterItemListPtr DataCenterManager::SearchDataItem(const FolderNodePtr& folder, int checkType,
                                                        DATANODE_TYPE type, int checkName, const std::string& name)
{
    return SearchDataItem(folder, checkType, type, checkName, name, 0, 0, 0, 0);
}

DataCenterItemListPtr DataCenterManager::SearchDataItem(const FolderNodePtr& folder, int checkType,
                                                        DATANODE_TYPE type, int checkName, const std::string& name,
                                                        int checkCreate, int64_t createDay, int checkModify,
                                                        int64_t modifyDay)
{
    auto found = boost::make_shared<DataCenterItemList>();
    if (!folder)
        return found;
    auto all = boost::make_shared<DataCenterItemList>();
    folder->GetAllDataItem(all);
    for (const IDataCenterItemPtr& item : *all) {
        auto data = boost::dynamic_pointer_cast<DataItem>(item);
        // The cast gives null for an entry that is not a DataItem, so such an entry is passed over
        // whatever tests are on.
        if (!data)
            continue;
        if (checkType && data->GetDataType() != type)
            continue;
        if (checkName && data->GetName().find(name) == std::string::npos)
            continue;
        if (checkCreate && !IsSameLocalDay(data->GetCreateTime(), createDay))
            continue;
        if (checkModify && !IsSameLocalDay(data->GetModifyTime(), modifyDay))
            continue;
        found->push_back(item);
    }
    return found;
}

} // namespace Quorvant
