#pragma once
// Moves the cut side of loop instances one step on, each from its side-switch record (the
// leads from before the action's first switch of it, and the picked contour's lead lengths),
// with leads for the new side from the lead rule. The side and both lead objects of each
// loop instance's start cut, taken at construction by (part-instance id, loop id), are put
// back on UnDo. The caller lists each shared start cut once.
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "expertlib/LeadAssignmentRule.h"
#include "partlayout/model/LoopInstanceList.h"
#include "uilib/CommandBase.h"

#include <map>
#include <utility>
#include <vector>

namespace Quorvant {

class ChangeCutSideOfLoopInstanceCommand : public CommandBase {
public:
    ChangeCutSideOfLoopInstanceCommand(EditorData editorData, LoopInstanceListPtr loopInsts,
                                       std::vector<CutSideSwitchState> records, LeadAssignmentRulePtr leadRule);

    void Do() override;
    void UnDo() override;

private:
    struct Original {
        tagLoopCutSide side;
        ILeadInOutPtr leadIn;
        ILeadInOutPtr leadOut;
    };

    LoopInstanceListPtr m_loopInsts;
    std::vector<CutSideSwitchState> m_records;
    LeadAssignmentRulePtr m_pLeadRule;
    std::map<std::pair<int64_t, int64_t>, Original> m_originals;
};

} // namespace Quorvant
