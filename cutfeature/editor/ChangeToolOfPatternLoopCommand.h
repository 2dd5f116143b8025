#pragma once
// Gives the selected loops another tool of the rule: tool i takes the instance's name, width,
// colour and a new condition list from its condition values (its disabled flag stays), and
// start cut i is fitted to the tool's cut offset:
//  - a closed loop cut on the contour (side 2) that gets an offset tool gets a side and the
//    lead rule's leads (corner leads at a corner start, else geometry leads);
//  - a loop with a kerf side that gets an on-contour tool is cut on the contour with no leads;
//  - otherwise the start cut stays as it is.
// UnDo puts back each tool's four values (its very condition list object) and, on the start
// cuts Do changed, the side and the lead objects. Lists of unequal length act on the indexes
// both hold and write an event-log warning.
#include "cutfeature/ConditionNodeList.h"
#include "cutfeature/ILeadInOut.h"
#include "cutfeature/LoopCutSide.h"
#include "cutfeature/PatternLoopStartCutList.h"
#include "cutfeature/PatternLoopToolList.h"
#include "expertlib/LeadAssignmentRule.h"
#include "expertlib/ToolInstance.h"
#include "uilib/CommandBase.h"
#include "utility/ColorRef.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace Quorvant {

class ChangeToolOfPatternLoopCommand : public CommandBase {
public:
    ChangeToolOfPatternLoopCommand(EditorData editorData, PatternLoopToolListPtr tools, ToolInstancePtr toolInstance,
                                   PatternLoopStartCutListPtr startCuts, LeadAssignmentRulePtr leadRule);

    void Do() override;
    void UnDo() override;

private:
    struct OldState {
        std::string name;
        double width = 0.0;
        COLORREF colour = 0;
        ConditionNodeListPtr conditions;
        tagLoopCutSide side = LOOP_CUT_SIDE_ON;
        ILeadInOutPtr leadIn;
        ILeadInOutPtr leadOut;
    };

    void FitStartCut(PatternLoopStartCutPtr const& startCut);

    PatternLoopToolListPtr m_pTools;
    ToolInstancePtr m_pToolInstance;
    PatternLoopStartCutListPtr m_pStartCuts;
    LeadAssignmentRulePtr m_pLeadRule;
    std::vector<OldState> m_oldStates;
    std::set<int64_t> m_changedStartCuts;
};

} // namespace Quorvant
