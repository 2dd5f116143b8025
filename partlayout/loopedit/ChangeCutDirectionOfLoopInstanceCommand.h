#pragma once
// Reverses the cutting direction of the start cuts an edit with spread reaches; each start
// cut is reversed once however many loop instances share it. UnDo is the same reversal.
#include "cutfeature/PatternLoopStartCut.h"
#include "uilib/CommandBase.h"

#include <vector>

namespace Quorvant {

class ChangeCutDirectionOfLoopInstanceCommand : public CommandBase {
public:
    ChangeCutDirectionOfLoopInstanceCommand(EditorData editorData, std::vector<PatternLoopStartCutPtr> startCuts);

    void Do() override;
    void UnDo() override { Do(); }

private:
    std::vector<PatternLoopStartCutPtr> m_startCuts;
};

} // namespace Quorvant
