#pragma once
// The registry row of an action built over the four common inputs alone (layout data, list,
// configuration, viewport), without a bar.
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

} // namespace Quorvant
