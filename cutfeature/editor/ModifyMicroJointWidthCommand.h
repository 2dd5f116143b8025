#pragma once
// "Change Microjoint Width": one width on every joint of the list.
#include "cutfeature/editor/ModifyMicroJointValueCommand.h"

namespace Quorvant {

class ModifyMicroJointWidthCommand : public ModifyMicroJointValueCommand<MicroJointWidthField> {
public:
    ModifyMicroJointWidthCommand(EditorData editorData, MicroJointListPtr joints, double width)
        : ModifyMicroJointValueCommand(std::move(editorData), std::move(joints), 1, width)
    {
    }
};

} // namespace Quorvant
