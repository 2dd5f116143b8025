#pragma once
// The select action of the sequence editor (100, prompt 15900 "Please select a sequence."):
// hovering highlights the sequence that cuts the candidate loop nearest the cursor (no
// distance limit) and names its kind in the prompt; a click empties the selection unless Ctrl
// is held, appends the highlight and clears it; a click with nothing highlighted changes
// nothing. The sequence pane hands its choice over with SelectedSeqUnit; the editor hands
// GetSelSeqUnits to the delete action.
//
// The selection holds each sequence once and only sequences of the sheet's list: the pane's
// list and each undo or redo are cleaned so (a sequence that an undo removed is no longer
// drawn as selected). Undo and redo compute the sheet's path again.
#include "cutsequence/editor/CutSequenceActionBase.h"
#include "cutsequence/editor/SequenceLoopPicker.h"

namespace Quorvant {

class SelectCutSequenceAction : public CutSequenceActionBase {
public:
    static constexpr int PromptText = 15900;
    // A highlighted sequence of a kind outside the prompt table.
    static constexpr int UnknownKindCode = 657851;

    SelectCutSequenceAction(PartLayoutDataPtr layoutData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                            boost::shared_ptr<GlViewPort> viewPort);
    ~SelectCutSequenceAction() override;

    int GetActionType() const override;
    int DrawBeforeFinish() override;
    void UpdateForUndoRedo() override;
    int LButtonDown(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;

    // The selection itself (shared).
    CutSequenceListPtr GetSelSeqUnits() const { return m_pSelSeqUnits; }
    // The selection becomes the given sequences (each once, those of the sheet's list).
    void SelectedSeqUnit(CutSequenceListPtr selection);
    ICutPartSequencePtr GetActiveSeqUnit() const { return m_pActiveSeqUnit; }
    LoopInstanceListPtr GetCandidateLoops() const { return m_picker.Candidates(); }

    // The prompt of a highlighted sequence of the kind; -1 outside the table.
    static int KindPrompt(int kind);

private:
    ICutPartSequencePtr m_pActiveSeqUnit;
    CutSequenceListPtr m_pSelSeqUnits;
    SequenceLoopPicker m_picker;
};

} // namespace Quorvant
