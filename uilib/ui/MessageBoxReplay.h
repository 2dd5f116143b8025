#pragma once
// The main window's part in replaying a recorded answer to a message box: on the replay's
// ClickButtonOnMessageBox event (message 10300, and again on each 10301 that follows), the
// recorded button is pressed in the open box (QvMessageBoxDialog::GetOpen), whichever code
// raised it: UI code, window-free code through MessageSink::Post, or a worker's box brought
// to the UI thread. The replay's messages reach the main window through the open box's own
// event loop, so the handler runs while the box waits.
//
// The box is modal: the action that raises it returns only when it is answered. A main window
// that performs such an action answers the replay (SetResultFromMainThread(Result_Done))
// before it performs it, not after, or the replay would wait for an action that waits for the
// replay. The answer reaches the worker at once; the next event it posts is handled by the
// box's loop, after the action has raised the box.
#include "uitest/ReplayMessage.h"

namespace Quorvant {

class ClickButtonOnMessageBoxEvent;

class MessageBoxReplay {
public:
    MessageBoxReplay() = delete;

    // Presses the recorded button in the open box: Result_Done when it was pressed;
    // Result_NotYet while no box is open (a worker's box may still be on its way) or the box
    // has no such button enabled yet (its buttons may be disabled for a while). The replay
    // then asks again with 10301, within its action limit.
    static ResultFromMainThread Perform(const ClickButtonOnMessageBoxEvent& event);
};

} // namespace Quorvant
