/*
 * Replays a script of events against an interaction target and keeps one result per event, so
 * results[i] belongs to events[i].
 */
#include "geometryfeature/tests/support/EventScript.h"

namespace Quorvant::Testing {

std::vector<int> Drive(IInteract& target, std::initializer_list<EditorEvent> events)
{
    // The explicit vector selects the other overload; passing the list on as it is would call this
    // function again without end.
    return Drive(target, std::vector<EditorEvent>(events));
}

std::vector<int> Drive(IInteract& target, std::vector<EditorEvent> const& events)
{
    std::vector<int> results;
    for (EditorEvent const& e : events) {
        // The handlers take the coordinates by reference and may move them (snapping).
        double x = e.x;
        double y = e.y;
        switch (e.kind) {
        case EditorEvent::Kind::Down: results.push_back(target.LButtonDown(x, y)); break;
        case EditorEvent::Kind::Up: results.push_back(target.LButtonUp(x, y)); break;
        case EditorEvent::Kind::DoubleClick: results.push_back(target.LButtonDBClk(x, y)); break;
        case EditorEvent::Kind::Move: results.push_back(target.MovePoint(x, y)); break;
        case EditorEvent::Kind::RightUp: results.push_back(target.RButtonUp(x, y)); break;
        case EditorEvent::Kind::Key:
            results.push_back(target.OnKeyDown(e.key, 1, 0));
            // The result of the release is dropped, so a key adds one entry although it calls two
            // handlers.
            target.OnKeyUp(e.key, 1, 0);
            break;
        }
    }
    return results;
}

} // namespace Quorvant::Testing
