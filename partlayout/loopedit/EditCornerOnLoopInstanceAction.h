#pragma once
// Showing corners of loop instances (228): corners are picked as the base picks them and shown
// in the corner panel (which makes the commands for kind and value) after every pick and
// whenever the spread bar ticks; with spread the corner between the same patterns on every
// copy of the part is shown too. Ctrl+A shows the whole selection, Delete deletes it in one
// command and hides the panel, Esc hides the panel and posts 14997 with 3. An undo or redo
// empties the selection and hides the panel.
#include "basedata/ObserverBase.h"
#include "partlayout/loopedit/SpreadBarSubscription.h"
#include "partlayout/loopedit/PreSelectCornerOnLoopInstanceAction.h"

namespace Quorvant {

class ISpreadSamePartBar;

class EditCornerOnLoopInstanceAction : public PreSelectCornerOnLoopInstanceAction, public ObserverBase {
public:
    // "Please select Corner Feature"
    static constexpr int Prompt = 13272;

    EditCornerOnLoopInstanceAction(IMaterialSizePtr matSize, PartPlacementListPtr partPmts,
                                   PartInstanceListPtr partInsts, boost::shared_ptr<GlViewPort> viewPort,
                                   ISpreadSamePartBar* spreadBar);
    EditCornerOnLoopInstanceAction(const EditCornerOnLoopInstanceAction&) = delete;
    EditCornerOnLoopInstanceAction& operator=(const EditCornerOnLoopInstanceAction&) = delete;

    int GetActionType() const override;
    int LButtonUp(double& x, double& y) override;
    int OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;
    void UpdateForUndoRedo() override;
    // The spread bar ticked.
    void Update(int event) override;

    // Shows the selection in the panel (nothing for an empty selection).
    void DisplaySelectedCorners();

private:
    void Display(CornerListPtr const& corners);

    ISpreadSamePartBar* m_pSpreadBar;
    SpreadBarSubscription m_subscription; // the action observes the bar while it lives
};

} // namespace Quorvant
