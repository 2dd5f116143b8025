/*
 * Lets the user pick sequences by hovering and clicking, and keeps the picked ones in a list
 * shared with callers. MovePoint sets the highlight through the picker, LButtonDown moves it into
 * the selection, and DrawBeforeFinish draws both. Since undo and redo can remove sequences from
 * the sheet, UpdateForUndoRedo drops those from the selection and the highlight.
 */
#include "cutsequence/editor/SelectCutSequenceAction.h"

#include "cutsequence/CutSequenceDrawer.h"
#include "cutsequence/editor/SeqActionType.h"
#include "cutsequence/editor/SeqListDedupe.h"
#include "geometrybase/CursorDrawer.h"
#include "uilib/ValInputMgr.h"
#include "utility/DebugWarner.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

// cutSeqs is copied into the base, not moved, because m_picker is built from it afterwards.
SelectCutSequenceAction::SelectCutSequenceAction(PartLayoutDataPtr layoutData, CutSequenceListPtr cutSeqs,
                                                 ConfigDataPtr configData, boost::shared_ptr<GlViewPort> viewPort)
    : CutSequenceActionBase(std::move(layoutData), cutSeqs, std::move(configData), std::move(viewPort)),
      m_pSelSeqUnits(boost::make_shared<CutSequenceList>()), m_picker(cutSeqs)
{
    m_iPromptID = PromptText;
}

SelectCutSequenceAction::~SelectCutSequenceAction() = default;

int SelectCutSequenceAction::GetActionType() const
{
    return SELECT_CUT_SEQUENCE;
}

int SelectCutSequenceAction::KindPrompt(int kind)
{
    switch (kind) {
    case CUTSEQ_LOOP_SEQUENCE:
    case CUTSEQ_GRID_LOOP_SEQUENCE:
        return 15902;
    case CUTSEQ_COM_CUT_SEQUENCE:
        return 15903;
    case CUTSEQ_BRIDGE_SEQUENCE:
        return 15904;
    case CUTSEQ_GRID_CUT_SEQUENCE:
        return 15905;
    case CUTSEQ_FLY_CUT_SEQUENCE:
        return 15916;
    case CUTSEQ_CHAIN_CUT_SEQUENCE:
        return 15917;
    default:
        return -1;
    }
}

int SelectCutSequenceAction::MovePoint(double& x, double& y)
{
    LoopInstancePtr const loop = m_picker.ClosestLoop(Point2D(x, y));
    // With no loop to offer, the previous highlight and prompt stay.
    if (!loop)
        return 1;
    m_pActiveSeqUnit = m_picker.SequenceOf(loop.get());
    if (m_pActiveSeqUnit) {
        int const prompt = KindPrompt(m_pActiveSeqUnit->GetCutSequenceType());
        // An unknown kind only warns and keeps the old prompt; the sequence is still highlighted
        // and can be selected.
        if (prompt == -1)
            DebugWarner::Warn(UnknownKindCode);
        else
            m_iPromptID = prompt;
    }
    return 1;
}

int SelectCutSequenceAction::LButtonDown(double&, double&)
{
    if (!m_pActiveSeqUnit)
        return 1;
    if (!ValInputMgr::GetInstance()->IsInputCtrl())
        m_pSelSeqUnits->clear();
    // Ctrl only adds: clicking a sequence that is already selected neither repeats nor removes it.
    if (m_pSelSeqUnits->GetCutSequenceIndex_2(m_pActiveSeqUnit->GetID()) == -1)
        m_pSelSeqUnits->push_back(m_pActiveSeqUnit);
    // A second click without a mouse move in between finds no highlight and leaves the selection
    // alone.
    m_pActiveSeqUnit.reset();
    return 1;
}

int SelectCutSequenceAction::DrawBeforeFinish()
{
    CutSequenceDrawer const drawer(m_pDrawer);
    if (m_pActiveSeqUnit)
        drawer.DrawActiveCutSequence(m_pActiveSeqUnit.get(), m_pCutNodeList.get());
    drawer.DrawSelectedCutSequences(m_pSelSeqUnits.get(), m_pCutNodeList.get());
    CursorDrawer::DrawAimSelCursor(m_pDrawer);
    return 1;
}

void SelectCutSequenceAction::UpdateForUndoRedo()
{
    RefreshCutNodes();
    // In place: whoever holds the selection sees it cleaned.
    CutSequenceListPtr const clean = SeqListDedupe::InListOnce(m_pSelSeqUnits.get(), *m_pCutSequences);
    m_pSelSeqUnits->assign(clean->begin(), clean->end());
    // The highlight is not part of the cleaned list, so it needs its own check; otherwise a click
    // could select a sequence the sheet no longer holds.
    if (m_pActiveSeqUnit && m_pCutSequences->GetCutSequenceIndex_2(m_pActiveSeqUnit->GetID()) == -1)
        m_pActiveSeqUnit.reset();
}

void SelectCutSequenceAction::SelectedSeqUnit(CutSequenceListPtr selection)
{
    // This puts a new list in place, unlike undo and redo: a pointer taken earlier from
    // GetSelSeqUnits keeps the old selection.
    m_pSelSeqUnits = SeqListDedupe::InListOnce(selection.get(), *m_pCutSequences);
}

} // namespace Quorvant
