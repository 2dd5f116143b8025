/*
 * Starts the knowledge-base program, turns its menu commands and page requests into library pages,
 * and takes the start down again at exit. InitInstance is a chain of steps that must run in their
 * order, and a step that fails ends the start by returning false. Menu commands arrive through
 * OnCommand and requests from other programs through OnMessage; both come down to OpenLibraryPage,
 * which looks for an open page by template and title before it creates one. The three template
 * pointers carry the state between these paths: they are set in InitInstance, get their parent
 * frame once the main frame is loaded, and are null again after ExitInstance.
 */
#include "knowledgebase/ui/QvKnowledgeBaseApp.h"

#include "knowledgebase/ui/CMainFrame.h"
#include "knowledgebase/ui/LibPageTemplate.h"

#include "views/KbText.h"
#include "views/ui/ExpertLibDoc.h"
#include "views/ui/ExpertLibView.h"
#include "views/ui/KBConfigDoc.h"
#include "views/ui/KBConfigView.h"
#include "views/ui/MacMgrDoc.h"
#include "views/ui/MacMgrView.h"
#include "views/ui/MatLibDoc.h"
#include "views/ui/MatLibView.h"

#include "basedata/DataBaseMgr.h"
#include "common/ProgramResources.h"
#include "common/ScreenPlacement.h"
#include "options/QVOptionLoader.h"
#include "uilib/ui/QvMessageEvent.h"
#include "utility/MultiLanguageMgr.h"
#include "utility/RandomGen.h"
#include "utility/ResourceModule.h"
#include "utility/WndMsg.h"

#include <wx/docview.h>

namespace Quorvant {

using KnowledgeBase::CMainFrame;
using KnowledgeBase::LibPageTemplate;

namespace {

// The framework's document manager without a recent-file list.
class KbDocManager : public wxDocManager {
public:
    // Initialize asks the virtual OnCreateFileHistory for the list. Called from the base
    // constructor it would not reach the override below, so the base is told not to initialise and
    // it is called here.
    KbDocManager() : wxDocManager(0, false) { Initialize(); }
    // The framework takes a null history as no list and then counts zero recent files.
    wxFileHistory* OnCreateFileHistory() override { return nullptr; }
};

std::string Translate(int id)
{
    return MultiLanguageMgr::GetInstance()->TranslateString(id);
}

} // namespace

QvKnowledgeBaseApp::QvKnowledgeBaseApp()
{
    // Command events that no window handles travel up to the application object, so these commands
    // work whichever page has the focus. A command added here also needs its case in OnCommand.
    for (int command : {CMainFrame::SaveCommand, CMainFrame::MachineCommand, CMainFrame::ExpertCommand,
                        CMainFrame::MaterialCommand})
        Bind(wxEVT_MENU, &QvKnowledgeBaseApp::OnCommand, this, command);
    Bind(wxEVT_QV_MESSAGE, &QvKnowledgeBaseApp::OnMessage, this, CMainFrame::ShowLibraryPageMessage);
}

QvKnowledgeBaseApp::~QvKnowledgeBaseApp() = default;

void QvKnowledgeBaseApp::SetArguments(std::vector<std::string> arguments)
{
    m_arguments = std::move(arguments);
    // The flag, not an empty list, marks the arguments as given: SetArguments({}) also keeps the
    // process's own arguments out. ProcessCommandLine reads both, so the call must come before
    // InitInstance.
    m_argumentsGiven = true;
}

// Null until InitInstance has made the templates, and again after ExitInstance. Defined here
// because the conversion to wxDocTemplate needs the complete LibPageTemplate, which the header
// only declares.
wxDocTemplate* QvKnowledgeBaseApp::GetMachineTemplate() const { return m_machineTemplate; }
wxDocTemplate* QvKnowledgeBaseApp::GetExpertTemplate() const { return m_expertTemplate; }
wxDocTemplate* QvKnowledgeBaseApp::GetMaterialTemplate() const { return m_materialTemplate; }

bool QvKnowledgeBaseApp::InitAppResources()
{
    // 1.
    RandomGen::Initialize(RandomGen::MixedSeed());
    // The step names go to the observer, and KbAppPagesTest compares them as text and in order;
    // renaming or moving one changes what that test sees.
    Step("random");
    // 2.
    Programs::EndInterruptedRecovery();
    Programs::LoadOptions();
    Step("options");
    // 3. The databases open before anything else happens.
    const std::vector<DBOpenFailure> failures = DataBaseMgr::GetInstance()->InitDB();
    Step("databases");
    // 4.
    const auto product = QVOptionInfo::GetInstance()->GetProductParam();
    // 5. Without the resource module the program goes on with what it finds.
    ResourceModule::Load();
    Step("resources");
    // 6.
    Programs::LoadTranslations(product->GetLanguage());
    Step("translation");
    // The failures of step 3 are held until now because the message about them has a translated
    // title, which needs the translation data of step 6.
    return Programs::DatabasesOpened(failures, nullptr, TitleText);
}

bool QvKnowledgeBaseApp::InitInstance()
{
    // 1. COM: nothing on this platform.
    // 2.
    if (!InitAppResources())
        return false;
    // 3. The single-instance rule, counted under the start-up lock.
    if (HandOverToRunning(Translate(TitleText)))
        return false;
    // 4-6. The profile settings under the translated key, with no recent files.
    Programs::UseProfileKey(ProfileKeyText, TitleText);
    Step("profile");
    // 7. The templates, which the document manager owns.
    m_docManager = new KbDocManager;
    // The name also forms the type names: "MacMgr" gives "MacMgrDoc" and "MacMgrView". Each
    // constructor adds its template to the manager, so the manager lists them in this order.
    m_machineTemplate = new LibPageTemplate(m_docManager, "MacMgr", CLASSINFO(MacMgrDoc), CLASSINFO(MacMgrView));
    m_expertTemplate =
        new LibPageTemplate(m_docManager, "ExpertLib", CLASSINFO(ExpertLibDoc), CLASSINFO(ExpertLibView));
    m_materialTemplate = new LibPageTemplate(m_docManager, "MatLib", CLASSINFO(MatLibDoc), CLASSINFO(MatLibView));
    Step("templates");
    // 8.
    CMainFrame* frame = new CMainFrame;
    if (!frame->LoadFrame(CMainFrame::FrameResource, wxDEFAULT_FRAME_STYLE, m_docManager,
                          wxString::FromUTF8(Translate(TitleText)))) {
        // The frame is not adopted yet, so it is ended here, with Destroy rather than delete, as
        // wxWidgets asks for top-level windows.
        frame->Destroy();
        return false;
    }
    AdoptMainFrame(frame);
    // LoadFrame needs the document manager, so the templates exist before their parent does. Until
    // this loop has run, LibPageTemplate::CreateView returns null and no page can open.
    for (LibPageTemplate* page : {m_machineTemplate, m_expertTemplate, m_materialTemplate})
        page->SetParentFrame(frame);
    Step("frame");
    // 9.
    if (!ProcessCommandLine())
        return false;
    // 10. Within the display's work area, so that the window a person restores from maximised
    // on a small screen does not reach past its edges.
    Programs::PlaceOnScreen(frame);
    frame->Show(true);
    frame->Maximize(true);
    frame->Update();
    Step("shown");
    Listen(frame, Translate(TitleText));
    return true;
}

bool QvKnowledgeBaseApp::ProcessCommandLine()
{
    if (!m_argumentsGiven)
        for (int i = 1; i < argc; ++i)
            m_arguments.push_back(argv[i].utf8_string());
    // The pages open no files: a file to open or print ends the start, as the framework's
    // failed open does; a start without one opens nothing.
    for (const std::string& argument : m_arguments)
        if (!argument.empty() && argument[0] != '-') {
            // With the arguments "-v" and "a.xml" the first passes as a switch and the second ends
            // the start. The value after a switch counts as a file too, unless it begins with a
            // dash itself.
            Step("command-line-failed");
            return false;
        }
    return true;
}

void QvKnowledgeBaseApp::OnCommand(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case CMainFrame::SaveCommand: OnSave(); break;
    case CMainFrame::MachineCommand: OnMachineManagement(); break;
    case CMainFrame::ExpertCommand: OnExpertLibrary(); break;
    case CMainFrame::MaterialCommand: OnMaterialLibrary(); break;
    default: event.Skip(); break;
    }
}

void QvKnowledgeBaseApp::OnMessage(QvMessageEvent& event)
{
    OnShowLibraryPage(static_cast<int>(event.GetWParam()));
}

void QvKnowledgeBaseApp::OnMachineManagement()
{
    // The same number serves as the value of a page request and as the text id of the page's
    // title.
    OpenLibraryPage(m_machineTemplate, WndMsg::OpenMachineLib);
}

void QvKnowledgeBaseApp::OnExpertLibrary()
{
    OpenLibraryPage(m_expertTemplate, WndMsg::OpenExpertLib);
}

void QvKnowledgeBaseApp::OnMaterialLibrary()
{
    OpenLibraryPage(m_materialTemplate, WndMsg::OpenMaterialLib);
}

void QvKnowledgeBaseApp::OpenLibraryPage(LibPageTemplate* pageTemplate, int titleText)
{
    // Without a template or a manager, as before the start or after the exit work, the request
    // does nothing.
    if (!pageTemplate || !m_docManager)
        return;
    // 1, 2. An open page of the template with the title comes forward.
    const wxString title = wxString::FromUTF8(KbText::Get(titleText));
    for (wxDocument* doc : m_docManager->GetDocumentsVector()) {
        if (doc->GetDocumentTemplate() != pageTemplate || doc->GetTitle() != title)
            continue;
        if (wxView* view = doc->GetFirstView())
            if (auto* frame = dynamic_cast<wxAuiMDIChildFrame*>(view->GetFrame()))
                frame->Activate();
        return;
    }
    // 3. Else a new, untitled page.
    Step("page-created");
    // The framework creates the view along with the document, through LibPageTemplate::CreateView,
    // so the page's frame already exists when this returns.
    wxDocument* doc = pageTemplate->CreateDocument(wxString(), wxDOC_NEW);
    if (!doc)
        return;
    // The framework's manager sets this name when it creates a document itself; here the template
    // is called directly.
    doc->SetDocumentName(pageTemplate->GetDocumentName());
    if (!doc->OnNewDocument()) {
        // The document goes with its last view, so the failed page is not found by the next
        // search.
        doc->DeleteAllViews();
        return;
    }
    if (auto* view = dynamic_cast<KBConfigView*>(doc->GetFirstView())) {
        view->OnChangeFilename();
        view->OnInitialUpdate();
        if (auto* frame = dynamic_cast<wxAuiMDIChildFrame*>(view->GetFrame())) {
            frame->Show(true);
            frame->Activate();
        }
    }
}

void QvKnowledgeBaseApp::OnShowLibraryPage(int page)
{
    switch (page) {
    case WndMsg::OpenMachineLib: OnMachineManagement(); break;
    case WndMsg::OpenExpertLib: OnExpertLibrary(); break;
    case WndMsg::OpenMaterialLib: OnMaterialLibrary(); break;
    default: break;
    }
    if (CMainFrame* frame = GetMainFrame())
        frame->ShowMaximised();
}

void QvKnowledgeBaseApp::OnSave()
{
    CMainFrame* frame = GetMainFrame();
    // Each link of this chain may be missing: no main frame, no active tab, or a view whose
    // document is no KBConfigDoc. Save then does nothing.
    auto* page = frame ? dynamic_cast<wxDocChildFrameAnyBase*>(frame->GetActiveChild()) : nullptr;
    wxView* view = page ? page->GetView() : nullptr;
    if (auto* doc = view ? dynamic_cast<KBConfigDoc*>(view->GetDocument()) : nullptr)
        doc->SaveDocument();
}

int QvKnowledgeBaseApp::ExitInstance()
{
    // The exit work runs once; a repeated call only gives back the code of the first.
    if (!BeginExit())
        return LastExitCode();
    // 1.
    RandomGen::UnInitialize();
    // 2.
    MultiLanguageMgr::DeleteInstance();
    // The framework's exit work.
    EndDocuments();
    // The manager owned the templates, so the pointers must not outlive it.
    m_machineTemplate = m_expertTemplate = m_materialTemplate = nullptr;
    // 3.
    return FinishExit();
}

} // namespace Quorvant
