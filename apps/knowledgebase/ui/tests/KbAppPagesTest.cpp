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

#include "expertlib/MicroJointRange.h"
#include "expertlib/MicroJointRangeInfo.h"
#include "expertlib/ui/MicroJointAssignmentRulePage.h"
#include "expertlib/ui/ParamConfigPage.h"
#include "expertlib/ui/RuleKindBar.h"
#include "testsupport/UiEvents.h"
#include "uilib/ui/DialogBuilder.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/scrolwin.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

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
    // The expert page's template id gives the view a real form to build, while its saves and its
    // modified state belong to the test.
    ReportingView() : KBConfigView(ExpertLibView::TemplateID) {}
    void SaveCurrentPage() override
    {
        ++saves;
        ++s_saves;
    }
    // The test sets the flag in place of real edits; it decides whether closing the page asks
    // about saving.
    bool IsCurrentPageModified() override { return modified; }
    void OnInitialUpdate() override { ShrinkParentFrameToForm(); }
    bool modified = false;
    int saves = 0;
    // Every save of every reporting view (a closed view's count goes with it).
    static inline int s_saves = 0;

private:
    wxDECLARE_DYNAMIC_CLASS(ReportingView);
};
// The template makes its view from CLASSINFO(ReportingView) alone, which is why the class needs
// this entry and a constructor without arguments.
wxIMPLEMENT_DYNAMIC_CLASS(ReportingView, KBConfigView);

// Drives the started program through its own commands. Start and Command let the queued events run
// before they return, so a test can check the result on its next line.
class KbApp : public KbAppFixture {
protected:
    // The assertion leaves only this helper, not the test that called it. Tests that expect the
    // start to fail call InitInstance themselves.
    void Start()
    {
        ASSERT_TRUE(m_app->InitInstance());
        Settle();
    }
    void Command(int id)
    {
        // The event enters at the main frame, as a menu choice does, and goes on to the
        // application when the frame does not handle it. The frame must exist, so Start comes
        // first.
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
            // The button bar sits two levels below the page, inside a panel, hence the two loops
            // over children.
            for (wxWindow* panel : page->GetChildren())
                for (wxWindow* bar : panel->GetChildren())
                    if (auto* buttons = dynamic_cast<wxRibbonButtonBar*>(bar))
                        return buttons;
        }
        return nullptr;
    }
    // A null bar gives an empty list, so a ribbon page with a missing or renamed label fails the
    // comparison of ids instead of crashing the test.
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
        // Created once for each test and owned by the document manager; a new template at every
        // call would pile up in the manager's list. Without the parent frame its views could not
        // be created.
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
        // Null when the view is not a ReportingView, so callers assert on the result before they
        // use it.
        return dynamic_cast<ReportingView*>(doc->GetFirstView());
    }

    KnowledgeBase::LibPageTemplate* m_reporting = nullptr;
};

// Checks the order by the recorded steps, pair by pair, and then what the start leaves: the
// templates, the window, the ribbon and no document.
TEST_F(KbApp, StartsInOrderWithTheDatabasesBeforeTheInstanceCheckAndNoPageOpen)
{
    Start();
    const std::vector<std::string> order{"random",  "options", "open Main.db", "databases", "resources",
                                         "translation", "instances", "profile", "templates", "frame",
                                         "shown", "listening"};
    for (size_t i = 1; i < order.size(); ++i) {
        // IndexOf gives -1 for a step that was not recorded, and -1 would pass as "before"
        // anything in the next round. So a step has to be present before it serves as the earlier
        // one of a pair.
        EXPECT_NE(IndexOf(order[i]), -1) << order[i];
        EXPECT_LT(IndexOf(order[i - 1]), IndexOf(order[i])) << order[i - 1] << " before " << order[i];
    }
    // These databases have no fixed place among themselves; they only have to come before the
    // instance check.
    for (const char* db : {"open MachineLib.db", "open ExpertLib.db", "open MaterialLib.db"})
        EXPECT_LT(IndexOf(db), IndexOf("instances")) << db;
    EXPECT_FALSE(m_app->IsHandedOver());
    EXPECT_EQ(DocumentCount(), 0u) << "no page opens by itself";

    const auto& templates = m_app->GetDocManager()->GetTemplatesVector();
    // An assertion rather than an expectation, because the lines below index the list up to 2.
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
    // Looks for the name within the title, so other text in the title does not matter.
    EXPECT_NE(Frame()->GetTitle().Find("Quorvant"), wxNOT_FOUND);
    ASSERT_NE(Frame()->GetRibbonBar(), nullptr);
    EXPECT_EQ(ButtonIds(ButtonBarOf("File")), (std::vector<int>{CMainFrame::SaveCommand, CMainFrame::ExitCommand}));
    EXPECT_EQ(ButtonIds(ButtonBarOf("CAM Library")),
              (std::vector<int>{CMainFrame::MachineCommand, CMainFrame::ExpertCommand, CMainFrame::MaterialCommand}));
    wxRibbonBar* ribbon = Frame()->GetRibbonBar();
    // Without an active page the index is wxNOT_FOUND, which must not reach GetPage on the next
    // line.
    ASSERT_NE(ribbon->GetActivePage(), wxNOT_FOUND);
    EXPECT_EQ(ribbon->GetPage(ribbon->GetActivePage())->GetLabel(), "CAM Library") << "opens on the library buttons";
}

TEST_F(KbApp, AFileOnTheCommandLineEndsTheStart)
{
    // The switch "-v" is passed over; the path does not begin with a dash, so it counts as a file
    // to open and ends the start, although the file is never read.
    m_app->SetArguments({"-v", (m_install.Root() / "Option" / "UserOption.xml").string()});
    EXPECT_FALSE(m_app->InitInstance());
    // Tells this end of the start from the others, which also return false.
    EXPECT_NE(IndexOf("command-line-failed"), -1);
}

TEST_F(KbApp, ADatabaseThatDoesNotOpenIsNamedAndEndsTheStartBeforeTheInstanceCheck)
{
    // Replaces the contents of the key file before the start. The stream is a temporary that
    // closes at the end of the statement, so the text is on disk when InitInstance opens the
    // databases.
    std::ofstream(m_install.Root() / "Option" / "Database.key") << "not the key";
    ScopedMessageBoxAnswers answers({IDOK});
    EXPECT_FALSE(m_app->InitInstance());
    ASSERT_EQ(answers.AnsweredTexts().size(), 1u);
    EXPECT_NE(answers.AnsweredTexts()[0].find("Main.db"), std::string::npos) << answers.AnsweredTexts()[0];
    // The start ended inside InitAppResources, so neither the instance check nor the main frame
    // was reached.
    EXPECT_EQ(IndexOf("instances"), -1);
    EXPECT_EQ(Frame(), nullptr);
}

TEST_F(KbApp, ACommandOpensItsPageOnceAndBringsItForwardAfterwards)
{
    Start();
    // Through the ribbon button, as a click reaches it.
    wxRibbonButtonBar* library = ButtonBarOf("CAM Library");
    ASSERT_NE(library, nullptr);
    // The button's click is an event type of its own, not the wxEVT_MENU that the application
    // binds. Sending it to the bar covers the way from button to page, which Command skips.
    wxRibbonButtonBarEvent click(wxEVT_RIBBONBUTTONBAR_CLICKED, CMainFrame::ExpertCommand, library);
    click.SetEventObject(library);
    library->ProcessWindowEvent(click);
    Settle();
    ASSERT_EQ(DocumentsOf(m_app->GetExpertTemplate()).size(), 1u);
    EXPECT_EQ(ActiveTitle(), "Expert Library");

    Command(CMainFrame::MachineCommand);
    EXPECT_EQ(ActiveTitle(), "Machine Management");
    Command(CMainFrame::ExpertCommand);
    // The expert page was behind the machine page; the second command finds it by template and
    // title and activates it.
    EXPECT_EQ(DocumentsOf(m_app->GetExpertTemplate()).size(), 1u) << "no second expert page";
    EXPECT_EQ(ActiveTitle(), "Expert Library");
    Command(CMainFrame::MaterialCommand);
    EXPECT_EQ(ActiveTitle(), "Material Library");
    EXPECT_EQ(DocumentCount(), 3u);
    EXPECT_EQ(Frame()->GetPages().size(), 3u);

    // The windows list (131) offers the open pages in tab order and activates the one chosen.
    std::vector<wxString> offered;
    // Returning 0 chooses the first title offered. The material page is in front at this point, so
    // the expert page can only become active through the choice.
    CMainFrame::SetPageChooser([&](const wxArrayString& titles) {
        offered.assign(titles.begin(), titles.end());
        return 0;
    });
    Command(CMainFrame::WindowsCommand);
    // The chooser is static and holds a reference to the local list, so it has to be taken away
    // before the test ends.
    CMainFrame::SetPageChooser(nullptr);
    // Bringing the expert page forward again did not move its tab: the order is still the one in
    // which the pages were opened.
    EXPECT_EQ(offered, (std::vector<wxString>{"Expert Library", "Machine Management", "Material Library"}));
    EXPECT_EQ(ActiveTitle(), "Expert Library");
}

// Each page's group captions show whole as soon as the page opens, before a node is chosen:
// the box is as wide as its caption and no window of the page lies over the caption's line.
TEST_F(KbApp, EveryPageShowsItsGroupCaptionsWholeWhenItOpens)
{
    Start();
    const struct {
        int command;
        wxDocTemplate* pageTemplate;
        const char* caption;
    } pages[] = {
        {CMainFrame::MachineCommand, m_app->GetMachineTemplate(), "Machine List"},
        {CMainFrame::ExpertCommand, m_app->GetExpertTemplate(), "Expert Library Structure"},
        {CMainFrame::MaterialCommand, m_app->GetMaterialTemplate(), "Material Library Structure"},
    };
    for (const auto& page : pages) {
        Command(page.command);
        const std::vector<wxDocument*> docs = DocumentsOf(page.pageTemplate);
        ASSERT_EQ(docs.size(), 1u);
        auto* view = dynamic_cast<KBConfigView*>(docs.front()->GetFirstView());
        ASSERT_NE(view, nullptr);
        wxWindow* form = view->GetForm();
        // The geometry below means something only once the form is on screen and laid out, so the
        // test waits for that instead of measuring at once.
        ASSERT_TRUE(RunUntil([&] { return form->IsShownOnScreen(); }));
        Settle();
        std::vector<wxString> captions;
        for (wxWindow* child : form->GetChildren()) {
            auto* box = dynamic_cast<wxStaticBox*>(child);
            // Hidden boxes and boxes without a caption have no caption line to cover.
            if (!box || !box->IsShown() || box->GetLabelText().empty())
                continue;
            captions.push_back(box->GetLabelText());
            const wxString where = ActiveTitle() + ", \"" + box->GetLabelText() + "\"";
            // The caption's line: its text in the box's font with a margin of two characters on
            // either side for the frame's own indent.
            const wxSize text = box->GetTextExtent(box->GetLabelText());
            const wxRect boxRect = box->GetRect();
            // A caption 100 pixels wide with characters of 7 pixels needs a line of 100 + 4 * 7 =
            // 128 pixels, measured from the box's left edge. The line is as high as the text, so
            // controls lower in the box do not count.
            const wxRect line(boxRect.GetPosition(), wxSize(text.x + 4 * box->GetCharWidth(), text.y));
            EXPECT_GE(boxRect.width, line.width) << where << ": the box is narrower than its caption";
            // Only windows on display can cover the caption; hidden ones may share its place.
            for (wxWindow* other : form->GetChildren())
                if (other != box && other->IsShown()) {
                    EXPECT_FALSE(other->GetRect().Intersects(line))
                        << where << ": a " << other->GetClassInfo()->GetClassName() 
                        << wxString::Format(" at %d %d %d %d", other->GetRect().x, other->GetRect().y,
                                            other->GetRect().width, other->GetRect().height)
                        << " covers the caption";
                }
        }
        // The whole list is compared, so a second captioned box that shows before a node is chosen
        // fails the test as well.
        EXPECT_EQ(captions, (std::vector<wxString>{page.caption})) << ActiveTitle();
    }
}

TEST_F(KbApp, SaveWithoutAPageDoesNothingAndWithOneSavesThePageOnDisplay)
{
    Start();
    {
        // No answer is queued because no box is expected; the empty list of texts proves that none
        // came up.
        ScopedMessageBoxAnswers answers({});
        Command(CMainFrame::SaveCommand);
        EXPECT_TRUE(answers.AnsweredTexts().empty());
    }
    ReportingView* view = OpenReportingPage();
    ASSERT_NE(view, nullptr);
    Command(CMainFrame::SaveCommand);
    // The count shows that the command went from the active tab to its document and from there to
    // the view, exactly once.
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
        // The reporting page uses ExpertLibDoc, so the prompt names it by that document's title.
        EXPECT_NE(answers.AnsweredTexts()[0].find("Expert Library"), std::string::npos);
        // Asserted, because the next lines read the view, which would be gone if the page had
        // closed.
        ASSERT_EQ(DocumentCount(), 1u) << "Cancel keeps the page";
        EXPECT_TRUE(view->modified);
        EXPECT_EQ(view->saves, 0);
    }
    // Yes saved once; No closes and saves nothing.
    for (const auto& [answer, saves] : {std::pair{IDYES, 1}, std::pair{IDNO, 0}}) {
        // The first round closes the page that Cancel kept; by the second that page is gone, so a
        // fresh one is opened.
        ReportingView* next = answer == IDYES ? view : OpenReportingPage();
        ASSERT_NE(next, nullptr);
        next->modified = true;
        // Closing deletes the view and its own count, so the shared count is read afterwards. It
        // is set back for each round because it adds up over all views.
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
    // The modified flag of a new view starts as false, and nothing here sets it.
    ASSERT_NE(clean, nullptr);
    ScopedMessageBoxAnswers none({});
    clean->GetFrame()->Close();
    Settle();
    EXPECT_TRUE(none.AnsweredTexts().empty());
    EXPECT_EQ(DocumentCount(), 0u);
}

// Uses the real machine page instead of the reporting view: finds a machine's parameter node,
// marks its data as edited, then closes the main window twice, first with Cancel and then with No.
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
    // The first column of the row holds the machine's id, the same number that the tree nodes give
    // as their data id.
    const int64_t machine = rows.front().GetItem(0).GetValue().ToInt64();
    // The machine's parameter node.
    wxTreeItemId param;
    // Searches depth first and stops as soon as param is set. The function calls itself, so it has
    // to be a std::function declared under a name.
    std::function<void(const wxTreeItemId&)> find = [&](const wxTreeItemId& from) {
        const auto* node = tree->GetNode(from);
        // Both conditions are needed: the kind alone would also match the parameter node of
        // another machine. An item may have no node, hence the null check.
        if (node && KindOf(*node) == MACLIB_NODE_MAC_PARAM && node->GetDataID() == machine)
            param = from;
        // Each level of the search keeps a cookie of its own, because the walk over the children
        // goes on after the nested call returns.
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree->GetFirstChild(from, cookie); child.IsOk() && !param.IsOk();
             child = tree->GetNextChild(from, cookie))
            find(child);
    };
    find(tree->GetRootItem());
    ASSERT_TRUE(param.IsOk());
    tree->SelectItem(param);
    Settle();
    // The parameter page has its data only after the node is selected and the events have run.
    ASSERT_TRUE(view->GetParamPage()->GetMacParam());
    view->GetParamPage()->GetMacParam()->SetModified(1);
    // Makes sure that the view sees the change. Otherwise the missing prompt below would point to
    // the closing code when the setup had failed.
    ASSERT_TRUE(view->IsCurrentPageModified());
    {
        ScopedMessageBoxAnswers answers({IDCANCEL});
        // Close returns false when the window refuses to close, which is how Cancel reaches the
        // caller.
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
    // A closed top-level window is destroyed later, from the event loop, so the frame is checked
    // only after Settle.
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

// Expects the smaller of frame and form on each axis. With a form of 900 x 600, a frame of 3000 x
// 2400 shrinks to 900 x 600 and one of 200 x 150 stays as it is.
TEST_F(KbApp, TheExpertPageShrinksAFrameLargerThanItsFormAndNeverEnlargesIt)
{
    Start();
    for (const wxSize start : {wxSize(3000, 2400), wxSize(200, 150)}) {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "page", wxDefaultPosition, start);
        // The constructor's size includes the window's border and title; this sets the inner area,
        // which the test compares.
        frame->SetClientSize(start);
        frame->Show();
        auto* doc = new ExpertLibDoc;
        auto* view = new ExpertLibView;
        // The page is put together by hand in a plain frame, without a template. The view needs
        // its document and its frame before OnCreate builds the form.
        view->SetDocument(doc);
        doc->OnNewDocument();
        view->SetFrame(frame);
        ASSERT_TRUE(view->OnCreate(doc, 0));
        // Read back instead of taken from start, since the window system may grant another size
        // than the one asked for.
        const wxSize before = frame->GetClientSize();
        const wxSize form = view->GetForm()->GetBestSize();
        view->OnInitialUpdate();
        const wxSize after = frame->GetClientSize();
        EXPECT_LE(after.x, before.x);
        EXPECT_LE(after.y, before.y);
        EXPECT_EQ(after.x, std::min(before.x, form.x)) << start.x;
        EXPECT_EQ(after.y, std::min(before.y, form.y)) << start.y;
        // By the framework's rule the document goes with its last view, so doc is not deleted
        // here. The view goes before the frame that it refers to.
        delete view;
        frame->Destroy();
        Settle();
    }
}

// Every field of each rule page of a parameter configuration (lead, pierce, micro-joint, corner,
// cut sequence, ...) can be reached, shown or scrolled to, in the program's window at its default
// size and maximised on a screen of 1024 x 768; the page is opened with real clicks on the tree
// and the icon list, and a Loop Size typed on the micro-joint page takes.
TEST_F(KbApp, EveryRulePageFieldCanBeReachedAtTheDefaultSizeAndOnASmallScreen)
{
    Start();
    Command(CMainFrame::ExpertCommand);
    const std::vector<wxDocument*> docs = DocumentsOf(m_app->GetExpertTemplate());
    ASSERT_EQ(docs.size(), 1u);
    auto* view = dynamic_cast<ExpertLibView*>(docs.front()->GetFirstView());
    ASSERT_NE(view, nullptr);
    auto* tree = dynamic_cast<wxTreeCtrl*>(DialogBuilder::FindControl(view->GetForm(), ExpertLibView::TreeID));
    ASSERT_NE(tree, nullptr);
    ParamConfigPage* config = nullptr;
    // The page area holds several pages and shows them by turns; the configuration page is picked
    // by its type, whether it is shown yet or not.
    for (wxWindow* child : view->GetPageArea()->GetChildren())
        if (auto* page = dynamic_cast<ParamConfigPage*>(child))
            config = page;
    ASSERT_NE(config, nullptr);
    // The question whether to keep the typed Loop Size, when the page is left, is answered No.
    ScopedMessageBoxAnswers answers({});

    wxUIActionSimulator input;
    // Simulated input comes back through the window system, so every action is followed by a wait
    // in which its events can arrive.
    const auto step = [] { Testing::DrainEvents(std::chrono::milliseconds(300)); };
    const auto clickAt = [&](wxWindow* window, const wxPoint& client) {
        // The simulator works in screen coordinates, while callers give a point within the
        // window's client area.
        input.MouseMove(window->ClientToScreen(client));
        step();
        Testing::BeforePress();
        input.MouseDown();
        step();
        input.MouseUp();
        step();
    };
    // A window's part that shows on screen: its rectangle cut by each parent's client area and
    // the screen's.
    const auto shownPart = [](wxWindow* window, const wxRect& screen) {
        wxRect shown(window->GetScreenPosition(), window->GetSize());
        for (wxWindow* parent = window->GetParent(); parent; parent = parent->GetParent()) {
            // Cutting by every parent on the way up also catches a field that lies inside the main
            // window but is scrolled out of a panel between them. The top-level window is the last
            // one to cut.
            shown.Intersect(wxRect(parent->ClientToScreen(wxPoint(0, 0)), parent->GetClientSize()));
            if (parent->IsTopLevel())
                break;
        }
        return shown.Intersect(screen);
    };
    wxScrolledWindow* area = view->GetPageArea();
    // Scrolls the page area as a person does with its bars until the field shows, and tells
    // whether the field then shows whole.
    const auto reach = [&](wxWindow* field, const wxRect& screen) {
        // The field's place on screen depends on how far the area is scrolled now; this adds the
        // scrolling back, to give a place in the whole page.
        const wxPoint at = area->CalcUnscrolledPosition(area->ScreenToClient(field->GetScreenPosition()));
        int stepX = 1, stepY = 1;
        area->GetScrollPixelsPerUnit(&stepX, &stepY);
        // Scroll counts in steps, not pixels. A field at y = 640 with steps of 10 gives (640 - 20)
        // / 10 = 62, which leaves 20 pixels above it. A direction that does not scroll has a step
        // of 0, and the lower bound of 1 avoids dividing by it.
        area->Scroll(std::max(0, at.x - 20) / std::max(stepX, 1), std::max(0, at.y - 20) / std::max(stepY, 1));
        step();
        // A field wider than the area shows whole in height and in a width to click and read.
        const wxSize shown = shownPart(field, screen).GetSize();
        // A field 200 pixels wide has to show at least 80 of them, one 60 wide all 60; the height
        // must show in full.
        return shown.y == field->GetSize().y && shown.x >= std::min(field->GetSize().x, 80);
    };

    for (const wxSize screenSize : {wxSize(1280, 800), wxSize(1024, 768)}) {
        SCOPED_TRACE(testing::Message() << "window " << screenSize.x << " x " << screenSize.y);
        Frame()->SetSize(wxRect(wxPoint(0, 0), screenSize));
        Frame()->Raise();
        step();
        // The main window's own rectangle is taken as the screen, so the result does not depend on
        // the size of the real display.
        const wxRect screen(Frame()->GetScreenPosition(), Frame()->GetSize());

        // The first configuration of the tree, chosen with a click.
        if (!config->IsShown()) {
            // The items are collected before the first click, so the walk over the tree is not
            // disturbed by what a click changes. In the second round the page is still shown and
            // this block is skipped.
            tree->ExpandAll();
            step();
            std::vector<wxTreeItemId> items;
            std::function<void(wxTreeItemId)> collect = [&](wxTreeItemId item) {
                wxTreeItemIdValue cookie;
                for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk();
                     child = tree->GetNextChild(item, cookie)) {
                    items.push_back(child);
                    collect(child);
                }
            };
            items.push_back(tree->GetRootItem());
            collect(tree->GetRootItem());
            for (const wxTreeItemId& item : items) {
                // Not every node shows the configuration page, so the items are clicked in tree
                // order until one does.
                if (config->IsShown())
                    break;
                wxRect rect;
                tree->EnsureVisible(item);
                step();
                // Asks for the rectangle of the label only, so that its middle is on the text and
                // not on blank space beside it. The call returns false for an item that is not
                // visible, and that item is passed over.
                if (tree->GetBoundingRect(item, rect, true))
                    clickAt(tree, rect.GetLeftTop() + wxPoint(rect.width / 2, rect.height / 2));
            }
        }
        ASSERT_TRUE(config->IsShown()) << "no configuration in the tree shows its page";

        auto* icons = dynamic_cast<RuleKindBar*>(config->GetDlgItem(ParamConfigPage::IconListID));
        ASSERT_NE(icons, nullptr);
        // A rule page chosen with a click on its icon, which shows whole with its label without
        // any scrolling.
        const auto choose = [&](int position) {
            // The checks of the page before may have left the area scrolled; the icons have to
            // show from its top left corner.
            area->Scroll(0, 0);
            step();
            const wxRect cell = icons->GetItemRect(position);
            const wxRect onScreen(icons->ClientToScreen(cell.GetTopLeft()), cell.GetSize());
            // The part of the icon that shows must equal the whole icon, so a cut of a single
            // pixel fails.
            ASSERT_EQ(shownPart(icons, screen).Intersect(onScreen), onScreen) << "the icon shows whole";
            clickAt(icons, wxPoint(cell.x + cell.width / 2, cell.y + cell.height / 2));
            ASSERT_EQ(icons->GetSelection(), position);
        };
        for (int position = 0; position < ParamConfigPage::PageCount; ++position) {
            SCOPED_TRACE(testing::Message() << "rule page " << position << " "
                                            << icons->GetItemText(position).utf8_string());
            choose(position);
            wxWindow* page = config->GetRulePage(position);
            ASSERT_TRUE(page && page->IsShown());
            std::function<void(wxWindow*)> check = [&](wxWindow* window) {
                for (wxWindow* child : window->GetChildren()) {
                    // A hidden child is passed over together with everything inside it.
                    if (!child->IsShown())
                        continue;
                    if (dynamic_cast<wxTextCtrl*>(child) || dynamic_cast<wxChoice*>(child) ||
                        dynamic_cast<wxComboBox*>(child) || dynamic_cast<wxCheckBox*>(child)) {
                        // An expectation, so that one run lists every field out of reach instead
                        // of stopping at the first.
                        EXPECT_TRUE(reach(child, screen))
                            << "control " << child->GetId() << " at " << child->GetScreenPosition().x << ", "
                            << child->GetScreenPosition().y << " cannot be reached";
                    }
                    // Fields may sit inside panels, so the search goes down through all children.
                    check(child);
                }
            };
            check(page);
        }

        // The micro-joint page: a Loop Size typed into the hole range's X field takes.
        choose(3);
        auto* microJoint = config->GetRulePageAs<MicroJointAssignmentRulePage>(3);
        ASSERT_TRUE(microJoint && microJoint->IsShown());
        auto* loopX = dynamic_cast<wxTextCtrl*>(microJoint->GetDlgItem(1046));
        ASSERT_NE(loopX, nullptr);
        ASSERT_TRUE(reach(loopX, screen));
        // Each round types another value, so the second cannot pass on what the first left behind.
        const wxString typed = screenSize.x == 1280 ? "123.5" : "77.25";
        clickAt(loopX, wxPoint(loopX->GetClientSize().x / 2, loopX->GetClientSize().y / 2));
        EXPECT_EQ(wxWindow::FindFocus(), loopX) << "the click reached the Loop Size field";
        // What the field held goes: the caret to its end, and every character before it deleted.
        input.Char(WXK_END);
        step();
        // The length is read once, before the first key. A field holding "10.00" gets five
        // backspaces.
        for (size_t i = loopX->GetValue().length(); i > 0; --i)
            input.Char(WXK_BACK);
        step();
        input.Text(typed.utf8_string().c_str());
        step();
        // Tab takes the focus out of the field, so the rule is read after the field has been left,
        // as when a person goes on to the next one.
        input.Char(WXK_TAB);
        step();
        const MicroJointAssignmentRulePtr rule = microJoint->GetLeadAssignmentRule();
        ASSERT_TRUE(rule && !rule->GetRangeList()->empty());
        double expected = 0;
        // ToCDouble reads the point as the decimal sign whatever the locale.
        typed.ToCDouble(&expected);
        EXPECT_DOUBLE_EQ(rule->GetRangeList()->front()->GetHoleRange()->GetRangeX(), expected)
            << "the field shows " << loopX->GetValue().utf8_string();
        // Queued only after the edit, since no box is expected before it: one No for each round.
        answers.Queue(IDNO);
    }
}

} // namespace
} // namespace Quorvant
