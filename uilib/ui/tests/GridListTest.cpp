// The grid list in a real dialog under Xvfb: the parent's answers for a dynamic column open
// (or keep closed) the editor of a clicked cell and decide what can be typed; clicks record
// the selected items or the check box; the end of every edit records the cell's text.
#include "uilib/ui/tests/ControlTestSupport.h"

#include "uilib/ui/CGridColumnTraitCombo.h"
#include "uilib/ui/CGridColumnTraitEdit.h"
#include "uilib/ui/CGridColumnTraitText.h"
#include "uilib/ui/CGridEditorComboBox.h"
#include "uilib/ui/CellEditorData.h"
#include "uilib/ui/QvListCtrl.h"
#include "uilib/ui/QvMessageEvent.h"

#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <functional>
#include <optional>

#include <wx/dcclient.h>

namespace Quorvant {
namespace {

using namespace Testing;
using Lines = std::vector<std::string>;

constexpr int kListId = 1500;

void FillList(QvListCtrl* list)
{
    list->InsertHiddenLabelColumn();
    list->InsertColumnTrait(1, "Name", QvListCtrl::LVCFMT_LEFT, 120, 0, new CGridColumnTraitText);
    list->InsertColumnTrait(2, "Value", QvListCtrl::LVCFMT_LEFT, 160, 0, new CGridColumnTraitText);
    for (int i = 0; i < 3; ++i) {
        list->InsertItem(i, wxString::Format("label %d", i));
        list->SetItemText(i, 1, wxString::Format("name %d", i));
    }
}

class GridList : public testing::Test {
protected:
    static void SetUpTestSuite() { FailOnWxAsserts(); }

    void SetUp() override
    {
        dialog = new HostDialog;
        list = dialog->Host(new QvListCtrl(dialog, kListId));
        FillList(list);
        list->AddDynamicCol(2);
        dialog->Bind(wxEVT_QV_MESSAGE, &GridList::Answer, this, GridListMessage::CellEditorRequest);
        ASSERT_TRUE(ShowAndWait(dialog));
        hub.Clear();
    }
    void TearDown() override
    {
        dialog->Destroy();
        Settle(50);
    }

    void Answer(QvMessageEvent& event)
    {
        auto* data = reinterpret_cast<CellEditorData*>(event.GetWParam());
        ++requests;
        lastList = data->list;
        if (!answerType)
            return;
        data->editorType = *answerType;
        if (*answerType == CELL_EDITOR_DROPLIST || *answerType == CELL_EDITOR_COMBO)
            data->options = {"a", "b"};
    }

    void ClickCell(int row, int col) { input.ClickAt(list->GetGridWindow(), CellPoint(list, row, col)); }

    WarningCapture warnings;
    RecordingHub hub;
    Input input;
    HostDialog* dialog = nullptr;
    QvListCtrl* list = nullptr;
    std::optional<int> answerType;
    int requests = 0;
    wxWindow* lastList = nullptr;
};

// A column is never narrower than its heading (translated headings run longer than the
// English ones their widths were chosen for); a column wide enough keeps its width.
TEST_F(GridList, AColumnIsNeverNarrowerThanItsHeading)
{
    const struct {
        const char* heading;
        int width;
    } columns[] = {
        {"Condition Category", 120}, {"Bedingungskategorie der Maschine", 120}, {"Num", 40},
        {"条件カテゴリの一覧", 40},   {"Name", 200},                            {"Категория условия", 60},
    };
    wxClientDC dc(list->GetGridColLabelWindow());
    dc.SetFont(list->GetLabelFont());
    int column = list->GetColumnCount();
    for (const auto& c : columns) {
        SCOPED_TRACE(c.heading);
        const wxString heading = wxString::FromUTF8(c.heading);
        ASSERT_EQ(list->InsertColumnTrait(column, heading, QvListCtrl::LVCFMT_LEFT, c.width, 0, new CGridColumnTraitText),
                  column);
        const int text = dc.GetTextExtent(heading).x;
        EXPECT_GT(list->GetColSize(column), text) << "the heading shows whole";
        EXPECT_EQ(list->GetColSize(column),
                  text + QvListCtrl::HeadingPadding > c.width ? text + QvListCtrl::HeadingMargin : c.width);
        ++column;
    }
}

// An empty list's text is broken into lines no wider than the list's window, each centred
// and below the one before, with nothing of the text lost; a word wider than a narrow list
// is broken between its characters.
TEST_F(GridList, AnEmptyListsTextIsBrokenIntoLinesAsWideAsTheList)
{
    list->DeleteAllItems();
    for (const int width : {600, 160, 70, 24}) {
        SCOPED_TRACE(width);
        list->SetSize(wxSize(width + (list->GetSize().x - list->GetGridWindow()->GetClientSize().x), 200));
        list->GetGridWindow()->SetSize(wxSize(width, 150));
        const int room = list->GetGridWindow()->GetClientSize().x;
        wxClientDC dc(list->GetGridWindow());
        const std::vector<QvListCtrl::EmptyTextLine> lines = list->LayOutEmptyText(dc);
        ASSERT_FALSE(lines.empty());
        wxString joined, whole = QvListCtrl::EmptyListText;
        int below = 0;
        for (const QvListCtrl::EmptyTextLine& line : lines) {
            SCOPED_TRACE(line.text.utf8_string());
            EXPECT_GE(line.rect.GetLeft(), 0);
            EXPECT_LE(line.rect.GetRight(), room);
            EXPECT_NEAR(line.rect.GetLeft(), room - line.rect.GetRight() - 1, 1) << "centred";
            EXPECT_GE(line.rect.GetTop(), below);
            below = line.rect.GetBottom() + 1;
            joined += line.text;
        }
        joined.Replace(" ", "");
        whole.Replace(" ", "");
        EXPECT_EQ(joined, whole);
        EXPECT_EQ(lines.size() == 1, width == 600) << "one line where the list is wide enough";
    }
}

// One table over the parent's answers: whether a click opens an editor, and what typing
// into it leaves in the cell.
TEST_F(GridList, TheParentsAnswerDecidesTheEditorOfADynamicCell)
{
    struct Case {
        std::optional<int> type; // none: the parent does not answer
        bool opens;
        const char* typed;
        const char* result;
    };
    const Case cases[] = {
        {std::nullopt, false, "", ""},
        {0, false, "", ""},
        {1, true, "x-1.5", "x-1.5"},
        {2, true, "-1.5", "15"},
        {3, true, "-1.234", "-1.234"},
        {5, true, "zz", "zz"},
        {9, false, "", ""}, // an unknown type is read-only text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type ? *c.type : -1);
        answerType = c.type;
        list->SetItemText(0, 2, "");
        list->Refresh();
        Settle(50);
        hub.Clear();
        requests = 0;
        ClickCell(0, 2);
        EXPECT_EQ(lastList, list);
        EXPECT_EQ(list->IsCellEditControlEnabled(), c.opens);
        if (!c.opens)
            continue;
        input.Type(c.typed);
        input.Key(WXK_RETURN);
        YieldUntil([&] { return !list->IsCellEditControlEnabled(); });
        EXPECT_EQ(list->GetItemText(0, 2), c.result);
        EXPECT_GT(requests, 0);
        Settle(50);
        ASSERT_FALSE(hub.Lines().empty());
        EXPECT_EQ(ControlLines(hub).back(),
            std::string("ModifyGridCellText 4321 1500 0 2 \"") + c.result + "\" | 修改对话框[Host]上的表格中某个格子的内容");
    }
    EXPECT_EQ(DebugWarnings(warnings), Lines{});
}

TEST_F(GridList, ADropDownListTakesNoTypedTextAndItsItemsCarryTheirIndexes)
{
    answerType = CELL_EDITOR_DROPLIST;
    list->SetItemText(1, 2, "b");
    ClickCell(1, 2);
    ASSERT_TRUE(list->IsCellEditControlEnabled());
    auto* editor = dynamic_cast<CGridEditorComboBox*>(list->GetCellEditor(1, 2));
    ASSERT_NE(editor, nullptr);
    wxComboBox* combo = editor->GetComboBox();
    editor->DecRef();
    ASSERT_EQ(combo->GetCount(), 2u);
    EXPECT_EQ(combo->GetString(0), "a");
    EXPECT_EQ(reinterpret_cast<wxUIntPtr>(combo->GetClientData(0)), 0u);
    EXPECT_EQ(reinterpret_cast<wxUIntPtr>(combo->GetClientData(1)), 1u);
    EXPECT_TRUE(combo->HasFlag(wxCB_READONLY));
    input.Type("zz");
    list->DisableCellEditControl();
    EXPECT_EQ(list->GetItemText(1, 2), "b");
}

TEST_F(GridList, ClicksRecordTheSelectedItemsAscending)
{
    ClickCell(2, 1);
    EXPECT_EQ(ControlLines(hub), (Lines{"Verify 4321 1500 | 验证对话框[Host]上的表格控件是否可被鼠标点到",
                                     "SelectTableRow 4321 1500 2 | 通过点选单元格或框选行来选中对话框[Host]上表格的某些行"}));
    hub.Clear();
    input.Sim().KeyDown(WXK_CONTROL);
    ClickCell(0, 1);
    input.Sim().KeyUp(WXK_CONTROL);
    Settle();
    EXPECT_EQ(ControlLines(hub).back(), "SelectTableRow 4321 1500 0,2 | 通过点选单元格或框选行来选中对话框[Host]上表格的某些行");
    EXPECT_FALSE(list->IsCellEditControlEnabled()); // a Ctrl click opens no editor

    // A click on the empty part of the list selects nothing and records nothing.
    hub.Clear();
    input.ClickAt(list->GetGridWindow(), wxPoint(20, list->GetGridWindow()->GetClientSize().y - 10));
    EXPECT_TRUE(list->GetSelectedItems().empty());
    EXPECT_TRUE(hub.Lines().empty());
}

TEST_F(GridList, ACancelledEditRecordsTheUnchangedText)
{
    answerType = CELL_EDITOR_TEXT;
    list->SetItemText(1, 2, "keep");
    ClickCell(1, 2);
    ASSERT_TRUE(list->IsCellEditControlEnabled());
    hub.Clear();
    input.Type("zz");
    input.Key(WXK_ESCAPE);
    YieldUntil([&] { return !list->IsCellEditControlEnabled(); });
    Settle(50);
    EXPECT_EQ(list->GetItemText(1, 2), "keep");
    EXPECT_EQ(ControlLines(hub), (Lines{"Verify 4321 1500 | 验证对话框[Host]上的表格控件是否可被鼠标点到",
                                     "ModifyGridCellText 4321 1500 1 2 \"keep\" | 修改对话框[Host]上的表格中某个格子的内容"}));
}

// A number cell ends as a text cell does: Enter, Tab, the wheel and the focus going elsewhere
// keep the typed number, Escape the old text; every end records the cell's text.
TEST_F(GridList, ANumberCellEndsLikeATextCell)
{
    auto* other = new wxTextCtrl(dialog, wxID_ANY, "", wxPoint(0, 0), wxSize(40, -1));
    struct Case {
        const char* how;
        std::function<void()> end;
        const char* result;
        int type = CELL_EDITOR_NUMBER;
        const char* before = "7";
    };
    const Case cases[] = {
        {"Enter", [&] { input.Key(WXK_RETURN); }, "-1.234"},
        {"Tab", [&] { input.Key(WXK_TAB); }, "-1.234"},
        {"wheel",
            [&] {
                wxWindow* box = wxWindow::FindFocus();
                ASSERT_NE(box, nullptr);
                wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
                wheel.m_wheelRotation = -120;
                wheel.m_wheelDelta = 120;
                wheel.SetEventObject(box);
                box->GetEventHandler()->ProcessEvent(wheel);
            },
            "-1.234"},
        {"focus elsewhere", [&] { input.Focus(other); }, "-1.234"},
        // The box would show "7.000", or round "7.5" to "8" with no decimals, when it loses the
        // focus: a cancelled edit keeps the text as it was.
        {"Escape", [&] { input.Key(WXK_ESCAPE); }, "7"},
        {"Escape, no decimals", [&] { input.Key(WXK_ESCAPE); }, "7.5", CELL_EDITOR_INTEGER, "7.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        answerType = c.type;
        list->SetItemText(0, 2, c.before);
        list->Refresh();
        Settle(50);
        ClickCell(0, 2);
        ASSERT_TRUE(list->IsCellEditControlEnabled());
        hub.Clear();
        // Typing replaces the old text, as in any cell.
        input.Type("-1.234");
        c.end();
        YieldUntil([&] { return !list->IsCellEditControlEnabled(); });
        Settle(50);
        EXPECT_FALSE(list->IsCellEditControlEnabled());
        EXPECT_EQ(list->GetItemText(0, 2), c.result);
        ASSERT_FALSE(hub.Lines().empty());
        EXPECT_EQ(ControlLines(hub).back(),
            std::string("ModifyGridCellText 4321 1500 0 2 \"") + c.result + "\" | 修改对话框[Host]上的表格中某个格子的内容");
    }
}

TEST_F(GridList, ACheckBoxListRecordsTheStateBeforeTheClickAnywhereInColumnZero)
{
    list->SetExtendedStyle(QvListCtrl::LVS_EX_CHECKBOXES);
    list->SetCheck(1, true);
    Settle(50);
    ClickCell(1, 0);
    EXPECT_FALSE(list->GetCheck(1));
    ClickCell(1, 0);
    EXPECT_TRUE(list->GetCheck(1));
    EXPECT_EQ(ControlLines(hub),
        (Lines{"Verify 4321 1500 | 验证对话框[Host]上的表格控件是否可被鼠标点到",
            "ClickCheckBoxOfTable 4321 1500 1 1 | 点击了对话框[Host]上表格的某行前面的复选框",
            "Verify 4321 1500 | 验证对话框[Host]上的表格控件是否可被鼠标点到",
            "ClickCheckBoxOfTable 4321 1500 1 0 | 点击了对话框[Host]上表格的某行前面的复选框"}));
    // A click in another column records the selection.
    hub.Clear();
    ClickCell(2, 1);
    EXPECT_EQ(Kinds(hub), (Lines{"Verify", "SelectTableRow"}));
}

TEST_F(GridList, ForwardedClicksReachTheParentOnceAlsoWithRecordingOff)
{
    int forwarded = 0;
    int item = -9;
    int column = -9;
    dialog->Bind(
        wxEVT_QV_MESSAGE,
        [&](QvMessageEvent& event) {
            ++forwarded;
            item = static_cast<int>(event.GetWParam());
            column = static_cast<int>(event.GetLParam());
        },
        GridListMessage::ItemClick);
    list->IsSendItemClickEventToParent(true);
    list->DonotRecordEventInThisControl();
    ClickCell(2, 1);
    EXPECT_EQ(forwarded, 1);
    EXPECT_EQ(item, 2);
    EXPECT_EQ(column, 1);
    EXPECT_TRUE(hub.Lines().empty());
}

TEST_F(GridList, AddingADynamicColumnTwiceIsHarmless)
{
    answerType = CELL_EDITOR_TEXT;
    list->AddDynamicCol(2);
    requests = 0;
    list->GetCellColumnTrait(0, 2);
    EXPECT_EQ(requests, 1);
    list->GetCellColumnTrait(0, 1);
    EXPECT_EQ(requests, 1); // a fixed column asks nothing
}

TEST_F(GridList, OutsideRecordingNothingIsRecorded)
{
    hub.SetMode(APP_RUNNING_NORMAL);
    ClickCell(1, 1);
    EXPECT_TRUE(hub.Events().empty());
}

TEST_F(GridList, ItemCallsKeepTheirDataAndTheCopyUsesTheHook)
{
    list->SetItemData(1, 77);
    list->InsertItem(0, "first");
    EXPECT_EQ(list->GetItemCount(), 4);
    EXPECT_EQ(list->GetItemData(2), 77u);
    EXPECT_EQ(list->GetItemText(2, 1), "name 1");
    list->SelectRow(2, true);
    list->SelectRow(3, true);
    EXPECT_TRUE(list->IsRowSelected(2));
    EXPECT_FALSE(list->IsRowSelected(1));
    EXPECT_EQ(list->GetSelectionText(), "name 1\t\nname 2\t\n");
    EXPECT_TRUE(list->DeleteItem(0));
    EXPECT_EQ(list->GetItemData(1), 77u);
    EXPECT_FALSE(list->DeleteItem(9));
    list->DeleteAllItems();
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_EQ(list->GetNumberRows(), 0);
}

// A list whose parent is not a dialog of the system warns and records nothing.
TEST(GridListForeignParent, WarnsTheCodesOfTheClickTheCheckBoxAndTheEdit)
{
    FailOnWxAsserts();
    WarningCapture warnings;
    RecordingHub hub;
    Input input;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "foreign", wxDefaultPosition, wxSize(560, 360));
    auto* list = new QvListCtrl(frame, kListId);
    FillList(list);
    list->InsertColumnTrait(3, "Edit", QvListCtrl::LVCFMT_LEFT, 100, 0, new CGridColumnTraitEdit(CELL_EDITOR_TEXT));
    ASSERT_TRUE(ShowAndWait(frame));
    input.ClickAt(list->GetGridWindow(), CellPoint(list, 1, 1));
    list->SetExtendedStyle(QvListCtrl::LVS_EX_CHECKBOXES);
    Settle(50);
    input.ClickAt(list->GetGridWindow(), CellPoint(list, 1, 0));
    input.ClickAt(list->GetGridWindow(), CellPoint(list, 2, 3));
    ASSERT_TRUE(list->IsCellEditControlEnabled());
    input.Key(WXK_RETURN);
    Settle();
    EXPECT_EQ(DebugWarnings(warnings), (Lines{ErrorText(69984), ErrorText(1286), ErrorText(69984), ErrorText(522)}));
    EXPECT_TRUE(hub.Events().empty());
    frame->Destroy();
    Settle(50);
}

} // namespace
} // namespace Quorvant
