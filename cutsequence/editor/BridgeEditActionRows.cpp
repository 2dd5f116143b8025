// The rows of the actions that change bridge trees by hand: break bridge (121) and change
// bridge start loop (122); neither has a bar.
#include "cutsequence/editor/BreakBridgeCutSequenceAction.h"
#include "cutsequence/editor/ChangeBridgeSequenceStartNodeAction.h"
#include "cutsequence/editor/PlainActionRow.h"
#include "cutsequence/editor/SeqActionType.h"

namespace Quorvant {

void RegisterBridgeEditActions(SequenceActionRegistry& registry)
{
    registry.Add(BREAK_BRIDGE_CUT_SEQUENCE, PlainActionRow<BreakBridgeCutSequenceAction>());
    registry.Add(CHANGE_BRIDGE_SEQUENCE_START_NODE, PlainActionRow<ChangeBridgeSequenceStartNodeAction>());
}

} // namespace Quorvant
