/*
 * Configures the shared order-change action so that a reference must be picked before anything
 * moves. MovesWithoutReference returns false, and the constructor passes the matching reference
 * prompt to the base class, which handles the clicks.
 */
#include "cutsequence/editor/ChangeCutSequenceOrderAction_2.h"

#include "cutsequence/editor/SeqActionType.h"

namespace Quorvant {

// The prompt given here has to agree with MovesWithoutReference, since the first click only picks.
ChangeCutSequenceOrderAction_2::ChangeCutSequenceOrderAction_2(PartLayoutDataPtr layoutData, CutSequenceListPtr cutSeqs,
                                                               ConfigDataPtr configData,
                                                               boost::shared_ptr<GlViewPort> viewPort,
                                                               IApplyPartOption* applyPartDlg)
    : SequenceOrderActionBase(std::move(layoutData), std::move(cutSeqs), std::move(configData), std::move(viewPort),
                              applyPartDlg, PromptReference)
{
}

ChangeCutSequenceOrderAction_2::~ChangeCutSequenceOrderAction_2() = default;

int ChangeCutSequenceOrderAction_2::GetActionType() const
{
    return CHANGE_CUT_SEQUENCE_ORDER_2;
}

} // namespace Quorvant
