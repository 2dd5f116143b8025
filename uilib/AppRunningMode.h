#pragma once

namespace Quorvant {

// How the program runs with respect to UI test cases.
enum AppRunningMode : int {
    APP_RUNNING_NORMAL = 0,
    APP_RUNNING_RECORDING = 1, // the user's actions are recorded into the held test case
    APP_RUNNING_REPLAYING = 2, // a recorded test case is being replayed
};

} // namespace Quorvant
