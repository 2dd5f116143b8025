// The table, column and label property dialogs without their windows: lengths in the display
// units, what OK writes and marks, the column buttons on the live column list, and the label's
// live edits of itself and its page.
#include "reporttemplate/dialogs/GridColumnPresenter.h"
#include "reporttemplate/dialogs/GridEntityPropPresenter.h"
#include "reporttemplate/dialogs/LabelEntityPropPresenter.h"
#include "reporttemplate/model/LabelFit.h"
#include "reporttemplate/tests/FakeChoosers.h"
#include "utility/MessageSink.h"
#include "utility/ResourceModule.h"
#include "utility/UnitHelper.h"

#include <gtest/gtest.h>

#include <functional>

namespace Quorvant {
namespace {

using namespace Testing;

// Takes the place of the column dialog's window. With no change function set it behaves like
// Cancel; with one it runs a real GridColumnPresenter through Init, Open, the change and Confirm,
// so the table tests also cover what the column dialog writes.
class FakeColumnEditor : public IGridColumnEditor {
public:
    bool EditColumn(const GridColumnPtr& column, int unit, const BindItemListPtr& items) override
    {
        // Recorded before the cancel check, so a test can look at the offered fields and the
        // number of openings even when the dialog is cancelled.
        offered = items;
        ++opened;
        // An empty std::function converts to false, which makes Cancel the default answer.
        if (!change)
            return false;
        GridColumnPresenter dlg;
        dlg.Init(column, unit, items);
        dlg.Open();
        change(dlg);
        return dlg.Confirm();
    }
    std::function<void(GridColumnPresenter&)> change;
    BindItemListPtr offered;
    int opened = 0;
};

// Builds two lists, Parts and Sheets, each with a row number and a name field. The combo boxes put
// an empty entry in front, so in the table dialog Parts is at position 1 and Sheets at 2, and in
// the column dialog Num is at 1 and Name at 2.
BindItemListPtr ListItems()
{
    BindItemListPtr items(new BindItemList);
    for (tagBindItemType list : {BIND_PART_LIST, BIND_SHEET_LIST}) {
        BindItemPtr item(new BindItem(list, BIND_KIND_LIST, list == BIND_PART_LIST ? "Parts" : "Sheets"));
        BindItemListPtr fields(new BindItemList);
        fields->emplace_back(new BindItem(BIND_ROW_NUM, BIND_KIND_TEXT, "Num"));
        // The name field's type depends on its list, so a test can tell from the type which list
        // the offered fields came from. The row number has the same type in both.
        fields->emplace_back(new BindItem(list == BIND_PART_LIST ? BIND_PART_NAME : BIND_SHEET_NAME, BIND_KIND_TEXT, "Name"));
        item->SetSubItems(fields);
        items->push_back(item);
    }
    return items;
}

GridColumnPtr Column(const std::string& name, int width, tagBindItemType bound = BIND_ITEM_NONE)
{
    GridColumnPtr c(new GridColumn);
    c->SetName(name);
    c->SetColumnWidth(width);
    c->SetBindItemType(bound);
    c->SetModified(0);
    return c;
}

// Builds a table bound to the parts list. At the fixture's 96 dots per inch its row height of 96
// is one inch and its header height of 48 half an inch, so the expected lengths are easy to work
// out.
GridTplEntityPtr Table(std::initializer_list<GridColumnPtr> columns = {})
{
    GridTplEntityPtr g(new GridTplEntity);
    g->SetName("Parts table");
    g->SetRowHeight(96);
    g->SetHeaderHeight(48);
    g->SetBindItemType(BIND_PART_LIST);
    for (const GridColumnPtr& c : columns)
        g->GetGridColumnList()->push_back(c);
    // The column list has a mark of its own, apart from the table's, and filling it may set that
    // mark. Both are cleared so that the tests start from a clean state.
    g->GetGridColumnList()->SetModified(0);
    g->SetModified(0);
    return g;
}

// Gives the order of the columns by identity, so a move or a deletion is checked on the column
// objects themselves and not on names or widths.
std::vector<int64_t> GridIds(const GridTplEntity& g)
{
    std::vector<int64_t> ids;
    for (const GridColumnPtr& c : *g.GetGridColumnList())
        ids.push_back(c->GetID());
    return ids;
}

class TableLabelPropDlg : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ResourceModule::Load()) << ResourceModule::LastError();
        // Fixes the scale for every length in these tests: 96 pixels are one inch or 2.54 cm,
        // whatever the machine's screen reports.
        UnitHelper::Init(96);
    }
};

TEST_F(TableLabelPropDlg, TheTableShowsLengthsInTheDisplayUnitAndAnUntouchedOkWritesNothing)
{
    struct Case {
        int unit;
        double rowHeight;
        const char* widthText;
    };
    // Unit 0 is pixels, 1 inches and 2 centimetres. A width of 38 pixels is 38 / 96 = 0.396 inch,
    // shown as 0.40, and 0.396 x 2.54 = 1.005 cm, shown as 1.01. Only the pixel text has no
    // decimals.
    for (const Case& c : {Case{0, 96, "Num\t38"}, Case{1, 1.0, "Num\t0.40"}, Case{2, 2.54, "Num\t1.01"}}) {
        const GridTplEntityPtr g = Table({Column("Num", 38)});
        GridEntityPropPresenter dlg;
        dlg.Init(g, c.unit, ListItems());
        dlg.Open();
        EXPECT_DOUBLE_EQ(dlg.GetForm().rowHeight, c.rowHeight) << c.unit;
        ASSERT_EQ(dlg.GetColumnEntries().size(), 1u);
        EXPECT_EQ(dlg.GetColumnEntries()[0].text, c.widthText);
        EXPECT_EQ(dlg.GetColumnEntries()[0].id, g->GetGridColumnList()->front()->GetID());
        EXPECT_EQ(dlg.GetForm().binding.GetSelectedData(), BIND_PART_LIST);
        EXPECT_EQ(dlg.GetForm().border.line.Style().GetCount(), 3);
        dlg.Confirm();
        // The lengths go from pixels to the display unit and back, for example 48 to 1.27 cm to
        // 48. An untouched OK must return the same whole pixels, or merely opening the dialog
        // would mark the table.
        EXPECT_EQ(g->IsModified(), 0) << c.unit;
        EXPECT_EQ(g->GetRowHeight(), 96);
        EXPECT_EQ(g->GetHeaderHeight(), 48);
    }
}

TEST_F(TableLabelPropDlg, EachChangedTableValueIsWrittenAndMarksTheTable)
{
    // One row for each changed value: what names it in failures, change edits the form as a user
    // would, and written checks that the value reached the table.
    struct Case {
        const char* what;
        std::function<void(GridEntityPropPresenter::Form&)> change;
        std::function<bool(const GridTplEntity&)> written;
    };
    const Case cases[] = {
        {"row divider style", [](auto& f) { f.rowLine.line.Style().SetSelection(2); },
         [](const GridTplEntity& g) { return g.GetRowLineStyle() == LINE_STYLE_DOTTED; }},
        {"column divider thickness", [](auto& f) { f.columnLine.thickness = 3.7; },
         [](const GridTplEntity& g) { return g.GetColumnLineThickness() == 3; }},
        {"border shown", [](auto& f) { f.border.line.SetShow(0); },
         [](const GridTplEntity& g) { return g.IsShowBorder() == 0; }},
        {"header height in inches", [](auto& f) { f.headerHeight = 1.0; },
         [](const GridTplEntity& g) { return g.GetHeaderHeight() == 96; }},
        {"name", [](auto& f) { f.name = "parts table"; },
         [](const GridTplEntity& g) { return g.GetName() == "parts table"; }},
    };
    // A new table and dialog for each case, so the mark can have only one cause.
    for (const Case& c : cases) {
        const GridTplEntityPtr g = Table();
        GridEntityPropPresenter dlg;
        // Unit 1 makes the form's heights inches: a header height of 1.0 becomes 96 pixels. The
        // line thickness is not converted; 3.7 is truncated to 3 in this unit as well.
        dlg.Init(g, 1, ListItems());
        dlg.Open();
        c.change(dlg.GetForm());
        EXPECT_TRUE(dlg.Confirm());
        EXPECT_TRUE(c.written(*g)) << c.what;
        EXPECT_EQ(g->IsModified(), 1) << c.what;
        // The row height is left alone in every case, so it checks that writing one value does not
        // disturb another.
        EXPECT_EQ(g->GetRowHeight(), 96) << c.what;
    }
}

TEST_F(TableLabelPropDlg, UnbindingTheTableUnbindsItsColumnsAndAnotherItemKeepsThem)
{
    for (int index : {0, 2}) { // the empty entry, then "Sheets"
        const GridTplEntityPtr g = Table({Column("Num", 30, BIND_ROW_NUM), Column("Name", 60, BIND_PART_NAME)});
        GridEntityPropPresenter dlg;
        dlg.Init(g, 0, ListItems());
        dlg.Open();
        dlg.GetForm().binding.SetSelection(index);
        dlg.Confirm();
        const GridColumnList& columns = *g->GetGridColumnList();
        // The columns' fields belong to the table's list. With the table unbound they have nothing
        // to refer to and are cleared too, but a switch from Parts to Sheets leaves them, even
        // though BIND_PART_NAME is not a field of Sheets.
        if (index == 0) {
            EXPECT_EQ(g->GetBindItemType(), BIND_ITEM_NONE);
            EXPECT_EQ(columns[0]->GetBindItemType(), BIND_ITEM_NONE);
            EXPECT_EQ(columns[1]->GetBindItemType(), BIND_ITEM_NONE);
        } else {
            EXPECT_EQ(g->GetBindItemType(), BIND_SHEET_LIST);
            EXPECT_EQ(columns[0]->GetBindItemType(), BIND_ROW_NUM);
            EXPECT_EQ(columns[1]->GetBindItemType(), BIND_PART_NAME);
        }
        EXPECT_EQ(columns[0]->IsModified(), 0) << "columns are not marked";
        // The qualified call goes straight to the base class version and skips any override, so
        // the answer is that of the table's own flag and not of something an override adds.
        EXPECT_EQ(g->QvData::IsModified(), 1);
    }
}

TEST_F(TableLabelPropDlg, ColumnButtonsChangeTheLiveListAndMarkIt)
{
    const GridColumnPtr a = Column("A", 10), b = Column("B", 20), c = Column("C", 30);
    const GridTplEntityPtr g = Table({a, b, c});
    GridEntityPropPresenter dlg;
    dlg.Init(g, 0, ListItems());
    dlg.Open();
    // It has no change function yet, so if it were opened it would act as a cancelled dialog. The
    // count of openings shows that it is not reached without a selection.
    FakeColumnEditor editor;

    // Without a selection, or at the ends, nothing moves.
    EXPECT_FALSE(dlg.MoveUp());
    EXPECT_FALSE(dlg.DeleteColumn());
    EXPECT_FALSE(dlg.EditColumn(editor));
    dlg.SelectColumn(0);
    EXPECT_FALSE(dlg.MoveUp());
    dlg.SelectColumn(2);
    EXPECT_FALSE(dlg.MoveDown());
    // Refused moves must leave the list unmarked, or a click at either end would make the template
    // look changed.
    EXPECT_EQ(g->GetGridColumnList()->IsModified(), 0);
    EXPECT_EQ(editor.opened, 0);

    // A move alone marks the list, so that the order is saved.
    EXPECT_TRUE(dlg.MoveUp());
    EXPECT_EQ(GridIds(*g), (std::vector<int64_t>{a->GetID(), c->GetID(), b->GetID()}));
    // The selection follows the moved column: C was at position 2, changed places with B and is
    // still selected at 1. That is why the MoveDown below brings back the first order without
    // selecting anew.
    EXPECT_EQ(dlg.GetColumnSelection(), 1);
    EXPECT_EQ(dlg.GetColumnEntries()[1].text, "C\t30");
    EXPECT_EQ(dlg.GetColumnEntries()[1].id, c->GetID());
    EXPECT_EQ(g->GetGridColumnList()->IsModified(), 1);
    EXPECT_TRUE(dlg.MoveDown());
    EXPECT_EQ(GridIds(*g), (std::vector<int64_t>{a->GetID(), b->GetID(), c->GetID()}));

    // A cancelled column dialog adds nothing; a confirmed one appends and selects.
    EXPECT_FALSE(dlg.AddColumn(editor));
    // The new column joins the live list only once its dialog is confirmed, so after a cancel
    // there is nothing to take out again.
    EXPECT_EQ(g->GetGridColumnList()->size(), 3u);
    editor.change = [](GridColumnPresenter& col) {
        col.GetForm().name = "D";
        col.GetForm().width = 40;
        // Position 0 is the empty entry and 1 is Num, so 2 is Name, which for a table bound to
        // Parts means BIND_PART_NAME.
        col.GetForm().binding.SetSelection(2);
    };
    EXPECT_TRUE(dlg.AddColumn(editor));
    // Asserted because back() and entry 3 are used below and need the fourth column.
    ASSERT_EQ(g->GetGridColumnList()->size(), 4u);
    const GridColumnPtr d = g->GetGridColumnList()->back();
    EXPECT_EQ(d->GetName(), "D");
    EXPECT_EQ(d->GetBindItemType(), BIND_PART_NAME) << "a field of the table's bound list";
    ASSERT_TRUE(editor.offered);
    // The editor is offered the two fields of the bound list, not the two lists themselves.
    ASSERT_EQ(editor.offered->size(), 2u);
    EXPECT_EQ(editor.offered->at(1)->GetBindItemType(), BIND_PART_NAME);
    EXPECT_EQ(dlg.GetColumnSelection(), 3);
    EXPECT_EQ(dlg.GetColumnEntries()[3].text, "D\t40");

    // Deleting the last column leaves no selection; a middle one selects its follower.
    EXPECT_TRUE(dlg.DeleteColumn());
    // D was at position 3 with no column after it, so there is nothing to select in its place.
    EXPECT_EQ(dlg.GetColumnSelection(), -1);
    dlg.SelectColumn(1);
    EXPECT_TRUE(dlg.DeleteColumn());
    EXPECT_EQ(GridIds(*g), (std::vector<int64_t>{a->GetID(), c->GetID()}));
    // The index stays at 1 while the list closes up: B is gone from there and C has moved into its
    // place.
    EXPECT_EQ(dlg.GetColumnSelection(), 1);
    EXPECT_EQ(dlg.GetColumnEntries()[1].id, c->GetID());
    // Cancel of the table dialog: the column edits stay.
    EXPECT_EQ(g->GetGridColumnList()->size(), 2u);
}

TEST_F(TableLabelPropDlg, AnUnboundTableOffersNewColumnsNothingAndEditKeepsTheSelection)
{
    const GridTplEntityPtr g = Table({Column("A", 10), Column("B", 20)});
    // Table() binds to the parts list, so the binding is taken away before the dialog opens.
    g->SetBindItemType(BIND_ITEM_NONE);
    GridEntityPropPresenter dlg;
    dlg.Init(g, 2, ListItems());
    dlg.Open();
    FakeColumnEditor editor;
    // The width is typed in the unit the table dialog was opened with, here centimetres, because
    // the editor gets that unit passed on.
    editor.change = [](GridColumnPresenter& col) { col.GetForm().width = 2.54; };
    dlg.SelectColumn(1);
    EXPECT_TRUE(dlg.EditColumn(editor));
    ASSERT_TRUE(editor.offered);
    // With no bound list the editor still gets a list object, only an empty one, so it can use it
    // without a null check.
    EXPECT_TRUE(editor.offered->empty());
    EXPECT_EQ(g->GetGridColumnList()->at(1)->GetColumnWidth(), 96) << "2.54 cm is one inch";
    EXPECT_EQ(dlg.GetColumnSelection(), 1);
    // The entry text is rebuilt after the edit, so it shows the new width in centimetres and not
    // the old 20 pixels.
    EXPECT_EQ(dlg.GetColumnEntries()[1].text, "B\t2.54");
}

TEST_F(TableLabelPropDlg, EachChangedColumnValueIsWrittenAndMarksTheColumn)
{
    const BindItemListPtr fields = ListItems()->front()->GetSubItems();
    struct Case {
        const char* what;
        // Each change gets both the dialog and the font chooser, so that all cases share one
        // signature; only the two font cases use the chooser.
        std::function<void(GridColumnPresenter&, FakeFontChooser&)> change;
    };
    const Case cases[] = {
        {"name", [](auto& d, auto&) { d.GetForm().name = "X"; }},
        {"header text", [](auto& d, auto&) { d.GetForm().headerText = "X"; }},
        {"width", [](auto& d, auto&) { d.GetForm().width = 21.9; }},
        {"alignment", [](auto& d, auto&) { d.GetForm().justification = 2; }},
        {"binding", [](auto& d, auto&) { d.GetForm().binding.SetSelection(1); }},
        {"header font", [](auto& d, auto& fonts) { d.ChooseHeaderFont(fonts); }},
        {"content font", [](auto& d, auto& fonts) { d.ChooseContentFont(fonts); }},
    };
    for (const Case& c : cases) {
        const GridColumnPtr column = Column("Num", 20, BIND_ITEM_NONE);
        // Both fonts start at 100, so a size of 140 can only come from the pick, and a pick that
        // landed in the wrong font would show.
        column->GetHeaderFont()->SetFontSize(100);
        column->GetFontParam()->SetFontSize(100);
        // Cleared after the fonts are set, so the later mark is the dialog's doing.
        column->SetModified(0);
        FakeFontChooser fonts;
        fonts.answer = FontChoice{};
        fonts.answer->font.SetFaceName("DejaVu Sans");
        fonts.answer->pointSize = 140;
        GridColumnPresenter dlg;
        dlg.Init(column, 0, fields);
        dlg.Open();
        // The empty entry plus the two fields of the parts list.
        EXPECT_EQ(dlg.GetForm().binding.GetCount(), 3);
        c.change(dlg, fonts);
        EXPECT_TRUE(dlg.Confirm());
        EXPECT_EQ(column->IsModified(), 1) << c.what;
        const std::string what = c.what;
        // The checks run for all cases, not just the matching one: the changed value has to arrive
        // and the others have to keep their start values.
        EXPECT_EQ(column->GetHeaderFont()->GetFontSize(), what == "header font" ? 140 : 100) << c.what;
        EXPECT_EQ(column->GetFontParam()->GetFontSize(), what == "content font" ? 140 : 100) << c.what;
        // The width of 21.9 is in pixels here and is truncated to 21.
        EXPECT_EQ(column->GetColumnWidth(), what == "width" ? 21 : 20) << c.what;
        EXPECT_EQ(column->GetBindItemType(), what == "binding" ? BIND_ROW_NUM : BIND_ITEM_NONE) << c.what;
    }
    const GridColumnPtr untouched = Column("Num", 20);
    GridColumnPresenter dlg;
    // Opened in inches on purpose: 20 pixels are 0.208 inch, not a round number, and OK without a
    // change still has to give back 20 and leave the column unmarked.
    dlg.Init(untouched, 1, fields);
    dlg.Open();
    dlg.Confirm();
    EXPECT_EQ(untouched->IsModified(), 0);
    EXPECT_EQ(untouched->GetColumnWidth(), 20);
}

// A label, its page and an opened dialog on both. The member initialisers create all three before
// the constructor body fills them, and both marks are cleared before Init and Open, so each test
// starts at the user's first action.
struct LabelFixture {
    LabelFixture()
    {
        // From left 10 to right 110 and from top 20 to bottom 70: a label 100 wide and 50 high.
        label->SetEntityRect(QvRect(10, 20, 110, 70));
        label->SetModified(0);
        page->SetPaperWidth(793);
        page->SetPaperHeight(1122);
        page->SetLeftMargin(38);
        page->SetModified(0);
        dlg.Init(page, label);
        dlg.Open();
    }
    LabelTplEntityPtr label{new LabelTplEntity};
    ReportTplPagePtr page{new ReportTplPage};
    LabelEntityPropPresenter dlg;
};

TEST_F(TableLabelPropDlg, ALabelEditTakesEffectWhenItLosesTheFocus)
{
    LabelFixture f;
    // Value takes the number of an edit control and returns a pointer to its number, so the tests
    // read and type through it. 768 is the label's width, 769 its height and 770 the paper width;
    // 1054 has no such number and gives null.
    EXPECT_EQ(*f.dlg.Value(768), 100);
    EXPECT_EQ(*f.dlg.Value(769), 50);
    EXPECT_EQ(*f.dlg.Value(770), 793);
    EXPECT_EQ(f.dlg.Value(1054), nullptr);
    *f.dlg.Value(768) = 50;
    EXPECT_EQ(f.label->GetEntityRect().right, 110) << "not before the focus leaves";
    // Leaving the edit is the step that writes. The result tells whether the stored value changed:
    // true here, false below when the same width is left again.
    EXPECT_TRUE(f.dlg.LeaveEdit(768));
    // The width moves the right edge only: left stays at 10 and right becomes 10 + 50 = 60.
    EXPECT_EQ(f.label->GetEntityRect(), QvRect(10, 20, 60, 70));
    EXPECT_EQ(f.label->IsModified(), 1);
    EXPECT_EQ(f.page->IsModified(), 0);

    // The same value again marks nothing; Cancel keeps what was written.
    f.label->SetModified(0);
    EXPECT_FALSE(f.dlg.LeaveEdit(768));
    EXPECT_EQ(f.label->IsModified(), 0);

    // Counts and spaces belong to the label, paper and margins to the page.
    *f.dlg.Value(1019) = 4.9;
    EXPECT_TRUE(f.dlg.LeaveEdit(1019));
    // The row count is truncated like the lengths, so 4.9 gives 4.
    EXPECT_EQ(f.label->GetRowCount(), 4);
    f.label->SetModified(0);
    *f.dlg.Value(772) = 20;
    EXPECT_TRUE(f.dlg.LeaveEdit(772));
    EXPECT_EQ(f.page->GetLeftMargin(), 20);
    EXPECT_EQ(f.page->IsModified(), 1);
    // The label's flag was cleared just before, so this shows that a margin marks only the page it
    // belongs to.
    EXPECT_EQ(f.label->IsModified(), 0);
}

TEST_F(TableLabelPropDlg, LabelOkAppliesTheFocusedEditAndMarksBorderChanges)
{
    LabelFixture f;
    *f.dlg.Value(769) = 30;
    EXPECT_TRUE(f.dlg.Confirm(769)); // Enter with the height edit focused
    // The height was typed but the edit never lost the focus. Confirm is told which edit that is
    // and applies it first: top 20 + height 30 = 50.
    EXPECT_EQ(f.label->GetEntityRect().bottom, 50);

    LabelFixture g;
    FakeColorChooser colors;
    colors.answers = {RGB(9, 8, 7)};
    EXPECT_TRUE(g.dlg.ChooseBorderColor(colors));
    // Unlike the lengths, the border settings wait in the form and reach the label only with OK.
    EXPECT_EQ(g.label->IsModified(), 0) << "only the swatch before OK";
    g.dlg.Confirm();
    EXPECT_EQ(g.label->GetBorderColor(), RGB(9, 8, 7));
    EXPECT_EQ(g.label->IsModified(), 1);

    LabelFixture h;
    *h.dlg.Value(768) = 70; // typed, focus still on the edit, then Cancel
    h.dlg.GetForm().thickness = 1.0;
    // The 0 names no focused edit, so the typed width of 70 is not picked up and the right edge
    // stays at 110. The thickness of 1.0 does not mark the label either.
    h.dlg.Confirm(0);
    EXPECT_EQ(h.label->IsModified(), 0) << "no change, no mark";
    EXPECT_EQ(h.label->GetEntityRect().right, 110);
}

// The columns and rows of a frame that fit inside the page's margins, for the paper's widths:
// 400 wide with margins 20 and 30 leaves 350 for labels 100 wide spaced 10.
TEST(LabelFit, TheColumnsAndRowsInsideTheMarginsAtLeastOne)
{
    // LabelFit works on the page and label alone, so this test needs neither the resources nor a
    // dialog and is a plain TEST without the fixture.
    ReportTplPage page;
    page.SetLeftMargin(20);
    page.SetRightMargin(30);
    page.SetTopMargin(10);
    page.SetBottomMargin(10);
    page.SetPaperHeight(1000);
    LabelTplEntity label;
    label.SetEntityRect(QvRect{0, 0, 100, 50});
    label.SetColumnSpace(10);
    label.SetColumnCount(4);
    label.SetRowCount(2);
    // Only the paper width varies between the cases. The widths sit on both sides of each limit:
    // 480 and 479 around the room for four columns, 150 and 149 around the room for a single
    // label.
    const struct {
        int paperWidth, columns;
        bool tooLarge, all;
    } cases[] = {
        {400, 3, false, false}, // 3 x 100 + 2 x 10 = 320 <= 350 < 430
        {480, 4, false, true},  // 430 <= 430: the last column touches the right margin
        {479, 3, false, false},
        {149, 1, true, false},  // 99 of room for a label of 100: one, too large
        {150, 1, false, false},
        {0, 4, false, true},    // no paper width: no bound
        {5000, 4, false, true}, // never more than the frame asks for
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paperWidth);
        page.SetPaperWidth(c.paperWidth);
        const LabelFit fit = LabelFit::Of(page, label);
        EXPECT_EQ(fit.columns, c.columns);
        // The paper height is not touched in the loop, so both rows keep fitting, even where no
        // full column does.
        EXPECT_EQ(fit.rows, 2);
        EXPECT_EQ(fit.labelTooLarge, c.tooLarge);
        // True only if both counts reach what the label asks for. The case of 150 shows the
        // difference from labelTooLarge: one label fits, so it is not too large, but four were
        // wanted.
        EXPECT_EQ(fit.FitsAll(label), c.all);
    }
    // Rows the same way: 1000 - 20 leaves 980 for rows 50 high spaced 1.
    page.SetPaperWidth(480);
    // More rows than the page can hold, so that the result comes from the room and not from the
    // count asked for.
    label.SetRowCount(30);
    label.SetRowSpace(1);
    EXPECT_EQ(LabelFit::Of(page, label).rows, 19); // 19 x 50 + 18 = 968; 20 rows take 1019
}

// OK on a label whose columns do not fit the page asks; No keeps the dialog open, Yes closes
// it; a layout that fits asks nothing.
TEST_F(TableLabelPropDlg, LabelOkAsksWhenTheColumnsDoNotFitThePage)
{
    // Answers the question in place of a message box and keeps its text, so the test can count the
    // questions and read them.
    struct Answers : MessageSink {
        int Show(const MessageRequest& request) override
        {
            texts.push_back(request.text);
            return answer;
        }
        int answer = AnswerNo;
        std::vector<std::string> texts;
    };
    auto sink = std::make_shared<Answers>();
    // Put in place before the first Confirm, so that each question of this test reaches the
    // recorder and no window waits for a click.
    ScopedMessageSink scope(sink);
    LabelFixture f; // 100 wide, 2 columns, on a 793 paper with a left margin of 38
    EXPECT_TRUE(f.dlg.Confirm());
    EXPECT_TRUE(sink->texts.empty());
    *f.dlg.Value(768) = 400;
    // The focused width is applied before the check. Two columns of 400 need at least 800, but 793
    // less the left margin of 38 leaves no more than 755, so one column fits.
    EXPECT_FALSE(f.dlg.Confirm(768)) << "No: the dialog stays";
    ASSERT_EQ(sink->texts.size(), 1u);
    EXPECT_NE(sink->texts[0].find("1 of the 2 columns and 2 of the 2 rows"), std::string::npos) << sink->texts[0];
    sink->answer = MessageSink::AnswerYes;
    // No focused edit is passed this time. The width of 400 was already applied by the refused OK,
    // so the same question comes up again and is now answered with Yes.
    EXPECT_TRUE(f.dlg.Confirm());
    EXPECT_EQ(sink->texts.size(), 2u);
}

} // namespace
} // namespace Quorvant
