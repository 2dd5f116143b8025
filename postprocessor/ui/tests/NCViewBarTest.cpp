// The NC pane in a frame's wxAuiManager: the pane, its grid and button, a program of 1,000
// rows, the code column across the pane while the dock's sash is dragged, the simulation that
// a selection starts, an edit through the grid's editor, a copy read back from the clipboard,
// and the save button.
#include "postprocessor/NCSimulateAction.h"
#include "postprocessor/tests/NCViewFixture.h"
#include "postprocessor/ui/CGridListCtrlEx_CopyNC.h"
#include "postprocessor/ui/NCViewBar.h"
#include "options/QVOptionInfo.h"
#include "partlayout/tests/support/editor/RecordingSheetSeams.h"
#include "testsupport/TempDir.h"
#include "testsupport/TestPaths.h"
#include "uilib/ui/tests/UiTestSupport.h"
#include "utility/ResourceModule.h"
#include "utility/ui/tests/AssertsFail.h"

#include <wx/aui/dockart.h>
#include <wx/aui/framemanager.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

class NCViewBarTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        FailOnWxAsserts();
        ASSERT_TRUE(ResourceModule::IsLoaded() || ResourceModule::Load(BinDir().string())) << ResourceModule::LastError();
    }
    void SetUp() override
    {
        ASSERT_EQ(NCViewBar::GetInstance(nullptr), nullptr) << "no pane before the frame host makes it";
        frame = new wxFrame(nullptr, wxID_ANY, "Sheet", wxPoint(20, 20), wxSize(800, 600));
        manager = std::make_unique<wxAuiManager>(frame);
        bar = NCViewBar::GetInstance(frame);
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(ShowAndWait(frame));
    }
    void TearDown() override
    {
        manager->UnInit();
        frame->Destroy();
        Settle(50);
        EXPECT_EQ(NCViewBar::GetInstance(nullptr), nullptr) << "the pane went with its frame";
    }

    // The fixture's eight rows, then plain rows up to 1,000.
    void Fill()
    {
        for (int i = 8; i < 1000; ++i)
            fx.data->GetNCRowList()->push_back(std::make_shared<NCRow>(1000 + i, "N" + std::to_string(i)));
        bar->InitBar("sheet1", boost::make_shared<SequenceSimulateShapeList>(), fx.data, editor, "nc");
        Settle(50);
    }
    NCSimulateAction* Action() { return dynamic_cast<NCSimulateAction*>(editor->GetActionObject().get()); }
    CGridListCtrlEx_CopyNC& Grid() { return *bar->GetNCGrid(); }

    QVOptionInfoPtr options = boost::make_shared<QVOptionInfo>();
    ScopedOptionInfo scope{options};
    std::shared_ptr<RecordingSheetMessenger> messenger = std::make_shared<RecordingSheetMessenger>();
    SheetViewMessenger::Scoped messengerScope{messenger};
    NCViewFixture fx;
    MacRouterEditorPtr editor = boost::make_shared<MacRouterEditor>(nullptr);
    wxFrame* frame = nullptr;
    std::unique_ptr<wxAuiManager> manager;
    NCViewBar* bar = nullptr;
    Input input;
};

} // namespace

TEST_F(NCViewBarTest, PaneIsAHiddenRightDockedBarWithTheGridAboveTheButton)
{
    wxFrame other(nullptr, wxID_ANY, "Other");
    EXPECT_EQ(NCViewBar::GetInstance(&other), bar) << "later calls return the pane whatever they pass";
    wxAuiPaneInfo& pane = manager->GetPane(bar);
    ASSERT_TRUE(pane.IsOk());
    EXPECT_EQ(bar->GetId(), 18950);
    EXPECT_EQ(pane.caption, "NC Code");
    EXPECT_FALSE(pane.IsShown());
    EXPECT_EQ(pane.dock_direction, wxAUI_DOCK_RIGHT);
    EXPECT_TRUE(pane.IsFloatable());
    EXPECT_EQ(pane.dock_proportion, 200000) << "the program takes twice a pane's share of the dock";

    EXPECT_EQ(Grid().GetId(), 18951);
    ASSERT_EQ(Grid().GetColumnCount(), 3);
    EXPECT_FALSE(Grid().IsColShown(0));
    EXPECT_EQ(Grid().GetColumnHeading(1), "Num");
    EXPECT_EQ(Grid().GetColumnHeading(2), "NC Code");
    EXPECT_EQ(Grid().GetColSize(1), 40);
    EXPECT_EQ(bar->GetSaveButton()->GetId(), 18952);
    EXPECT_EQ(bar->GetSaveButton()->GetLabel(), "Save NC Code");

    bar->ShowBar(true, false);
    Settle(50);
    ASSERT_GT(bar->GetClientSize().y, 40);
    // The grid above, the button's strip below it: a twentieth of a high pane, and the
    // button's own height in a pane too low for a twentieth to be pressed.
    const int natural = bar->GetSaveButton()->GetBestSize().y;
    ASSERT_GT(natural, 10);
    for (const int h : {natural * 3, natural * 20, natural * 30}) {
        bar->SetClientSize(bar->GetClientSize().x, h);
        const bool twentieth = h / 20 >= natural;
        const int top = twentieth ? h * 19 / 20 : h - natural;
        EXPECT_EQ(Grid().GetPosition().y, 0) << h;
        EXPECT_EQ(Grid().GetSize().y, top) << h;
        EXPECT_EQ(bar->GetSaveButton()->GetPosition().y, top) << h;
        EXPECT_EQ(bar->GetSaveButton()->GetSize().y, twentieth ? h / 20 : natural) << h;
    }
}

TEST_F(NCViewBarTest, TheCodeColumnFillsThePanesWidthAndFollowsItsResizing)
{
    Fill();
    (*fx.data->GetNCRowList())[3]->SetNCRow("(MATERIAL Mild Steel T2.000)");
    bar->ShowBar(true, false);
    Settle(50);
    const int scrollBar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, &Grid());
    wxAuiDockArt* art = manager->GetArtProvider();
    // Left of the pane: its gripper, its border, then the dock's sash.
    const int toSash = art->GetMetric(wxAUI_DOCKART_GRIPPER_SIZE) + art->GetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE) +
                       art->GetMetric(wxAUI_DOCKART_SASH_SIZE) / 2 + 1;
    const auto fills = [&](const char* when) {
        const int inside = Grid().GetClientSize().x;
        const int right = Grid().GetRowLabelSize() + Grid().GetColSize(1) + Grid().GetColSize(2);
        EXPECT_LE(right, inside) << when << ": no sideways scrolling";
        EXPECT_GE(right, inside - scrollBar - 2) << when << ": the code column reaches the grid's right edge";
    };
    fills("docked");
    // Docked at its first width the material row is cut: the pointer on it shows the whole
    // row as the tip, on a short row none.
    const auto pointAtRow = [&](int row) {
        const wxRect cell = Grid().CellToRect(row, 2);
        int x = 0, y = 0;
        Grid().CalcScrolledPosition(cell.x + 20, cell.y + cell.height / 2, &x, &y);
        input.PointAt(Grid().GetGridWindow(), wxPoint(x, y));
    };
    const auto tip = [&] { return Grid().GetGridWindow()->GetToolTipText(); };
    {
        int width = 0, height = 0;
        const wxFont cellFont = Grid().GetDefaultCellFont();
        Grid().GetTextExtent("(MATERIAL Mild Steel T2.000)", &width, &height, nullptr, nullptr, &cellFont);
        ASSERT_GT(width, Grid().GetColSize(2) - 6) << "the fixture's pane cuts the row";
    }
    pointAtRow(3);
    EXPECT_TRUE(YieldUntil([&] { return tip() == "(MATERIAL Mild Steel T2.000)"; })) << tip();
    pointAtRow(4);
    EXPECT_TRUE(YieldUntil([&] { return tip().empty(); })) << tip();
    // The dock's sash dragged by the pointer: wider, then narrower again.
    const int docked = bar->GetSize().x;
    for (const int by : {-160, 90}) {
        const wxPoint from = bar->ClientToScreen(wxPoint(-toSash, bar->GetClientSize().y / 2));
        input.Sim().MouseMove(from);
        Settle(60);
        input.Sim().MouseDown();
        Settle(60);
        input.Sim().MouseMove(from + wxPoint(by / 2, 0));
        Settle(60);
        input.Sim().MouseMove(from + wxPoint(by, 0));
        Settle(60);
        input.Sim().MouseUp();
        Settle(100);
        fills(by < 0 ? "widened" : "narrowed");
    }
    ASSERT_GT(bar->GetSize().x, docked + 40) << "the sash moved the pane's edge";
    ASSERT_TRUE(manager->GetPane(bar).IsDocked());

    // Wider, the material row shows whole, a row a line of its text high.
    int textWidth = 0, textHeight = 0;
    const wxFont cellFont = Grid().GetDefaultCellFont();
    Grid().GetTextExtent("(MATERIAL Mild Steel T2.000)", &textWidth, &textHeight, nullptr, nullptr, &cellFont);
    EXPECT_LT(textWidth + 8, Grid().GetColSize(2));
    EXPECT_GE(Grid().GetRowSize(3), textHeight);

    // A real click on the row's code near the pane's right edge selects it.
    const wxRect cell = Grid().CellToRect(3, 2);
    int x = 0, y = 0;
    Grid().CalcScrolledPosition(cell.GetRight() - 6, cell.y + cell.height / 2, &x, &y);
    ASSERT_GT(x, Grid().GetGridWindow()->GetClientSize().x - scrollBar - 12);
    input.ClickAt(Grid().GetGridWindow(), wxPoint(x, y));
    EXPECT_TRUE(YieldUntil([&] { return Grid().GetSelectedItems() == std::vector<int>{3}; }));
    EXPECT_EQ(Grid().GetItemText(3, 2), "(MATERIAL Mild Steel T2.000)");
}

TEST_F(NCViewBarTest, TheGridReadsTheCodeDataAndASelectionShowsItsNode)
{
    Fill();
    ASSERT_EQ(Grid().GetItemCount(), 1000);
    EXPECT_EQ(Grid().GetItemText(0, 1), "1");
    EXPECT_EQ(Grid().GetItemText(999, 1), "1000");
    EXPECT_EQ(Grid().GetItemText(999, 2), "N999");
    EXPECT_EQ(Grid().GetSelectedItems(), std::vector<int>{0});
    ASSERT_NE(Action(), nullptr) << "the first row's simulation starts with the fill";
    EXPECT_TRUE(Action()->GetCutNodes()->empty()) << "row 0 belongs to no node";

    // A real click on row 5's number.
    bar->ShowBar(true, false);
    Settle(50);
    messenger->Clear();
    const wxRect cell = Grid().CellToRect(5, 1);
    int x = 0, y = 0;
    Grid().CalcScrolledPosition(cell.x + cell.width / 2, cell.y + cell.height / 2, &x, &y);
    input.ClickAt(Grid().GetGridWindow(), wxPoint(x, y));
    ASSERT_TRUE(YieldUntil([&] { return Grid().GetSelectedItems() == std::vector<int>{5}; }));
    Settle(50);
    ASSERT_NE(Action(), nullptr);
    ASSERT_EQ(Action()->GetCutNodes()->size(), 1u);
    EXPECT_EQ((*Action()->GetCutNodes())[0]->GetID(), fx.arc->GetID());
    EXPECT_EQ(messenger->Invalidates(), 1);

    messenger->Clear();
    Grid().SelectAll();
    Settle(50);
    EXPECT_EQ(Action()->GetCutNodes()->size(), 3u);
    EXPECT_EQ(messenger->Invalidates(), 1) << "select all simulates once";
}

TEST_F(NCViewBarTest, AnEditThroughTheGridsEditorChangesTheRow)
{
    Fill();
    ASSERT_TRUE(Grid().StartEdit(3, 2)) << "the pane's command edits the row";
    ASSERT_TRUE(Grid().IsCellEditControlShown());
    wxGridCellEditor* cellEditor = Grid().GetCellEditor(3, 2);
    auto* text = dynamic_cast<wxTextCtrl*>(cellEditor->GetControl());
    cellEditor->DecRef();
    ASSERT_NE(text, nullptr);
    text->SetValue("G01 X25 Y0");
    Grid().DisableCellEditControl();
    Settle(50);
    EXPECT_EQ(fx.data->GetNCRowList()->at(3)->GetNCRow(), "G01 X25 Y0");
    EXPECT_EQ(fx.data->GetNCRowList()->at(3)->GetRowID(), 11);
    EXPECT_EQ(Grid().GetItemText(3, 2), "G01 X25 Y0");
}

// A click on a row selects it, and keys typed right after it, by the X server's keyboard,
// leave every row as it was; a double click or F2 edits the row from its own text, and the
// edited row is marked.
TEST_F(NCViewBarTest, AClickSelectsAndKeysChangeNoRowWhileADoubleClickOrF2EditsAndMarks)
{
    Fill();
    bar->ShowBar(true, false);
    ASSERT_TRUE(YieldUntil([&] { return Grid().IsShownOnScreen(); }, 2000));
    Settle(100);
    const auto centre = [&](int row, int column) {
        wxRect cell = Grid().CellToRect(row, column);
        Grid().CalcScrolledPosition(cell.x, cell.y, &cell.x, &cell.y);
        return wxPoint(cell.x + cell.width / 2, cell.y + cell.height / 2);
    };
    const auto rowText = [&](int row) { return std::string(fx.data->GetNCRowList()->at(static_cast<size_t>(row))->GetNCRow()); };
    const std::vector<std::string> before = [&] {
        std::vector<std::string> texts;
        for (int row = 0; row < 10; ++row)
            texts.push_back(rowText(row));
        return texts;
    }();
    const auto typeStrayKeys = [&] {
        for (int key : {int('z'), int('z'), int('7'), int(' '), int(WXK_BACK), int(WXK_DELETE), int(WXK_RETURN)})
            input.Key(key);
        Settle(50);
    };
    // A click on the NC text of a row not selected, then on the row already selected (the
    // toolkit's second slow click), and on its number: each only selects.
    for (const auto& [row, column] : {std::pair{3, 2}, std::pair{3, 2}, std::pair{6, 1}}) {
        input.ClickAt(Grid().GetGridWindow(), centre(row, column));
        ASSERT_TRUE(YieldUntil([&, row = row] { return Grid().GetSelectedItems() == std::vector<int>{row}; }, 2000));
        Settle(100);
        EXPECT_FALSE(Grid().IsCellEditControlShown()) << "a click on row " << row << " column " << column;
        typeStrayKeys();
        EXPECT_FALSE(Grid().IsCellEditControlShown());
        for (int r = 0; r < 10; ++r)
            EXPECT_EQ(rowText(r), before[static_cast<size_t>(r)]) << "row " << r << " after keys on row " << row;
        EXPECT_EQ(Grid().GetSelectedItems(), std::vector<int>{row}) << "the selection stays";
    }
    EXPECT_EQ(fx.data->GetEditedRowCount(), 0);

    // A double click on a row's number edits its NC text; Escape leaves it unchanged.
    input.DoubleClickAt(Grid().GetGridWindow(), centre(4, 1));
    ASSERT_TRUE(YieldUntil([&] { return Grid().IsCellEditControlShown(); }, 2000)) << "a double click edits";
    EXPECT_EQ(Grid().GetGridCursorRow(), 4);
    EXPECT_EQ(Grid().GetGridCursorCol(), 2);
    input.Key(WXK_ESCAPE);
    ASSERT_TRUE(YieldUntil([&] { return !Grid().IsCellEditControlShown(); }, 2000));
    EXPECT_EQ(rowText(4), before[4]);
    EXPECT_FALSE(bar->GetPresenter().IsRowEdited(4)) << "a cancelled edit marks nothing";

    input.Key(WXK_F2);
    ASSERT_TRUE(YieldUntil([&] { return Grid().IsCellEditControlShown(); }, 2000)) << "F2 edits the row";
    Settle(200);
    wxGridCellEditor* cellEditor = Grid().GetCellEditor(4, 2);
    auto* text = dynamic_cast<wxTextCtrl*>(cellEditor->GetControl());
    cellEditor->DecRef();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetValue().utf8_string(), before[4]) << "the edit starts from the row's text";
    input.Focus(text);
    input.Key(WXK_END);
    input.Type(" F100");
    EXPECT_EQ(text->GetValue().utf8_string(), before[4] + " F100");
    input.Key(WXK_RETURN);
    Settle(50);
    EXPECT_EQ(rowText(4), before[4] + " F100");
    // Marked: the number carries the mark and the row its colour; the others stay as they were.
    EXPECT_EQ(Grid().GetItemText(4, 1), "5 *");
    EXPECT_EQ(Grid().GetItemText(3, 1), "4");
    EXPECT_EQ(fx.data->GetEditedRowCount(), 1);
    wxGridCellAttr* attr = Grid().GetDisplayCellAttr(Grid().RowOfItem(4), 2);
    ASSERT_NE(attr, nullptr);
    EXPECT_EQ(attr->GetBackgroundColour(), wxColour(255, 232, 170));
    attr->DecRef();
    for (int r = 0; r < 10; ++r) {
        if (r != 4) {
            EXPECT_EQ(rowText(r), before[static_cast<size_t>(r)]) << "row " << r;
        }
    }
}

// "Edit Row" of the grid's menu, chosen with the keys after a right click on a row, edits that
// row's NC text.
TEST_F(NCViewBarTest, TheGridsEditRowCommandEditsTheRowRightClicked)
{
    Fill();
    bar->ShowBar(true, false);
    ASSERT_TRUE(YieldUntil([&] { return Grid().IsShownOnScreen(); }, 2000));
    Settle(100);
    wxRect cell = Grid().CellToRect(6, 1);
    Grid().CalcScrolledPosition(cell.x, cell.y, &cell.x, &cell.y);
    wxTimer keys;
    keys.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        input.Sim().Char(WXK_DOWN);
        input.Sim().Char(WXK_RETURN);
    });
    const auto opened = [&](wxMenuEvent& event) {
        event.Skip();
        if (!keys.IsRunning())
            keys.StartOnce(250);
    };
    frame->Bind(wxEVT_MENU_OPEN, opened);
    input.PointAt(Grid().GetGridWindow(), wxPoint(cell.x + cell.width / 2, cell.y + cell.height / 2));
    BeforePress();
    input.Sim().MouseClick(wxMOUSE_BTN_RIGHT);
    EXPECT_TRUE(YieldUntil([&] { return Grid().IsCellEditControlShown(); }, 3000)) << "the menu's Edit Row";
    frame->Unbind(wxEVT_MENU_OPEN, opened);
    EXPECT_EQ(Grid().GetSelectedItems(), std::vector<int>{6});
    EXPECT_EQ(Grid().GetGridCursorRow(), 6);
    EXPECT_EQ(Grid().GetGridCursorCol(), 2);
}

TEST_F(NCViewBarTest, ACopyOfTwoRowsReadsBackFromTheClipboard)
{
    Fill();
    Grid().ClearSelection();
    Grid().SelectRow(2, true);
    Grid().SelectRow(3, true);
    Grid().CopySelectionToClipboard();
    wxTextDataObject data;
    {
        wxClipboardLocker lock;
        ASSERT_TRUE(!!lock);
        ASSERT_TRUE(wxTheClipboard->GetData(data));
    }
    EXPECT_EQ(data.GetText(), "NC Code\r\nG01 X10 Y0\r\nG01 X20 Y0");
}

TEST_F(NCViewBarTest, TheSaveButtonWritesTheFile)
{
    Fill();
    TempDir dir;
    bar->GetPresenter().SetSavePathChooser(
        [&](const std::string&, const std::string&) { return std::optional<std::string>((dir / "s1").string()); });
    wxCommandEvent click(wxEVT_BUTTON, NCViewBar::kButtonId);
    click.SetEventObject(bar->GetSaveButton());
    bar->GetSaveButton()->ProcessWindowEvent(click);
    std::ifstream in(dir / "s1.nc", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(bytes.substr(0, 3), "%\r\n");
    EXPECT_EQ(bytes.substr(bytes.size() - 6), "N999\r\n");
}
