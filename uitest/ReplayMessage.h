#pragma once

namespace Quorvant {

// What the replay worker posts to the main window. The number is the message id.
enum ReplayMessage : int {
    ReplayMsg_Event = 10300,          // perform or check the event carried with it
    ReplayMsg_ActionPending = 10301,  // the current action is not done yet: go on with it
    ReplayMsg_OddCheckAnswer = 10302, // a check was answered with something else than 0 or 1
    ReplayMsg_Passed = 10303,         // the replay is over and every check held
    ReplayMsg_Failed = 10304,         // the replay stopped: a check or an action failed
};

// The main window's answer to the worker's current question.
enum ResultFromMainThread : int {
    Result_None = -1,  // no answer yet; the worker sets it before each question
    Result_NotYet = 0, // a check does not hold (yet); for an action: not done
    Result_Holds = 1,  // a check holds; for an action: not done
    Result_Done = 2,   // an action is done
};

} // namespace Quorvant
