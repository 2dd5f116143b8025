#pragma once
// The remnant cut-line deletion (147, prompt 15960): hovering makes the remnant line whose
// first cut point is nearest the cursor active (a sheet without remnant lines keeps the
// active one); a click deletes it in one command and clears it; a click with none does
// nothing. After any undo or redo the path is taken again and the active line dropped. Drawn:
// the active line as active, then the aim cursor.
#include "cutsequence/editor/CutSequenceActionBase.h"
#include "cutsequence/editor/SelectActionOnCancel.h"

namespace Quorvant {

class DeleteRemnantCutlineAction : public LeaveToSelection<CutSequenceActionBase> {
public:
    static constexpr int PromptText = 15960;

    DeleteRemnantCutlineAction(PartLayoutDataPtr layoutData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                               boost::shared_ptr<GlViewPort> viewPort);
    ~DeleteRemnantCutlineAction() override;

    int GetActionType() const override;
    int DrawBeforeFinish() override;
    void UpdateForUndoRedo() override;
    int LButtonDown(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;

    ICutSequencePtr GetActiveRemnantLine() const { return m_pActiveRemnantLine; }

private:
    ICutSequencePtr m_pActiveRemnantLine;
};

} // namespace Quorvant
