#pragma once
// The base of the delete action (101): hovering highlights the sequence that cuts the
// candidate loop nearest the cursor or, with the apply-part bar's "Apply to the whole part."
// ticked, every sequence of the part:
//  - a bridge, chain or grid sequence: every sequence of its part instances;
//  - else, when the outer loop of the loop's part instance is cut by a bridge, chain or grid
//    sequence: every sequence of that sequence's part instances;
//  - else every sequence of the loop's own part instance.
// A click appends the highlighted sequences to the selection (each once); the highlight stays
// until the next move. GetActionType answers 100; the delete action answers 101.
#include "cutsequence/editor/CutSequenceActionBase.h"
#include "cutsequence/editor/SequenceLoopPicker.h"

namespace Quorvant {

class IApplyPartOption;

class PreSelectCutSequenceAction : public CutSequenceActionBase {
public:
    PreSelectCutSequenceAction(PartLayoutDataPtr layoutData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                               boost::shared_ptr<GlViewPort> viewPort, IApplyPartOption* applyPartDlg);
    ~PreSelectCutSequenceAction() override;

    int GetActionType() const override;
    int DrawBeforeFinish() override;
    int LButtonDown(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;

    CutSequenceListPtr GetActiveSeqUnits() const { return m_pActiveSeqUnits; }
    CutSequenceListPtr GetSelSeqUnits() const { return m_pSelSeqUnits; }
    // The selection becomes the given sequences (each once, those of the sheet's list).
    void SelectedSeqUnit(CutSequenceListPtr selection);

protected:
    // The candidate loops and the loop-to-sequence map taken again (after a change of the
    // list by the derived action).
    void RetakeCandidates();

    CutSequenceListPtr m_pActiveSeqUnits;
    CutSequenceListPtr m_pSelSeqUnits;
    SequenceLoopPicker m_picker;
    IApplyPartOption* m_pApplyPartDlg;
};

} // namespace Quorvant
