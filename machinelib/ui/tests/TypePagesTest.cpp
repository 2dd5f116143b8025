// The condition and NC configuration type pages under a display: adding through the name
// dialog, deleting by the selection mark, numbers with gaps, cell edits that set the list's
// flag only on a change, Escape, and the context menu below the last row.
#include "MacLibUiFixture.h"

#include "machinelib/ui/CondEditPage.h"
#include "machinelib/ui/NCConfTypeEditPage.h"
#include "machinelib/ui/TypeNameDlg.h"
#include "uilib/ui/CGridColumnTraitCombo.h"
#include "uilib/ui/CGridColumnTraitEdit.h"
#include "uilib/ui/QvGroupListCtrl.h"

namespace Quorvant {
namespace {

using namespace Testing;

// The tests share one pattern: a page displays a list that the test keeps hold of, the grid is
// driven by menu commands or cell edits, and then both the grid's texts and the list are checked.
// SetModified(0) before a step makes a later IsModified() of 1 the result of that step.
class TypePages : public MacLibUiTest {
protected:
    // Runs the page's "new" command with the name typed into the name dialog.
    template <class Dialog>
    void AddByMenu(TypeGridPage* page, int command, int editId, const wxString& name)
    {
        // The first function opens the modal dialog through the context menu, and the second
        // answers it while it is open, so the menu call returns only after the dialog has closed.
        EXPECT_TRUE(AnswerModal<Dialog>([&] { EXPECT_EQ(RightClickBelowRows(page->GetGrid(), command), 1); },
                                        [&](Dialog& dialog) {
                                            // ChangeValue sets the text without sending a text
                                            // event.
                                            static_cast<wxTextCtrl*>(dialog.GetDlgItem(editId))->ChangeValue(name);
                                            Press(&dialog, 1);
                                        }));
    }
};

TEST_F(TypePages, NewConditionsAreCutConditionsOfIntegersWithUniqueId1000)
{
    auto* page = Host(new CondEditPage);
    auto list = ConditionTypeListPtr(new ConditionTypeList);
    list->SetModified(0);
    page->DisplayMacConds(list);
    QvListCtrl* grid = page->GetGrid();
    EXPECT_EQ(grid->GetColumnCount(), 7); // the hidden label column and six
    EXPECT_EQ(grid->GetColumnHeading(5), "Unique ID");
    // 120 pixels, or the room of its heading where that is wider.
    EXPECT_GE(grid->GetColSize(3), 120);
    // The heading is measured in the label font, and the cells further down in the cell font,
    // since the two can differ in width.
    const wxFont label = grid->GetLabelFont();
    int text = 0, height = 0;
    grid->GetTextExtent(grid->GetColumnHeading(3), &text, &height, nullptr, nullptr, &label);
    EXPECT_GT(grid->GetColSize(3), text) << "the heading shows whole";
    EXPECT_EQ(grid->GetExtendedStyle(), 0x21);
    EXPECT_FALSE(grid->GetColumnTrait(1)->IsEditable());
    auto* category = dynamic_cast<CGridColumnTraitCombo*>(grid->GetColumnTrait(3));
    ASSERT_TRUE(category);
    EXPECT_FALSE(category->AllowsTyping());
    EXPECT_EQ(category->GetItems().size(), 3u);
    auto* uniqueID = dynamic_cast<CGridColumnTraitEdit*>(grid->GetColumnTrait(5));
    ASSERT_TRUE(uniqueID);
    EXPECT_EQ(uniqueID->GetEditorType(), CELL_EDITOR_INTEGER);

    AddByMenu<CondNameDlg>(page, 33072, 1073, "Power");
    // An empty name is accepted and adds a row like any other.
    AddByMenu<CondNameDlg>(page, 33072, 1073, "");
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ(list->IsModified(), 1);
    EXPECT_EQ(Column(grid, 1), (std::vector<wxString>{"1", "2"}));
    EXPECT_EQ(Column(grid, 2), (std::vector<wxString>{"Power", ""}));
    EXPECT_EQ(Column(grid, 3), (std::vector<wxString>{"Cut Condition", "Cut Condition"}));
    EXPECT_EQ(Column(grid, 4), (std::vector<wxString>{"Integer", "Integer"}));
    // Both new rows get 1000, so the id is a starting value and not made distinct per row.
    EXPECT_EQ(Column(grid, 5), (std::vector<wxString>{"1000", "1000"}));
    EXPECT_EQ(list->at(0)->GetCondCategoryType(), COND_CATEGORY_CUT);
    EXPECT_EQ(list->at(1)->GetCondDataType(), BDT_INT);
    // The page hands back the same list object, not a copy, which is why the test can check its
    // own pointer after each step.
    EXPECT_EQ(page->GetMacConds(), list);

    // A long name, as a language's category names are: every cell shows whole.
    AddByMenu<CondNameDlg>(page, 33072, 1073, "Cutting Power, second head");
    const wxFont cells = grid->GetDefaultCellFont();
    // Columns start at 1 to leave out the hidden label column.
    for (int item = 0; item < grid->GetItemCount(); ++item)
        for (int column = 1; column < grid->GetColumnCount(); ++column) {
            int text = 0, height = 0;
            grid->GetTextExtent(grid->GetItemText(item, column), &text, &height, nullptr, nullptr, &cells);
            EXPECT_LT(text, grid->GetColSize(column)) << grid->GetItemText(item, column);
        }
    // Takes the long-named condition out again, so the list is back at two entries for the count
    // after Cancel.
    list->pop_back();

    // Cancel in the name dialog adds nothing.
    EXPECT_TRUE(
        AnswerModal<CondNameDlg>([&] { RightClickBelowRows(grid, 33072); }, [&](CondNameDlg& d) { Press(&d, 2); }));
    EXPECT_EQ(list->size(), 2u);
}

TEST_F(TypePages, DeletingGoesByTheSelectionMarkAndNumbersKeepTheirGaps)
{
    auto* page = Host(new CondEditPage);
    auto list = ConditionTypeListPtr(new ConditionTypeList);
    for (const char* name : {"a", "b", "c"})
        list->push_back(ConditionTypePtr(new ConditionType(name, COND_CATEGORY_CUT, BDT_INT, "")));
    list->SetModified(0);
    page->DisplayMacConds(list);
    QvListCtrl* grid = page->GetGrid();

    // With no row marked, the delete command still runs but removes nothing and leaves the flag at
    // 0.
    Mark(grid, -1);
    EXPECT_EQ(RightClickBelowRows(grid, 33073), 1);
    EXPECT_EQ(list->size(), 3u);
    EXPECT_EQ(list->IsModified(), 0);

    Mark(grid, 0);
    EXPECT_EQ(RightClickBelowRows(grid, 33073), 1); // the click below the rows keeps the mark
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ(list->at(0)->GetCondName(), "b");
    EXPECT_EQ(list->IsModified(), 1);
    // Removing "a", number 1, does not renumber the rows that stay.
    EXPECT_EQ(Column(grid, 1), (std::vector<wxString>{"2", "3"}));

    AddByMenu<CondNameDlg>(page, 33072, 1073, "d");
    // The new row's number comes from the count, not from the highest number: two rows are left,
    // so "d" gets 3 although "c" already shows 3.
    EXPECT_EQ(Column(grid, 1), (std::vector<wxString>{"2", "3", "3"}));
    EXPECT_EQ(Column(grid, 2), (std::vector<wxString>{"b", "c", "d"}));

    // Deleting the last rows leaves an empty grid and an empty list.
    for (int i = 0; i < 3; ++i) {
        // The mark is set anew each round, and always on item 0, because the rows below move up:
        // "b", "c" and "d" go in turn.
        Mark(grid, 0);
        page->OnDeleteType();
    }
    EXPECT_EQ(grid->GetItemCount(), 0);
    EXPECT_TRUE(list->empty());
}

TEST_F(TypePages, CellEditsSetTheFlagOnlyOnAChange)
{
    auto* page = Host(new CondEditPage);
    auto list = ConditionTypeListPtr(new ConditionTypeList);
    // The starting values matter: the double type and the comment "c" differ from what the cases
    // below enter, so each of those edits is a real change.
    list->push_back(ConditionTypePtr(new ConditionType("Power", COND_CATEGORY_CUT, BDT_DOUBLE, "c")));
    list->SetModified(0);
    page->DisplayMacConds(list);
    QvListCtrl* grid = page->GetGrid();
    ConditionType& type = *list->at(0);

    // Enters the category the row already has, so the flag must stay 0.
    EditCell(grid, 0, 3, "Cut Condition");
    EXPECT_EQ(list->IsModified(), 0);
    // The last argument ends the edit with Escape, so "Renamed" reaches neither the type nor the
    // cell.
    EditCell(grid, 0, 2, "Renamed", true);
    EXPECT_EQ(type.GetCondName(), "Power");
    EXPECT_EQ(grid->GetItemText(0, 2), "Power");
    EXPECT_EQ(list->IsModified(), 0);

    // The checks capture the type by reference and run after the edit, so they read its new state.
    // The cases work on the same row, and their changes add up.
    struct Case {
        int column;
        wxString text;
        std::function<bool()> applied;
    } cases[] = {
        {3, "Un-Pierce Condition", [&] { return type.GetCondCategoryType() == COND_CATEGORY_UN_PIERCE; }},
        {4, "Boolean", [&] { return type.GetCondDataType() == BDT_BOOL; }},
        {5, "1801", [&] { return type.GetUniqueID() == 1801; }},
        {2, "Speed", [&] { return type.GetCondName() == "Speed"; }},
        {6, "comment", [&] { return type.GetCondComment() == "comment"; }},
    };
    for (const Case& c : cases) {
        // Reset in each round, otherwise the flag set by the previous case would hide an edit that
        // fails to set it.
        list->SetModified(0);
        EditCell(grid, 0, c.column, c.text);
        EXPECT_TRUE(c.applied()) << c.column;
        EXPECT_EQ(list->IsModified(), 1) << c.column;
    }
    // An empty unique id reads as 0.
    EditCell(grid, 0, 5, "");
    // The id was 1801 from the cases above, so 0 comes from this edit.
    EXPECT_EQ(type.GetUniqueID(), 0);

    // An open edit reaches the list when the page commits.
    list->SetModified(0);
    // The editor is opened and filled directly, with no key to end the edit, so only CommitEdits
    // can carry the text over.
    grid->SetGridCursor(0, 2);
    grid->EnableCellEditControl();
    wxGridCellEditor* editor = grid->GetCellEditor(0, 2);
    static_cast<wxTextCtrl*>(editor->GetControl())->SetValue("Committed");
    // GetCellEditor returns a counted reference that the caller must release.
    editor->DecRef();
    page->CommitEdits();
    EXPECT_EQ(type.GetCondName(), "Committed");
    EXPECT_EQ(list->IsModified(), 1);
}

// Without a category column the later columns move down by one: the data type is column 3 and the
// unique id column 4, against 4 and 5 on the condition page.
TEST_F(TypePages, TheNCPageSetsTheUniqueIdAndHasNoCategory)
{
    auto* page = Host(new NCConfTypeEditPage);
    auto list = NCConfigTypeListPtr(new NCConfigTypeList);
    list->push_back(NCConfigTypePtr(new NCConfigType("Speed", BDT_INT, "")));
    list->SetModified(0);
    page->DisplayNCConfigTypeList(list);
    QvListCtrl* grid = page->GetGrid();
    EXPECT_EQ(grid->GetColumnCount(), 6);
    EXPECT_EQ(grid->GetColSize(5), 260);

    EditCell(grid, 0, 4, "1801");
    EXPECT_EQ(list->at(0)->GetUniqueID(), 1801);
    EXPECT_EQ(list->IsModified(), 1);
    list->SetModified(0);
    EditCell(grid, 0, 3, "Float");
    // The cell text "Float" stands for BDT_DOUBLE, a change from the BDT_INT the type began with.
    EXPECT_EQ(list->at(0)->GetNCConfigDataType(), BDT_DOUBLE);
    EXPECT_EQ(list->IsModified(), 1);

    AddByMenu<NCConfTypeNameDlg>(page, 33071, 1009, "Rapid");
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ(list->at(1)->GetNCConfigName(), "Rapid");
    EXPECT_EQ(list->at(1)->GetNCConfigDataType(), BDT_INT);
    // A new NC type starts with the same id, 1000, as a new condition.
    EXPECT_EQ(grid->GetItemText(1, 4), "1000");
    // Marks "Speed", so the row added last must be the one that remains.
    Mark(grid, 0);
    EXPECT_EQ(RightClickBelowRows(grid, 33070), 1);
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ(list->at(0)->GetNCConfigName(), "Rapid");
}

} // namespace
} // namespace Quorvant
