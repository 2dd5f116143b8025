#pragma once
// Adds one micro-joint at the end of a loop's joint list; UnDo removes it by id. Both mark the
// loop's micro-joint set modified and tell its observers (-1). Also built by the sheet layout
// editor for the parts it shows.
#include "cutfeature/PatternLoopMicroJoint.h"
#include "uilib/CommandBase.h"

namespace Quorvant {

class AddMicroJointOnPatternLoopCommand : public CommandBase {
public:
    AddMicroJointOnPatternLoopCommand(EditorData editorData, PatternLoopMicroJointPtr loopJoints, MicroJointPtr joint);

    void Do() override;
    void UnDo() override;

private:
    void Finish();

    PatternLoopMicroJointPtr m_pLoopJoints;
    MicroJointPtr m_pJoint;
};

} // namespace Quorvant
