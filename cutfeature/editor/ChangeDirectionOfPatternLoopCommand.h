#pragma once
// Reverses the direction in which a loop is cut (the model's ReverseCutDir, which refreshes
// the cache); UnDo is the same reversal. Both end with the start cut modified and its
// observers told (-1). The sheet layout editor builds it too.
#include "cutfeature/PatternLoopStartCut.h"
#include "uilib/CommandBase.h"

namespace Quorvant {

class ChangeDirectionOfPatternLoopCommand : public CommandBase {
public:
    ChangeDirectionOfPatternLoopCommand(EditorData editorData, PatternLoopStartCutPtr startCut);

    void Do() override;
    void UnDo() override { Do(); }

private:
    PatternLoopStartCutPtr m_pStartCut;
};

} // namespace Quorvant
