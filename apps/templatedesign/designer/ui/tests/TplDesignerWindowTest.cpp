// The template designer's windows under a real X server: the frame with its ribbon and status
// bar, page tabs opened through the page dialogs, the view's layout and commands, undo and
// redo per view, save and close, the preferences, and the rulers' pixels.
#include "common/ScreenPlacement.h"
#include "templatedesign/canvas/ui/TplDesignWnd.h"
#include "templatedesign/designer/TplDesignerCommands.h"
#include "templatedesign/designer/TplPageCopies.h"
#include "templatedesign/designer/ui/CMainFrame.h"
#include "templatedesign/designer/ui/CtplDesignDoc.h"
#include "templatedesign/designer/ui/CtplDesignView.h"
#include "templatedesign/designer/ui/RulerWnd.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/DataText.h"
#include "basedata/QvFileHelper.h"
#include "basedata/QvFolderHelper.h"
#include "dbwrapper/DBRows.h"
#include "reportconfig/TplDesignConfigLoader.h"
#include "reportconfig/ui/TplDesignConfigDlg.h"
#include "reporttemplate/dialogs/TplPageTracker.h"
#include "reporttemplate/dialogs/ui/StaticEntityPropDlg.h"
#include "reporttemplate/dialogs/ui/WxEntityPropDlgFactory.h"
#include "reporttemplate/dialogs/ui/NewTpPageDlg.h"
#include "reporttemplate/dialogs/ui/TplPageDlg.h"
#include "reporttemplate/edit/RptCmdManager.h"
#include "reporttemplate/edit/TplEntityMgr.h"
#include "reporttemplate/model/StaticTplEntity.h"
#include "testsupport/InstalledProgram.h"
#include "testsupport/TempDir.h"
#include "testsupport/TempInstallation.h"
#include "uilib/ui/Application.h"
#include "uilib/ui/DialogBuilder.h"
#include "uilib/ui/QvMessageBox.h"
#include "uilib/ui/QvMessageEvent.h"
#include "uilib/ui/RibbonGroupsPanel.h"
#include "uilib/ui/tests/RibbonSteps.h"
#include "uilib/ui/tests/UiTestSupport.h"
#include "utility/HeadlessMessageSink.h"
#include "utility/LangType.h"
#include "utility/MultiLanguageMgr.h"
#include "utility/ResourceModule.h"
#include "drawwrapper/ui/tests/ScreenPicture.h"
#include "utility/UnitHelper.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/wait.h>
#include <wx/aui/tabmdi.h>
#include <wx/bitmap.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/display.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/ribbon/art.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/textctrl.h>

using namespace Quorvant;

namespace {

// Expected texts come from the resources by id, so the checks follow the wording there and do not
// repeat it.
std::string Text(int id)
{
    std::string text;
    ResourceModule::LoadString(id, text);
    return text;
}

std::string Filled(int id, const std::string& name)
{
    // The resource text must contain the 15-character marker: without it find gives npos and
    // replace throws std::out_of_range.
    std::string text = Text(id);
    text.replace(text.find("WILLBEREPLACED1"), 15, name);
    return text;
}

// What a window paints, read back from a bitmap of its client size.
template <class Window>
wxImage Picture(Window* window)
{
    // Calls the window's Draw directly, so the picture needs neither a paint event nor a window
    // visible on the screen.
    const wxSize size = window->GetClientSize();
    wxBitmap bitmap(size.x, size.y, 24);
    {
        // The inner scope ends the DC and so releases the bitmap, which must no longer be selected
        // into a DC when it is converted.
        wxMemoryDC dc(bitmap);
        window->Draw(dc);
    }
    return bitmap.ConvertToImage();
}

bool SamePixels(const wxImage& a, const wxImage& b)
{
    // The size is compared first, which keeps std::equal from reading past the end of b's data;
    // the data holds three bytes per pixel, red, green and blue.
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData());
}

using Testing::AnswerModal;

// Sends the click straight to the button's handler, so no pointer or focus is involved and the
// handler has run when this returns. A missing control fails the test but ends just this helper,
// not its caller.
void Press(wxWindow* dialog, int id)
{
    wxWindow* button = DialogBuilder::FindControl(dialog, id);
    ASSERT_NE(button, nullptr) << id;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

// Gives each test its own temporary installation, library, document manager and shown frame. Much
// of what the windows use is process-wide (product path, database manager, configuration, undo
// lists), so SetUp puts it into a known state and TearDown takes it back in the order the objects
// depend on one another.
class TplDesigner : public testing::Test {
protected:
    // The resources stay loaded for the process, so they are loaded here just when no earlier
    // suite has done it.
    static void SetUpTestSuite() { ASSERT_TRUE(ResourceModule::IsLoaded() || ResourceModule::Load()); }

    void SetUp() override
    {
        sink->SetEchoToStderr(false);
        // The path comes before InitDB so that the library is opened in the temporary
        // installation; an empty result from InitDB counts as success.
        QvFolderHelper::SetProductPath(install.Root());
        ASSERT_TRUE(DataBaseMgr::GetInstance()->InitDB().empty());
        // A fixed resolution makes pixel positions the same on any display.
        UnitHelper::Init(96);
        // Default settings replace the current ones, which are kept in previous and put back in
        // TearDown.
        previous = TplDesignConfig::Init(boost::make_shared<TplDesignConfig>());
        RptCmdManager::GetInstance()->ClearAll();
        manager = CMainFrame::CreateDocManager();
        frame = new CMainFrame(manager);
        wxTheApp->SetTopWindow(frame);
        frame->Show();
        // A window is mapped asynchronously under X, so the tests wait up to ten seconds for it
        // before they send input or read pixels.
        ASSERT_TRUE(Testing::YieldUntil([this] { return frame->IsShownOnScreen(); }, 10000));
    }

    void TearDown() override
    {
        {
            // Pages left changed are not saved.
            ScopedMessageBoxAnswers discard({IDNO, IDNO, IDNO, IDNO});
            // With the modified flag cleared, closing has no reason to ask about saving; the
            // scripted No answers cover a question that comes up all the same.
            for (wxDocument* doc : manager->GetDocumentsVector())
                doc->Modify(false);
            manager->CloseDocuments(true);
        }
        // Destroy just queues the frame for deletion. The yield lets that happen while the
        // document manager the frame was built with still exists.
        frame->Destroy();
        wxTheApp->SetTopWindow(nullptr);
        wxYield();
        delete manager;
        RptCmdManager::GetInstance()->ClearAll();
        TplDesignConfig::Init(previous);
        // The connection is closed while its manager is still there, and the product path is
        // cleared last, after the library is done with.
        DataBaseMgr::GetInstance()->GetRptLibDBConnect()->CloseConnection();
        DataBaseMgr::ReleaseInstance();
        QvFolderHelper::SetProductPath({});
    }

    // Runs a command as the ribbon or a menu would raise it. ProcessEvent handles it at once; the
    // yield then lets events that the handler has posted run before the test looks at the result.
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->GetEventHandler()->ProcessEvent(event);
        wxYield();
    }

    // "New Template Page" through its dialog, named as given.
    CtplDesignView* NewPage(const std::string& name)
    {
        // This runs while the modal dialog is up: it fills in the name and presses button 1, which
        // accepts the dialog and lets the command return.
        const auto named = [name](NewTpPageDlg& dialog) {
            static_cast<wxTextCtrl*>(DialogBuilder::FindControl(&dialog, NewTpPageDlg::NameID))->SetValue(name);
            Press(&dialog, 1);
        };
        EXPECT_TRUE(AnswerModal<NewTpPageDlg>([this] { Command(TplDesignerCommands::kNewPage); }, named));
        Testing::YieldUntil([this] { return frame->GetActiveDesignView() != nullptr; }, 3000);
        // The page is looked up by its title, not taken from the active view, so tests that open
        // several pages need different names. Without a match the result is null, which callers
        // must check.
        for (wxDocument* doc : manager->GetDocumentsVector())
            if (doc->GetTitle() == wxString::FromUTF8(name))
                return static_cast<CtplDesignView*>(doc->GetFirstView());
        return nullptr;
    }

    // Draws boxes by the mouse path of the canvas controller, 20 pixels square and 10 apart: the
    // third, i = 2, goes from (70,10) to (90,30). They go to the given view whether or not it is
    // active, and each leaves one entry in that view's undo list.
    void AddBoxes(CtplDesignView* view, int count)
    {
        TplCanvasController& canvas = view->GetCanvas()->GetController();
        for (int i = 0; i < count; ++i) {
            // The create state and type are set again for each drag, so a box does not depend on
            // the state the previous one left behind.
            canvas.SetEditState(TplCanvasController::kCreate);
            canvas.SetCreateType(ENTITY_BOX);
            canvas.OnLButtonDown({10 + 30 * i, 10}, false);
            canvas.OnMouseMove({30 + 30 * i, 30});
            canvas.OnLButtonUp({30 + 30 * i, 30});
        }
    }

    // Asks the library itself, not the document, whether a page is stored: 0 before its first
    // save, 1 after it. When no row comes back the count stays 0.
    int64_t PageRows(int64_t id)
    {
        int64_t n = 0;
        ForEachRow(DataBaseMgr::GetInstance()->GetRptLibDBConnect(),
                   "select count(*) from report_reportTplPage where id = " + std::to_string(id) + ";",
                   [&](const DBFieldList& f, int) { n = f[0]->AsInt64(); });
        return n;
    }

    Testing::TempInstallation install;
    std::shared_ptr<HeadlessMessageSink> sink = std::make_shared<HeadlessMessageSink>();
    // Declared after sink because its initializer uses it; members are destroyed in reverse order,
    // so the redirection ends before this reference to the sink is given up.
    ScopedMessageSink scopedSink{sink};
    TplDesignConfigPtr previous;
    wxDocManager* manager = nullptr;
    CMainFrame* frame = nullptr;
};

} // namespace

TEST_F(TplDesigner, StartsEmptyWithTheRibbonAndShowsTheCanvasTexts)
{
    EXPECT_TRUE(manager->GetDocumentsVector().empty());
    EXPECT_EQ(frame->GetActiveDesignView(), nullptr);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(), "");
    EXPECT_EQ(frame->GetStatusBar()->GetFieldsCount(), 1);

    // The ribbon as a table: one page, the quick panel, then the four panels in order.
    wxRibbonBar* ribbon = frame->GetRibbon();
    ASSERT_EQ(ribbon->GetPageCount(), 1u);
    wxRibbonPage* page = ribbon->GetPage(0);
    EXPECT_EQ(page->GetLabel().utf8_string(), Text(17133));
    std::vector<std::vector<int>> buttons;
    std::vector<std::string> labels;
    for (wxWindow* child : page->GetChildren()) {
        auto* panel = dynamic_cast<wxRibbonPanel*>(child);
        if (!panel)
            continue;
        labels.push_back(panel->GetLabel().utf8_string());
        // A bar of its own after each separator.
        std::vector<int> ids;
        int bars = 0;
        for (wxWindow* item : panel->GetChildren()) {
            auto* bar = dynamic_cast<wxRibbonButtonBar*>(item);
            if (!bar)
                continue;
            // A 0 marks the gap between two bars: bars of 17440, 17441 and 17442, 17443 are
            // recorded as 17440, 17441, 0, 17442, 17443. The first bar gets no mark.
            if (bars++ > 0)
                ids.push_back(0);
            for (size_t i = 0; i < bar->GetButtonCount(); ++i)
                ids.push_back(bar->GetItemId(bar->GetItem(i)));
        }
        buttons.push_back(ids);
    }
    // Labels and buttons are gathered in the same pass over the children, so entry i of both lists
    // belongs to one panel. The quick panel comes first and has no label.
    EXPECT_EQ(labels, (std::vector<std::string>{"", Text(17140), Text(17151), Text(17170), Text(17180)}));
    EXPECT_EQ(buttons, (std::vector<std::vector<int>>{
                           {17400, 17401, 17402},
                           {17440, 17441, 0, 17442, 17443},
                           {17459, 17452, 17453, 17454, 17455, 17456, 17457, 17458, 17451, 17460},
                           {17472, 17471, 17473, 17474, 0, 17475, 17476, 0, 17470},
                           {17480, 17481, 17482}}));

    const std::string text = "Current Cursor Position: [3 , 4].";
    // The event carries the address of the text, not a copy. That works here because ProcessEvent
    // returns after the handling, while text is still alive.
    QvMessageEvent status(CMainFrame::kStatusTextMessage, 0, reinterpret_cast<QvMessageEvent::Param>(&text));
    frame->GetEventHandler()->ProcessEvent(status);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText().utf8_string(), text);

    // Save with no page does nothing.
    ScopedMessageBoxAnswers answers({});
    Command(TplDesignerCommands::kSave);
    EXPECT_TRUE(answers.AnsweredTexts().empty());
}

// The window narrowed step by step from wider than a screen and widened again: each panel of
// several groups gives way a group at a time before it collapses to its button, shows every
// button it keeps whole, also while the window widens, and is whole again at the end.
TEST_F(TplDesigner, ThePanelsGiveWayGroupByGroupAsTheWindowNarrows)
{
    // The cast picks the panels that can shed groups; the quick panel is not among the four
    // expected.
    std::vector<RibbonGroupsPanel*> panels;
    for (wxWindow* child : frame->GetRibbon()->GetPage(0)->GetChildren())
        if (auto* panel = dynamic_cast<RibbonGroupsPanel*>(child))
            panels.push_back(panel);
    ASSERT_EQ(panels.size(), 4u);
    // Sets one width, waits for the layout and returns the state of each panel in the order of
    // panels. A minimised panel shows just its button, so its groups are not checked.
    const auto at = [&](int width) {
        frame->SetSize(width, 700);
        Testing::Settle(30);
        std::vector<Testing::PanelSeen> seen;
        for (RibbonGroupsPanel* panel : panels) {
            seen.push_back(Testing::SeenOf(panel));
            SCOPED_TRACE(panel->GetLabel() + wxString::Format(" at %d", width));
            if (!panel->IsMinimised())
                Testing::ExpectGroupsWhole(panel);
        }
        return seen;
    };
    std::vector<std::vector<Testing::PanelSeen>> narrowing;
    // 1400 down to 160 in steps of 20 gives 63 samples; narrowing is indexed by step first and
    // panel second.
    for (int width = 1400; width >= 160; width -= 20)
        narrowing.push_back(at(width));
    for (size_t p = 0; p < panels.size(); ++p) {
        SCOPED_TRACE(panels[p]->GetLabel());
        EXPECT_FALSE(narrowing.front()[p].collapsed);
        const std::vector<int> widths = Testing::WidthsWhileWhole(narrowing, p);
        if (panels[p]->Groups().size() > 1) {
            // A panel that collapsed at once would show too few widths. One with two groups must
            // be seen at three different widths or more before it becomes a button.
            EXPECT_GT(widths.size(), panels[p]->Groups().size()) << "steps between whole and collapsed";
        }
    }
    std::vector<Testing::PanelSeen> widened;
    // Each step overwrites the last, so the comparison below uses the state at 1400, the width
    // where narrowing began. The steps between are still checked inside at.
    for (int width = 160; width <= 1400; width += 20)
        widened = at(width);
    EXPECT_EQ(widened, narrowing.front()) << "whole again";
}

// In German, whose labels are the longest, at the window's default size (1024 pixels wide):
// every drawing tool shows its label whole beside its picture (the other panels give way
// first, none collapses to its button), and a real click on a tool's label starts drawing it.
TEST_F(TplDesigner, AtItsDefaultSizeInGermanTheDrawingToolsKeepTheirLabels)
{
    // The translation is loaded first and the frame from SetUp is then replaced, so that the new
    // frame is built with the German texts. The document manager is kept, and TearDown destroys
    // the new frame.
    MultiLanguageMgr::GetInstance()->LoadTranslationData((install.Root() / "Resource" / "TranslationLib.xlsx").string(),
                                                         LANG_GERMAN);
    frame->Destroy();
    wxYield();
    frame = new CMainFrame(manager);
    wxTheApp->SetTopWindow(frame);
    Programs::PlaceOnScreen(frame);
    frame->Show();
    ASSERT_TRUE(Testing::YieldUntil([this] { return frame->IsShownOnScreen(); }, 10000));
    Testing::Settle(100);
    EXPECT_EQ(frame->GetSize().x, 1024);
    CtplDesignView* view = NewPage("Etikett");
    ASSERT_NE(view, nullptr);
    Testing::Settle(100);

    RibbonGroupsPanel* draw = nullptr;
    for (wxWindow* child : frame->GetRibbon()->GetPage(0)->GetChildren())
        if (auto* panel = dynamic_cast<RibbonGroupsPanel*>(child)) {
            EXPECT_FALSE(panel->IsMinimised()) << panel->GetLabel().utf8_string();
            if (panel->GetLabel() == wxString::FromUTF8(DataText::TranslateString(TplDesignerCommands::kDrawPanelText)))
                draw = panel;
        }
    ASSERT_NE(draw, nullptr);
    // The panel was found by its translated label, which would also match if no translation had
    // been loaded. This check rules that case out.
    EXPECT_NE(draw->GetLabel(), "Draw") << "the workbook is read";
    const wxRect window(frame->GetScreenPosition(), frame->GetSize());
    wxRibbonButtonBar* bar = draw->Groups().at(0);
    const wxFont font = bar->GetArtProvider()->GetFont(wxRIBBON_ART_BUTTON_BAR_LABEL_FONT);
    // Read from the screen, not through a Draw call, so it shows what the user sees. Its pixels
    // are counted from the bar's corner, as the button rectangles are.
    const wxImage shown = Testing::ScreenPicture(bar);
    for (size_t i = 0; i < bar->GetButtonCount(); ++i) {
        const int id = bar->GetItemId(bar->GetItem(i));
        const wxString label = draw->LabelOf(id);
        SCOPED_TRACE(label.utf8_string());
        const wxRect button = bar->GetItemRect(id);
        EXPECT_TRUE(window.Contains(wxRect(bar->ClientToScreen(button.GetTopLeft()), button.GetSize())))
            << "inside the window";
        // The label beside a 16-pixel picture, or under a large one on two lines broken at a
        // blank where the toolkit breaks it.
        const auto extent = [&](const wxString& text) {
            // Measured in the art provider's label font, which the bar draws with, since the
            // window's own font could give other widths.
            wxCoord w = 0, h = 0;
            bar->GetTextExtent(text, &w, &h, nullptr, nullptr, &font);
            return w;
        };
        // Starts with the label on one line beside its picture. For a tall button each blank is
        // tried as the break, and the narrowest result counts: if the whole label is 110 wide and
        // its two words 60 and 45, the 126 for one line becomes 60.
        wxCoord widest = extent(label) + 16;
        if (button.height >= 40)
            for (size_t at = label.find(' '); at != wxString::npos; at = label.find(' ', at + 1))
                widest = std::min(widest, std::max(extent(label.substr(0, at)), extent(label.substr(at + 1))));
        EXPECT_GE(button.width, widest) << "room for the label";
        // Dark pixels of text right of the picture.
        int dark = 0;
        // Starting 22 pixels in skips the 16-pixel picture and its margin. The comparison adds 1
        // for a pixel whose three channels sum to less than 300: a grey of 90 gives 270 and
        // counts, one of 110 gives 330 and does not.
        for (int x = button.x + 22; x < std::min(button.GetRight(), shown.GetWidth()); ++x)
            for (int y = button.y; y <= std::min(button.GetBottom(), shown.GetHeight() - 1); ++y)
                dark += shown.GetRed(x, y) + shown.GetGreen(x, y) + shown.GetBlue(x, y) < 300;
        EXPECT_GT(dark, 10) << "its label drawn";
    }

    // A real click on the box tool's label.
    const wxRect box = bar->GetItemRect(17457);
    TplCanvasController& canvas = view->GetCanvas()->GetController();
    // Opening the page or earlier steps may have left another state, so the canvas is set idle and
    // kCreate can then come from the click alone.
    canvas.SetEditState(TplCanvasController::kIdle);
    Testing::Input input;
    // Twelve pixels from the right edge at half height lies on the label, away from the picture at
    // the left.
    input.ClickAt(bar, wxPoint(box.x + box.width - 12, box.y + box.height / 2));
    EXPECT_TRUE(Testing::YieldUntil([&] { return canvas.GetEditState() == TplCanvasController::kCreate; }, 2000));
    EXPECT_EQ(canvas.GetCreateType(), ENTITY_BOX);
    // The translations are process-wide, so the instance is dropped to keep the German texts out
    // of later tests.
    MultiLanguageMgr::DeleteInstance();
}

TEST_F(TplDesigner, ANewPageIsLaidOutTakesTheDrawCommandsAndSavesOnce)
{
    CtplDesignView* view = NewPage("Plate label");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetDocument()->GetTitle(), "Plate label");
    ASSERT_NE(view->GetCanvas(), nullptr);
    ASSERT_TRUE(view->GetCanvas()->GetHandle());

    // The expected rectangles follow from this size and the ruler thickness of 24: the canvas gets
    // 800 - 24 = 776 across and 600 - 24 = 576 down, less the zoom strip. The strip's height is
    // asked for because it is not fixed here.
    view->GetWindow()->SetSize(800, 600);
    wxYield();
    const int strip = view->GetZoomStripHeight();
    EXPECT_GT(strip, 0);
    EXPECT_EQ(view->GetCanvas()->GetRect(), wxRect(24, 24, 776, 576 - strip));
    EXPECT_EQ(view->GetHorzRuler()->GetRect(), wxRect(24, 0, 776, 24));
    EXPECT_EQ(view->GetVertRuler()->GetRect(), wxRect(0, 24, 24, 576 - strip));
    EXPECT_EQ(view->GetCornerBox()->GetRect(), wxRect(0, 0, 24, 24));
    EXPECT_EQ(view->GetZoomList()->GetParent()->GetRect(), wxRect(0, 600 - strip, 800, strip));
    EXPECT_EQ(view->GetCanvas()->GetId(), 99);
    EXPECT_EQ(view->GetHorzRuler()->GetId(), 100);
    EXPECT_EQ(view->GetVertRuler()->GetId(), 101);
    EXPECT_EQ(view->GetCornerBox()->GetId(), 102);

    TplCanvasController& canvas = view->GetCanvas()->GetController();
    // The canvas's cursor position reaches the main window's status bar.
    canvas.OnMouseMove({7, 9});
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(), "Current Cursor Position: [7 , 9].");
    for (int command = 17451; command <= 17460; ++command) {
        // Without the reset, the create state left by the previous command would let a command
        // that does nothing pass the state check.
        canvas.SetEditState(TplCanvasController::kIdle);
        Command(command);
        EXPECT_EQ(canvas.GetEditState(), TplCanvasController::kCreate) << command;
        EXPECT_EQ(canvas.GetCreateType(), TplDesignerCommands::EntityTypeOf(command)) << command;
    }
    canvas.SetEditState(TplCanvasController::kIdle);
    // The rulers and the zoom list follow the canvas's zoom and scrolling.
    wxChoice* zoom = view->GetZoomList();
    EXPECT_EQ(zoom->GetStringSelection(), "100 %");
    EXPECT_EQ(zoom->GetCount(), 8u);
    // Both pictures are taken at zoom 1 and unscrolled, for comparison once the view has changed.
    const wxImage horz = Picture(view->GetHorzRuler()), vert = Picture(view->GetVertRuler());
    canvas.SetZoom(2.0);
    canvas.SetVertScrollPos(200);
    canvas.SetHorzScrollPos(100);
    wxYield();
    EXPECT_EQ(zoom->GetStringSelection(), "200 %");
    // The rulers are compared with the position the canvas reports, not with the 100 and 200 asked
    // for, which it may limit to its range. The check that the vertical position is above 0 makes
    // sure that it really scrolled.
    EXPECT_EQ(view->GetHorzRuler()->GetViewOffset(), canvas.GetHorzBar().pos);
    EXPECT_EQ(view->GetVertRuler()->GetViewOffset(), canvas.GetVertBar().pos);
    EXPECT_GT(canvas.GetVertBar().pos, 0);
    EXPECT_DOUBLE_EQ(view->GetHorzRuler()->GetViewScale(), 2.0);
    EXPECT_FALSE(SamePixels(Picture(view->GetHorzRuler()), horz));
    EXPECT_FALSE(SamePixels(Picture(view->GetVertRuler()), vert));
    // The ribbon's zoom steps through the ladder; the list sets a step.
    Command(TplDesignerCommands::kZoomIn);
    EXPECT_DOUBLE_EQ(canvas.GetZoom(), 4.0);
    Command(TplDesignerCommands::kZoomIn);
    EXPECT_DOUBLE_EQ(canvas.GetZoom(), 4.0) << "the top step";
    Command(TplDesignerCommands::kZoomOut);
    EXPECT_DOUBLE_EQ(canvas.GetZoom(), 2.0);
    // SetSelection raises no event in wxWidgets, so the choice event is built by hand. It carries
    // the index 1, the entry for a zoom of 0.25.
    zoom->SetSelection(1);
    wxCommandEvent chosen(wxEVT_CHOICE, CtplDesignView::kZoomListId);
    chosen.SetEventObject(zoom);
    chosen.SetInt(1);
    zoom->GetEventHandler()->ProcessEvent(chosen);
    EXPECT_DOUBLE_EQ(canvas.GetZoom(), 0.25);
    EXPECT_DOUBLE_EQ(view->GetVertRuler()->GetViewScale(), 0.25);
    Command(TplDesignerCommands::kNoZoom);
    EXPECT_DOUBLE_EQ(canvas.GetZoom(), 1.0);
    EXPECT_EQ(zoom->GetStringSelection(), "100 %");

    // A new page is modified: the first save stores it, the second has nothing to store.
    const auto doc = static_cast<CtplDesignDoc*>(view->GetDocument());
    // Taken before the first save and used to find the row afterwards, so the test also shows that
    // saving keeps the page's id.
    const int64_t id = doc->GetReportTplPage()->GetID();
    {
        // One answer for each save: the first reports the page as stored (17314), the second that
        // there was nothing to store (17315). The single row counted below shows that the second
        // added none.
        ScopedMessageBoxAnswers answers({IDOK, IDOK});
        Command(TplDesignerCommands::kSave);
        Command(TplDesignerCommands::kSave);
        EXPECT_EQ(answers.AnsweredTexts(),
                  (std::vector<std::string>{Filled(17314, "Plate label"), Filled(17315, "Plate label")}));
    }
    EXPECT_EQ(PageRows(id), 1);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(TplDesigner, UndoAndRedoActOnTheActivePageOnly)
{
    CtplDesignView* first = NewPage("First");
    CtplDesignView* second = NewPage("Second");
    ASSERT_TRUE(first && second);
    AddBoxes(first, 4);
    AddBoxes(second, 1);
    const auto entities = [](CtplDesignView* view) {
        return static_cast<CtplDesignDoc*>(view->GetDocument())->GetReportTplPage()->GetTplEntityList()->size();
    };
    // Second was opened last, so First is activated explicitly; the commands below go to the
    // active view.
    first->Activate(true);
    ASSERT_EQ(frame->GetActiveDesignView(), first);
    EXPECT_EQ(first->UpdateUndoRedoList(17401), std::vector<std::string>(4, Text(17290)));
    EXPECT_EQ(second->UpdateUndoRedoList(17401), std::vector<std::string>(1, Text(17290)));

    // The third entry of the drop-down: the three newest of this page, and no selection left.
    first->UpdateUndoRedoList(17401);
    frame->ChooseFromList(17401, 2);
    EXPECT_EQ(entities(first), 1u);
    EXPECT_EQ(entities(second), 1u);
    EXPECT_TRUE(first->GetCanvas()->GetController().GetSelection()->empty());
    // The plain button and Ctrl+Z in the page undo the newest one.
    Command(17401);
    EXPECT_EQ(entities(first), 0u);
    first->UpdateUndoRedoList(17402);
    // Index 1 redoes two commands, taking the page from no boxes to two; the key press after it
    // takes one away again.
    frame->ChooseFromList(17402, 1);
    EXPECT_EQ(entities(first), 2u);
    first->GetCanvas()->GetController().OnKeyDown('Z', true);
    EXPECT_EQ(entities(first), 1u);
    EXPECT_EQ(entities(second), 1u);

    // A real Ctrl+Z in the page undoes exactly one command (the frame's accelerator and the
    // canvas's own key never both act).
    AddBoxes(first, 2);
    ASSERT_EQ(entities(first), 3u);
    Testing::Input input;
    // Real key presses go to the focused window, so the pointer is put over the canvas, clear of
    // the boxes, and the focus is awaited before the keys are sent.
    input.PointAt(first->GetCanvas(), wxPoint(300, 300));
    first->GetCanvas()->SetFocus();
    Testing::YieldUntil([&] { return wxWindow::FindFocus() == first->GetCanvas(); }, 2000);
    input.Key('Z', wxMOD_CONTROL);
    Testing::YieldUntil([&] { return entities(first) != 3u; }, 2000);
    // The first wait ends at the first change. The pause after it gives a second undo time to
    // show: if accelerator and canvas both acted, the count would drop from 3 to 1 instead of 2.
    Testing::Settle(200);
    EXPECT_EQ(entities(first), 2u);
    input.Key('Y', wxMOD_CONTROL);
    Testing::YieldUntil([&] { return entities(first) != 2u; }, 2000);
    Testing::Settle(200);
    EXPECT_EQ(entities(first), 3u);
}

TEST_F(TplDesigner, ClosingAChangedTabAsksCancelKeepsItYesSavesIt)
{
    CtplDesignView* view = NewPage("Closing");
    ASSERT_NE(view, nullptr);
    AddBoxes(view, 1);
    const ReportTplPagePtr page = static_cast<CtplDesignDoc*>(view->GetDocument())->GetReportTplPage();
    // Registering the page as open gives the check after the close an entry that closing has to
    // remove.
    TplPageTracker::GetInstance()->AddItem(page);
    wxWindow* tab = view->GetFrame();
    {
        ScopedMessageBoxAnswers answers({IDCANCEL});
        // Cancel vetoes the close: Close returns false, the document stays in the manager and
        // nothing is written to the library.
        EXPECT_FALSE(tab->Close());
        EXPECT_EQ(answers.AnsweredTexts().size(), 1u);
    }
    EXPECT_EQ(manager->GetDocumentsVector().size(), 1u);
    EXPECT_EQ(PageRows(page->GetID()), 0);
    {
        // Yes answers the question about saving and OK the report that follows, which is why the
        // last text is the one compared.
        ScopedMessageBoxAnswers answers({IDYES, IDOK});
        EXPECT_TRUE(tab->Close());
        wxYield();
        EXPECT_EQ(answers.AnsweredTexts().back(), Filled(17314, "Closing"));
    }
    // The document may go after Close has returned, so its removal is awaited.
    EXPECT_TRUE(Testing::YieldUntil([this] { return manager->GetDocumentsVector().empty(); }, 3000));
    EXPECT_EQ(PageRows(page->GetID()), 1);
    EXPECT_EQ(TplPageTracker::GetInstance()->IsItemOpened(page->GetID()), 0) << "the closed page is no longer open";

    // Template Management opens it again, without "has been opened"; its tab names the report
    // template that prints it and the page.
    sink->Clear();
    const int64_t id = page->GetID();
    const auto library = DataBaseMgr::GetInstance()->GetRptLibDBConnect();
    library->ExecuteModify("insert into report_reportTpl (id, name) values (9901, 'Sheet report');", 0);
    library->ExecuteModify("insert into report_tplPageList values (9901, " + std::to_string(id) + ", 0);", 0);
    EXPECT_TRUE(AnswerModal<TplPageDlg>([this] { Command(TplDesignerCommands::kOpenPage); }, [id](TplPageDlg& dialog) {
        const auto& entries = dialog.Model().Entries();
        // The position of the page in the model's entries is used as its row in the list box.
        // Selecting from code raises no event, so the list box event is sent as well; the dialog
        // learns of the choice that way before Open is pressed.
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].id == id) {
                static_cast<wxListBox*>(DialogBuilder::FindControl(&dialog, TplPageDlg::ListID))
                    ->SetSelection(static_cast<int>(i));
                wxCommandEvent select(wxEVT_LISTBOX, TplPageDlg::ListID);
                dialog.GetEventHandler()->ProcessEvent(select);
            }
        Press(&dialog, TplPageDlg::OpenID);
    }));
    ASSERT_EQ(manager->GetDocumentsVector().size(), 1u);
    auto* reopened = static_cast<CtplDesignDoc*>(manager->GetDocumentsVector().front());
    EXPECT_EQ(reopened->GetTitle(), "Closing");
    auto* reopenedTab = dynamic_cast<wxAuiMDIChildFrame*>(reopened->GetFirstView()->GetFrame());
    ASSERT_NE(reopenedTab, nullptr);
    // The tab shows the report template in front of the page, while the document's own title stays
    // the page name alone.
    EXPECT_EQ(reopenedTab->GetTitle(), "Sheet report - Closing");
    EXPECT_EQ(reopened->GetReportTplPage()->GetTplEntityList()->size(), 1u);
    EXPECT_EQ(TplPageTracker::GetInstance()->IsItemOpened(id), 1);
    for (const MessageRequest& m : sink->Messages())
        EXPECT_EQ(m.text.find("has been opened"), std::string::npos) << m.text;
}

TEST_F(TplDesigner, ASaveTheLibraryRefusesKeepsThePageModifiedAndSaysSo)
{
    CtplDesignView* view = NewPage("Refused");
    ASSERT_NE(view, nullptr);
    auto* doc = static_cast<CtplDesignDoc*>(view->GetDocument());
    // Closing the connection makes the save fail without touching the page, so what remains
    // modified afterwards is due to the failed save.
    DataBaseMgr::GetInstance()->GetRptLibDBConnect()->CloseConnection();
    {
        ScopedMessageBoxAnswers answers({IDOK});
        wxCommandEvent save(wxEVT_MENU, wxID_SAVE);
        frame->GetEventHandler()->ProcessEvent(save);
        // The scripted OK must stay unused: the success message is not shown, and the failure is
        // reported through the message sink instead.
        EXPECT_TRUE(answers.AnsweredTexts().empty()) << "no 17314";
    }
    ASSERT_FALSE(sink->Messages().empty());
    // The message is recognised by its code, which does not depend on the language or wording.
    EXPECT_NE(sink->LastText().find(std::to_string(CtplDesignDoc::kSaveFailedCode)), std::string::npos);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_NE(doc->GetReportTplPage()->IsModified(), 0);
    // A close that asks to save keeps the tab when the save fails.
    {
        ScopedMessageBoxAnswers answers({IDYES});
        // The page is still modified, so the close asks; Yes runs the save, that fails again, and
        // Close returns false with the document still in the manager.
        EXPECT_FALSE(view->GetFrame()->Close());
    }
    EXPECT_EQ(manager->GetDocumentsVector().size(), 1u);
}

TEST_F(TplDesigner, PreferencesRefuseASpacingOfZeroAndReachTheNextPage)
{
    const auto optionFile = install.Root() / "Option" / "UserOption.xml";
    {
        TplDesignConfigDlg dialog(frame, optionFile);
        static_cast<wxTextCtrl*>(dialog.FindWindow(TplDesignConfigDlg::SpaceXID))->SetValue("0");
        // A refused spacing leaves the settings as they were: Apply returns false, a message with
        // the code is reported, and the spacing in use is still the default 10.
        EXPECT_FALSE(dialog.Apply());
        ASSERT_FALSE(sink->Messages().empty());
        EXPECT_NE(sink->LastText().find(std::to_string(TplDesignConfigDlg::kSpacingRefusedCode)), std::string::npos);
        EXPECT_EQ(TplDesignConfig::GetInstance()->GetTplEditParam()->GetGridSpaceX(), 10);

        static_cast<wxTextCtrl*>(dialog.FindWindow(TplDesignConfigDlg::SpaceXID))->SetValue("25");
        // The index in the unit list is the unit number itself: entry 2 is what the rulers of the
        // next page report as their unit.
        static_cast<wxChoice*>(dialog.FindWindow(TplDesignConfigDlg::UnitID))->SetSelection(2);
        static_cast<wxCheckBox*>(dialog.FindWindow(TplDesignConfigDlg::SnapID))->SetValue(true);
        EXPECT_TRUE(dialog.Apply());
    }
    // Loaded again from the file, which shows that Apply has written the spacing and not just
    // changed the settings in memory.
    EXPECT_EQ(TplDesignConfigLoader::LoadTplDesignConfig(optionFile)->GetTplEditParam()->GetGridSpaceX(), 25);

    CtplDesignView* view = NewPage("After");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetHorzRuler()->GetDisplayUnit(), 2);
    EXPECT_EQ(view->GetVertRuler()->GetDisplayUnit(), 2);
    // With the new X spacing of 25, 60 lies between 50 and 75 and goes to 50. The Y spacing was
    // not changed, and 33 goes to 30.
    EXPECT_EQ(view->GetCanvas()->GetController().Snap({60, 33}), (QvPoint{50, 30}));
}

TEST_F(TplDesigner, PropertyAndADoubleClickOpenTheEntitysDialogWhoseEditIsOneUndoableCommand)
{
    // As the program does at start-up.
    WxEntityPropDlgFactory::Install();
    CtplDesignView* view = NewPage("Labels");
    ASSERT_NE(view, nullptr);
    TplDesignWnd* window = view->GetCanvas();
    TplCanvasController& canvas = window->GetController();
    canvas.SetEditState(TplCanvasController::kCreate);
    canvas.SetCreateType(ENTITY_STATIC_TEXT);
    canvas.OnLButtonDown({40, 40}, false);
    canvas.OnMouseMove({240, 90});
    canvas.OnLButtonUp({240, 90});
    const TplEntityListPtr entities =
        static_cast<CtplDesignDoc*>(view->GetDocument())->GetReportTplPage()->GetTplEntityList();
    ASSERT_EQ(entities->size(), 1u);
    // The test keeps this pointer to the entity throughout, so the edit, its undo and its redo
    // must all act on the same object for the checks to hold.
    const auto text = boost::dynamic_pointer_cast<StaticTplEntity>(entities->front());
    ASSERT_TRUE(text);
    const std::string drawn = text->GetText();
    // If the drawn text were already the new one, neither the edit nor its undo could be seen.
    ASSERT_NE(drawn, "Batch 42");
    const size_t commands = view->UpdateUndoRedoList(TplDesignerCommands::kUndo).size();

    // A double click on the entity (the window's mouse events, as the toolkit sends them) opens
    // its dialog; a changed text is stored. (Nothing may yield before the dialog runs: the
    // answer waits for it in the queue.)
    const auto mouse = [window](wxEventType type, const wxPoint& at) {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(event);
    };
    // A double click arrives as press, release, double click, release; the first pair also selects
    // the entity, as a single click would. The point used, (120,60), lies inside the rectangle
    // drawn from (40,40) to (240,90).
    const auto doubleClick = [&](const wxPoint& at) {
        mouse(wxEVT_LEFT_DOWN, at);
        mouse(wxEVT_LEFT_UP, at);
        mouse(wxEVT_LEFT_DCLICK, at);
        mouse(wxEVT_LEFT_UP, at);
    };
    EXPECT_TRUE(AnswerModal<StaticEntityPropDlg>([&] { doubleClick(wxPoint(120, 60)); },
        [&](StaticEntityPropDlg& dialog) {
            auto* edit = dynamic_cast<wxTextCtrl*>(DialogBuilder::FindControl(&dialog, StaticEntityPropDlg::IdText));
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->GetValue().utf8_string(), drawn);
            // ChangeValue sets the text without a text event, unlike SetValue, so the dialog has
            // to take the value from the control when it is accepted.
            edit->ChangeValue("Batch 42");
            Press(&dialog, 1);
            EXPECT_FALSE(dialog.IsModal());
        }));
    EXPECT_EQ(text->GetText(), "Batch 42");
    EXPECT_EQ(view->UpdateUndoRedoList(TplDesignerCommands::kUndo).size(), commands + 1) << "one command";

    // Undone and redone as one step.
    Command(TplDesignerCommands::kUndo);
    EXPECT_EQ(text->GetText(), drawn);
    Command(TplDesignerCommands::kRedo);
    EXPECT_EQ(text->GetText(), "Batch 42");

    // The Property command on the selected entity opens the same dialog; Cancel records nothing.
    mouse(wxEVT_LEFT_DOWN, wxPoint(120, 60));
    mouse(wxEVT_LEFT_UP, wxPoint(120, 60));
    // The Property command works on the selection, so the click must have selected the entity
    // before the command is sent.
    ASSERT_EQ(canvas.GetSelection()->size(), 1u);
    const size_t before = view->UpdateUndoRedoList(TplDesignerCommands::kUndo).size();
    EXPECT_TRUE(AnswerModal<StaticEntityPropDlg>([&] { Command(TplCanvasController::kCmdProperty); },
        [](StaticEntityPropDlg& dialog) {
            // The text is changed before button 2 cancels, so a dialog that stored its input on
            // Cancel would be noticed both in the text and in the undo list.
            dynamic_cast<wxTextCtrl*>(DialogBuilder::FindControl(&dialog, StaticEntityPropDlg::IdText))->ChangeValue("x");
            Press(&dialog, 2);
        }));
    EXPECT_EQ(text->GetText(), "Batch 42");
    EXPECT_EQ(view->UpdateUndoRedoList(TplDesignerCommands::kUndo).size(), before);
    // The factory is process-wide; resetting it leaves later tests without the real dialogs.
    TplEntityMgr::SetDlgFactory(nullptr);
}

// The child: a changed page open, then a crash; its copy goes to the parent's installation.
TEST_F(TplDesigner, DISABLED_CrashesWithAChangedPage)
{
    CtplDesignView* view = NewPage("Crash label");
    ASSERT_NE(view, nullptr);
    AddBoxes(view, 2);
    // The path is switched after the page was made: the child has worked in its own temporary
    // installation, and from here on the copy goes to the root that the parent passes in this
    // variable.
    QvFolderHelper::SetProductPath(std::getenv("QV_DESIGNER_CRASH_ROOT"));
    // The writer and the handler must both be in place before the signal is raised, since nothing
    // after raise can be counted on to run.
    Application::SetUnsavedWorkWriter([this] { frame->WriteUnsavedPages(); });
    Application::InstallCrashHandler();
    std::raise(SIGSEGV);
}

TEST_F(TplDesigner, ACrashKeepsTheChangedPageWhichTheNextStartOffersOpensAndSaves)
{
    Testing::TempDir temp;
    // The test program starts itself again, limited by the filter to the crashing test, which runs
    // just because disabled tests are allowed for the child. The installation's root goes along in
    // the environment so that the child's copy is written where this process looks.
    const pid_t child = Testing::InstalledProgram::StartFile(
        std::filesystem::read_symlink("/proc/self/exe"),
        {"GTEST_FILTER=TplDesigner.DISABLED_CrashesWithAChangedPage", "GTEST_ALSO_RUN_DISABLED_TESTS=1",
         "TMPDIR=" + temp.Path().string(), "QV_DESIGNER_CRASH_ROOT=" + install.Root().string()});
    int status = 0;
    // Polls 600 times at 100 ms, so for about a minute. If the child is still running then, status
    // is still 0, which reads as a normal exit with code 0 and fails the assertion below.
    for (int i = 0; i < 600 && waitpid(child, &status, WNOHANG) == 0; ++i)
        wxMilliSleep(100);
    // Both ends count as a crash: death by the signal itself, or an exit with a code other than 0,
    // as when a handler ends the process.
    ASSERT_TRUE((WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV) || (WIFEXITED(status) && WEXITSTATUS(status) != 0))
        << "the crash ended the child with status " << status;
    const auto copies = TplPageCopies::List();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].name, "Crash label");

    ScopedMessageBoxAnswers answers({IDYES});
    // Yes opens the copy as a document. The copy is then gone from the list, so a further start
    // would not offer it again.
    frame->OfferUnsavedPages();
    ASSERT_EQ(answers.AnsweredTexts().size(), 1u);
    EXPECT_NE(answers.AnsweredTexts()[0].find("\"Crash label\""), std::string::npos) << answers.AnsweredTexts()[0];
    CtplDesignDoc* opened = nullptr;
    for (wxDocument* doc : manager->GetDocumentsVector())
        if (doc->GetTitle() == "Crash label")
            opened = dynamic_cast<CtplDesignDoc*>(doc);
    ASSERT_NE(opened, nullptr);
    ASSERT_TRUE(opened->GetReportTplPage());
    EXPECT_EQ(opened->GetReportTplPage()->GetTplEntityList()->size(), 2u) << "both boxes";
    // The recovered page is not in the library yet, so it must count as modified; otherwise
    // closing it would lose it without a question.
    EXPECT_TRUE(opened->IsModified());
    EXPECT_TRUE(TplPageCopies::List().empty()) << "offered once";
    // Its save stores the page in the report library.
    ScopedMessageBoxAnswers saved({IDOK});
    EXPECT_TRUE(opened->SaveTplPage());
    EXPECT_EQ(PageRows(opened->GetReportTplPage()->GetID()), 1);
}

TEST_F(TplDesigner, TheMainWindowOpensCentredWithinTheDisplay)
{
    const wxRect area = wxDisplay(0u).GetClientArea();
    // The first case hangs over the top left corner and keeps its size; the second is larger than
    // the display's client area in both directions and must shrink to it.
    const struct {
        wxRect before;
        wxSize after;
    } cases[] = {{{-300, -200, 1024, 720}, {1024, 720}}, {{900, 800, area.width + 500, area.height + 40}, area.GetSize()}};
    for (const auto& c : cases) {
        frame->SetSize(c.before);
        Programs::PlaceOnScreen(frame);
        wxYield();
        const wxRect placed = frame->GetRect();
        EXPECT_EQ(placed.GetSize(), c.after);
        EXPECT_TRUE(area.Contains(placed)) << placed.x << "," << placed.y;
        // The margins on both sides may differ by one pixel when the free space is odd: 897 pixels
        // split into 448 and 449.
        EXPECT_LE(std::abs((placed.x - area.x) - (area.GetRight() - placed.GetRight())), 1);
        EXPECT_LE(std::abs((placed.y - area.y) - (area.GetBottom() - placed.GetBottom())), 1);
    }
}

TEST(DesignRulers, PixelsOfTheScales)
{
    ASSERT_TRUE(ResourceModule::IsLoaded() || ResourceModule::Load());
    UnitHelper::Init(96);
    // The frame is never shown, as Picture draws into a bitmap. It owns both rulers, so destroying
    // it at the end deletes them too.
    auto* top = new wxFrame(nullptr, wxID_ANY, "rulers", wxPoint(600, 400), wxSize(500, 500));
    auto* horz = new HorzRulerWnd;
    ASSERT_TRUE(horz->Create(top, 100, wxPoint(24, 0), wxSize(400, 24)));
    auto* vert = new VertRulerWnd;
    ASSERT_TRUE(vert->Create(top, 101, wxPoint(0, 24), wxSize(24, 400)));
    const auto paint = [](RulerWnd* ruler) { return Picture(ruler); };
    // A limit of 64 per channel accepts the black ticks and leaves out the softer grey edges of
    // text.
    const auto black = [](const wxImage& image, int x, int y) {
        return image.GetRed(x, y) < 64 && image.GetGreen(x, y) < 64 && image.GetBlue(x, y) < 64;
    };
    // Inside the four frame lines.
    const auto column = [&](const wxImage& image, int x) {
        std::vector<int> rows;
        // The frame takes four pixels at each edge, so of 24 rows just 4 to 19 are looked at; a
        // dark frame line cannot pass for a tick.
        for (int y = 4; y < image.GetHeight() - 4; ++y)
            if (black(image, x, y))
                rows.push_back(y);
        return rows;
    };

    // Pixels: minor ticks every 10 on rows 11 to 13, major ones on rows 5 to 19.
    wxImage image = paint(horz);
    const std::vector<int> minor{11, 12, 13};
    EXPECT_EQ(column(image, 10), minor);
    EXPECT_EQ(column(image, 90), minor);
    std::vector<int> major;
    for (int y = 5; y <= 19; ++y)
        major.push_back(y);
    EXPECT_EQ(column(image, 100), major);
    EXPECT_EQ(column(image, 200), major);
    int labelPixels = 0;
    for (int x = 90; x < 111; ++x)
        for (int y = 5; y < 20; ++y)
            labelPixels += x != 100 && image.GetRed(x, y) < 160;
    EXPECT_GT(labelPixels, 3) << "the label 1 over the tick";

    // Centimetres: a unit of 37 pixels, its minor tick at 18.
    horz->SetDisplayUnit(2);
    image = paint(horz);
    // At 96 pixels per inch a centimetre is 96 / 2.54 = 37.8 pixels, cut to 37. Half of that is
    // 18.5, cut to 18, and the empty column 19 shows that it is not rounded up.
    EXPECT_EQ(column(image, 37), major);
    EXPECT_EQ(column(image, 18), minor);
    EXPECT_TRUE(column(image, 19).empty());

    // Another unit: the frame alone.
    horz->SetDisplayUnit(3);
    image = paint(horz);
    for (int x : {10, 37, 100})
        EXPECT_TRUE(column(image, x).empty()) << x;

    // The vertical ruler in inches at the report resolution: a unit every 96 rows.
    vert->SetDisplayUnit(1);
    // The row lambda below reads this same variable, so it sees the vertical ruler's picture.
    image = paint(vert);
    const auto row = [&](int y) {
        std::vector<int> xs;
        for (int x = 4; x < image.GetWidth() - 4; ++x)
            if (black(image, x, y))
                xs.push_back(x);
        return xs;
    };
    // An eighth of 96 is 12, so the first and the seventh minor ticks lie on rows 12 and 84. They
    // cover columns 11 to 13, the same positions that the horizontal ruler's minor ticks take as
    // rows.
    EXPECT_EQ(row(12), minor);
    EXPECT_EQ(row(84), minor);
    const std::vector<int> shortTicks = row(96);
    ASSERT_FALSE(shortTicks.empty());
    // The stubs run from 3 to 5 and from 19 to 21, and the frame covers columns 0 to 3 and 20 to
    // 23, so 4 and 19 are the outermost dark columns left. Those between are not compared, since
    // the label lies there.
    EXPECT_EQ(shortTicks.front(), 4) << "the short tick from the left edge";
    EXPECT_EQ(shortTicks.back(), 19) << "the short tick to the right edge";
    top->Destroy();
    wxYield();
}
