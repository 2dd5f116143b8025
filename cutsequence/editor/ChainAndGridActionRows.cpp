// The rows of the actions that make chains, their reset instructions and grids by hand: add
// reset instruction (123), add chain sequence (125), add grid sequence (128); none has a bar.
#include "cutsequence/editor/AddChainCutSequenceAction.h"
#include "cutsequence/editor/AddGridCutSequenceAction.h"
#include "cutsequence/editor/AddResetInstructionAction.h"
#include "cutsequence/editor/SeqActionType.h"
#include "cutsequence/editor/SequenceActionRegistry.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

template <class Action> SequenceActionRow RowOf()
{
    return {SequenceBarKind::None,
            [](SequenceActionInputs const& in) -> SequenceActionRow::ActionPtr {
                return boost::make_shared<Action>(in.layoutData, in.cutSeqs, in.configData, in.viewPort);
            },
            {}};
}

} // namespace

void RegisterChainAndGridActions(SequenceActionRegistry& registry)
{
    registry.Add(ADD_RESET_INSTRUCTION, RowOf<AddResetInstructionAction>());
    registry.Add(ADD_CHAIN_CUT_SEQUENCE, RowOf<AddChainCutSequenceAction>());
    registry.Add(ADD_GRID_CUT_SEQUENCE, RowOf<AddGridCutSequenceAction>());
}

} // namespace Quorvant
