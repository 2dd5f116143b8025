#pragma once
// Moves several micro-joints (the same joint of the copies of a part, as an edit with spread
// finds them) to one pattern and position on it; UnDo gives each joint back, by its place in
// the list, the pattern and position it had when the command was built. The joints are
// marked modified.
#include "cutfeature/MicroJointList.h"
#include "uilib/CommandBase.h"

#include <utility>
#include <vector>

namespace Quorvant {

class ModifyMicroJointPtOfLoopInstanceCommand : public CommandBase {
public:
    ModifyMicroJointPtOfLoopInstanceCommand(EditorData editorData, MicroJointListPtr joints, int64_t patternID,
                                            PatternPosition position);

    void Do() override;
    void UnDo() override;

private:
    MicroJointListPtr m_pJoints;
    int64_t m_patternID;
    PatternPosition m_position;
    std::vector<std::pair<int64_t, PatternPosition>> m_saved;
};

} // namespace Quorvant
