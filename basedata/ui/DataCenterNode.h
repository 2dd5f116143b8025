#pragma once
// The item data of every item of the data-center tree control: the kind of the item and the
// id of the folder or data item it shows (-1 when none). The control owns it; a copied item
// gets a clone of its own. Copies of a node are plain values (type and id).
#include "basedata/DataCenterNodeType.h"
#include "uilib/ui/QvTreeItemData.h"

#include <cstdint>

namespace Quorvant {

class DataCenterNode : public QvTreeItemData {
public:
    DataCenterNode() = default;
    DataCenterNode(DataCenterNodeType type, int64_t id) : m_type(type), m_id(id) {}
    DataCenterNode(const DataCenterNode& other) : QvTreeItemData(), m_type(other.m_type), m_id(other.m_id) {}
    DataCenterNode& operator=(const DataCenterNode& other)
    {
        m_type = other.m_type;
        m_id = other.m_id;
        return *this;
    }

    void SetNodeType(DataCenterNodeType type) { m_type = type; }
    DataCenterNodeType GetNodeType() const { return m_type; }
    void SetDataCenterItemID(int64_t id) { m_id = id; }
    int64_t GetDataCenterItemID() const { return m_id; }

    QvTreeItemData* Clone() const override { return new DataCenterNode(*this); }

private:
    DataCenterNodeType m_type = DATACENTER_NODE_FOLDER;
    int64_t m_id = -1;
};

} // namespace Quorvant
