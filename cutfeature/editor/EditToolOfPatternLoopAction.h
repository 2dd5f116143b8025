#pragma once
// Action 97: loops are picked by click (the loop under the cursor) or by window (the loops
// wholly inside it, in list order); each release replaces the selection. A selection shows
// the loops' tools and start cuts in the tool panel; an empty one hides it. Cancel clears a
// selection and hides the panel; an undo or redo clears hover, window and selection and
// hides the panel. The prompt is 13300 throughout; every handler returns 1.
#include "cutfeature/editor/CutFeatureEditBase.h"
#include "expertlib/LeadAssignmentRule.h"
#include "expertlib/ToolAssignmentRule.h"
#include "geometrybase/Point2D.h"
#include "machinelib/ConditionTypeList.h"

namespace Quorvant {

class EditToolOfPatternLoopAction : public CutFeatureEditBase {
public:
    EditToolOfPatternLoopAction(PatternListPtr patterns, PatternLoopListPtr loops, PatternLoopCutFeatureListPtr features,
                                boost::shared_ptr<GlViewPort> viewPort, ToolAssignmentRulePtr toolRule,
                                LeadAssignmentRulePtr leadRule, ConditionTypeListPtr conditionTypes);
    EditToolOfPatternLoopAction(const EditToolOfPatternLoopAction&) = default;
    EditToolOfPatternLoopAction& operator=(const EditToolOfPatternLoopAction&) = default;

    int GetActionType() const override;
    int LButtonDown(double& x, double& y) override;
    int LButtonUp(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;
    int OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;
    int OnKeyUp(unsigned, unsigned, unsigned) override { return 1; }
    int DrawBeforeFinish() override;
    void UpdateForUndoRedo() override;

    int GetPickState() const { return m_iPickState; }
    PatternLoopListPtr GetSelectedLoops() const { return m_pSelectedLoops; }
    PatternLoopListPtr GetWindowLoops() const { return m_pWindowLoops; }
    IPatternLoopPtr GetHoveredLoop() const { return m_pActiveLoop; }

private:
    void ShowSelection();
    static void HidePanel();
    bool IsSelected(IPatternLoopPtr const& loop) const;

    ToolAssignmentRulePtr m_pToolRule;
    LeadAssignmentRulePtr m_pLeadRule;
    ConditionTypeListPtr m_pCondTypes;
    int m_iPickState = 0;
    Point2D m_firstCorner;
    Point2D m_secondCorner;
    PatternLoopListPtr m_pWindowLoops;
    PatternLoopListPtr m_pSelectedLoops;
};

} // namespace Quorvant
