// The knowledge-base program in the test process: its start-up order and what it leaves, the
// ribbon, pages opened or brought forward, Save, and the save prompts of closing a page and
// the main window.
#include "knowledgebase/ui/tests/KbAppFixture.h"

#include "knowledgebase/ui/LibPageTemplate.h"

#include "views/ui/ExpertLibDoc.h"
#include "views/ui/ExpertLibView.h"
#include "views/ui/MacMgrDoc.h"
#include "views/ui/MacMgrView.h"
#include "views/ui/MatLibDoc.h"
#include "views/ui/WxMacLibTree.h"

#include "machinelib/MacItemLoader.h"
#include "machinelib/MacLibNodeType.h"
#include "machinelib/ui/MacLibTree.h"
#include "machinelib/ui/MacParamPage.h"
#include "uilib/ui/QvMessageBox.h"

#include <wx/frame.h>

#include <fstream>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/treectrl.h>

namespace Quorvant {
namespace {

using KnowledgeBase::CMainFrame;
using Testing::KbAppFixture;

// A library view that says what the test sets and counts its saves.
class ReportingView : public KBConfigView {
public:
    ReportingView() : KBConfigView(ExpertLibView::TemplateID) {}
    void SaveCurrentPage() override
    {
        ++saves;
        ++s_saves;
    }
    bool IsCurrentPageModified() override { return modified; }
    void OnInitialUpdate() override { ShrinkParentFrameToForm(); }
    bool modified = false;
    int saves = 0;
    // Every save of every reporting view (a closed view's count goes with it).
    static inline int s_saves = 0;

private:
    wxDECLARE_DYNAMIC_CLASS(ReportingView);
};
wxIMPLEMENT_DYNAMIC_CLASS(ReportingView, KBConfigView);

class KbApp : public KbAppFixture {
protected:
    void Start()
    {
        ASSERT_TRUE(m_app->InitInstance());
        Settle();
    }
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        Frame()->ProcessWindowEvent(event);
        Settle();
    }
    // The button bar of the ribbon page with the label.
    wxRibbonButtonBar* ButtonBarOf(const wxString& label) const
    {
        wxRibbonBar* ribbon = Frame()->GetRibbonBar();
        for (size_t i = 0; i < ribbon->GetPageCount(); ++i) {
            wxRibbonPage* page = ribbon->GetPage(static_cast<int>(i));
            if (page->GetLabel() != label)
                continue;
            for (wxWindow* panel : page->GetChildren())
                for (wxWindow* bar : panel->GetChildren())
                    if (auto* buttons = dynamic_cast<wxRibbonButtonBar*>(bar))
                        return buttons;
        }
        return nullptr;
    }
    static std::vector<int> ButtonIds(wxRibbonButtonBar* bar)
    {
        std::vector<int> ids;
        for (size_t i = 0; bar && i < bar->GetButtonCount(); ++i)
            ids.push_back(bar->GetItemId(bar->GetItem(i)));
        return ids;
    }
    // A page of the reporting view in a template of its own, opened as the program opens one.
    ReportingView* OpenReportingPage()
    {
        if (!m_reporting) {
            m_reporting = new KnowledgeBase::LibPageTemplate(m_app->GetDocManager(), "Reporting",
                                                             CLASSINFO(ExpertLibDoc), CLASSINFO(ReportingView));
            m_reporting->SetParentFrame(Frame());
        }
        wxDocument* doc = m_reporting->CreateDocument(wxString(), wxDOC_NEW);
        if (!doc)
            return nullptr;
        doc->OnNewDocument();
        Settle();
        return dynamic_cast<ReportingView*>(doc->GetFirstView());
    }

    KnowledgeBase::LibPageTemplate* m_reporting = nullptr;
};

TEST_F(KbApp, StartsInOrderWithTheDatabasesBeforeTheInstanceCheckAndNoPageOpen)
{
    Start();
    const std::vector<std::string> order{"random",  "options", "open Main.db", "databases", "resources",
                                         "translation", "instances", "profile", "templates", "frame",
                                         "shown", "listening"};
    for (size_t i = 1; i < order.size(); ++i) {
        EXPECT_NE(IndexOf(order[i]), -1) << order[i];
        EXPECT_LT(IndexOf(order[i - 1]), IndexOf(order[i])) << order[i - 1] << " before " << order[i];
    }
    for (const char* db : {"open MachineLib.db", "open ExpertLib.db", "open MaterialLib.db"})
        EXPECT_LT(IndexOf(db), IndexOf("instances")) << db;
    EXPECT_FALSE(m_app->IsHandedOver());
    EXPECT_EQ(DocumentCount(), 0u) << "no page opens by itself";

    const auto& templates = m_app->GetDocManager()->GetTemplatesVector();
    ASSERT_EQ(templates.size(), 3u);
    EXPECT_EQ(templates[0], m_app->GetMachineTemplate());
    EXPECT_EQ(templates[1], m_app->GetExpertTemplate());
    EXPECT_EQ(templates[2], m_app->GetMaterialTemplate());
    EXPECT_EQ(m_app->GetMachineTemplate()->GetDocClassInfo(), CLASSINFO(MacMgrDoc));
    EXPECT_EQ(m_app->GetExpertTemplate()->GetViewClassInfo(), CLASSINFO(ExpertLibView));
    EXPECT_EQ(m_app->GetMaterialTemplate()->GetDocClassInfo(), CLASSINFO(MatLibDoc));
    EXPECT_EQ(m_app->GetDocManager()->GetHistoryFilesCount(), 0u);

    ASSERT_NE(Frame(), nullptr);
    EXPECT_TRUE(Frame()->IsShown());
    EXPECT_TRUE(Frame()->IsListening());
    EXPECT_NE(Frame()->GetTitle().Find("Quorvant"), wxNOT_FOUND);
    ASSERT_NE(Frame()->GetRibbonBar(), nullptr);
    EXPECT_EQ(ButtonIds(ButtonBarOf("File")), (std::vector<int>{CMainFrame::SaveCommand, CMainFrame::ExitCommand}));
    EXPECT_EQ(ButtonIds(ButtonBarOf("CAM Library")),
              (std::vector<int>{CMainFrame::MachineCommand, CMainFrame::ExpertCommand, CMainFrame::MaterialCommand}));
}

TEST_F(KbApp, AFileOnTheCommandLineEndsTheStart)
{
    m_app->SetArguments({"-v", (m_install.Root() / "Option" / "UserOption.xml").string()});
    EXPECT_FALSE(m_app->InitInstance());
    EXPECT_NE(IndexOf("command-line-failed"), -1);
}

TEST_F(KbApp, ADatabaseThatDoesNotOpenIsNamedAndEndsTheStartBeforeTheInstanceCheck)
{
    std::ofstream(m_install.Root() / "Option" / "Database.key") << "not the key";
    ScopedMessageBoxAnswers answers({IDOK});
    EXPECT_FALSE(m_app->InitInstance());
    ASSERT_EQ(answers.AnsweredTexts().size(), 1u);
    EXPECT_NE(answers.AnsweredTexts()[0].find("Main.db"), std::string::npos) << answers.AnsweredTexts()[0];
    EXPECT_EQ(IndexOf("instances"), -1);
    EXPECT_EQ(Frame(), nullptr);
}

TEST_F(KbApp, ACommandOpensItsPageOnceAndBringsItForwardAfterwards)
{
    Start();
    // Through the ribbon button, as a click reaches it.
    wxRibbonButtonBar* library = ButtonBarOf("CAM Library");
    ASSERT_NE(library, nullptr);
    wxRibbonButtonBarEvent click(wxEVT_RIBBONBUTTONBAR_CLICKED, CMainFrame::ExpertCommand, library);
    click.SetEventObject(library);
    library->ProcessWindowEvent(click);
    Settle();
    ASSERT_EQ(DocumentsOf(m_app->GetExpertTemplate()).size(), 1u);
    EXPECT_EQ(ActiveTitle(), "Expert Library");

    Command(CMainFrame::MachineCommand);
    EXPECT_EQ(ActiveTitle(), "Machine Management");
    Command(CMainFrame::ExpertCommand);
    EXPECT_EQ(DocumentsOf(m_app->GetExpertTemplate()).size(), 1u) << "no second expert page";
    EXPECT_EQ(ActiveTitle(), "Expert Library");
    Command(CMainFrame::MaterialCommand);
    EXPECT_EQ(ActiveTitle(), "Material Library");
    EXPECT_EQ(DocumentCount(), 3u);
    EXPECT_EQ(Frame()->GetPages().size(), 3u);

    // The windows list (131) offers the open pages in tab order and activates the one chosen.
    std::vector<wxString> offered;
    CMainFrame::SetPageChooser([&](const wxArrayString& titles) {
        offered.assign(titles.begin(), titles.end());
        return 0;
    });
    Command(CMainFrame::WindowsCommand);
    CMainFrame::SetPageChooser(nullptr);
    EXPECT_EQ(offered, (std::vector<wxString>{"Expert Library", "Machine Management", "Material Library"}));
    EXPECT_EQ(ActiveTitle(), "Expert Library");
}

TEST_F(KbApp, SaveWithoutAPageDoesNothingAndWithOneSavesThePageOnDisplay)
{
    Start();
    {
        ScopedMessageBoxAnswers answers({});
        Command(CMainFrame::SaveCommand);
        EXPECT_TRUE(answers.AnsweredTexts().empty());
    }
    ReportingView* view = OpenReportingPage();
    ASSERT_NE(view, nullptr);
    Command(CMainFrame::SaveCommand);
    EXPECT_EQ(view->saves, 1);
}

TEST_F(KbApp, ClosingAnEditedPageAsksAndCancelKeepsIt)
{
    Start();
    ReportingView* view = OpenReportingPage();
    ASSERT_NE(view, nullptr);
    view->modified = true;
    {
        ScopedMessageBoxAnswers answers({IDCANCEL});
        view->GetFrame()->Close();
        Settle();
        ASSERT_EQ(answers.AnsweredTexts().size(), 1u);
        EXPECT_NE(answers.AnsweredTexts()[0].find("Expert Library"), std::string::npos);
        ASSERT_EQ(DocumentCount(), 1u) << "Cancel keeps the page";
        EXPECT_TRUE(view->modified);
        EXPECT_EQ(view->saves, 0);
    }
    // Yes saved once; No closes and saves nothing.
    for (const auto& [answer, saves] : {std::pair{IDYES, 1}, std::pair{IDNO, 0}}) {
        ReportingView* next = answer == IDYES ? view : OpenReportingPage();
        ASSERT_NE(next, nullptr);
        next->modified = true;
        ReportingView::s_saves = 0;
        ScopedMessageBoxAnswers answers({answer});
        next->GetFrame()->Close();
        Settle();
        EXPECT_EQ(answers.AnsweredTexts().size(), 1u) << answer;
        EXPECT_EQ(ReportingView::s_saves, saves) << answer;
        EXPECT_EQ(DocumentCount(), 0u) << answer;
    }
    // Nothing unsaved: the page closes without a prompt.
    ReportingView* clean = OpenReportingPage();
    ASSERT_NE(clean, nullptr);
    ScopedMessageBoxAnswers none({});
    clean->GetFrame()->Close();
    Settle();
    EXPECT_TRUE(none.AnsweredTexts().empty());
    EXPECT_EQ(DocumentCount(), 0u);
}

TEST_F(KbApp, ClosingTheWindowWithAnEditedMachineParameterPageAsksAndCancelKeepsTheProgram)
{
    Start();
    Command(CMainFrame::MachineCommand);
    auto* view = dynamic_cast<MacMgrView*>(DocumentsOf(m_app->GetMachineTemplate()).front()->GetFirstView());
    ASSERT_NE(view, nullptr);
    MacLibTree* tree = view->GetTree();
    std::vector<DataProperty> rows;
    MacItemLoader::GetMacItemPropList(DataBaseMgr::GetInstance()->GetMacLibDBConnect(), rows, 1, 1);
    ASSERT_FALSE(rows.empty());
    const int64_t machine = rows.front().GetItem(0).GetValue().ToInt64();
    // The machine's parameter node.
    wxTreeItemId param;
    std::function<void(const wxTreeItemId&)> find = [&](const wxTreeItemId& from) {
        const auto* node = tree->GetNode(from);
        if (node && KindOf(*node) == MACLIB_NODE_MAC_PARAM && node->GetDataID() == machine)
            param = from;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree->GetFirstChild(from, cookie); child.IsOk() && !param.IsOk();
             child = tree->GetNextChild(from, cookie))
            find(child);
    };
    find(tree->GetRootItem());
    ASSERT_TRUE(param.IsOk());
    tree->SelectItem(param);
    Settle();
    ASSERT_TRUE(view->GetParamPage()->GetMacParam());
    view->GetParamPage()->GetMacParam()->SetModified(1);
    ASSERT_TRUE(view->IsCurrentPageModified());
    {
        ScopedMessageBoxAnswers answers({IDCANCEL});
        EXPECT_FALSE(Frame()->Close());
        Settle();
        ASSERT_EQ(answers.AnsweredTexts().size(), 1u);
        EXPECT_NE(answers.AnsweredTexts()[0].find("Machine Management"), std::string::npos);
        ASSERT_NE(Frame(), nullptr) << "Cancel keeps the program running";
        EXPECT_EQ(DocumentCount(), 1u);
        EXPECT_TRUE(view->IsCurrentPageModified()) << "with the edits";
    }
    // No closes the page unsaved, and the window.
    ScopedMessageBoxAnswers answers({IDNO});
    Frame()->Close();
    Settle();
    EXPECT_EQ(answers.AnsweredTexts().size(), 1u);
    EXPECT_EQ(Frame(), nullptr);
}

TEST_F(KbApp, TheWindowWithoutAPageClosesWithoutAPrompt)
{
    Start();
    ScopedMessageBoxAnswers none({});
    Frame()->Close();
    Settle();
    EXPECT_TRUE(none.AnsweredTexts().empty());
    EXPECT_EQ(Frame(), nullptr);
}

TEST_F(KbApp, TheExpertPageShrinksAFrameLargerThanItsFormAndNeverEnlargesIt)
{
    Start();
    for (const wxSize start : {wxSize(3000, 2400), wxSize(200, 150)}) {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "page", wxDefaultPosition, start);
        frame->SetClientSize(start);
        frame->Show();
        auto* doc = new ExpertLibDoc;
        auto* view = new ExpertLibView;
        view->SetDocument(doc);
        doc->OnNewDocument();
        view->SetFrame(frame);
        ASSERT_TRUE(view->OnCreate(doc, 0));
        const wxSize before = frame->GetClientSize();
        const wxSize form = view->GetForm()->GetBestSize();
        view->OnInitialUpdate();
        const wxSize after = frame->GetClientSize();
        EXPECT_LE(after.x, before.x);
        EXPECT_LE(after.y, before.y);
        EXPECT_EQ(after.x, std::min(before.x, form.x)) << start.x;
        EXPECT_EQ(after.y, std::min(before.y, form.y)) << start.y;
        delete view;
        frame->Destroy();
        Settle();
    }
}

} // namespace
} // namespace Quorvant
