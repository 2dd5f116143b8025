/*
 * Builds a data item, setting its own two fields directly and the inherited ones through setters
 * in the constructor body.
 */
#include "basedata/DataItem.h"

namespace Quorvant {

DataItem::DataItem(int64_t dataId, int64_t parentId, DATANODE_TYPE type, const std::string& name,
                   int64_t createTime, int64_t modifyTime)
    : m_dataID(dataId), m_dataType(type)
{
    SetParentID(parentId);
    SetName(name);
    SetCreateTime(createTime);
    SetModifyTime(modifyTime);
}

} // namespace Quorvant
