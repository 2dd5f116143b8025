#pragma once
// Moves one micro-joint to a pattern and a position on it; UnDo puts back the pattern and
// position it had at construction. The joint is marked modified; no observer is told. Also
// built by the sheet layout editor.
#include "cutfeature/MicroJoint.h"
#include "uilib/CommandBase.h"

namespace Quorvant {

class ModifyMicroJointPtCommand : public CommandBase {
public:
    ModifyMicroJointPtCommand(EditorData editorData, MicroJointPtr joint, int64_t patternID, PatternPosition position);

    void Do() override { Apply(m_newPatternID, m_newPosition); }
    void UnDo() override { Apply(m_oldPatternID, m_oldPosition); }

private:
    void Apply(int64_t patternID, PatternPosition const& position);

    MicroJointPtr m_pJoint;
    int64_t m_newPatternID;
    PatternPosition m_newPosition;
    int64_t m_oldPatternID = -1;
    PatternPosition m_oldPosition;
};

} // namespace Quorvant
