// The rows of the movement-point insertion (140) and of the remnant cut lines: automatic
// (145, with the remnant-cut-line bar) and drawn by hand (146).
#include "cutsequence/editor/AddMovePtAction.h"
#include "cutsequence/editor/AddRemnantCutlineAction.h"
#include "cutsequence/editor/AutoRemnantCutlineAction.h"
#include "cutsequence/editor/PlainActionRow.h"
#include "cutsequence/editor/SeqActionType.h"
#include "cutsequence/editor/SequenceActionRegistry.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

void RegisterMovePtAndRemnantActions(SequenceActionRegistry& registry)
{
    registry.Add(ADD_MOVE_PT, PlainActionRow<AddMovePtAction>());
    registry.Add(AUTO_REMNANT_CUTLINE,
                 {SequenceBarKind::GenerateRemCutLine,
                  [](SequenceActionInputs const& in) -> SequenceActionRow::ActionPtr {
                      return boost::make_shared<AutoRemnantCutlineAction>(in.layoutData, in.cutSeqs, in.configData,
                                                                          in.viewPort, in.remCutLineDlg);
                  },
                  {}});
    registry.Add(ADD_REMNANT_CUTLINE, PlainActionRow<AddRemnantCutlineAction>());
}

} // namespace Quorvant
