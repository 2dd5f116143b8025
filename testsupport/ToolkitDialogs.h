#pragma once
// The toolkit's own dialogs (the file and print choosers), which a program's window map does
// not show: found among the X server's windows by their titles, given the keyboard focus as a
// desktop's window manager gives it to a dialog that comes up (there is none on the test's X
// server), and driven with keys (XTest through wxUIActionSimulator).
//
// Every step waits for the state it needs, within a bound of its own that is well inside the
// test's time limit, and a step that does not get there fails at once naming the step.
#include "testsupport/UiMap.h"

#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

namespace Quorvant::Testing {

// The bound of one step in a toolkit dialog that is up (its focus, its going on Return): the
// chooser takes seconds for them on a loaded machine, never this long.
inline constexpr std::chrono::seconds DialogStepBound{45};

// The title of the window in UTF-8: its _NET_WM_NAME, which the toolkit sets beside the
// WM_NAME that holds a title of other scripts than Latin-1 in another encoding; empty when none.
inline std::string ToolkitWindowTitle(Display* display, Window window)
{
    std::string title;
    const Atom name = XInternAtom(display, "_NET_WM_NAME", True), utf8 = XInternAtom(display, "UTF8_STRING", True);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* value = nullptr;
    if (name && utf8 &&
        XGetWindowProperty(display, window, name, 0, 1024, False, utf8, &type, &format, &items, &after, &value) == Success &&
        value && type == utf8 && format == 8)
        title.assign(reinterpret_cast<const char*>(value), items);
    if (value)
        XFree(value);
    char* fetched = nullptr;
    if (title.empty() && XFetchName(display, window, &fetched) && fetched)
        title = fetched;
    if (fetched)
        XFree(fetched);
    return title;
}

// The mapped window of the title on the X server, searched two levels below the root; 0 when
// none.
inline Window ToolkitWindow(Display* display, const std::string& title)
{
    Window found = 0;
    const std::function<void(Window, int)> visit = [&](Window window, int depth) {
        XWindowAttributes attributes;
        if (ToolkitWindowTitle(display, window) == title && XGetWindowAttributes(display, window, &attributes) &&
            attributes.map_state == IsViewable)
            found = window;
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (depth > 0 && XQueryTree(display, window, &root, &parent, &children, &count)) {
            for (unsigned i = 0; i < count && !found; ++i)
                visit(children[i], depth - 1);
            if (children)
                XFree(children);
        }
    };
    visit(DefaultRootWindow(display), 2);
    return found;
}

// Runs `use` on a connection of its own to the X server; false when there is none.
inline bool WithDisplay(const std::function<bool(Display*)>& use)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const bool result = use(display);
    XCloseDisplay(display);
    return result;
}

inline bool ToolkitWindowShown(const std::string& title)
{
    return WithDisplay([&](Display* display) { return ToolkitWindow(display, title) != 0; });
}

// Gives the window of the title the keyboard focus; false when it is not shown.
inline bool FocusToolkitWindow(const std::string& title)
{
    return WithDisplay([&](Display* display) {
        const Window window = ToolkitWindow(display, title);
        if (window) {
            XSetInputFocus(display, window, RevertToParent, CurrentTime);
            XSync(display, False);
        }
        return window != 0;
    });
}

// True when the keyboard focus is on the mapped window of the title or inside it: the keys
// typed now go to that window.
inline bool ToolkitWindowFocused(const std::string& title)
{
    return WithDisplay([&](Display* display) {
        const Window window = ToolkitWindow(display, title);
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(display, &focus, &revert);
        bool inside = false;
        while (window && focus > PointerRoot && !inside) {
            inside = focus == window;
            Window root = 0, parent = 0, *children = nullptr;
            unsigned count = 0;
            if (!XQueryTree(display, focus, &root, &parent, &children, &count))
                break;
            if (children)
                XFree(children);
            focus = parent == root ? 0 : parent;
        }
        return inside;
    });
}

inline bool WaitForToolkitWindow(const std::string& title, bool shown = true,
                                 std::chrono::milliseconds bound = DialogStepBound)
{
    return Eventually([&] { return ToolkitWindowShown(title) == shown; }, bound);
}

// Gives the dialog of the title the keyboard focus and waits until it has it.
inline void FocusToolkitDialog(const std::string& title)
{
    ASSERT_TRUE(WaitForToolkitWindow(title, true, WaitBound)) << "the dialog \"" << title << "\" did not come up";
    ASSERT_TRUE(Eventually([&] { return FocusToolkitWindow(title) && ToolkitWindowFocused(title); }, DialogStepBound))
        << "the dialog \"" << title << "\" did not get the keyboard focus";
}

// The CPU time the process has used (its threads' user and system time, in clock ticks), and
// whether one of its threads is runnable now (running, or waiting for a core on a loaded
// machine); nothing once the process is gone.
struct ProcessActivity {
    long long ticks = 0;
    bool runnable = false;
};
inline std::optional<ProcessActivity> ReadProcessActivity(pid_t pid)
{
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code ec;
    ProcessActivity activity;
    bool any = false;
    for (const auto& task : std::filesystem::directory_iterator(tasks, ec)) {
        std::ifstream in(task.path() / "stat");
        std::string line;
        if (!std::getline(in, line))
            continue;
        // The fields after the command's name in parentheses (which may hold spaces): the
        // state, then 10 more before utime and stime.
        const std::size_t close = line.rfind(')');
        if (close == std::string::npos)
            continue;
        std::istringstream fields(line.substr(close + 1));
        std::string state, skip;
        long long user = 0, system = 0;
        fields >> state;
        for (int field = 0; field < 10; ++field)
            fields >> skip;
        fields >> user >> system;
        activity.ticks += user + system;
        activity.runnable = activity.runnable || state == "R";
        any = true;
    }
    return any ? std::optional(activity) : std::nullopt;
}

// Waits until the program has gone quiet, within the bound: for `quiet` none of its threads was
// runnable at any look and it used next to no CPU, so it has handled the input sent before and
// what that input started (a file chooser completes a typed folder's names from a listing that
// it loads in the background, and only after a pause in the typing). A program that is given
// no core on a loaded machine stays runnable and is waited for, however long that takes within
// the bound. False when the program did not go quiet or is gone.
inline bool WaitUntilQuiet(pid_t program, std::chrono::milliseconds quiet = std::chrono::milliseconds(800),
                           std::chrono::milliseconds bound = DialogStepBound)
{
    using Clock = std::chrono::steady_clock;
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    // Its map's timer and the like: a tenth of a core over the quiet time.
    const long long allowed = std::max<long long>(1, ticksPerSecond * quiet.count() / 10000);
    const auto deadline = Clock::now() + bound;
    std::optional<ProcessActivity> start = ReadProcessActivity(program);
    auto since = Clock::now();
    while (start && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        const std::optional<ProcessActivity> now = ReadProcessActivity(program);
        if (!now)
            return false;
        if (now->runnable || now->ticks - start->ticks > allowed) {
            start = now;
            since = Clock::now();
        } else if (Clock::now() - since >= quiet) {
            return true;
        }
    }
    return false;
}

// Gives the dialog of the title the keyboard focus, then waits until the program has gone
// quiet: a dialog that has just come up takes keys only once it has handled its mapping and
// the focus and has loaded its folder (on a loaded machine that is long after the X server
// shows it).
inline void FocusToolkitDialog(pid_t program, const std::string& title)
{
    ASSERT_NO_FATAL_FAILURE(FocusToolkitDialog(title));
    ASSERT_TRUE(WaitUntilQuiet(program)) << "the program did not go quiet with the dialog \"" << title << "\" up";
}

// Types keys into the focused dialog of the title and waits until the program has handled them
// (and what they started) and the dialog still has the focus, so that the next keys follow
// them there.
inline void TypeIntoToolkitDialog(pid_t program, const std::string& title, const std::function<void()>& keys,
                                  const std::string& what)
{
    keys();
    ASSERT_TRUE(WaitUntilQuiet(program)) << "the program did not go quiet after " << what << " in \"" << title << "\"";
    ASSERT_TRUE(ToolkitWindowFocused(title)) << "the dialog \"" << title << "\" lost the keyboard focus with " << what;
}

// Types the path into the name field of the program's toolkit file dialog of the title (over
// the name it offers when `replaceName`) and confirms it with Return once the program has
// handled the typed path; the dialog goes. A step that does not get there fails at once,
// naming the step.
inline void ChooseFile(wxUIActionSimulator& input, pid_t program, const std::string& title,
                       const std::filesystem::path& path, bool replaceName)
{
    ASSERT_NO_FATAL_FAILURE(FocusToolkitDialog(program, title)) << "in the file dialog \"" << title << "\"";
    const std::string text = path.string();
    if (replaceName) {
        ASSERT_NO_FATAL_FAILURE(TypeIntoToolkitDialog(program, title, [&] { input.Char('a', wxMOD_CONTROL); }, "Ctrl+A"));
    }
    ASSERT_NO_FATAL_FAILURE(TypeIntoToolkitDialog(program, title, [&] { input.Text(text.c_str()); }, "the path " + text));
    input.Char(WXK_RETURN);
    ASSERT_TRUE(WaitForToolkitWindow(title, false))
        << "the file dialog \"" << title << "\" did not go on Return with " << text << " typed";
}

} // namespace Quorvant::Testing
