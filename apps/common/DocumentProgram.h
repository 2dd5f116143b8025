#pragma once
// The application object of a document program with a main frame of class Frame (the main and
// the knowledge-base programs): what their start and exit share.
//  - OnInit runs InitInstance through StartProgram (ProgramLifecycle.h); OnExit runs
//    ExitInstance.
//  - Step tells a start-up or exit step to the observer that a test sets.
//  - HandOverToRunning: the single-instance rule, counted under the start-up lock (step
//    "instances"); true, after step "handed-over", when a running instance took the start.
//  - AdoptMainFrame: the loaded frame is the main frame and the top window, its thread
//    messages traced by the test build's seam.
//  - Listen: the start is done; from now on the window answers a second start, which may then
//    count, and the start-up lock goes (step "listening").
//  - BeginExit: false when the exit has run already; else step "exit". EndDocuments closes
//    the documents, the main frame and the document manager (ProgramLifecycle.h); FinishExit
//    gives the start-up lock back and ends the framework's part, its code the exit code.
#include "common/ProgramLifecycle.h"
#include "common/SingleInstance.h"
#include "common/StartupLock.h"
#include "common/TestSeams.h"
#include "uilib/ui/Application.h"
#include "utility/MessageChannel.h"

#include <wx/weakref.h>

#include <functional>
#include <string>

class wxDocManager;

namespace Quorvant::Programs {

template <class Frame>
class DocumentProgram : public Application {
public:
    // Tests watch the start-up and the exit through this.
    using StepObserver = std::function<void(const std::string& step)>;

    bool OnInit() override { return StartProgram(*this); }
    int OnExit() override { return ExitInstance(); }

    virtual bool InitInstance() = 0;
    virtual int ExitInstance() = 0;

    bool IsHandedOver() const { return m_handedOver; }
    Frame* GetMainFrame() const { return m_mainFrame.get(); }
    wxDocManager* GetDocManager() const { return m_docManager; }

    void SetStepObserver(StepObserver observer) { m_observer = std::move(observer); }
    // The program file whose running processes the single-instance rule counts; this
    // process's own unless set.
    void SetProgramFile(std::string file) { m_programFile = std::move(file); }

    // The exit code of the last ExitInstance.
    static int LastExitCode() { return s_exitCode; }

protected:
    void Step(const char* name)
    {
        if (m_observer)
            m_observer(name);
    }

    bool HandOverToRunning(const std::string& title)
    {
        if (!SingleInstance::HandOverToRunning(m_startupLock, MessageChannel::ProgramName(), m_programFile, title,
                                               [this] { Step("instances"); }))
            return false;
        Step("handed-over");
        m_handedOver = true;
        return true;
    }

    void AdoptMainFrame(Frame* frame)
    {
        m_mainFrame = frame;
        SetTopWindow(frame);
        frame->SetMessageObserver(&TestSeams::TraceMessage);
    }

    void Listen(Frame* frame, const std::string& title)
    {
        SetIsApplicationInitialized(true);
        frame->StartListening(title);
        m_startupLock.Release();
        Step("listening");
    }

    bool BeginExit()
    {
        if (m_exited)
            return false;
        m_exited = true;
        Step("exit");
        return true;
    }

    void EndDocuments()
    {
        Programs::EndDocuments(m_docManager, GetMainFrame(), [this] { DeletePendingObjects(); });
    }

    int FinishExit()
    {
        m_startupLock.Release();
        s_exitCode = Application::OnExit();
        return s_exitCode;
    }

    wxDocManager* m_docManager = nullptr;

private:
    StepObserver m_observer;
    std::string m_programFile;
    StartupLock m_startupLock;
    wxWeakRef<Frame> m_mainFrame;
    bool m_handedOver = false;
    bool m_exited = false;

    static inline int s_exitCode = 0;
};

} // namespace Quorvant::Programs
