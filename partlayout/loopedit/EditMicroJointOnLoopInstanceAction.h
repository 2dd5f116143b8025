#pragma once
// Showing and moving micro-joints of loop instances (225). Two modes, told apart by the
// micro-joint panel's moving flag (cleared at construction, after a move and by Esc):
//  - selecting: joints are picked as the base picks them and shown in the panel after every
//    pick and whenever the spread bar ticks (with spread, the joint at the same place of every
//    copy too); a pick of one joint makes its loop instance the one to move on; Ctrl+A shows
//    the whole selection; Delete deletes the selection in one command and hides the panel;
//  - moving: the pointer is projected onto that loop instance and a click moves the first
//    selected joint there (with spread, the joint at its place on every copy too), or warns
//    13262 where its width does not fit; Esc leaves the mode and hides the panel.
// An undo or redo empties the selection and hides the panel.
#include "basedata/ObserverBase.h"
#include "partlayout/loopedit/SpreadBarSubscription.h"
#include "partlayout/loopedit/PreSelectMicroJointOnLoopInstanceAction.h"

#include <optional>

namespace Quorvant {

class ISpreadSamePartBar;

class EditMicroJointOnLoopInstanceAction : public PreSelectMicroJointOnLoopInstanceAction, public ObserverBase {
public:
    EditMicroJointOnLoopInstanceAction(IMaterialSizePtr matSize, PartPlacementListPtr partPmts,
                                       PartInstanceListPtr partInsts, boost::shared_ptr<GlViewPort> viewPort,
                                       ISpreadSamePartBar* spreadBar);
    EditMicroJointOnLoopInstanceAction(const EditMicroJointOnLoopInstanceAction&) = delete;
    EditMicroJointOnLoopInstanceAction& operator=(const EditMicroJointOnLoopInstanceAction&) = delete;

    int GetActionType() const override;
    int LButtonDown(double& x, double& y) override;
    int LButtonUp(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;
    int OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;
    int DrawBeforeFinish() override;
    void UpdateForUndoRedo() override;
    // The spread bar ticked.
    void Update(int event) override;

    // Shows the selection in the panel (nothing for an empty selection).
    void DisplaySelectedMicroJoints();
    LoopInstancePtr GetJointLoopInst() const { return m_pJointLoopInst; }

private:
    static bool IsMoving();
    bool IsSpread() const;
    // The selected joints (with spread, those at their places on every copy) at their points.
    void ShowSelection(bool spread) const;
    // The click of moving mode; 0 when there is nothing to move.
    int MoveJoint();

    LoopInstancePtr m_pJointLoopInst;
    std::optional<Point2D> m_newPosition; // on the sheet
    int m_iNewNodeIndex = -1;
    ISpreadSamePartBar* m_pSpreadBar;
    SpreadBarSubscription m_subscription; // the action observes the bar while it lives
};

} // namespace Quorvant
