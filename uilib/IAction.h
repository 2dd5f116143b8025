#pragma once
#include "uilib/IInteract.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class Point2D;

// One interactive tool of an editor (draw a line, select, zoom, ...). The editor hands it
// every event; after each event the editor asks for a successor and shows the prompt of the
// action then in force. IInteract is a virtual base, so a concrete action holds one.
class IAction : public virtual IInteract {
public:
    // -1 the idle action (DummyAction), -2 zoom in, -3 zoom out; the editors' own actions use
    // their own numbers.
    virtual int GetActionType() const = 0;
    // A new point equal to the first input point, or an empty pointer before any input.
    virtual boost::shared_ptr<Point2D> GetFstInput() = 0;
    // The string-table id of the prompt that the action wants shown now.
    virtual void GetPromptMessage(int& id) const = 0;
    // The action that is to replace this one; empty while this one stays in force.
    virtual boost::shared_ptr<IAction> GetNextAction() = 0;
    // Draws the action's transient graphics (cursor, rubber band, preview) on its viewport.
    virtual int DrawBeforeFinish() = 0;
    // Called after an undo or a redo, so that state that refers to the edited data is
    // brought up to date.
    virtual void UpdateForUndoRedo() = 0;
    // True when the action handles the right button itself.
    virtual bool IsProcessRightClickEvent() const = 0;
};

} // namespace Quorvant
