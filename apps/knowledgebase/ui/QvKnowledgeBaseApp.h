#pragma once
// The application object of the knowledge-base program. InitInstance starts it in this order:
// InitAppResources (the random-id generator, the options, the five databases, the resource
// module, the translation data), then the single-instance rule under the start-up lock (a start
// that finds exactly one other instance sends it ShowYourself and ends), the profile key
// without a recent-file list, the three page templates (machine, expert, material), the main
// frame from resource 128, the command line, and the main window shown maximised; only then
// does the window answer a second start, and the start-up lock goes. No page opens by itself.
//
// A page opens from the ribbon (17040-17042) or from another program's page request (20998):
// an open document of the page's template with the page's title is activated, else a new one
// opens. Save (17030) saves the page on display of the active tab.
//
// ExitInstance releases the random-id generator and the translation manager; the databases are
// not closed explicitly. A start that ends early (OnInit false) runs ExitInstance itself.
#include "uilib/ui/Application.h"

#include "common/StartupLock.h"

#include <wx/weakref.h>

#include <functional>
#include <string>
#include <vector>

class wxDocManager;
class wxDocTemplate;

namespace Quorvant {

class QvMessageEvent;

namespace KnowledgeBase {
class CMainFrame;
class LibPageTemplate;
} // namespace KnowledgeBase

class QvKnowledgeBaseApp : public Application {
public:
    static constexpr int TitleText = 11501;      // "Quorvant"
    static constexpr int ProfileKeyText = 11502; // "Quorvant(ENG) V7"

    // Tests watch the start-up through this.
    using StepObserver = std::function<void(const std::string& step)>;

    QvKnowledgeBaseApp();
    ~QvKnowledgeBaseApp() override;

    bool OnInit() override;
    int OnExit() override;

    bool InitInstance();
    int ExitInstance();
    // False (after the message naming the file) when a database cannot be opened.
    bool InitAppResources();

    void OnMachineManagement();
    void OnExpertLibrary();
    void OnMaterialLibrary();
    // The page request: 17011, 17012 and 17013 open their page; then the window shows
    // maximised whatever the value.
    void OnShowLibraryPage(int page);
    void OnSave();

    bool IsHandedOver() const { return m_handedOver; }
    KnowledgeBase::CMainFrame* GetMainFrame() const;
    wxDocManager* GetDocManager() const { return m_docManager; }
    wxDocTemplate* GetMachineTemplate() const;
    wxDocTemplate* GetExpertTemplate() const;
    wxDocTemplate* GetMaterialTemplate() const;

    void SetStepObserver(StepObserver observer) { m_observer = std::move(observer); }
    // The program file whose running processes the single-instance rule counts; this
    // process's own unless set.
    void SetProgramFile(std::string file) { m_programFile = std::move(file); }
    // The arguments of the command line; the process's unless set.
    void SetArguments(std::vector<std::string> arguments);

    static int LastExitCode() { return s_exitCode; }

private:
    void Step(const char* name);
    void OpenLibraryPage(KnowledgeBase::LibPageTemplate* pageTemplate, int titleText);
    bool ProcessCommandLine();
    void OnCommand(wxCommandEvent& event);
    void OnMessage(QvMessageEvent& event);

    StepObserver m_observer;
    std::string m_programFile;
    bool m_argumentsGiven = false;
    std::vector<std::string> m_arguments;

    Programs::StartupLock m_startupLock;
    wxDocManager* m_docManager = nullptr;
    KnowledgeBase::LibPageTemplate* m_machineTemplate = nullptr;
    KnowledgeBase::LibPageTemplate* m_expertTemplate = nullptr;
    KnowledgeBase::LibPageTemplate* m_materialTemplate = nullptr;
    wxWeakRef<KnowledgeBase::CMainFrame> m_mainFrame;
    bool m_handedOver = false;
    bool m_exited = false;

    static inline int s_exitCode = 0;
};

} // namespace Quorvant
