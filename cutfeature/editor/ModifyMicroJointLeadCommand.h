#pragma once
// "Modify Lead In/Out": the enable flag (1 on, 0 off) of one side (leadIn 1 lead-in, 0 lead-out) on every joint of
// the list.
#include "cutfeature/editor/ModifyMicroJointValueCommand.h"

namespace Quorvant {

class ModifyMicroJointLeadCommand : public ModifyMicroJointValueCommand<MicroJointLeadEnableField> {
public:
    using ModifyMicroJointValueCommand::ModifyMicroJointValueCommand;
};

} // namespace Quorvant
