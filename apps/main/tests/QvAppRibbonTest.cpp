// The main program's ribbon and menus on the real main frame in the test process: every
// command that the program answers and every action of the four editors' tables has a ribbon
// button or a menu item (an unreached one names itself), the contextual categories follow the
// active document, and a ribbon click made with the pointer is recorded and replays.
#include "main/tests/QvAppFixture.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/QvFileHelper.h"
#include "basedata/QvFolderHelper.h"
#include "frame/ui/DocManager.h"
#include "frame/ui/FrameCommandIds.h"
#include "frame/ui/MainRibbon.h"
#include "frame/ui/MainStatusBar.h"
#include "frame/ui/PartDocument.h"
#include "frame/ui/PartView.h"
#include "cutfeature/editor/ICutFeaturePanel.h"
#include "frame/ui/GeometryEditorHost.h"
#include "geometryfeature/editor/GeometryActionTypes.h"
#include "geometryfeature/editor/GeometryFeatureEditor.h"
#include "frame/ui/RibbonIcons.h"
#include "frame/ui/RibbonLayout.h"
#include "frame/ui/TaskDocument.h"
#include "frame/ui/TaskView.h"
#include "part/ui/NewPartDlg.h"
#include "testsupport/TestPaths.h"
#include "uilib/ui/tests/UiTestSupport.h"
#include "utility/LangType.h"
#include "utility/TextById.h"
#include "utility/TranslationSource.h"
#include "uitest/ITestCase.h"
#include "uitest/RunOneTestCaseThread.h"
#include "uitest/TestCaseEvents.h"
#include "uitest/UiTestCase.h"
#include "uitest/TestCaseWriter.h"
#include "uitest/ui/WxReplayPoster.h"

#include <wx/aui/auibar.h>
#include <wx/menu.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <boost/make_shared.hpp>

#include <map>
#include <set>

namespace Quorvant {

namespace {

// Part and task documents that need no drawing and no sheet.
class RibbonTestPartDocument : public PartDocument {
public:
    bool InitNewDocument() override { return true; }
    wxDECLARE_DYNAMIC_CLASS(RibbonTestPartDocument);
};
wxIMPLEMENT_DYNAMIC_CLASS(RibbonTestPartDocument, PartDocument);

class RibbonTestTaskDocument : public TaskDocument {
public:
    bool InitNewDocument() override { return true; }
    wxDECLARE_DYNAMIC_CLASS(RibbonTestTaskDocument);
};
wxIMPLEMENT_DYNAMIC_CLASS(RibbonTestTaskDocument, TaskDocument);

// Every command id of the menu and its submenus.
void RibbonTestMenuIds(const wxMenu* menu, std::set<int>& ids)
{
    for (const wxMenuItem* item : menu->GetMenuItems()) {
        if (item->IsSubMenu())
            RibbonTestMenuIds(item->GetSubMenu(), ids);
        else if (!item->IsSeparator())
            ids.insert(item->GetId());
    }
}

// Every button id of the ribbon's button bars, as the toolkit holds them.
void RibbonTestButtonIds(const wxWindow* window, std::set<int>& ids)
{
    if (const auto* bar = dynamic_cast<const wxRibbonButtonBar*>(window))
        for (size_t i = 0; i < bar->GetButtonCount(); ++i)
            ids.insert(bar->GetItemId(bar->GetItem(i)));
    for (const wxWindow* child : window->GetChildren())
        RibbonTestButtonIds(child, ids);
}

// Answers the modal dialog of type D that a real click opens. The click is handled inside
// the input's waits, so the dialog is looked for from a timer, which also ticks inside the
// dialog's own modal loop; true when it was answered within about 5 s. An answer that leaves
// the dialog open cancels it, so that the run never waits on it.
template <class D>
bool AnswerOpenedModal(const std::function<void()>& action, const std::function<void(D&)>& answer)
{
    bool answered = false;
    wxEvtHandler ticks;
    wxTimer timer(&ticks);
    ticks.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (answered)
            return;
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<D*>(window); dialog && dialog->IsModal()) {
                answered = true;
                answer(*dialog);
                if (dialog->IsModal()) {
                    ADD_FAILURE() << "the answer left the dialog open";
                    dialog->EndModal(wxID_CANCEL);
                }
                return;
            }
    });
    timer.Start(20);
    action();
    Testing::YieldUntil([&] { return answered; }, 5000);
    timer.Stop();
    return answered;
}

} // namespace

class QvAppRibbon : public Testing::QvAppFixture {
protected:
    void SetUp() override
    {
        m_app->SetDocumentClasses(CLASSINFO(RibbonTestPartDocument), CLASSINFO(RibbonTestTaskDocument));
        // Eleven recent entries of stored parts: every recent-data command has its menu item.
        {
            auto main = DataBaseMgr::ConnectDB(m_install.DataDir() / "Main.db");
            main->ExecuteModify("insert into productStruct_folder values (123, 'My Workspace', '', 0, 0, -1);", 1);
            QvFolderHelper::SetProductPath(m_install.Root());
            for (int i = 1; i <= 11; ++i) {
                const std::string id = std::to_string(i), dataId = std::to_string(100 + i);
                main->ExecuteModify("insert into productStruct_data values (" + id + ", " + dataId + ", 0, 'part " +
                                        id + "', '', 0, 0, 123);"
                                        "insert into dataMgr_recentData values (" + id + ", " + dataId +
                                        ", 'My Workspace\\part " + id + "', 0);",
                                    1);
                ASSERT_TRUE(QvFileHelper::CreateEmptyPrtDB(100 + i));
            }
            main->CloseConnection();
        }
        ASSERT_TRUE(m_app->InitInstance());
        DataBaseMgr::SetConnectionFactory(nullptr);
        frame = m_app->GetMainFrame();
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(frame->GetRibbon(), nullptr);
        ASSERT_TRUE(Testing::ShowAndWait(frame));
    }
    void TearDown() override { EndDiscardingUnsaved(); }

    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->ProcessWindowEvent(event);
    }
    // Lets the frame follow the active document, as it does at idle time.
    void Idle()
    {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
    std::vector<wxString> ShownPages() const
    {
        std::vector<wxString> pages;
        wxRibbonBar* bar = frame->GetRibbon()->GetBar();
        for (size_t i = 0; i < bar->GetPageCount(); ++i)
            if (bar->IsPageShown(i))
                pages.push_back(bar->GetPage(i)->GetLabel());
        return pages;
    }
    wxString ActivePage() const
    {
        wxRibbonBar* bar = frame->GetRibbon()->GetBar();
        return bar->GetActivePage() == wxNOT_FOUND ? wxString() : bar->GetPage(bar->GetActivePage())->GetLabel();
    }
    static wxString Text(int id) { return wxString::FromUTF8(RibbonLayout::Text(id)); }
    // "Part Information" answered as a person does: the name typed, then OK.
    static std::function<void(NewPartDlg&)> PartNamed(const wxString& name)
    {
        return [name](NewPartDlg& dialog) {
            static_cast<wxTextCtrl*>(dialog.GetDlgItem(NewPartDlg::NameID))->ChangeValue(name);
            wxCommandEvent ok(wxEVT_BUTTON, 1);
            ok.SetEventObject(dialog.GetDlgItem(1));
            dialog.GetEventHandler()->ProcessEvent(ok);
        };
    }

    CMainFrame* frame = nullptr;
};

TEST_F(QvAppRibbon, EveryCommandOfTheProgramAndEveryEditorActionIsReachedByARibbonButtonOrAMenuItem)
{
    std::set<int> ribbon;
    RibbonTestButtonIds(frame->GetRibbon()->GetBar(), ribbon);
    std::set<int> menus;
    for (size_t i = 0; i < frame->GetMenuBar()->GetMenuCount(); ++i)
        RibbonTestMenuIds(frame->GetMenuBar()->GetMenu(i), menus);
    std::set<int> reached = ribbon;
    reached.insert(menus.begin(), menus.end());
    wxAuiToolBar* quick = frame->GetRibbon()->GetQuickAccessBar();
    for (size_t i = 0; i < quick->GetToolCount(); ++i)
        reached.insert(quick->FindToolByIndex(static_cast<int>(i))->GetId());

    std::map<int, std::string> wanted;
    for (int command : QvApp::BoundCommands())
        if (command != QvApp::NoActionCommand) // "no action": nothing to offer
            wanted[command] = "a command of the program";
    const char* editors[] = {"geometry editor", "cut-feature editor", "sheet layout editor", "sequence editor"};
    for (EditorKind kind : {EditorKind::Geometry, EditorKind::CutFeature, EditorKind::Layout, EditorKind::Sequence}) {
        const std::vector<int> actions = RibbonLayout::EditorActions(kind);
        EXPECT_FALSE(actions.empty()) << editors[static_cast<int>(kind)] << " has no actions";
        for (int action : actions) {
            const std::string what = std::string("action ") + std::to_string(action) + " of the " +
                                     editors[static_cast<int>(kind)];
            wanted[EditorCommandIds::MenuId(kind, action)] = what;
            EXPECT_NE(RibbonLayout::ActionTextId(kind, action), 0) << what << " has no name of its own on the ribbon";
        }
    }
    for (int command = TaskView::NewSheetCommand; command <= TaskView::PrintLabelsCommand; ++command)
        wanted[command] = "a command of the task view";
    wanted[PartView::AddCamDataCommand] = "a command of the part view";
    for (int command : {ViewCommand::ZoomAll, ViewCommand::ZoomIn, ViewCommand::ZoomOut, ViewCommand::ViewOffset,
                        FrameworkCommand::Undo, FrameworkCommand::Redo, FrameworkCommand::Delete,
                        ViewCommand::CancelAction})
        wanted[command] = "a view command";
    for (const RibbonPaneDef& pane : frame->GetPaneToggles())
        wanted[pane.command] = "the toggle of the pane " + pane.caption;
    EXPECT_FALSE(frame->GetPaneToggles().empty());

    for (const auto& [command, what] : wanted)
        EXPECT_TRUE(reached.count(command)) << "command " << command << " (" << what << ") has no ribbon button or menu item";
    // The editors' actions and the task and part views' commands are on the ribbon itself, not
    // only in the menus.
    for (const auto& [command, what] : wanted)
        if (EditorCommandIds::IsEditorCommand(command) || command == PartView::AddCamDataCommand ||
            (command >= TaskView::NewSheetCommand && command <= TaskView::PrintLabelsCommand)) {
            EXPECT_TRUE(ribbon.count(command)) << "command " << command << " (" << what << ") has no ribbon button";
        }
}

TEST_F(QvAppRibbon, TheStartCategoryCarriesTheStringTableTextsTipsAndOurOwnPictures)
{
    MainRibbon* ribbon = frame->GetRibbon();
    const struct {
        int command, text, tip;
    } start[] = {{ProgramCommand::OpenDataCenter, 14121, 14160}, {ProgramCommand::NewTaskDoc, 14126, 14163},
                 {ProgramCommand::NewTaskDocFromNesting, 14127, 14164}, {ProgramCommand::NewPartDoc, 14130, 14161},
                 {ProgramCommand::NewPartDocFromDxfDwg, 14129, 14162}, {ProgramCommand::Options, 14134, 14171},
                 {ProgramCommand::MachinePage, 17011, 14172}, {ProgramCommand::ExpertPage, 17012, 14173},
                 {ProgramCommand::MaterialPage, 17013, 14174}, {ProgramCommand::HelpVideo, 14151, 14180},
                 {ProgramCommand::HelpFile, 14152, 14181}, {ProgramCommand::WebSite, 14153, 14182},
                 {ProgramCommand::About, 14155, 14184}};
    for (const auto& row : start) {
        QvRibbonButton* button = ribbon->FindButton(Text(row.text), Text(RibbonLayout::StartText));
        ASSERT_NE(button, nullptr) << row.text;
        EXPECT_EQ(button->GetCommandId(), static_cast<unsigned>(row.command)) << row.text;
        EXPECT_TRUE(button->AreTipsOn()) << row.text;
        EXPECT_EQ(button->GetTipsText(), Text(row.tip)) << row.text;
    }
    EXPECT_EQ(Text(14155), "About Quorvant");
    // Every picture name of the layout is one of ours or the desktop theme's.
    for (const RibbonCategoryDef& category : RibbonLayout::Categories(frame->GetPaneToggles()))
        for (const RibbonPanelDef& panel : category.panels)
            for (const RibbonButtonDef& button : panel.buttons)
                EXPECT_TRUE(RibbonIcons::Bundle(button.icon, 32).IsOk()) << button.icon;
    // The window has the product's icon.
    EXPECT_TRUE(frame->GetIcons().GetIconCount() >= 4);
}

TEST_F(QvAppRibbon, TheContextualCategoriesMenusAndWorkModeFollowTheActiveDocument)
{
    Idle();
    EXPECT_EQ(ShownPages(), std::vector<wxString>{Text(RibbonLayout::StartText)});
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(MainStatusBar::WorkModeField), "Current Work Mode: [Start].");

    EXPECT_TRUE(Testing::AnswerModal<NewPartDlg>([this] { Command(ProgramCommand::NewPartDoc); }, PartNamed("New Part")));
    Idle();
    EXPECT_EQ(ShownPages(), (std::vector<wxString>{Text(RibbonLayout::StartText), Text(RibbonLayout::PartEditText),
                                                   Text(RibbonLayout::CamFeaturePageText)}));
    EXPECT_EQ(ActivePage(), Text(RibbonLayout::PartEditText)) << "the category that comes into view is the active one";
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(MainStatusBar::WorkModeField), "Current Work Mode: [Part Edit].");
    // The prompt is the active document's editor's.
    const auto prompt = [this] { return frame->GetStatusBar()->GetStatusText(MainStatusBar::PromptField); };
    const auto* partView = dynamic_cast<PartView*>(DocManager::GetActiveDocument()->GetFirstView());
    ASSERT_TRUE(partView && partView->GetHost());
    const wxString partPrompt = partView->GetHost()->GetPromptText();
    EXPECT_EQ(prompt(), partPrompt);
    // (what the part's editor leaves on the bar once its view is used)
    frame->SetStatusText("Please select geometry to edit.", MainStatusBar::PromptField);
    const int partMenu = frame->GetMenuBar()->FindMenu(Text(RibbonLayout::PartEditText));
    const int sheetMenu = frame->GetMenuBar()->FindMenu(Text(RibbonLayout::SheetEditText));
    ASSERT_NE(partMenu, wxNOT_FOUND);
    ASSERT_NE(sheetMenu, wxNOT_FOUND);
    EXPECT_TRUE(frame->GetMenuBar()->IsEnabledTop(partMenu));
    EXPECT_FALSE(frame->GetMenuBar()->IsEnabledTop(sheetMenu));
    // The dock holds the panes of the active document's kind.
    const auto shown = [this](const char* pane) { return frame->GetAuiManager().GetPane(pane).IsShown(); };
    EXPECT_FALSE(shown("GeometryProperty")) << "nothing is selected yet";
    // The part's property pane (shown once geometry is selected).
    frame->GetAuiManager().GetPane("GeometryProperty").Show();
    frame->GetAuiManager().Update();

    Command(ProgramCommand::NewTaskDoc);
    Idle();
    EXPECT_FALSE(shown("GeometryProperty")) << "the part's pane left with the part";
    // The task's placement view (shown once the task has a sheet).
    frame->GetAuiManager().GetPane("PartPmtViewBar").Show();
    frame->GetAuiManager().Update();
    EXPECT_EQ(ShownPages(), (std::vector<wxString>{Text(RibbonLayout::StartText), Text(RibbonLayout::SheetEditText),
                                                   Text(RibbonLayout::EditCamFeaturePageText),
                                                   Text(RibbonLayout::SequencePageText), Text(RibbonLayout::PanesPageText)}));
    EXPECT_EQ(ActivePage(), Text(RibbonLayout::SheetEditText));
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(MainStatusBar::WorkModeField), "Current Work Mode: [Sheet Edit].");
    EXPECT_EQ(prompt(), "") << "the part's prompt left with the part (the task has no sheet to edit yet)";
    EXPECT_FALSE(frame->GetMenuBar()->IsEnabledTop(partMenu));
    EXPECT_TRUE(frame->GetMenuBar()->IsEnabledTop(sheetMenu));

    // File > Close asks whether to save the new task; No closes it and the part comes back.
    {
        ScopedMessageBoxAnswers answers({IDNO});
        Command(FrameworkCommand::Close);
        ASSERT_EQ(answers.AnsweredTexts().size(), 1u);
        EXPECT_NE(answers.AnsweredTexts()[0].find("save"), std::string::npos) << answers.AnsweredTexts()[0];
    }
    Idle();
    EXPECT_EQ(m_app->GetDocManager()->GetDocumentsVector().size(), 2u) << "the start page and the part";
    EXPECT_EQ(ActivePage(), Text(RibbonLayout::PartEditText));
    EXPECT_EQ(prompt(), partPrompt) << "the part's prompt came back with it";
    EXPECT_TRUE(shown("GeometryProperty")) << "the part's pane came back with it";
    EXPECT_FALSE(shown("PartPmtViewBar"));
    EXPECT_FALSE(shown("PartTopBar"));
}

// On a window 1280 pixels wide every button of every page of the part and sheet categories
// stands wholly inside the ribbon: none waits behind the page's scroll buttons.
TEST_F(QvAppRibbon, EveryPageOfThePartAndSheetCategoriesFitsAWindow1280PixelsWide)
{
    frame->SetSize(wxSize(1280, 800));
    wxRibbonBar* bar = frame->GetRibbon()->GetBar();
    // Every shown page but Start, of the context of the active document.
    const auto everyPageFits = [&] {
        const wxRect area = bar->GetScreenRect();
        ASSERT_LE(area.width, 1280);
        for (size_t i = 1; i < bar->GetPageCount(); ++i) {
            if (!bar->IsPageShown(i))
                continue;
            bar->SetActivePage(i);
            Idle();
            wxRibbonPage* page = bar->GetPage(i);
            size_t buttons = 0;
            for (const auto& button : frame->GetRibbon()->GetButtons()) {
                if (frame->GetRibbon()->PageOf(*button) != page)
                    continue;
                ++buttons;
                wxRect rect = button->GetBar()->GetItemRect(static_cast<int>(button->GetCommandId()));
                rect.SetPosition(button->GetBar()->ClientToScreen(rect.GetPosition()));
                EXPECT_TRUE(button->GetBar()->IsShownOnScreen() && area.Contains(rect))
                    << "\"" << button->GetText() << "\" on \"" << page->GetLabel() << "\" stands at " << rect.x << ".."
                    << rect.GetRight() << ", the ribbon at " << area.x << ".." << area.GetRight();
            }
            EXPECT_GT(buttons, 0u) << page->GetLabel();
            // No scroll button: the page's children are its panels alone, the bar's its pages.
            for (const wxWindow* child : page->GetChildren())
                EXPECT_TRUE(dynamic_cast<const wxRibbonPanel*>(child) || !child->IsShown())
                    << "a scroll button on \"" << page->GetLabel() << "\"";
            for (const wxWindow* child : bar->GetChildren())
                EXPECT_TRUE(dynamic_cast<const wxRibbonPage*>(child) || !child->IsShown())
                    << "a scroll button beside \"" << page->GetLabel() << "\"";
        }
    };
    EXPECT_TRUE(Testing::AnswerModal<NewPartDlg>([this] { Command(ProgramCommand::NewPartDoc); }, PartNamed("Wide Part")));
    Idle();
    ASSERT_EQ(frame->GetRibbon()->GetContext(), RibbonContext::PartEdit);
    everyPageFits();
    Command(ProgramCommand::NewTaskDoc);
    Idle();
    ASSERT_EQ(frame->GetRibbon()->GetContext(), RibbonContext::SheetEdit);
    everyPageFits();
}

// "Empty Part" clicked with the pointer: "Part Information" asks for the part; Cancel makes
// no document, OK a part document of the name typed, shown in Part Edit.
TEST_F(QvAppRibbon, TheEmptyPartButtonClickedWithThePointerAsksForThePartInformation)
{
    QvRibbonButton* empty = frame->GetRibbon()->FindButton(Text(14130));
    ASSERT_NE(empty, nullptr);
    const wxRect rect = empty->GetBar()->GetItemRect(static_cast<int>(empty->GetCommandId()));
    Testing::Input input;
    auto click = [&] {
        input.ClickAt(empty->GetBar(), wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
    };
    const size_t before = m_app->GetDocManager()->GetDocumentsVector().size();
    EXPECT_TRUE(AnswerOpenedModal<NewPartDlg>(click, [](NewPartDlg& dialog) { dialog.EndModal(wxID_CANCEL); }))
        << "the click asked for the part";
    EXPECT_EQ(m_app->GetDocManager()->GetDocumentsVector().size(), before) << "cancelled: no document";

    EXPECT_TRUE(AnswerOpenedModal<NewPartDlg>(click, PartNamed("Bracket")));
    ASSERT_EQ(m_app->GetDocManager()->GetDocumentsVector().size(), before + 1);
    auto* part = dynamic_cast<PartDocument*>(DocManager::GetActiveDocument());
    ASSERT_NE(part, nullptr);
    ASSERT_TRUE(part->GetPartItem());
    EXPECT_EQ(part->GetPartItem()->GetPart()->GetName(), "Bracket");
    EXPECT_TRUE(part->GetPartItem()->GetPart()->GetCadData()->GetPatternList()->empty());
    Idle();
    EXPECT_EQ(ActivePage(), Text(RibbonLayout::PartEditText));
    // The part opens with its geometry ready to be picked.
    auto* view = dynamic_cast<PartView*>(part->GetFirstView());
    ASSERT_TRUE(view && view->GetHost());
    const auto action = view->GetHost()->GetEditor()->GetActionObject();
    ASSERT_TRUE(action);
    EXPECT_EQ(action->GetActionType(), EDIT_SELECT);
}

// The cut-feature editors' actions of parts and sheets show their data in panes of the main
// frame: each stands docked there from the start, hidden until an action fills it.
TEST_F(QvAppRibbon, TheCutFeaturePanesStandInTheFrameHiddenUntilAnActionFillsThem)
{
    for (CutFeaturePanelKind kind : {CutFeaturePanelKind::Tool, CutFeaturePanelKind::StartCut,
                                     CutFeaturePanelKind::Corner, CutFeaturePanelKind::MicroJoint}) {
        ICutFeaturePanel* panel = CutFeaturePanelLink::Current(kind);
        ASSERT_NE(panel, nullptr) << static_cast<int>(kind);
        auto* window = dynamic_cast<wxWindow*>(panel);
        ASSERT_NE(window, nullptr);
        const wxAuiPaneInfo& pane = frame->GetAuiManager().GetPane(window);
        ASSERT_TRUE(pane.IsOk()) << static_cast<int>(kind) << " is docked in the main frame";
        EXPECT_FALSE(pane.IsShown());
        EXPECT_FALSE(panel->IsPaneVisible());
    }
}

TEST_F(QvAppRibbon, ARibbonClickWithThePointerIsRecordedWithItsCommandAndReplays)
{
    std::vector<std::string> opened;
    m_app->SetFolderOpener([&opened](const std::string& target) {
        opened.push_back(target);
        return true;
    });
    m_app->SetRecordingFolder((m_runtime.Path() / "record").string());
    m_app->SetAppRunningMode(APP_RUNNING_RECORDING);

    QvRibbonButton* topics = frame->GetRibbon()->FindButton(Text(14152));
    ASSERT_NE(topics, nullptr);
    const wxRect rect = topics->GetBar()->GetItemRect(static_cast<int>(topics->GetCommandId()));
    Testing::Input input;
    input.ClickAt(topics->GetBar(), wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
    ASSERT_TRUE(Testing::YieldUntil([&opened] { return !opened.empty(); })) << "the click reached the program";
    EXPECT_EQ(opened.front(), QvApp::HelpFilePath());

    std::vector<const ClickButtonOnRibbonEvent*> clicks;
    for (const auto& event : *m_app->GetTestCase()->GetTestCaseEvents())
        if (const auto* click = dynamic_cast<const ClickButtonOnRibbonEvent*>(event.get()))
            clicks.push_back(click);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0]->GetButtonID(), static_cast<unsigned>(ProgramCommand::HelpFile));
    EXPECT_EQ(clicks[0]->GetComment(), "点击[Help Topics]ribbon按钮");
    m_app->SetAppRunningMode(APP_RUNNING_NORMAL);

    // The recorded case, written as a recording ends and replayed on the frame.
    ASSERT_EQ(m_app->GetTestCase()->GetTestCaseEvents()->size(), 1u);
    const auto script = m_runtime.Path() / "ribbon.QvTest";
    ASSERT_TRUE(TestCaseWriter::SaveNewTestCase_V1(m_app->GetTestCase().get(), script));
    ReplayLimits limits;
    limits.pause = std::chrono::milliseconds(10);
    RunOneTestCaseThread replay(script, boost::make_shared<WxReplayPoster>(frame), limits);
    frame->AttachReplay(&replay);
    ASSERT_TRUE(replay.Start());
    const bool over = Testing::YieldUntil([this] { return frame->GetReplayOutcome() != 0; }, 10000);
    replay.Join();
    frame->AttachReplay(nullptr);
    ASSERT_TRUE(over);
    EXPECT_EQ(frame->GetReplayOutcome(), ReplayMsg_Passed);
    EXPECT_EQ(opened.size(), 2u) << "the replayed click opened the help again";
}


// The status bar's fields take the room of their widest texts in the interface's language: the
// work mode of each context, the cursor and the sheet size, with the texts of the languages'
// translation files (German and Russian run long), each measured in the bar's own font.
TEST(MainStatusBarFields, EachTextFitsItsFieldInEveryLanguage)
{
    for (const LANG_TYPE lang : {LANG_ENGLISH, LANG_GERMAN, LANG_RUSSIAN, LANG_JAPANESE, LANG_FRENCH}) {
        SCOPED_TRACE(LangCode(lang));
        std::map<int, std::string> ids;
        if (lang != LANG_ENGLISH)
            ids = TranslationSource::Read((Testing::SourceDir() / "resources" / "translations" /
                                           (std::string(LangCode(lang)) + ".tsv"))
                                              .string())
                      .ids;
        TextById::SetProvider([&ids](int id) {
            const auto it = ids.find(id);
            return it != ids.end() ? it->second : TextById::English(id);
        });
        auto* frame = new wxFrame(nullptr, wxID_ANY, "status", wxDefaultPosition, wxSize(1280, 800));
        MainStatusBar::Create(frame);
        frame->Show();
        wxStatusBar* bar = frame->GetStatusBar();
        const struct {
            int field;
            wxString text;
        } shown[] = {
            {MainStatusBar::WorkModeField, MainStatusBar::WorkMode(RibbonContext::None)},
            {MainStatusBar::WorkModeField, MainStatusBar::WorkMode(RibbonContext::PartEdit)},
            {MainStatusBar::WorkModeField, MainStatusBar::WorkMode(RibbonContext::SheetEdit)},
            {MainStatusBar::CursorField, MainStatusBar::CursorPosition(-12345.678, -2345.125, 1)},
            {MainStatusBar::SheetSizeField, MainStatusBar::SheetSize(12000, 2500.5, 1)},
            {MainStatusBar::SheetSizeField, MainStatusBar::SheetSize(3000, 1500, 0)},
        };
        for (const auto& row : shown) {
            EXPECT_EQ(row.text.Find("WILLBEREPLACED"), wxNOT_FOUND) << row.text;
            wxRect rect;
            ASSERT_TRUE(bar->GetFieldRect(row.field, rect));
            EXPECT_GE(rect.width, bar->GetTextExtent(row.text).x + 2 * bar->GetBorderX()) << row.text;
        }
        // A long prompt (a finished simulation with the sheet's times) shows whole while the
        // pointer is over a view: the others keep the room of their texts where the prompt
        // leaves it, whole or not at all (the cursor position, then the sheet size, give way
        // first); without the prompt the fields are as before.
        const auto textOf = [](int id) { return wxString::FromUTF8(TextById::Get(id)); };
        const wxString sheetTimes =
            textOf(17351) + ": 12m34s   " + textOf(17352) + ": 1m2s   " + textOf(17494) + ": 13m36s";
        const wxString times = sheetTimes + "   " + textOf(15949);
        const wxString mode = MainStatusBar::WorkMode(RibbonContext::SheetEdit);
        const wxString size = MainStatusBar::SheetSize(3000, 1500, 1);
        frame->SetStatusText(mode, MainStatusBar::WorkModeField);
        frame->SetStatusText(size, MainStatusBar::SheetSizeField);
        frame->SetStatusText(MainStatusBar::CursorPosition(1839.199, 918.641, 1), MainStatusBar::CursorField);
        wxRect before;
        ASSERT_TRUE(bar->GetFieldRect(MainStatusBar::CursorField, before));
        frame->SetStatusText(times);
        const auto fieldRect = [bar](int field) {
            wxRect rect;
            EXPECT_TRUE(bar->GetFieldRect(field, rect));
            return rect;
        };
        const auto whole = [bar](const wxString& text) { return bar->GetTextExtent(text).x + 2 * bar->GetBorderX(); };
        EXPECT_GE(fieldRect(MainStatusBar::PromptField).width, whole(times)) << times;
        EXPECT_GE(fieldRect(MainStatusBar::WorkModeField).width, whole(mode));
        for (const int field : {MainStatusBar::CursorField, MainStatusBar::SheetSizeField}) {
            const int width = fieldRect(field).width;
            EXPECT_TRUE(width <= 0 || width >= whole(bar->GetStatusText(field)))
                << "field " << field << " whole or given way: " << width;
        }
        EXPECT_LE(fieldRect(MainStatusBar::SheetSizeField).GetRight(), bar->GetClientSize().x);
        frame->SetStatusText(wxString());
        EXPECT_EQ(fieldRect(MainStatusBar::CursorField), before) << "the cursor's room back";

        // In a window of a 1024 pixel screen every field still ends within the bar, and the
        // fields keep their order.
        frame->SetSize(wxSize(1000, 700));
        ASSERT_TRUE(Testing::YieldUntil([bar] { return bar->GetClientSize().x <= 1000; }, 5000))
            << "the bar follows the window";
        int left = 0;
        for (int field = 0; field < bar->GetFieldsCount(); ++field) {
            wxRect rect;
            ASSERT_TRUE(bar->GetFieldRect(field, rect));
            EXPECT_GE(rect.x, left) << "field " << field;
            EXPECT_GT(rect.width, 0) << "field " << field;
            EXPECT_LE(rect.GetRight(), bar->GetClientSize().x) << "field " << field << " ends beyond the bar";
            left = rect.GetRight();
        }
        // There a running simulation's prompt keeps its leading times whole: where it is longer
        // than the bar, the cursor position gives way, the work mode and the sheet size show
        // their values alone while it shows, and their whole texts once it goes.
        if (lang != LANG_ENGLISH) {
            MainStatusBar::SetField(frame, MainStatusBar::WorkModeField, mode, MainStatusBar::WorkMode(RibbonContext::SheetEdit, true));
            MainStatusBar::SetField(frame, MainStatusBar::SheetSizeField, size, MainStatusBar::SheetSize(3000, 1500, 1, true));
            const wxString running = sheetTimes + "   " + textOf(15943);
            frame->SetStatusText(running);
            EXPECT_GE(fieldRect(MainStatusBar::PromptField).width, whole(sheetTimes + "   ")) << running;
            if (whole(running) > bar->GetClientSize().x) {
                EXPECT_EQ(bar->GetStatusText(MainStatusBar::WorkModeField), MainStatusBar::WorkMode(RibbonContext::SheetEdit, true));
                EXPECT_GE(fieldRect(MainStatusBar::WorkModeField).width, whole(bar->GetStatusText(MainStatusBar::WorkModeField)));
            }
            frame->SetStatusText(wxString());
            EXPECT_EQ(bar->GetStatusText(MainStatusBar::SheetSizeField), size);
        }
        // There, as the frame gives them, each fixed field shows its text whole or its value
        // alone, never cut; the pointer moved over a field that shows its value alone shows the
        // whole text as the bar's tip. (The English texts come from the resource module, which
        // this test leaves unloaded: they are the languages' concern here.)
        if (lang != LANG_ENGLISH) {
            const struct {
                int field;
                wxString whole, brief;
            } fields[] = {
                {MainStatusBar::CursorField, MainStatusBar::CursorPosition(-12345.678, -2345.125, 1),
                 MainStatusBar::CursorPosition(-12345.678, -2345.125, 1, true)},
                {MainStatusBar::WorkModeField, MainStatusBar::WorkMode(RibbonContext::SheetEdit),
                 MainStatusBar::WorkMode(RibbonContext::SheetEdit, true)},
                {MainStatusBar::SheetSizeField, MainStatusBar::SheetSize(3000, 1500, 1), MainStatusBar::SheetSize(3000, 1500, 1, true)},
            };
            for (const auto& f : fields)
                MainStatusBar::SetField(frame, f.field, f.whole, f.brief);
            Testing::Settle(100);
            Testing::Input input;
            for (const auto& f : fields) {
                SCOPED_TRACE(f.whole.utf8_string());
                EXPECT_NE(f.brief, f.whole);
                EXPECT_NE(f.whole.Find(f.brief), wxNOT_FOUND) << "the value alone is part of the whole text";
                EXPECT_EQ(MainStatusBar::WholeText(frame, f.field), f.whole);
                const wxString shown = bar->GetStatusText(f.field);
                EXPECT_TRUE(shown == f.whole || shown == f.brief) << shown;
                const wxRect rect = fieldRect(f.field);
                // The last field's end lies under the size grip of the resizable window.
                const int grip = f.field == MainStatusBar::SheetSizeField ? bar->GetClientSize().y - 2 : 0;
                EXPECT_GE(rect.width - grip, whole(shown)) << "\"" << shown << "\" is cut";
                if (shown == f.whole)
                    continue;
                input.PointAt(bar, rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
                EXPECT_TRUE(Testing::YieldUntil([&] { return bar->GetToolTipText() == f.whole; }, 3000))
                    << "the tip reads \"" << bar->GetToolTipText() << "\"";
            }
            // A prompt beside them that they give way to keeps each whole, beside the size grip
            // too, or gone.
            frame->SetStatusText(textOf(13551));
            for (const auto& f : fields) {
                const wxRect rect = fieldRect(f.field);
                const int grip = f.field == MainStatusBar::SheetSizeField ? bar->GetClientSize().y - 2 : 0;
                EXPECT_TRUE(rect.width <= 0 || rect.width - grip >= whole(bar->GetStatusText(f.field)))
                    << "\"" << bar->GetStatusText(f.field) << "\" is cut beside the prompt";
            }
            frame->SetStatusText(wxString());
            if (lang == LANG_GERMAN) {
                EXPECT_EQ(bar->GetStatusText(MainStatusBar::CursorField), fields[0].brief)
                    << "the cursor position gives way first where the whole texts do not fit";
            }
        }
        frame->Destroy();
        wxTheApp->ProcessIdle();
        TextById::SetProvider({});
    }
}

} // namespace Quorvant
