/*
 * Turns a hover and a click into one undoable copy of an instance's hole sequences. MovePoint
 * keeps the nearest instance, which DrawBeforeFinish highlights and LButtonDown takes as the
 * source. A click passes through the refusal check and the question before the list is touched.
 */
#include "cutsequence/editor/ReplaceHoleCutSequenceAction.h"

#include "cutsequence/SequenceWarning.h"
#include "cutsequence/editor/ReplaceHoleCutSequenceCommand.h"
#include "cutsequence/editor/SeqActionType.h"
#include "geometrybase/CursorDrawer.h"
#include "partlayout/model/PartPmtDrawer.h"
#include "uilib/CommandManager.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

// The rectangles are computed once here and used by each hover. They are read through
// m_pPartLayoutData because the layoutData parameter has already been moved into the base.
ReplaceHoleCutSequenceAction::ReplaceHoleCutSequenceAction(PartLayoutDataPtr layoutData, CutSequenceListPtr cutSeqs,
                                                           ConfigDataPtr configData,
                                                           boost::shared_ptr<GlViewPort> viewPort)
    : LeaveToSelection(std::move(layoutData), std::move(cutSeqs), std::move(configData), std::move(viewPort)),
      m_rects(m_pPartLayoutData->GetPartInsts()->GetAllLoopInstanceRect())
{
    m_iPromptID = PromptText;
}

ReplaceHoleCutSequenceAction::~ReplaceHoleCutSequenceAction() = default;

int ReplaceHoleCutSequenceAction::GetActionType() const
{
    return REPLACE_HOLE_CUT_SEQUENCE;
}

int ReplaceHoleCutSequenceAction::MovePoint(double& x, double& y)
{
    m_pActivePartInst = m_pPartLayoutData->GetPartInsts()->GetClosestPartInstance(Point2D(x, y), m_rects);
    return 1;
}

int ReplaceHoleCutSequenceAction::LButtonDown(double&, double&)
{
    PartInstanceListPtr const instances = m_pPartLayoutData->GetPartInsts();
    PartInstanceListPtr const others = instances->GetPartInsts_brother(m_pActivePartInst);
    // Any nonzero result is the number of the text to show. A refused or declined click keeps the
    // highlight, so the user can click again without moving.
    if (int const refusal = ReplaceHoleCutSequenceCommand::RefusalText(*m_pCutSequences, m_pActivePartInst, *others)) {
        SequenceWarning::Show(refusal);
        return 1;
    }
    if (!SequenceWarning::Ask(ConfirmText))
        return 1;
    auto const command = boost::make_shared<ReplaceHoleCutSequenceCommand>(GetEditorData(), m_pCutSequences, m_pConfigData,
                                                                           instances, m_pActivePartInst, others);
    // The list is changed first; the command then goes to the manager, and the path is computed
    // from the new list.
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
    RefreshCutNodes();
    // A further copy needs a new hover to choose its source.
    m_pActivePartInst.reset();
    return 1;
}

int ReplaceHoleCutSequenceAction::DrawBeforeFinish()
{
    if (m_pActivePartInst)
        PartPmtDrawer(m_pDrawer).DrawActivePartInstance(m_pActivePartInst.get());
    CursorDrawer::DrawAimSelCursor(m_pDrawer);
    return 1;
}

void ReplaceHoleCutSequenceAction::UpdateForUndoRedo()
{
    RefreshCutNodes();
}

} // namespace Quorvant
