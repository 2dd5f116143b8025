// The rows of the order change to the front (102) and of adding loop sequences by hand (110),
// both with the apply-part bar.
#include "cutsequence/editor/AddLoopSequenceAction.h"
#include "cutsequence/editor/ChangeCutSequenceOrderAction_1.h"
#include "cutsequence/editor/PlainActionRow.h"
#include "cutsequence/editor/SeqActionType.h"
#include "cutsequence/editor/SequenceActionRegistry.h"

namespace Quorvant {

void RegisterLoopAndOrderActions(SequenceActionRegistry& registry)
{
    registry.Add(CHANGE_CUT_SEQUENCE_ORDER_1, ApplyPartActionRow<ChangeCutSequenceOrderAction_1>());
    registry.Add(ADD_LOOP_SEQUENCE, ApplyPartActionRow<AddLoopSequenceAction>());
}

} // namespace Quorvant
