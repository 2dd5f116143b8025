#pragma once
// Rotating placements (113): pick them, click the base point, turn the copies with the pointer
// about it and click again. The turn is the angle of the pointer seen from the base point
// (counter-clockwise from +x), however often the pointer went round; "Rotate Part" (14556).
#include "partlayout/editor/TransformPartPlacementActionBase.h"

namespace Quorvant {

class RotatePartPlacementAction : public TransformPartPlacementActionBase {
public:
    static constexpr int NameText = 14556;
    // "Select or input the base point.", "Select a rotate angle", "Please select part to rotate."
    static constexpr int BasePointPrompt = 14620;
    static constexpr int AnglePrompt = 14621;
    static constexpr int SelectPrompt = 14622;

    // The selection becomes the given list object.
    RotatePartPlacementAction(IMaterialSizePtr matSize, PartPlacementListPtr partPmts, PartInstanceListPtr partInsts,
                              PartPlacementListPtr intersectPartPmts, PartPlacementListPtr selected,
                              boost::shared_ptr<GlViewPort> viewPort, IDisDetectBar* disDetectBar);
    ~RotatePartPlacementAction() override;

    int GetActionType() const override;
    void UpdateTransformMat() override;
    std::string GetTransformName() const override;
    int GetTransformPromptID() const override;
    int DrawBeforeFinish() override;
};

} // namespace Quorvant
