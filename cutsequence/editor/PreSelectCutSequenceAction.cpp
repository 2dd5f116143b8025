/*
 * Keeps two lists: the highlight, rebuilt by each mouse move, and the selection, which clicks add
 * to. MovePoint asks the picker for the nearest loop and its sequence, LButtonDown copies the
 * highlight into the selection, and DrawBeforeFinish paints both. A click therefore acts on the
 * last move and not on its own coordinates.
 */
#include "cutsequence/editor/PreSelectCutSequenceAction.h"

#include "cutsequence/CutSequenceDrawer.h"
#include "cutsequence/editor/IApplyPartOption.h"
#include "cutsequence/editor/CutSequencePicker.h"
#include "cutsequence/editor/SeqActionType.h"
#include "cutsequence/editor/SeqListDedupe.h"
#include "geometrybase/CursorDrawer.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

PreSelectCutSequenceAction::PreSelectCutSequenceAction(PartLayoutDataPtr layoutData, CutSequenceListPtr cutSeqs,
                                                       ConfigDataPtr configData,
                                                       boost::shared_ptr<GlViewPort> viewPort,
                                                       IApplyPartOption* applyPartDlg)
    : CutSequenceActionBase(std::move(layoutData), cutSeqs, std::move(configData), std::move(viewPort)),
      m_pActiveSeqUnits(boost::make_shared<CutSequenceList>()), m_pSelSeqUnits(boost::make_shared<CutSequenceList>()),
      m_picker(cutSeqs), m_pApplyPartDlg(applyPartDlg)
{
}

PreSelectCutSequenceAction::~PreSelectCutSequenceAction() = default;

int PreSelectCutSequenceAction::GetActionType() const
{
    return SELECT_CUT_SEQUENCE;
}

int PreSelectCutSequenceAction::MovePoint(double& x, double& y)
{
    // Emptied first, so that each early return below leaves nothing highlighted and a click then
    // adds nothing.
    m_pActiveSeqUnits->clear();
    LoopInstancePtr const loop = m_picker.ClosestLoop(Point2D(x, y));
    if (!loop)
        return 1;
    ICutPartSequencePtr const sequence = m_picker.SequenceOf(loop.get());
    if (!sequence)
        return 1;
    // Without a bar the action behaves as if the box were not ticked.
    if (!m_pApplyPartDlg || !m_pApplyPartDlg->IsApplyPart()) {
        m_pActiveSeqUnits->push_back(sequence);
        return 1;
    }
    // When no list comes back, the highlight stays empty; it does not fall back to the single
    // sequence.
    CutSequenceListPtr const found = CutSequencePicker::WholePartsOf(*m_pCutSequences, loop, sequence);
    if (found)
        m_pActiveSeqUnits->insert(m_pActiveSeqUnits->end(), found->begin(), found->end());
    return 1;
}

int PreSelectCutSequenceAction::LButtonDown(double&, double&)
{
    if (m_pActiveSeqUnits->empty())
        return 1;
    // Sequences are compared by ID: with 5 and 7 highlighted and 7 already selected, only 5 is
    // appended.
    for (ICutSequencePtr const& sequence : *m_pActiveSeqUnits)
        if (m_pSelSeqUnits->GetCutSequenceIndex_2(sequence->GetID()) == -1)
            m_pSelSeqUnits->push_back(sequence);
    return 1;
}

int PreSelectCutSequenceAction::DrawBeforeFinish()
{
    CutSequenceDrawer const drawer(m_pDrawer);
    if (!m_pActiveSeqUnits->empty())
        drawer.DrawActiveCutSequences(m_pActiveSeqUnits.get(), m_pCutNodeList.get());
    drawer.DrawSelectedCutSequences(m_pSelSeqUnits.get(), m_pCutNodeList.get());
    CursorDrawer::DrawAimSelCursor(m_pDrawer);
    return 1;
}

void PreSelectCutSequenceAction::SelectedSeqUnit(CutSequenceListPtr selection)
{
    // The member gets another list object instead of new contents, so a caller still holding the
    // result of GetSelSeqUnits keeps the former selection.
    m_pSelSeqUnits = SeqListDedupe::InListOnce(selection.get(), *m_pCutSequences);
}

void PreSelectCutSequenceAction::RetakeCandidates()
{
    // Only the picker is replaced. The highlight and the selection are left alone and can still
    // hold sequences that the derived action has removed from the list.
    m_picker = SequenceLoopPicker(m_pCutSequences);
}

} // namespace Quorvant
