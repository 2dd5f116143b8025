#pragma once
// Deleting micro-joints of loop instances (226): every finished pick deletes the picked joints
// at once (with spread, the joint at the same place of every copy of the part) in one command
// and empties the pick; Ctrl+A deletes every joint of the sheet. DeleteMicroJoints deletes a
// given list (the joints the edit action had selected when the editor switched over).
#include "partlayout/loopedit/PreSelectMicroJointOnLoopInstanceAction.h"

namespace Quorvant {

class ISpreadSamePartBar;

class DeleteMicroJointOnLoopInstanceAction : public PreSelectMicroJointOnLoopInstanceAction {
public:
    DeleteMicroJointOnLoopInstanceAction(IMaterialSizePtr matSize, PartPlacementListPtr partPmts,
                                         PartInstanceListPtr partInsts, boost::shared_ptr<GlViewPort> viewPort,
                                         ISpreadSamePartBar* spreadBar);

    int GetActionType() const override;
    int LButtonUp(double& x, double& y) override;
    int OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;

    // One command deleting the joints; the selection is left as it is.
    void DeleteMicroJoints(MicroJointListPtr const& joints) { DeleteJoints(joints); }

private:
    ISpreadSamePartBar* m_pSpreadBar;
};

} // namespace Quorvant
