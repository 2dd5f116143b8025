#pragma once
// "Modify Lead In/Out": the angle in degrees, as entered of one side (leadIn 1 lead-in, 0 lead-out) on every joint of
// the list.
#include "cutfeature/editor/ModifyMicroJointValueCommand.h"

namespace Quorvant {

class ModifyMicroJointLeadAngleCommand : public ModifyMicroJointValueCommand<MicroJointLeadAngleField> {
public:
    using ModifyMicroJointValueCommand::ModifyMicroJointValueCommand;
};

} // namespace Quorvant
