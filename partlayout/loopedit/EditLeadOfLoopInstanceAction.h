#pragma once
// Editing the leads of loop instances (219): start-cut points picked as the picking base does
// are shown in the start-cut panel, which makes the commands. The panel is filled after each
// pick, on each notice of the spread bar (the action observes it while it lives) and after
// the first pick from the loop instances selected when the action was set: the selected
// start cuts with their points or, with spread, those of every loop instance with the same
// loop ids; each start cut once, with the point of its first occurrence. Ctrl+A shows the
// whole selection without spread. An empty selection leaves the panel as it is; an undo or a
// redo hides it.
#include "basedata/ObserverBase.h"
#include "expertlib/LeadAssignmentRule.h"
#include "machinelib/ConditionTypeList.h"
#include "partlayout/loopedit/PreSelectStartCutPtOfLoopInstanceAction.h"

namespace Quorvant {

class ISpreadSamePartBar;

class EditLeadOfLoopInstanceAction : public PreSelectStartCutPtOfLoopInstanceAction, public ObserverBase {
public:
    // The first pick was handed no list.
    static constexpr int NoListCode = 640218;

    // The bar may be null (no spread).
    EditLeadOfLoopInstanceAction(IMaterialSizePtr matSize, PartPlacementListPtr partPmts, PartInstanceListPtr partInsts,
                                 boost::shared_ptr<GlViewPort> viewPort, LeadAssignmentRulePtr leadRule,
                                 ConditionTypeListPtr conditionTypes, ISpreadSamePartBar* spreadBar);
    ~EditLeadOfLoopInstanceAction() override;
    EditLeadOfLoopInstanceAction(const EditLeadOfLoopInstanceAction&) = delete;
    EditLeadOfLoopInstanceAction& operator=(const EditLeadOfLoopInstanceAction&) = delete;

    int GetActionType() const override;
    int LButtonUp(double& x, double& y) override;
    int OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;
    void UpdateForUndoRedo() override;
    // The spread bar's notice.
    void Update(int event) override;

    // The first pick: one pair per loop instance of the list, then the panel filled; a null
    // list warns NoListCode and picks nothing.
    void PickLoopInstances(const LoopInstanceListPtr& loopInsts);

private:
    bool IsSpread() const;
    void ShowPairs(const ObjectPairs& pairs);
    // The selection, widened by spread, to the panel.
    void FillPanel();

    LeadAssignmentRulePtr m_pLeadRule;
    ConditionTypeListPtr m_pCondTypes;
    ISpreadSamePartBar* m_pSpreadBar;
};

} // namespace Quorvant
