#pragma once
// What the two order-change actions (102 to the front, 103 by reference) share: the pick under
// the cursor (CutSequencePicker over the loops of the list's sequences, with the apply-part
// option), the reference (the last sequence moved), the click that moves the pick in one
// ChangeCutSequenceOrderCommand, the drawing and the upkeep after undo and redo.
//
// A click with nothing picked warns 15901. The pick is sorted by list index; a pick that holds
// the reference changes nothing (0). Without a reference the derived action decides: 102
// moves the pick to the front, 103 only takes its last sequence as the reference. After a move
// the pick's last sequence is the reference and the prompt 15908. After an undo or redo the
// path and the candidate loops are taken again and the pick dropped; a reference that left
// the list is dropped too and the first prompt comes back. The cancel key goes back to the
// select action.
#include "cutsequence/editor/CutSequenceActionBase.h"
#include "cutsequence/editor/SelectActionOnCancel.h"

namespace Quorvant {

class IApplyPartOption;

class SequenceOrderActionBase : public LeaveToSelection<CutSequenceActionBase> {
public:
    static constexpr int PromptBehind = 15908;
    static constexpr int NoSequenceText = 15901;

    ~SequenceOrderActionBase() override;

    int DrawBeforeFinish() override;
    void UpdateForUndoRedo() override;
    int LButtonDown(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;

    CutSequenceListPtr GetPickedSeqs() const { return m_pSelCutSeqs; }
    ICutSequencePtr GetReference() const { return m_pRefCutSeq; }

protected:
    SequenceOrderActionBase(PartLayoutDataPtr layoutData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                            boost::shared_ptr<GlViewPort> viewPort, IApplyPartOption* applyPart, int firstPrompt);

    // True: a click without a reference moves the pick to the front of the list; false: it
    // only takes the reference.
    virtual bool MovesWithoutReference() const = 0;

private:
    CutSequenceListPtr m_pSelCutSeqs;
    ICutSequencePtr m_pRefCutSeq;
    LoopInstanceListPtr m_pAllLoopInsts;
    IApplyPartOption* m_pApplyPartDlg;
    int m_iFirstPrompt;
};

} // namespace Quorvant
