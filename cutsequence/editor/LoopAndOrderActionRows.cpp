// The rows of the order change to the front (102) and of adding loop sequences by hand (110),
// both with the apply-part bar.
#include "cutsequence/editor/AddLoopSequenceAction.h"
#include "cutsequence/editor/ApplyPartDlg.h"
#include "cutsequence/editor/ChangeCutSequenceOrderAction_1.h"
#include "cutsequence/editor/SeqActionType.h"
#include "cutsequence/editor/SequenceActionRegistry.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

template <class Action>
SequenceActionRow ApplyPartRow()
{
    return {SequenceBarKind::ApplyPart,
            [](SequenceActionInputs const& in) -> SequenceActionRow::ActionPtr {
                return boost::make_shared<Action>(in.layoutData, in.cutSeqs, in.configData, in.viewPort,
                                                  in.applyPartDlg);
            },
            {}};
}

} // namespace

void RegisterLoopAndOrderActions(SequenceActionRegistry& registry)
{
    registry.Add(CHANGE_CUT_SEQUENCE_ORDER_1, ApplyPartRow<ChangeCutSequenceOrderAction_1>());
    registry.Add(ADD_LOOP_SEQUENCE, ApplyPartRow<AddLoopSequenceAction>());
}

} // namespace Quorvant
