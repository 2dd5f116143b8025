#pragma once
// The base of every program's application object: a wxApp that carries the hub of UI test
// recording (ApplicationCore). When wxWidgets starts it (wxEntryStart, wxEntry) it installs
// the UI's services (UiServices: the message sink, the editors' prompt target, the Ctrl-key
// state) and makes itself the hub that ApplicationCore::GetCurrent finds.
//
// It is also every program's last resort:
//   - an exception that leaves an event handler (in any event loop, a modal one's too) is
//     written to the event log and shown in one error box with its reason, titled with the
//     program's name; the program goes on (the handler was broken off, nothing more). A second
//     one while that box is up ends the program as below.
//   - an exception that leaves the main loop, or a crash signal (SIGSEGV, SIGABRT, SIGBUS,
//     SIGFPE, SIGILL), runs the unsaved-work writer that the program set (SetUnsavedWorkWriter)
//     and the program ends with a non-zero code (by the signal itself after a crash). The
//     signal handler only makes sure the process ends: it sets an alarm of WriterBound and
//     puts the signal's earlier action back before the writer runs, so that a second fault, or
//     a writer stuck on a lock that the crashed code held, still ends the process; the writer
//     itself is not async-signal-safe and is a last try on a damaged process, which is why
//     what it writes must be written whole or not at all (a temporary and a rename).
#include "uilib/ApplicationCore.h"

#include <wx/app.h>

#include <functional>

namespace Quorvant {

class Application : public wxApp, public ApplicationCore {
public:
    Application();
    ~Application() override;

    // The program's application object (wxTheApp) as an Application; when it is not one,
    // warning 65452 and null.
    static Application* GetCurrentApplication();

    bool Initialize(int& argc, wxChar** argv) override;
    // True once the toolkit of a program's application object has started (its display
    // opened); false when wxEntry ended before (no display, say).
    static bool UserInterfaceStarted();
    void CleanUp() override;

    // The main loop; it notes the program's own exit (NoteOwnExit) when it ends by itself (the
    // main window closed, Exit), not when an exception ended it. An exception that leaves it
    // runs OnUnhandledException before the toolkit runs the program's OnExit.
    int OnRun() override;
    // A program that runs no main loop (a dialog program) notes its own end itself.
    static void NoteOwnExit();
    // False while the program runs and after an exception or a start that threw ended it.
    static bool EndedByOwnExit();

    bool OnExceptionInMainLoop() override;
    void OnUnhandledException() override;
    void OnFatalException() override;

    // How long the unsaved-work writer may take after a crash before the process ends anyway.
    static constexpr unsigned WriterBound = 10; // seconds
    // Writes the open documents' unsaved work to recovery copies; run once on a fatal end.
    static void SetUnsavedWorkWriter(std::function<void()> writer);
    // The text of the box of an exception in a handler, in the user's language.
    static std::string HandlerErrorText(const std::string& reason);
    // The crash signals' handler; Initialize installs it (a test that makes an application
    // object the process's by hand calls it itself).
    static void InstallCrashHandler();
};

} // namespace Quorvant
