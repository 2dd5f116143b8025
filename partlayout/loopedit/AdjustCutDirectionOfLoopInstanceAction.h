#pragma once
// Reversing the cut direction of the loop instance clicked on (223): with spread, of every
// distinct start cut with its loop id on the sheet, else of its own start cut.
#include "partlayout/loopedit/AimLoopInstanceActionBase.h"

namespace Quorvant {

class AdjustCutDirectionOfLoopInstanceAction : public AimLoopInstanceActionBase {
public:
    // "Please select a loop instance to change the cut direction."
    static constexpr int Prompt = 13283;

    AdjustCutDirectionOfLoopInstanceAction(IMaterialSizePtr matSize, PartPlacementListPtr partPmts,
                                           PartInstanceListPtr partInsts, boost::shared_ptr<GlViewPort> viewPort,
                                           ISpreadSamePartBar* spreadBar);

    int GetActionType() const override;
    void Apply(const LoopInstancePtr& loopInst) override;
};

} // namespace Quorvant
