#pragma once
// Adds one new micro-joint to each of several loops' joint sets (one per set, as an edit with
// spread makes them): Do appends each joint to its set's list, UnDo removes it by id; both
// mark the sets modified. The loop-instance caches share the sets and are not rebuilt.
#include "cutfeature/PatternLoopMicroJoint.h"
#include "uilib/CommandBase.h"

#include <utility>
#include <vector>

namespace Quorvant {

class AddMicroJointOnLoopInstanceCommand : public CommandBase {
public:
    using Pairs = std::vector<std::pair<PatternLoopMicroJointPtr, MicroJointPtr>>;

    AddMicroJointOnLoopInstanceCommand(EditorData editorData, Pairs pairs);

    void Do() override;
    void UnDo() override;

private:
    Pairs m_pairs;
};

} // namespace Quorvant
