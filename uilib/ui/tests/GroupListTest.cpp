// The grouped grid list under Xvfb: grouping by a column puts a header row above each
// group's items; recorded rows, selection and cell-editor requests stay on item indexes;
// collapsed groups hide their rows; the menus follow the language; InvCellGrid marks exactly the
// invalid-value text of the current language.
#include "uilib/ui/tests/ControlTestSupport.h"
#include "uilib/ui/tests/TranslationFixture.h"

#include "uilib/ui/CGridColumnTraitText.h"
#include "uilib/ui/CellEditorData.h"
#include "uilib/ui/InvCellGrid.h"
#include "uilib/ui/QvGroupListCtrl.h"
#include "uilib/ui/QvMessageEvent.h"

namespace Quorvant {
namespace {

using namespace Testing;
using Lines = std::vector<std::string>;

// Labels are taken without mnemonics or accelerators, in menu order, so a whole menu can be
// compared with one list of plain strings.
std::vector<std::string> MenuLabels(const wxMenu& menu)
{
    std::vector<std::string> labels;
    for (const wxMenuItem* item : menu.GetMenuItems())
        labels.push_back(item->GetItemLabelText().utf8_string());
    return labels;
}

// Each test starts from four items whose categories run A, B, A, B, already grouped by column 2.
// The display rows are then 0 = header A, 1 = item 0, 2 = item 2, 3 = header B, 4 = item 1, 5 =
// item 3; the row numbers in the tests rely on this layout.
class GroupList : public testing::Test {
protected:
    static void SetUpTestSuite() { FailOnWxAsserts(); }

    void SetUp() override
    {
        dialog = new HostDialog;
        // The 1600 comes back as the second number of the recorded lines, so the expected strings
        // change with it.
        list = dialog->Host(new QvGroupListCtrl(dialog, 1600));
        // The hidden column takes index 0, which is why the visible columns count from 1.
        list->InsertHiddenLabelColumn();
        list->InsertColumnTrait(1, "Name", QvListCtrl::LVCFMT_LEFT, 120, 0, new CGridColumnTraitText);
        list->InsertColumnTrait(2, "Category", QvListCtrl::LVCFMT_LEFT, 120, 0, new CGridColumnTraitText);
        list->InsertColumnTrait(3, "Value", QvListCtrl::LVCFMT_LEFT, 120, 0, new CGridColumnTraitText);
        // The categories alternate so that grouping has to move items: item 2 is displayed above
        // item 1, and an item index can't pass for a display row.
        const char* categories[] = {"A", "B", "A", "B"};
        for (int i = 0; i < 4; ++i) {
            list->InsertItem(i, "");
            list->SetItemText(i, 1, wxString::Format("item %d", i));
            list->SetItemText(i, 2, categories[i]);
        }
        // Only this column is dynamic; the click test uses it to provoke a cell-editor request.
        list->AddDynamicCol(3);
        // The message carries a pointer to the request data in its WParam. The handler copies out
        // the row at once and keeps no pointer.
        dialog->Bind(
            wxEVT_QV_MESSAGE,
            [this](QvMessageEvent& event) {
                const auto* data = reinterpret_cast<CellEditorData*>(event.GetWParam());
                askedRows.push_back(data->row);
            },
            GridListMessage::CellEditorRequest);
        // A fatal failure here makes the test framework skip the test body, but TearDown still
        // runs, so the dialog must exist by this point.
        ASSERT_TRUE(ShowAndWait(dialog));
        ASSERT_TRUE(list->GroupByColumn(2));
        Settle();
        // Whatever showing and grouping recorded is dropped after things settle, so that the tests
        // see only the lines they cause themselves.
        hub.Clear();
    }
    void TearDown() override
    {
        // A top-level window is deleted later, from the event loop, so time is given for it while
        // the members its handler writes to still exist.
        dialog->Destroy();
        Settle(50);
    }

    // Takes a display row, headers included, not an item index.
    void ClickRow(int row, int col = 1) { input.ClickAt(list->GetGridWindow(), CellPoint(list, row, col)); }

    WarningCapture warnings;
    RecordingHub hub;
    Input input;
    HostDialog* dialog = nullptr;
    QvGroupListCtrl* list = nullptr;
    std::vector<int> askedRows;
};

TEST_F(GroupList, GroupingByAColumnPutsAHeaderAboveEachGroupInOrderOfFirstAppearance)
{
    EXPECT_EQ(list->GetItemCount(), 4);
    EXPECT_EQ(list->GetNumberRows(), 6);
    EXPECT_EQ(list->GetGroupCount(), 2);
    EXPECT_EQ(list->GetGroupHeader(list->GetGroupIds()[0]), "A");
    EXPECT_EQ(list->GetGroupHeader(list->GetGroupIds()[1]), "B");
    // -1 stands for a header row, which belongs to no item.
    const int expectedItems[] = {-1, 0, 2, -1, 1, 3};
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(list->ItemOfRow(row), expectedItems[row]) << row;
    // Two headers and items 0, 2 and 1 come before item 3, which makes its row 5.
    EXPECT_EQ(list->RowOfItem(3), 5);
    // The header spans the visible columns and is read-only.
    int rows = 0;
    int cols = 0;
    list->GetCellSize(3, 1, &rows, &cols);
    EXPECT_EQ(cols, 3);
    EXPECT_TRUE(list->IsReadOnly(3, 1));
    // The argument is an item index: item 1 is in group B, whereas display row 1 holds item 0 of
    // group A.
    EXPECT_EQ(list->GetRowGroupId(1), list->GetGroupIds()[1]);
}

TEST_F(GroupList, AClickRecordsTheItemIndexNotTheDisplayRow)
{
    // Painting may already have asked for editors, and those rows must not count here.
    askedRows.clear();
    ClickRow(5); // the second item of the second group: item 3
    EXPECT_EQ(ControlLines(hub), (Lines{"Verify 4321 1600 | 验证对话框[Host]上的表格控件是否可被鼠标点到",
                                     "SelectTableRow 4321 1600 3 | 通过点选单元格或框选行来选中对话框[Host]上表格的某些行"}));
    EXPECT_TRUE(list->IsRowSelected(3));
    EXPECT_EQ(list->GetSelectedItems(), std::vector<int>{3});
    // The cell-editor requests of the dynamic column name items too.
    list->GetDisplayCellAttr(5, 3)->DecRef();
    // Must be fatal, since back() on an empty vector is undefined.
    ASSERT_FALSE(askedRows.empty());
    EXPECT_EQ(askedRows.back(), 3);
    // A header is never selected and records no click.
    hub.Clear();
    // Row 3 is the header of group B; clicking it also leaves the earlier selection of item 3 in
    // place.
    ClickRow(3, 2);
    EXPECT_TRUE(hub.Lines().empty());
    EXPECT_EQ(list->GetSelectedItems(), std::vector<int>{3});
}

TEST_F(GroupList, ACollapsedGroupHidesItsRowsAndSelectionSkipsThem)
{
    const int groupA = list->GetGroupIds()[0];
    // Item 0 is selected first so that the collapse has a selection to drop.
    list->SelectRow(0, true);
    ASSERT_TRUE(list->SetGroupState(groupA, QvGroupListCtrl::LVGS_COLLAPSED));
    EXPECT_TRUE(list->HasGroupState(groupA, QvGroupListCtrl::LVGS_COLLAPSED));
    EXPECT_FALSE(list->IsRowShown(list->RowOfItem(0)));
    EXPECT_FALSE(list->IsRowShown(list->RowOfItem(2)));
    EXPECT_TRUE(list->IsRowShown(list->RowOfItem(1)));
    EXPECT_TRUE(list->IsRowShown(0)); // its header stays
    // Item 0 again, not display row 0: collapsing its group has deselected it.
    EXPECT_FALSE(list->IsRowSelected(0));
    list->SelectAll();
    EXPECT_EQ(list->GetSelectedItems(), (std::vector<int>{1, 3}));
    // A double click on the header expands the group again.
    input.DoubleClickAt(list->GetGridWindow(), CellPoint(list, 0, 1));
    EXPECT_FALSE(list->HasGroupState(groupA, QvGroupListCtrl::LVGS_COLLAPSED));
    EXPECT_TRUE(list->IsRowShown(list->RowOfItem(2)));
    list->CollapseAllGroups();
    EXPECT_FALSE(list->IsRowShown(list->RowOfItem(3)));
    list->ExpandAllGroups();
    EXPECT_TRUE(list->IsRowShown(list->RowOfItem(3)));
}

TEST_F(GroupList, TheMenusReadInEnglishWithoutATranslation)
{
    EXPECT_EQ(MenuLabels(*list->CreateHeaderMenu(2)), (Lines{"Group by: Category", "Disable grouping"}));
    EXPECT_EQ(MenuLabels(*list->CreateListMenu(CellPoint(list, 1, 1))),
        (Lines{"Expand all groups", "Collapse all groups", "Disable grouping"}));
}

TEST_F(GroupList, TheMenusFollowTheLanguage)
{
    // The column heading and the group header are the list's own texts and come as they are.
    GermanTexts german({}, {{11860, {"Group by: %s", "Gruppieren nach: %s"}},
        {11861, {"Disable grouping", "Gruppierung aufheben"}}, {11862, {"Check group: %s", "Gruppe anhaken: %s"}},
        {11863, {"Uncheck group: %s", "Gruppe abhaken: %s"}}, {11864, {"Expand all groups", "Alle aufklappen"}},
        {11865, {"Collapse all groups", "Alle zuklappen"}}});
    ASSERT_TRUE(german.Ok());
    EXPECT_EQ(MenuLabels(*list->CreateHeaderMenu(2)), (Lines{"Gruppieren nach: Category", "Gruppierung aufheben"}));
    EXPECT_EQ(MenuLabels(*list->CreateListMenu(CellPoint(list, 1, 1))),
        (Lines{"Alle aufklappen", "Alle zuklappen", "Gruppierung aufheben"}));
    list->SetExtendedStyle(QvListCtrl::LVS_EX_CHECKBOXES);
    // Row 3 is a header, and with check boxes on its menu offers the group's checks instead of the
    // general commands.
    auto groupMenu = list->CreateListMenu(CellPoint(list, 3, 2));
    EXPECT_EQ(MenuLabels(*groupMenu), (Lines{"Gruppe anhaken: B", "Gruppe abhaken: B"}));
    // The command gets no group: it acts on the one the menu was last created for, here B with
    // items 1 and 3.
    list->RunMenuCommand(QvGroupListCtrl::ID_CHECK_GROUP);
    EXPECT_TRUE(list->GetCheck(1));
    EXPECT_TRUE(list->GetCheck(3));
    EXPECT_FALSE(list->GetCheck(0));
    list->CreateHeaderMenu(1);
    list->RunMenuCommand(QvGroupListCtrl::ID_DISABLE_GROUPING);
    EXPECT_FALSE(list->IsGroupViewEnabled());
    EXPECT_EQ(list->GetNumberRows(), 4);
    EXPECT_EQ(MenuLabels(*list->CreateListMenu(CellPoint(list, 1, 1))), Lines{});
    // Creating the menu sets the column that the next command groups by, so it has to come first.
    list->CreateHeaderMenu(1);
    list->RunMenuCommand(QvGroupListCtrl::ID_GROUP_BY);
    EXPECT_EQ(list->GetGroupCount(), 4); // four different names
}

TEST_F(GroupList, DeletingAGroupDeletesItsItems)
{
    list->DeleteEntireGroup(list->GetGroupIds()[0]);
    EXPECT_EQ(list->GetItemCount(), 2);
    // Items 0 and 2 are gone and the rest move up, so the former item 1 now has index 0.
    EXPECT_EQ(list->GetItemText(0, 1), "item 1");
    // One header and two items remain.
    EXPECT_EQ(list->GetNumberRows(), 3);
    EXPECT_TRUE(list->SetGroupFooter(list->GetGroupIds()[0], "footer"));
    EXPECT_EQ(list->FindGroup(list->GetGroupIds()[0])->footer, "footer");
    // No group has the id 99, and the call reports that by returning false.
    EXPECT_FALSE(list->SetGroupTask(99, "task"));
}

// The invalid-value text of the current language is red, nothing else.
TEST(InvCellGridTest, MarksExactlyTheInvalidValueTextOfTheCurrentLanguage)
{
    FailOnWxAsserts();
    auto* dialog = new HostDialog;
    auto* grid = dialog->Host(new InvCellGrid(dialog, 1700));
    grid->InsertHiddenLabelColumn();
    grid->InsertColumn(1, "Value", QvListCtrl::LVCFMT_LEFT, 120);
    // The third text differs from the first by one character, so a match on the beginning alone
    // would fail the test.
    const char* texts[] = {"Invalid Value", "Ungültiger Wert", "Invalid Value!", "1.5"};
    for (int i = 0; i < 4; ++i) {
        grid->InsertItem(i, "");
        grid->SetItemText(i, 1, wxString::FromUTF8(texts[i]));
    }
    // The odd text colour is a marker that shows whether the call changed it. The back colour
    // starts as black, so it is red only if the call set it, and the return value must agree.
    const auto isRed = [grid](int item) {
        COLORREF text = RGB(1, 2, 3);
        COLORREF back = 0;
        const bool marked = grid->OnDisplayCellColor(item, 1, text, back);
        EXPECT_EQ(text, RGB(1, 2, 3));
        EXPECT_EQ(marked, back == RGB(255, 0, 0));
        return marked;
    };
    {
        TranslationScope english({{10543, "Invalid Value"}});
        EXPECT_TRUE(isRed(0));
        EXPECT_FALSE(isRed(1));
        EXPECT_FALSE(isRed(2));
        EXPECT_FALSE(isRed(3));
        COLORREF text = 0;
        COLORREF back = 0;
        // An unmarked cell still gets a back colour: the 0 passed in is replaced by the list's own
        // background.
        grid->OnDisplayCellColor(3, 1, text, back);
        EXPECT_EQ(back, grid->GetTextBkColor());
        // The painted cell carries the colour.
        EXPECT_EQ(grid->GetCellBackgroundColour(0, 1), *wxRED);
        EXPECT_EQ(grid->GetCellBackgroundColour(3, 1), grid->GetDefaultCellBackgroundColour());
    }
    {
        // The cell texts stay the same and only the language changes, yet the mark moves from item
        // 0 to item 1. The comparison text therefore can't be fixed when the items are inserted.
        GermanTexts german({}, {{10543, {"Invalid Value", "Ungültiger Wert"}}});
        ASSERT_TRUE(german.Ok());
        EXPECT_FALSE(isRed(0));
        EXPECT_TRUE(isRed(1));
        EXPECT_FALSE(isRed(2));
    }
    dialog->Destroy();
    Settle(50);
}

} // namespace
} // namespace Quorvant
