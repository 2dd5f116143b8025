/*
 * Clones a parameter set part by part: the getters hand out the parts for editing in place, so a
 * shared part would carry edits back to the source.
 */
#include "machinelib/MachineParam.h"

#include "machinelib/ClonePart.h"

namespace Quorvant {

IDataPtr MachineParam::Clone() const
{
    auto copy = boost::shared_ptr<MachineParam>(new MachineParam);
    copy->SetMacTable(ClonePart(m_table));
    copy->SetOverTravel(ClonePart(m_overTravel));
    copy->SetClampParam(ClonePart(m_clamp));
    copy->SetDriverData(ClonePart(m_driver));
    copy->SetNCPostfix(m_ncPostfix);
    copy->SetNCCodePage(m_ncCodePage);
    return copy;
}

} // namespace Quorvant
