/*
 * Builds a sequence for a loop that has none and places it in front of a picked one. Hovering
 * stores the reference or the loop, depending on the step, and a click checks the stored pick
 * before moving on or calling Insert. After an insertion the picks are cleared and the next round
 * starts with a new reference.
 */
#include "cutsequence/editor/InsertLoopSequenceAction.h"

#include "cutsequence/CutSequenceDrawer.h"
#include "cutsequence/LoopSequenceManager.h"
#include "cutsequence/SequenceAvoidance.h"
#include "cutsequence/SequenceWarning.h"
#include "cutsequence/editor/ActiveLoopInstDrawer.h"
#include "cutsequence/editor/InsertLoopSequenceCommand.h"
#include "cutsequence/editor/SeqActionType.h"
#include "geometrybase/CursorDrawer.h"
#include "partlayout/model/LoopInstManager.h"
#include "uilib/CommandManager.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

// cutSeqs is copied to the base, not moved, because m_sequencedLoops is still to be built from it.
InsertLoopSequenceAction::InsertLoopSequenceAction(PartLayoutDataPtr layoutData, CutSequenceListPtr cutSeqs,
                                                   ConfigDataPtr configData, boost::shared_ptr<GlViewPort> viewPort)
    : LeaveToSelection(std::move(layoutData), cutSeqs, std::move(configData), std::move(viewPort)),
      m_pAllLoops(LoopInstManager::GetLoopInstList(m_pPartLayoutData->GetPartInsts())), m_sequencedLoops(cutSeqs)
{
    m_iPromptID = PickReferencePrompt;
}

InsertLoopSequenceAction::~InsertLoopSequenceAction() = default;

int InsertLoopSequenceAction::GetActionType() const
{
    return INSERT_LOOP_SEQUENCE;
}

int InsertLoopSequenceAction::MovePoint(double& x, double& y)
{
    Point2D const pt(x, y);
    // Steps 0 and 2 share the other branch; the code tests for step 1 alone, here as in
    // LButtonDown and DrawBeforeFinish.
    if (m_iStep == 1) {
        m_pActiveLoop = LoopInstManager::GetClosestLoopInstEx(m_pAllLoops, pt);
    } else {
        LoopInstancePtr const loop = m_sequencedLoops.ClosestLoop(pt);
        m_pRefSeq = loop ? m_sequencedLoops.SequenceOf(loop.get()) : ICutSequencePtr();
    }
    return 1;
}

int InsertLoopSequenceAction::LButtonDown(double&, double&)
{
    if (m_iStep != 1) {
        if (!m_pRefSeq) {
            SequenceWarning::Show(NoReferenceText);
        } else {
            m_iStep = 1;
            m_iPromptID = PickLoopPrompt;
        }
    } else if (!m_pActiveLoop) {
        SequenceWarning::Show(NoLoopText);
    } else if (m_pCutSequences->IsLoopInstanceSequenced(m_pActiveLoop.get())) {
        // The nearest loop is sought among all loops of the sheet, so it may already be sequenced;
        // this check keeps a loop from getting a second sequence.
        SequenceWarning::Show(SequencedLoopText);
    } else {
        Insert();
    }
    return 1;
}

void InsertLoopSequenceAction::Insert()
{
    m_iStep = 2;
    m_iPromptID = PickReferencePrompt;
    // The avoidance data comes from the current sheet size and sequence settings at the moment of
    // the click.
    LoopSequencePtr const seq = LoopSequenceManager::NewLoopSeq(
        m_pActiveLoop, BuildAvoidData(m_pConfigData->GetMatSize(), m_pConfigData->GetSeqConfigItem()));
    auto const command = boost::make_shared<InsertLoopSequenceCommand>(GetEditorData(), m_pCutSequences, m_pConfigData,
                                                                       m_pRefSeq, seq);
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
    // The picker is built anew so that the loop just sequenced can serve as the next reference.
    m_sequencedLoops = SequenceLoopPicker(m_pCutSequences);
    RefreshCutNodes();
    // With both picks empty, a click made before the next mouse move warns about the missing
    // reference and does not reuse the old one.
    m_pRefSeq.reset();
    m_pActiveLoop.reset();
}

void InsertLoopSequenceAction::UpdateForUndoRedo()
{
    RefreshCutNodes();
    // A negative index means that the undo or redo took the reference out of the list.
    if (m_pRefSeq && m_pCutSequences->GetCutSequenceIndex(m_pRefSeq) < 0)
        m_pRefSeq.reset();
}

int InsertLoopSequenceAction::DrawBeforeFinish()
{
    CutSequenceDrawer const drawer(m_pDrawer);
    if (m_iStep == 1) {
        if (m_pRefSeq)
            drawer.DrawSelectedCutSequence(m_pRefSeq.get(), m_pCutNodeList.get());
        ActiveLoopInstDrawer::Draw(m_pDrawer, m_pActiveLoop);
    } else if (m_pRefSeq) {
        drawer.DrawActiveCutSequence(m_pRefSeq.get(), m_pCutNodeList.get());
    }
    CursorDrawer::DrawAimSelCursor(m_pDrawer);
    return 1;
}

} // namespace Quorvant
