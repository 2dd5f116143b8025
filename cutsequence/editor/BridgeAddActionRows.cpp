// The row of the action that joins the boundary loops of two parts by a bridge: add bridge
// sequence (120), without a bar.
#include "cutsequence/editor/AddBridgeCutSequenceAction.h"
#include "cutsequence/editor/PlainActionRow.h"
#include "cutsequence/editor/SeqActionType.h"

namespace Quorvant {

void RegisterBridgeAddActions(SequenceActionRegistry& registry)
{
    registry.Add(ADD_BRIDGE_CUT_SEQUENCE, PlainActionRow<AddBridgeCutSequenceAction>());
}

} // namespace Quorvant
