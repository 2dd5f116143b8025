#pragma once
// The registry row of an action built over the four common inputs alone (layout data, list,
// configuration, viewport), without a bar; and of one built over them and the apply-part bar.
#include "cutsequence/editor/ApplyPartDlg.h"
#include "cutsequence/editor/SequenceActionRegistry.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

template <class Action>
SequenceActionRow PlainActionRow()
{
    return {SequenceBarKind::None,
            [](SequenceActionInputs const& in) -> SequenceActionRow::ActionPtr {
                return boost::make_shared<Action>(in.layoutData, in.cutSeqs, in.configData, in.viewPort);
            },
            {}};
}

template <class Action>
SequenceActionRow ApplyPartActionRow()
{
    return {SequenceBarKind::ApplyPart,
            [](SequenceActionInputs const& in) -> SequenceActionRow::ActionPtr {
                return boost::make_shared<Action>(in.layoutData, in.cutSeqs, in.configData, in.viewPort,
                                                  in.applyPartDlg);
            },
            {}};
}

} // namespace Quorvant
