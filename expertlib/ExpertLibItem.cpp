/*
 * Clones an item under a new id, sharing its machine but not its configurations.
 */
#include "expertlib/ExpertLibItem.h"

#include "machinelib/ClonePart.h"
#include "utility/DateHelper.h"

namespace Quorvant {

IDataPtr ExpertLibItem::Clone() const
{
    ExpertLibItemPtr item(new ExpertLibItem);
    item->SetMacItem(m_macItem);
    item->SetName(GetName());
    item->SetComment(GetComment());
    // Read once so that both times are equal.
    const int64_t now = DateHelper::GetTickCount();
    item->SetCreateTime(now);
    item->SetModifyTime(now);
    if (m_configs) {
        ParamConfigListPtr configs = ClonePart(m_configs);
        // Ties the cloned configurations to the new item instead of the source.
        configs->SetExpLibItemID(item->GetID());
        item->SetParamConfigList(configs);
    }
    return item;
}

} // namespace Quorvant
