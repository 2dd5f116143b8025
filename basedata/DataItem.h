#pragma once
// A data-center item that names one stored part or task by its data id (which also names the
// object's database file) and its kind.
#include "basedata/DataCenterItemBase.h"
#include "basedata/DataNodeType.h"

namespace Quorvant {

class DataItem : public DataCenterItemBase {
public:
    // Empty texts, times and data id 0, a part; a new identity.
    DataItem() = default;
    // A new identity with these fields; the parent id is the holding folder's id.
    DataItem(int64_t dataId, int64_t parentId, DATANODE_TYPE type, const std::string& name, int64_t createTime,
             int64_t modifyTime);
    DataItem(const DataItem& other) = default;
    DataItem& operator=(const DataItem& other) = default;
    ~DataItem() override = default;

    int IsFolder() const override { return 0; }
    void SetDataID(int64_t dataId) { m_dataID = dataId; }
    int64_t GetDataID() const { return m_dataID; }
    void SetDataType(DATANODE_TYPE type) { m_dataType = type; }
    DATANODE_TYPE GetDataType() const { return m_dataType; }

private:
    int64_t m_dataID = 0;
    DATANODE_TYPE m_dataType = DATANODE_PART;
};

using DataItemPtr = boost::shared_ptr<DataItem>;

} // namespace Quorvant
