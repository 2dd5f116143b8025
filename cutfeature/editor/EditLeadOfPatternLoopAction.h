#pragma once
// Action 98: start cuts picked as the picking base does; every pick that leaves a selection,
// and every Ctrl+A, shows the selection's leads and end cut in the start-cut panel
// (DisplayLoopLead with the selection in its order and the lead rule). An undo or a redo
// hides the panel. A missing panel shows nothing and writes an event-log warning.
#include "cutfeature/editor/PreSelectStartCutPtOfPatternLoopAction.h"
#include "expertlib/LeadAssignmentRule.h"
#include "machinelib/ConditionTypeList.h"

namespace Quorvant {

class EditLeadOfPatternLoopAction : public PreSelectStartCutPtOfPatternLoopAction {
public:
    EditLeadOfPatternLoopAction(PatternListPtr patterns, PatternLoopListPtr loops, PatternLoopCutFeatureListPtr features,
                                boost::shared_ptr<GlViewPort> viewPort, LeadAssignmentRulePtr leadRule,
                                ConditionTypeListPtr conditionTypes);

    int GetActionType() const override;
    int LButtonUp(double& x, double& y) override;
    int OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;
    void UpdateForUndoRedo() override;

private:
    void ShowSelection();

    LeadAssignmentRulePtr m_pLeadRule;
    ConditionTypeListPtr m_pCondTypes;
};

} // namespace Quorvant
