/*
 * Configures the shared order-change action for moves that need no reference. The constructor
 * passes the front prompt as the starting prompt, and MovesWithoutReference returns true; the
 * click handling stays in the base class.
 */
#include "cutsequence/editor/ChangeCutSequenceOrderAction_1.h"

#include "cutsequence/editor/SeqActionType.h"

namespace Quorvant {

ChangeCutSequenceOrderAction_1::ChangeCutSequenceOrderAction_1(PartLayoutDataPtr layoutData, CutSequenceListPtr cutSeqs,
                                                               ConfigDataPtr configData,
                                                               boost::shared_ptr<GlViewPort> viewPort,
                                                               IApplyPartOption* applyPartDlg)
    : SequenceOrderActionBase(std::move(layoutData), std::move(cutSeqs), std::move(configData), std::move(viewPort),
                              applyPartDlg, PromptFront)
{
}

ChangeCutSequenceOrderAction_1::~ChangeCutSequenceOrderAction_1() = default;

// This type is what sets the action apart from the order change by reference, which has the same
// base.
int ChangeCutSequenceOrderAction_1::GetActionType() const
{
    return CHANGE_CUT_SEQUENCE_ORDER_1;
}

} // namespace Quorvant
