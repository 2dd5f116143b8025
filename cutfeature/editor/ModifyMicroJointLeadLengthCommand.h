#pragma once
// "Modify Lead In/Out": the length of one side (leadIn 1 lead-in, 0 lead-out) on every joint of
// the list.
#include "cutfeature/editor/ModifyMicroJointValueCommand.h"

namespace Quorvant {

class ModifyMicroJointLeadLengthCommand : public ModifyMicroJointValueCommand<MicroJointLeadLengthField> {
public:
    using ModifyMicroJointValueCommand::ModifyMicroJointValueCommand;
};

} // namespace Quorvant
