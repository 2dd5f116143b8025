/*
 * Builds machines and makes independent copies of them. Clone goes through the constructor without
 * an id, so the copy keeps its own new id, and the parts are cloned rather than shared.
 */
#include "machinelib/MachineItem.h"

#include "machinelib/ClonePart.h"
#include "utility/DateHelper.h"

namespace Quorvant {

MachineItem::MachineItem() = default;

MachineItem::MachineItem(const std::string& name, const std::string& comment)
{
    SetName(name);
    SetComment(comment);
}

MachineItem::MachineItem(int64_t id, const std::string& name, const std::string& comment)
    : MachineItem(name, comment)
{
    // Replaces the new id that the delegated constructor left.
    SetID(id);
}

IDataPtr MachineItem::Clone() const
{
    auto copy = boost::shared_ptr<MachineItem>(new MachineItem(GetName(), GetComment()));
    copy->SetCreateTime(DateHelper::GetTickCount());
    copy->SetModifyTime(DateHelper::GetTickCount());
    // The flag is copied too, so a clone of the reserved machine is itself reserved.
    copy->IsReserved(m_reserved);
    copy->IsVisible(m_visible);
    copy->SetMacParam(ClonePart(m_param));
    copy->SetCondTypeList(ClonePart(m_condTypes));
    copy->SetNCConfigTypeList(ClonePart(m_ncConfigTypes));
    return copy;
}

} // namespace Quorvant
