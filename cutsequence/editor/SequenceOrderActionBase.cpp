/*
 * Reorders the cut sequence list from what lies under the cursor. Each mouse move replaces the
 * pick with a fresh list, and the click works on the pick the last move left, so it ignores its
 * own coordinates. A click sorts that pick, then either takes a reference, refuses, or runs a
 * command and hands it to the command manager for undo. Undo and redo can change the list
 * underneath, so the state derived from it is taken again in UpdateForUndoRedo.
 */
#include "cutsequence/editor/SequenceOrderActionBase.h"

#include "cutsequence/CutSequenceDrawer.h"
#include "cutsequence/editor/ChangeCutSequenceOrderCommand.h"
#include "cutsequence/editor/CutSequencePicker.h"
#include "cutsequence/editor/IApplyPartOption.h"
#include "geometrybase/CursorDrawer.h"
#include "partlayout/editor/SheetMessageBox.h"
#include "uilib/CommandManager.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace Quorvant {

SequenceOrderActionBase::SequenceOrderActionBase(PartLayoutDataPtr layoutData, CutSequenceListPtr cutSeqs,
                                                 ConfigDataPtr configData, boost::shared_ptr<GlViewPort> viewPort,
                                                 IApplyPartOption* applyPart, int firstPrompt)
    : LeaveToSelection(std::move(layoutData), std::move(cutSeqs), std::move(configData), std::move(viewPort)),
      m_pSelCutSeqs(boost::make_shared<CutSequenceList>()), m_pAllLoopInsts(m_pCutSequences->GetAllLoopInstances()),
      m_pApplyPartDlg(applyPart), m_iFirstPrompt(firstPrompt)
{
    m_iPromptID = firstPrompt;
}

SequenceOrderActionBase::~SequenceOrderActionBase() = default;

int SequenceOrderActionBase::MovePoint(double& x, double& y)
{
    // LButtonDown and DrawBeforeFinish dereference the pick without a null check, so it must stay
    // a list, empty when nothing is hit.
    m_pSelCutSeqs = CutSequencePicker::PickAt(*m_pCutSequences, m_pAllLoopInsts, Point2D(x, y),
                                              m_pApplyPartDlg && m_pApplyPartDlg->IsApplyPart());
    return 1;
}

int SequenceOrderActionBase::LButtonDown(double&, double&)
{
    if (m_pSelCutSeqs->empty()) {
        SheetMessageBox::Show(NoSequenceText, MessageIcon::Warning);
        return 1;
    }
    // Sorted in place so that back() is the picked sequence latest in the list; both the reference
    // taken below and the one taken after a move rely on it.
    std::sort(m_pSelCutSeqs->begin(), m_pSelCutSeqs->end(), [this](ICutSequencePtr const& a, ICutSequencePtr const& b) {
        return CompareCutSequenceIndex(a, b, m_pCutSequences);
    });
    if (!m_pRefCutSeq && !MovesWithoutReference()) {
        m_pRefCutSeq = m_pSelCutSeqs->back();
        return 1;
    }
    // A pick cannot be placed relative to one of its own members, so the list, the pick and the
    // reference stay as they are.
    if (m_pRefCutSeq && m_pSelCutSeqs->GetCutSequenceIndex(m_pRefCutSeq) >= 0)
        return 0;
    auto const command = boost::make_shared<ChangeCutSequenceOrderCommand>(
        GetEditorData(), m_pCutSequences, m_pConfigData, m_pSelCutSeqs, m_pRefCutSeq,
        m_pPartLayoutData ? m_pPartLayoutData->GetPartInsts() : PartInstanceListPtr());
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
    RefreshCutNodes();
    m_pRefCutSeq = m_pSelCutSeqs->back();
    // A new list, not a clear(): the command was given the pointer to the old one. The reference
    // must be read from it first.
    m_pSelCutSeqs = boost::make_shared<CutSequenceList>();
    m_iPromptID = PromptBehind;
    return 1;
}

int SequenceOrderActionBase::DrawBeforeFinish()
{
    CutSequenceDrawer const drawer(m_pDrawer);
    if (m_pRefCutSeq)
        drawer.DrawSelectedCutSequence(m_pRefCutSeq.get(), m_pCutNodeList.get());
    if (!m_pSelCutSeqs->empty())
        drawer.DrawActiveCutSequences(m_pSelCutSeqs.get(), m_pCutNodeList.get());
    CursorDrawer::DrawAimSelCursor(m_pDrawer);
    return 1;
}

void SequenceOrderActionBase::UpdateForUndoRedo()
{
    RefreshCutNodes();
    m_pAllLoopInsts = m_pCutSequences->GetAllLoopInstances();
    m_pSelCutSeqs = boost::make_shared<CutSequenceList>();
    // A negative index means the undo or redo took the reference out of the list.
    if (m_pRefCutSeq && m_pCutSequences->GetCutSequenceIndex(m_pRefCutSeq) < 0) {
        m_pRefCutSeq.reset();
        m_iPromptID = m_iFirstPrompt;
    }
}

} // namespace Quorvant
