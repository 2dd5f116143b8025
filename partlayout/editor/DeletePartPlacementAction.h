#pragma once
// Deleting placements (112): every finished click or box deletes what it picked at once in
// one "Delete Part" command, and the action stays for the next pick. Handed a non-empty
// selection by the editor, it deletes that at once (DeleteSelected) and is dropped.
#include "partlayout/editor/PreSelectPartPlacementAction.h"

namespace Quorvant {

class DeletePartPlacementAction : public PreSelectPartPlacementAction {
public:
    // "Please select part to delete."
    static constexpr int Prompt = 14640;

    // The selection becomes the given list object.
    DeletePartPlacementAction(IMaterialSizePtr matSize, PartPlacementListPtr partPmts, PartInstanceListPtr partInsts,
                              PartPlacementListPtr intersectPartPmts, PartPlacementListPtr selected,
                              boost::shared_ptr<GlViewPort> viewPort, IDisDetectBar* disDetectBar);
    ~DeletePartPlacementAction() override;

    int GetActionType() const override;
    int LButtonDown(double& x, double& y) override;
    int LButtonUp(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;
    int OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;
    int DrawBeforeFinish() override;
    // A selected placement that left the sheet empties the selection and the candidates.
    void UpdateForUndoRedo() override;

    // Deletes the selection in one command (nothing when it is empty), checks intersections
    // when the option asks for it, tells the views and empties the selection and candidates.
    void DeleteSelected();
};

} // namespace Quorvant
