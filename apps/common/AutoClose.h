#pragma once
// A program started with QV_AUTOCLOSE_MS in its environment closes its main window after that
// many milliseconds (the smoke tests use it).
#include <wx/timer.h>
#include <wx/window.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace Quorvant::Programs {

inline void ArmAutoClose(wxWindow* window, std::function<void()> close)
{
    const char* ms = std::getenv("QV_AUTOCLOSE_MS");
    if (!ms || !*ms)
        return;
    // The handler owns the timer, so it goes with the window.
    auto timer = std::make_shared<wxTimer>(window);
    const int id = timer->GetId();
    timer->StartOnce(std::atoi(ms));
    window->Bind(wxEVT_TIMER, [close, timer](wxTimerEvent&) { close(); }, id);
}

} // namespace Quorvant::Programs
