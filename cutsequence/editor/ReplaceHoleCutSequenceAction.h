#pragma once
// Copies the holes' sequences of a part instance to every other instance of its part (104,
// prompt 15910): hovering takes the nearest part instance (by the layout's rectangle cache); a
// click checks the instance (ReplaceHoleCutSequenceCommand::RefusalText: a warning names the
// first refusal), asks 15914 and on Yes runs the command. The cancel key goes back to the
// select action; undo and redo compute the path again.
#include "cutsequence/editor/SelectActionOnCancel.h"
#include "partlayout/model/PartInstanceList.h"

namespace Quorvant {

class ReplaceHoleCutSequenceAction : public LeaveToSelection<CutSequenceActionBase> {
public:
    static constexpr int PromptText = 15910;
    static constexpr int ConfirmText = 15914;

    ReplaceHoleCutSequenceAction(PartLayoutDataPtr layoutData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                                 boost::shared_ptr<GlViewPort> viewPort);
    ~ReplaceHoleCutSequenceAction() override;

    int GetActionType() const override;
    int LButtonDown(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;
    int DrawBeforeFinish() override;
    void UpdateForUndoRedo() override;

    PartInstancePtr GetActivePartInstance() const { return m_pActivePartInst; }

private:
    PartInstancePtr m_pActivePartInst;
    PartInstanceRectMap m_rects;
};

} // namespace Quorvant
