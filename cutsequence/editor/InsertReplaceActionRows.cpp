// The rows of the actions that insert into the cutting order and replace the holes'
// sequences: insert loop sequence (111), insert chain node (126, with the insert-position bar),
// replace hole sequence (104), replace as fly cut (130).
#include "cutsequence/editor/InsertChainCutNodeAction.h"
#include "cutsequence/editor/InsertLoopSequenceAction.h"
#include "cutsequence/editor/ReplaceAsFlyCutSequenceAction.h"
#include "cutsequence/editor/ReplaceHoleCutSequenceAction.h"
#include "cutsequence/editor/PlainActionRow.h"
#include "cutsequence/editor/SeqActionType.h"
#include "cutsequence/editor/SequenceActionRegistry.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

void RegisterInsertReplaceActions(SequenceActionRegistry& registry)
{
    registry.Add(INSERT_LOOP_SEQUENCE, PlainActionRow<InsertLoopSequenceAction>());
    registry.Add(REPLACE_HOLE_CUT_SEQUENCE, PlainActionRow<ReplaceHoleCutSequenceAction>());
    registry.Add(REPLACE_AS_FLY_CUT_SEQUENCE, PlainActionRow<ReplaceAsFlyCutSequenceAction>());
    registry.Add(INSERT_CHAIN_CUT_NODE,
                 {SequenceBarKind::InsertPos,
                  [](SequenceActionInputs const& in) -> SequenceActionRow::ActionPtr {
                      return boost::make_shared<InsertChainCutNodeAction>(in.layoutData, in.cutSeqs, in.configData,
                                                                          in.viewPort, in.insertPosDlg);
                  },
                  {}});
}

} // namespace Quorvant
