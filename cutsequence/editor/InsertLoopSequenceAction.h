#pragma once
// Puts a new loop sequence in front of a chosen sequence (111). Steps:
//   0  pick the reference: hovering takes the sequence of the sequenced loop nearest the
//      cursor (prompt 15923); a click without one warns 15901, else step 1;
//   1  pick the loop (prompt 15924): hovering takes the nearest loop of the sheet; a click
//      without one warns 15920, on a sequenced loop 15922 (both stay in step 1), else the new
//      sequence goes in front of the reference through InsertLoopSequenceCommand, and step 2;
//   2  as 0, after an insertion.
// A loop of an array pattern gets a grid-loop sequence with the rules' avoidance data, as
// sequencing gives it. Undo and redo
// compute the path again. The cancel key goes back to the select action.
#include "cutsequence/editor/SelectActionOnCancel.h"
#include "cutsequence/editor/SequenceLoopPicker.h"

namespace Quorvant {

class InsertLoopSequenceAction : public LeaveToSelection<CutSequenceActionBase> {
public:
    static constexpr int PickReferencePrompt = 15923;
    static constexpr int PickLoopPrompt = 15924;
    static constexpr int NoReferenceText = 15901;
    static constexpr int NoLoopText = 15920;
    static constexpr int SequencedLoopText = 15922;

    InsertLoopSequenceAction(PartLayoutDataPtr layoutData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                             boost::shared_ptr<GlViewPort> viewPort);
    ~InsertLoopSequenceAction() override;

    int GetActionType() const override;
    int LButtonDown(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;
    int DrawBeforeFinish() override;
    // The path computed again; a reference that left the list is dropped.
    void UpdateForUndoRedo() override;

    int GetStep() const { return m_iStep; }
    ICutSequencePtr GetReferenceSeq() const { return m_pRefSeq; }
    LoopInstancePtr GetActiveLoop() const { return m_pActiveLoop; }

private:
    void Insert();

    int m_iStep = 0;
    ICutSequencePtr m_pRefSeq;
    LoopInstancePtr m_pActiveLoop;
    LoopInstanceListPtr m_pAllLoops;
    // The sequenced loops, taken again after each insertion.
    SequenceLoopPicker m_sequencedLoops;
};

} // namespace Quorvant
