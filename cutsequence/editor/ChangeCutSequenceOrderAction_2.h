#pragma once
// The order change by reference (103): the first click takes the sequence under the cursor
// (the last of them when the part is taken) as the reference; every later click moves the
// picked sequences, in their order in the list, directly behind the reference in one command,
// and the last of them becomes the reference. Repeated clicks so build a chain of moves.
//
// Prompts: 15909 until the first move, then 15908. A click with nothing picked warns 15901;
// a click on the reference itself changes nothing (0). After an undo or redo the path and the
// candidate loops are taken again and the pick dropped; a reference that the undo took out of
// the list is dropped too, and the prompt goes back to 15909. The pick under the cursor is
// CutSequencePicker's, with the apply-part bar's state.
#include "cutsequence/editor/CutSequenceActionBase.h"
#include "cutsequence/editor/SelectActionOnCancel.h"

namespace Quorvant {

class ApplyPartDlg;

class ChangeCutSequenceOrderAction_2 : public LeaveToSelection<CutSequenceActionBase> {
public:
    static constexpr int PromptReference = 15909;
    static constexpr int PromptBehind = 15908;
    static constexpr int NoSequenceText = 15901;

    ChangeCutSequenceOrderAction_2(PartLayoutDataPtr layoutData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                                   boost::shared_ptr<GlViewPort> viewPort, ApplyPartDlg* applyPartDlg);
    ~ChangeCutSequenceOrderAction_2() override;

    int GetActionType() const override;
    int DrawBeforeFinish() override;
    void UpdateForUndoRedo() override;
    int LButtonDown(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;

    CutSequenceListPtr GetPickedSeqs() const { return m_pSelCutSeqs; }
    ICutSequencePtr GetReference() const { return m_pRefCutSeq; }

private:
    CutSequenceListPtr m_pSelCutSeqs;
    ICutSequencePtr m_pRefCutSeq;
    LoopInstanceListPtr m_pAllLoopInsts;
    ApplyPartDlg* m_pApplyPartDlg;
};

} // namespace Quorvant
