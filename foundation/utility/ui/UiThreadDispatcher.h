#pragma once
// Hands tasks from any thread to the wxWidgets UI thread, queued: the dispatcher that a
// program gives its MessageListener, so that a record from another program is handled on the
// UI thread.
#include "utility/MessageListener.h"

namespace Quorvant {

class UiThreadDispatcher {
public:
    // Queues each task with wxTheApp->CallAfter; without a wxApp the task runs at once.
    static MessageListener::Dispatcher Make();
};

} // namespace Quorvant
