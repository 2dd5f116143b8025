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
#include "common/DocumentProgram.h"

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

class QvKnowledgeBaseApp : public Programs::DocumentProgram<KnowledgeBase::CMainFrame> {
public:
    static constexpr int TitleText = 11501;      // "Quorvant"
    static constexpr int ProfileKeyText = 11502; // "Quorvant(ENG) V7"

    QvKnowledgeBaseApp();
    ~QvKnowledgeBaseApp() override;

    bool InitInstance() override;
    int ExitInstance() override;
    // False (after the message naming the file) when a database cannot be opened.
    bool InitAppResources();

    void OnMachineManagement();
    void OnExpertLibrary();
    void OnMaterialLibrary();
    // The page request: 17011, 17012 and 17013 open their page; then the window shows
    // maximised whatever the value.
    void OnShowLibraryPage(int page);
    void OnSave();

    wxDocTemplate* GetMachineTemplate() const;
    wxDocTemplate* GetExpertTemplate() const;
    wxDocTemplate* GetMaterialTemplate() const;

    // The arguments of the command line; the process's unless set.
    void SetArguments(std::vector<std::string> arguments);

private:
    void OpenLibraryPage(KnowledgeBase::LibPageTemplate* pageTemplate, int titleText);
    bool ProcessCommandLine();
    void OnCommand(wxCommandEvent& event);
    void OnMessage(QvMessageEvent& event);

    bool m_argumentsGiven = false;
    std::vector<std::string> m_arguments;

    KnowledgeBase::LibPageTemplate* m_machineTemplate = nullptr;
    KnowledgeBase::LibPageTemplate* m_expertTemplate = nullptr;
    KnowledgeBase::LibPageTemplate* m_materialTemplate = nullptr;
};

} // namespace Quorvant
