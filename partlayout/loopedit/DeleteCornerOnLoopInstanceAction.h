#pragma once
// Deleting corners of loop instances (229): every finished pick deletes the picked corners at
// once (with spread, the corner between the same patterns on every copy of the part) in one
// command and empties the pick; Ctrl+A deletes every corner of the sheet.
#include "partlayout/loopedit/PreSelectCornerOnLoopInstanceAction.h"

namespace Quorvant {

class ISpreadSamePartBar;

class DeleteCornerOnLoopInstanceAction : public PreSelectCornerOnLoopInstanceAction {
public:
    // "Please select a Corner Feature to delete"
    static constexpr int Prompt = 13270;

    DeleteCornerOnLoopInstanceAction(IMaterialSizePtr matSize, PartPlacementListPtr partPmts,
                                     PartInstanceListPtr partInsts, boost::shared_ptr<GlViewPort> viewPort,
                                     ISpreadSamePartBar* spreadBar);

    int GetActionType() const override;
    int LButtonUp(double& x, double& y) override;
    int OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;

private:
    ISpreadSamePartBar* m_pSpreadBar;
};

} // namespace Quorvant
