// The row of the view-sequence action (150): the action made and its simulation started.
#include "cutsequence/editor/SeqActionType.h"
#include "cutsequence/editor/SequenceActionRegistry.h"
#include "cutsequence/editor/ViewCutSequenceAction.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

// Registering only stores the factory; each call of it makes a new action and starts a new run.
void RegisterViewSequenceActions(SequenceActionRegistry& registry)
{
    registry.Add(VIEW_CUT_SEQUENCE,
                 {SequenceBarKind::None, [](SequenceActionInputs const& in) -> SequenceActionRow::ActionPtr {
                      auto action = boost::make_shared<ViewCutSequenceAction>(in.layoutData, in.cutSeqs,
                                                                              in.configData, in.viewPort);
                      // Start belongs between construction and return, so the action is handed
                      // over with its simulator set. It is returned even when no path could be
                      // made.
                      action->Start();
                      return action;
                  },
                  {}});
}

} // namespace Quorvant
