#include "uilib/ui/Application.h"

#include "uilib/ui/QvMessageBox.h"
#include "uilib/ui/UiServices.h"
#include "utility/DebugWarner.h"
#include "utility/MessageSink.h"
#include "utility/MultiLanguageMgr.h"

#include <atomic>
#include <csignal>
#include <exception>
#include <string>
#include <unistd.h>

namespace Quorvant {

namespace {

bool g_userInterfaceStarted = false;
bool g_endedByOwnExit = false;
std::function<void()> g_unsavedWorkWriter;
bool g_unsavedWorkWritten = false;

constexpr int CrashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
struct sigaction g_earlierActions[sizeof CrashSignals / sizeof CrashSignals[0]];
// Lock-free, so that the handler may use it.
std::atomic<bool> g_crashed{false};
static_assert(std::atomic<bool>::is_always_lock_free);

// "An error broke off the last operation: %s ..."
constexpr int HandlerErrorTextId = 21240;

void WriteUnsavedWorkOnce()
{
    if (g_unsavedWorkWritten)
        return;
    g_unsavedWorkWritten = true;
    if (!g_unsavedWorkWriter)
        return;
    try {
        g_unsavedWorkWriter();
    } catch (...) {
        // A last try: what could not be written is lost, and the program ends all the same.
    }
}

extern "C" void OnCrashSignal(int signal)
{
    if (g_crashed.exchange(true)) {
        // A fault of another thread while the first one is handled: it waits for the end.
        pause();
        return;
    }
    // The process ends within the bound, whatever the writer does (SIGALRM's default action).
    std::signal(SIGALRM, SIG_DFL);
    alarm(Application::WriterBound);
    for (size_t i = 0; i < sizeof CrashSignals / sizeof CrashSignals[0]; ++i)
        sigaction(CrashSignals[i], &g_earlierActions[i], nullptr);
    if (wxTheApp)
        wxTheApp->OnFatalException();
    // The same once more for an application object that is not ours (nothing when it ran).
    WriteUnsavedWorkOnce();
    // Ended by the signal under its earlier action (the default's, or a sanitizer's report);
    // a fault of the code goes off again when the handler returns.
    raise(signal);
}

} // namespace

void Application::InstallCrashHandler()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    struct sigaction action {};
    action.sa_handler = &OnCrashSignal;
    sigemptyset(&action.sa_mask);
    // On the faulting thread's own stack: the writer needs more than an alternate stack holds
    // (a stack overflow then ends the process at once, by the signal, with nothing kept).
    action.sa_flags = 0;
    for (size_t i = 0; i < sizeof CrashSignals / sizeof CrashSignals[0]; ++i)
        sigaction(CrashSignals[i], &action, &g_earlierActions[i]);
}

namespace {

std::string CurrentReason()
{
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an unknown error";
    }
}

ApplicationCore* CurrentWxApplication()
{
    return dynamic_cast<Application*>(wxTheApp);
}

} // namespace

Application::Application()
{
    ApplicationCore::SetLookup(&CurrentWxApplication);
}

Application::~Application() = default;

Application* Application::GetCurrentApplication()
{
    auto* app = dynamic_cast<Application*>(wxTheApp);
    if (!app)
        DebugWarner::Warn(kNoApplicationCode);
    return app;
}

bool Application::Initialize(int& argc, wxChar** argv)
{
    if (!wxApp::Initialize(argc, argv))
        return false;
    g_userInterfaceStarted = true;
    UiServices::Install();
    InstallCrashHandler();
    return true;
}

bool Application::UserInterfaceStarted()
{
    return g_userInterfaceStarted;
}

int Application::OnRun()
{
    try {
        const int code = wxApp::OnRun();
        NoteOwnExit();
        return code;
    } catch (...) {
        // Before the toolkit runs the program's exit work (OnExit), which closes the documents.
        OnUnhandledException();
        throw;
    }
}

void Application::NoteOwnExit()
{
    g_endedByOwnExit = true;
}

bool Application::EndedByOwnExit()
{
    return g_endedByOwnExit;
}

void Application::SetUnsavedWorkWriter(std::function<void()> writer)
{
    g_unsavedWorkWriter = std::move(writer);
    g_unsavedWorkWritten = false;
}

std::string Application::HandlerErrorText(const std::string& reason)
{
    std::string text = MultiLanguageMgr::GetInstance()->TranslateString(HandlerErrorTextId);
    const size_t at = text.find("%s");
    return at == std::string::npos ? text + "\n" + reason : text.replace(at, 2, reason);
}

bool Application::OnExceptionInMainLoop()
{
    static bool showing = false;
    const std::string reason = CurrentReason();
    MessageSink::WriteEventLog("An event handler ended with an exception: " + reason);
    if (showing)
        throw; // a second one while the box is up: the main loop ends (OnUnhandledException)
    showing = true;
    QvMessageBox(nullptr, wxString::FromUTF8(HandlerErrorText(reason)), GetAppDisplayName(), MB_OK | MB_ICONERROR);
    showing = false;
    return true;
}

void Application::OnUnhandledException()
{
    if (g_unsavedWorkWritten)
        return;
    MessageSink::WriteEventLog("The program ends after an exception: " + CurrentReason());
    WriteUnsavedWorkOnce();
}

void Application::OnFatalException()
{
    WriteUnsavedWorkOnce();
}

void Application::CleanUp()
{
    UiServices::Uninstall();
    wxApp::CleanUp();
}

} // namespace Quorvant
