// The rows of the selection actions: select (100). The delete action (101) derives
// PreSelectCutSequenceAction and fills its own row, with takeSelection calling its
// DeleteSelSeqUnits.
#include "cutsequence/editor/SelectCutSequenceAction.h"
#include "cutsequence/editor/SeqActionType.h"
#include "cutsequence/editor/SequenceActionRegistry.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

void RegisterSelectionActions(SequenceActionRegistry& registry)
{
    registry.Add(SELECT_CUT_SEQUENCE,
                 {SequenceBarKind::None, [](SequenceActionInputs const& in) -> SequenceActionRow::ActionPtr {
                      return boost::make_shared<SelectCutSequenceAction>(in.layoutData, in.cutSeqs, in.configData,
                                                                         in.viewPort);
                  },
                  {}});
}

} // namespace Quorvant
