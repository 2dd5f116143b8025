#pragma once
// The sequence deletion (101, prompt 15906 "Please select a sequence to remove."): hovering
// highlights as the pre-select action does (the part with the apply-part bar ticked); a click
// adds the highlight to the selection and deletes the selection at once, in list order, in
// one command. Nothing highlighted or selected warns 15901 and changes nothing. The action
// stays current: after a deletion, and after any undo or redo, the candidate loops and the
// path are taken again and both lists emptied.
//
// DeleteSelSeqUnits deletes a given list the same way: the editor hands over the select
// action's selection with it (each sequence once, only sequences of the list).
#include "cutsequence/editor/PreSelectCutSequenceAction.h"
#include "cutsequence/editor/SelectActionOnCancel.h"

namespace Quorvant {

class DeleteCutSequenceAction : public LeaveToSelection<PreSelectCutSequenceAction> {
public:
    static constexpr int PromptText = 15906;
    static constexpr int NoSequenceText = 15901;

    DeleteCutSequenceAction(PartLayoutDataPtr layoutData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                            boost::shared_ptr<GlViewPort> viewPort, IApplyPartOption* applyPartDlg);
    ~DeleteCutSequenceAction() override;

    int GetActionType() const override;
    void UpdateForUndoRedo() override;
    int LButtonDown(double& x, double& y) override;

    void DeleteSelSeqUnits(const CutSequenceListPtr& seqs);

private:
    void DeleteSeqs(const CutSequenceListPtr& seqs);
    void Retake();
};

} // namespace Quorvant
