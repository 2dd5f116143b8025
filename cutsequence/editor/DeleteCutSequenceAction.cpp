/*
 * Turns a click, or a list handed in by a caller, into one undoable sequence deletion. Both ways
 * meet in DeleteSeqs, which sorts the targets, runs the command, registers it and then calls
 * Retake, so that no highlight or selection outlives the change.
 */
#include "cutsequence/editor/DeleteCutSequenceAction.h"

#include "cutsequence/editor/DeleteCutSequenceCommand.h"
#include "cutsequence/editor/SeqActionType.h"
#include "cutsequence/editor/SeqListDedupe.h"
#include "partlayout/editor/SheetMessageBox.h"
#include "uilib/CommandManager.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace Quorvant {

DeleteCutSequenceAction::DeleteCutSequenceAction(PartLayoutDataPtr layoutData, CutSequenceListPtr cutSeqs,
                                                 ConfigDataPtr configData, boost::shared_ptr<GlViewPort> viewPort,
                                                 IApplyPartOption* applyPartDlg)
    : LeaveToSelection(std::move(layoutData), std::move(cutSeqs), std::move(configData), std::move(viewPort),
                                 applyPartDlg)
{
    m_iPromptID = PromptText;
}

DeleteCutSequenceAction::~DeleteCutSequenceAction() = default;

int DeleteCutSequenceAction::GetActionType() const
{
    return DELETE_CUT_SEQUENCE;
}

int DeleteCutSequenceAction::LButtonDown(double& x, double& y)
{
    // The base click has to run first, because it adds the highlight to the selection tested next.
    PreSelectCutSequenceAction::LButtonDown(x, y);
    if (m_pSelSeqUnits->empty()) {
        SheetMessageBox::Show(NoSequenceText, MessageIcon::Warning);
        return 1;
    }
    DeleteSeqs(m_pSelSeqUnits);
    return 1;
}

void DeleteCutSequenceAction::DeleteSelSeqUnits(const CutSequenceListPtr& seqs)
{
    // If nothing is left after filtering, no command is made and the undo history gets no empty
    // step.
    CutSequenceListPtr const targets = SeqListDedupe::InListOnce(seqs.get(), *m_pCutSequences);
    if (!targets->empty())
        DeleteSeqs(targets);
}

void DeleteCutSequenceAction::DeleteSeqs(const CutSequenceListPtr& seqs)
{
    // The sort works on a copy, since on a click seqs is m_pSelSeqUnits itself. Sequences picked
    // at list positions 5 and then 2 reach the command as 2, 5.
    auto const ordered = boost::make_shared<CutSequenceList>(*seqs);
    std::sort(ordered->begin(), ordered->end(), [this](ICutSequencePtr const& a, ICutSequencePtr const& b) {
        return CompareCutSequenceIndex(a, b, m_pCutSequences);
    });
    auto const command = boost::make_shared<DeleteCutSequenceCommand>(GetEditorData(), m_pCutSequences, m_pConfigData,
                                                                      ordered);
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
    Retake();
}

void DeleteCutSequenceAction::UpdateForUndoRedo()
{
    Retake();
}

void DeleteCutSequenceAction::Retake()
{
    // After a deletion or a redo both lists could still hold sequences that have left
    // m_pCutSequences.
    m_pActiveSeqUnits->clear();
    m_pSelSeqUnits->clear();
    RetakeCandidates();
    RefreshCutNodes();
}

} // namespace Quorvant
