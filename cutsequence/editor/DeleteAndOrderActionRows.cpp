// The rows of the deletion actions (101, 124, 127, 141, 147) and of the order change by
// reference (103). The select action's selection handed to 101 is deleted at once.
#include "cutsequence/editor/ApplyPartDlg.h"
#include "cutsequence/editor/ChangeCutSequenceOrderAction_2.h"
#include "cutsequence/editor/DeleteChainCutNodeAction.h"
#include "cutsequence/editor/DeleteCutSequenceAction.h"
#include "cutsequence/editor/DeleteMovePtAction.h"
#include "cutsequence/editor/DeleteRemnantCutlineAction.h"
#include "cutsequence/editor/DeleteResetInstructionAction.h"
#include "cutsequence/editor/PlainActionRow.h"
#include "cutsequence/editor/SeqActionType.h"
#include "cutsequence/editor/SequenceActionRegistry.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

// Fills the registry with one row per action type, which lets the editor create an action from its
// type number alone. A new deletion action needs its row added here.
void RegisterDeleteAndOrderActions(SequenceActionRegistry& registry)
{
    registry.Add(DELETE_CUT_SEQUENCE,
                 {SequenceBarKind::ApplyPart,
                  [](SequenceActionInputs const& in) -> SequenceActionRow::ActionPtr {
                      // The factory runs when the action is requested and takes the layout data,
                      // sequences and rules from the inputs of that request, so nothing is kept
                      // between requests.
                      return boost::make_shared<DeleteCutSequenceAction>(in.layoutData, in.cutSeqs, in.configData,
                                                                         in.viewPort, in.applyPartDlg);
                  },
                  [](IAction& made, CutSequenceListPtr const& selection) {
                      // The hand-over receives the action as a plain IAction. The cast recovers
                      // the type the factory above made, and an action of another type is left
                      // alone.
                      if (auto* action = dynamic_cast<DeleteCutSequenceAction*>(&made))
                          action->DeleteSelSeqUnits(selection);
                  }});
    // This action's constructor takes the apply-part option as a fifth argument, hence the
    // ApplyPartActionRow.
    registry.Add(CHANGE_CUT_SEQUENCE_ORDER_2, ApplyPartActionRow<ChangeCutSequenceOrderAction_2>());
    registry.Add(DELETE_RESET_INSTRUCTION, PlainActionRow<DeleteResetInstructionAction>());
    // Its constructor takes only the layout data, sequences, rules and viewport, so a plain row is
    // enough.
    registry.Add(DELETE_CHAIN_CUT_NODE, PlainActionRow<DeleteChainCutNodeAction>());
    registry.Add(DELETE_MOVE_PT, PlainActionRow<DeleteMovePtAction>());
    registry.Add(DELETE_REMNANT_CUTLINE, PlainActionRow<DeleteRemnantCutlineAction>());
}

} // namespace Quorvant
