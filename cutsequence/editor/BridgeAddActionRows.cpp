// The row of the action that joins the boundary loops of two parts by a bridge: add bridge
// sequence (120), without a bar.
#include "cutsequence/editor/AddBridgeCutSequenceAction.h"
#include "cutsequence/editor/SeqActionType.h"
#include "cutsequence/editor/SequenceActionRegistry.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

void RegisterBridgeAddActions(SequenceActionRegistry& registry)
{
    registry.Add(ADD_BRIDGE_CUT_SEQUENCE,
                 {SequenceBarKind::None,
                  [](SequenceActionInputs const& in) -> SequenceActionRow::ActionPtr {
                      return boost::make_shared<AddBridgeCutSequenceAction>(in.layoutData, in.cutSeqs, in.configData,
                                                                            in.viewPort);
                  },
                  {}});
}

} // namespace Quorvant
