#pragma once
// Adds one new corner to each of several loops' corner sets (one per set, as an edit with
// spread makes them): Do appends each corner to its set's list, UnDo removes it; both mark the
// sets modified. The loop-instance caches share the sets and are not rebuilt.
#include "cutfeature/PatternLoopCorner.h"
#include "uilib/CommandBase.h"

#include <utility>
#include <vector>

namespace Quorvant {

class AddCornerOnLoopInstanceCommand : public CommandBase {
public:
    using Pairs = std::vector<std::pair<PatternLoopCornerPtr, ICornerPtr>>;

    AddCornerOnLoopInstanceCommand(EditorData editorData, Pairs pairs);

    void Do() override;
    void UnDo() override;

private:
    Pairs m_pairs;
};

} // namespace Quorvant
