/*
 * Builds a dispatcher that looks up wxTheApp for each task, so it may be made before the app
 * exists.
 */
#include "utility/ui/UiThreadDispatcher.h"

#include <wx/app.h>

namespace Quorvant {

MessageListener::Dispatcher UiThreadDispatcher::Make()
{
    return [](std::function<void()> task) {
        if (wxAppConsole* app = wxTheApp)
            app->CallAfter([task = std::move(task)] { task(); });
        else
            task();
    };
}

} // namespace Quorvant
