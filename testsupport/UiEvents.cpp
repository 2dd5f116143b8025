#include "testsupport/UiEvents.h"

#include <dlfcn.h>
#include <wx/app.h>
#include <wx/gdicmn.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace Quorvant::Testing {
namespace {

// GDK and GLib are loaded with the toolkit; they are looked up at run time, so that the test
// executables need neither their headers nor a link of their own.
struct Toolkit {
    using DisplayFn = void* (*)();
    using SyncFn = void (*)(void*);
    using PendingFn = int (*)(void*);
    DisplayFn display = reinterpret_cast<DisplayFn>(dlsym(RTLD_DEFAULT, "gdk_display_get_default"));
    SyncFn sync = reinterpret_cast<SyncFn>(dlsym(RTLD_DEFAULT, "gdk_display_sync"));
    PendingFn pending = reinterpret_cast<PendingFn>(dlsym(RTLD_DEFAULT, "g_main_context_pending"));

    void Sync() const
    {
        if (display && sync)
            if (void* d = display())
                sync(d);
    }
    // Unknown counts as busy: the wait then lasts `most`, as a fixed pause would.
    bool Busy() const
    {
        return !pending || pending(nullptr) || (wxTheApp && wxTheApp->HasPendingEvents());
    }
};

const Toolkit& GetToolkit()
{
    static const Toolkit toolkit;
    return toolkit;
}

using Clock = std::chrono::steady_clock;

// The last simulated press, and how much sooner than the fixed pauses the waits since then ended.
struct LastPress {
    bool known = false;
    Clock::time_point at;
    wxPoint where;
    Clock::duration saved{};
};
LastPress lastPress;

constexpr std::chrono::milliseconds kDoubleClickTime{400}; // the toolkit's default

} // namespace

void DrainEvents(std::chrono::milliseconds most, std::chrono::milliseconds quiet)
{
    const Toolkit& toolkit = GetToolkit();
    const auto start = Clock::now();
    auto lastBusy = start;
    // Two round trips at least: events that another connection's requests (the input
    // simulator's) caused have then reached this one.
    for (int round = 0;; ++round) {
        toolkit.Sync();
        const bool busy = toolkit.Busy();
        wxYield();
        const auto now = Clock::now();
        if (busy)
            lastBusy = now;
        if (now - start >= most || (round >= 1 && now - lastBusy >= quiet))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    wxYield();
    lastPress.saved += most - (Clock::now() - start);
}

void BeforePress()
{
    wxPoint where;
    wxGetMousePosition(&where.x, &where.y);
    const wxPoint moved = where - lastPress.where;
    if (lastPress.known && std::abs(moved.x) <= 8 && std::abs(moved.y) <= 8) {
        const auto elapsed = Clock::now() - lastPress.at;
        const auto due = std::min<Clock::duration>(elapsed + lastPress.saved, kDoubleClickTime + std::chrono::milliseconds(50));
        while (Clock::now() - lastPress.at < due) {
            wxYield();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    lastPress.known = true;
    lastPress.at = Clock::now();
    lastPress.where = where;
    lastPress.saved = Clock::duration::zero();
}

} // namespace Quorvant::Testing
