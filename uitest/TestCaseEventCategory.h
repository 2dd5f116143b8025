#pragma once

namespace Quorvant {

// How the replay treats an event: a check is asked again until it holds (for a bounded
// time), a user action is performed once and waited for until the main window reports it done.
enum class TestCaseEventCategory : int {
    ControlCheck = 0, // the state of a control: shown, enabled, holding a text
    DataCheck = 1,    // the data of a view, such as its number of part placements
    UserAction = 2,   // something the user did
};

} // namespace Quorvant
