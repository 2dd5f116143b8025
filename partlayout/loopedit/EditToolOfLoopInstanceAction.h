#pragma once
// Editing the tools of loop instances (231): loop instances are picked as the loop selection
// picks them (click, window, Ctrl adds, each once) and their tools and start cuts are shown in
// the tool panel, which makes the commands. With spread the panel gets the same loop of every
// part instance; each tool is listed once, with its start cut. The panel is filled after every
// pick, at the initial pick and whenever the spread bar ticks; an empty pick hides it. Esc
// clears a pick and hides the panel, or with none posts 14997 with 3. An undo or redo clears
// the pick and hides the panel.
#include "basedata/ObserverBase.h"
#include "partlayout/loopedit/SpreadBarSubscription.h"
#include "expertlib/LeadAssignmentRule.h"
#include "expertlib/ToolAssignmentRule.h"
#include "machinelib/ConditionTypeList.h"
#include "partlayout/editor/PartLayoutActionBase.h"
#include "partlayout/editor/SelectLoopInstanceAction.h"

namespace Quorvant {

class ISpreadSamePartBar;

class EditToolOfLoopInstanceAction : public PartLayoutActionBase, public ObserverBase {
public:
    // "Please select geometry loop to edit tool information."
    static constexpr int Prompt = 13300;

    EditToolOfLoopInstanceAction(IMaterialSizePtr matSize, PartPlacementListPtr partPmts,
                                 PartInstanceListPtr partInsts, boost::shared_ptr<GlViewPort> viewPort,
                                 ToolAssignmentRulePtr toolRule, LeadAssignmentRulePtr leadRule,
                                 ConditionTypeListPtr conditionTypes, ISpreadSamePartBar* spreadBar);
    EditToolOfLoopInstanceAction(const EditToolOfLoopInstanceAction&) = delete;
    EditToolOfLoopInstanceAction& operator=(const EditToolOfLoopInstanceAction&) = delete;

    int GetActionType() const override;
    int LButtonDown(double& x, double& y) override;
    int LButtonUp(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;
    int OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;
    int DrawBeforeFinish() override;
    void UpdateForUndoRedo() override;
    // The spread bar ticked.
    void Update(int event) override;

    // The loop instances selected when the action starts become the pick.
    void SetInitialPick(const LoopInstanceList& loopInsts);
    LoopInstanceListPtr GetSelectedLoopInsts() const { return m_pick.GetSelectedLoopInsts(); }

private:
    void DisplayTools();

    SelectLoopInstanceAction m_pick;
    LoopInstanceListPtr m_pAllLoopInsts;
    ToolAssignmentRulePtr m_pToolRule;
    LeadAssignmentRulePtr m_pLeadRule;
    ConditionTypeListPtr m_pConditionTypes;
    ISpreadSamePartBar* m_pSpreadBar;
    SpreadBarSubscription m_subscription; // the action observes the bar while it lives
};

} // namespace Quorvant
