// The central list of the sequence editor's actions: each group of actions registers its
// rows from a function of its own file; add the function's declaration and one call below.
#include "cutsequence/editor/SequenceActionRegistry.h"

namespace Quorvant {

// Select (100) and the hand-over seam of delete (101), SelectionActionRows.cpp.
void RegisterSelectionActions(SequenceActionRegistry& registry);
// Delete (101, 124, 127, 141, 147) and the order change by reference (103),
// DeleteAndOrderActionRows.cpp.
void RegisterDeleteAndOrderActions(SequenceActionRegistry& registry);
// View (150), ViewSequenceActionRows.cpp.
void RegisterViewSequenceActions(SequenceActionRegistry& registry);
// Add reset instruction (123), add chain (125), add grid (128), ChainAndGridActionRows.cpp.
void RegisterChainAndGridActions(SequenceActionRegistry& registry);
// Insert loop sequence (111), insert chain node (126), replace hole sequence (104), replace as
// fly cut (130), InsertReplaceActionRows.cpp.
void RegisterInsertReplaceActions(SequenceActionRegistry& registry);
// Add movement point (140), automatic and hand-drawn remnant cut lines (145, 146),
// MovePtAndRemnantActionRows.cpp.
void RegisterMovePtAndRemnantActions(SequenceActionRegistry& registry);
// Order change to the front (102), add loop sequence (110), LoopAndOrderActionRows.cpp.
void RegisterLoopAndOrderActions(SequenceActionRegistry& registry);
// Break bridge (121), change bridge start loop (122), BridgeEditActionRows.cpp.
void RegisterBridgeEditActions(SequenceActionRegistry& registry);
// Add bridge sequence (120), BridgeAddActionRows.cpp.
void RegisterBridgeAddActions(SequenceActionRegistry& registry);

void RegisterAllSequenceActions(SequenceActionRegistry& registry)
{
    RegisterSelectionActions(registry);
    RegisterDeleteAndOrderActions(registry);
    RegisterViewSequenceActions(registry);
    RegisterChainAndGridActions(registry);
    RegisterInsertReplaceActions(registry);
    RegisterMovePtAndRemnantActions(registry);
    RegisterLoopAndOrderActions(registry);
    RegisterBridgeEditActions(registry);
    RegisterBridgeAddActions(registry);
}

} // namespace Quorvant
