#pragma once
#include "uilib/IInteract.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace Quorvant {

class GlViewPort;
class IAction;

// An editor hosted by a drawing view: it hands the view's events to its current action,
// takes over the successor that the action names and shows the prompt of the action in
// force. IInteract is a virtual base, so a concrete editor holds one.
class IEditor : public virtual IInteract {
public:
    virtual boost::shared_ptr<IAction> GetActionObject() = 0;
    // Makes a new DummyAction on the editor's viewport the current action; sends no prompt.
    virtual void SetDummyAction() = 0;
    virtual boost::shared_ptr<GlViewPort> GetDrawer() = 0;
    // Shows the current action's prompt on the view (message 0xA1B); nothing without an
    // action.
    virtual void DisplayPromptMessage() = 0;
    // Tells the current action that an undo or a redo has changed the data.
    virtual void UpdateActionForUndoRedo() = 0;
    // The name that the editor's commands carry in their EditorData.
    virtual std::string GetEditorName() = 0;
};

} // namespace Quorvant
