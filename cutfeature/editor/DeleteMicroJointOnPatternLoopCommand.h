#pragma once
// Deletes micro-joints of several loops: each joint leaves the list of the loop whose
// micro-joint set has the joint's parent id; UnDo appends each again at the end of that list.
// The sets are looked up in a map made at construction from every set of the given list; a
// joint whose set is not in it is passed over, and a joint given twice counts once. The sets
// are marked modified; no observer is told. Also built by the sheet layout editor.
#include "cutfeature/MicroJointList.h"
#include "cutfeature/PatternLoopMicroJointList.h"
#include "uilib/CommandBase.h"

#include <map>

namespace Quorvant {

class DeleteMicroJointOnPatternLoopCommand : public CommandBase {
public:
    DeleteMicroJointOnPatternLoopCommand(EditorData editorData, PatternLoopMicroJointListPtr allLoopJoints,
                                         MicroJointListPtr joints);

    void Do() override;
    void UnDo() override;

private:
    PatternLoopMicroJointPtr SetOf(MicroJoint const& joint) const;

    PatternLoopMicroJointListPtr m_pAllLoopJoints;
    MicroJointListPtr m_pJoints;
    std::map<int64_t, PatternLoopMicroJointPtr> m_sets;
};

} // namespace Quorvant
