// The rows of the actions that make chains, their reset instructions and grids by hand: add
// reset instruction (123), add chain sequence (125), add grid sequence (128); none has a bar.
#include "cutsequence/editor/AddChainCutSequenceAction.h"
#include "cutsequence/editor/AddGridCutSequenceAction.h"
#include "cutsequence/editor/AddResetInstructionAction.h"
#include "cutsequence/editor/PlainActionRow.h"
#include "cutsequence/editor/SeqActionType.h"
#include "cutsequence/editor/SequenceActionRegistry.h"

namespace Quorvant {

void RegisterChainAndGridActions(SequenceActionRegistry& registry)
{
    registry.Add(ADD_RESET_INSTRUCTION, PlainActionRow<AddResetInstructionAction>());
    registry.Add(ADD_CHAIN_CUT_SEQUENCE, PlainActionRow<AddChainCutSequenceAction>());
    registry.Add(ADD_GRID_CUT_SEQUENCE, PlainActionRow<AddGridCutSequenceAction>());
}

} // namespace Quorvant
