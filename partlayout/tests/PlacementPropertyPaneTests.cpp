// The placement property pane's presenter on the editor harness: the summary of several
// placements, the groups of one, refused and accepted edits with their undo, the grid-spacing
// button.
#include "partlayout/tests/support/editor/EditorHarness.h"

#include "basedata/DataText.h"
#include "geometryfeature/tests/support/EditorTestBed.h"
#include "partlayout/editor/EditPartPlacementPropertyCommand.h"
#include "partlayout/editor/PartPmtPropPresenter.h"
#include "uilib/CommandList.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quorvant {
namespace {

using namespace Testing;

class PlacementPropertyPane : public ::testing::Test {
protected:
    PlacementPropertyPane()
    {
        r = h.Sheet().Place(SheetPart::R, Point2D(100, 100));
        s = h.Sheet().Place(SheetPart::S, Point2D(300, 100));
        // Two rows and one column: the edits below rely on this, since one row less leaves a
        // single placement.
        grid = h.Sheet().PlaceGrid(SheetPart::S, Point2D(500, 200), 2, 1, 20, 20);
        h.ResetSheetData();
    }

    void Show(std::vector<PartPlacementPtr> const& partPmts)
    {
        auto list = boost::make_shared<PartPlacementList>();
        list->insert(list->end(), partPmts.begin(), partPmts.end());
        presenter.DisplayPartPmt(list, h.Instances(), h.ViewPort());
    }
    // The key of the row of the item in the last page; -1 when none.
    int KeyOf(int itemName) const
    {
        // Searches the last page only, so Show has to come first, and the key belongs to the
        // placement shown at that moment.
        for (PatternPropertyGroup const& group : view.LastPage().groups)
            for (PatternPropertyRow const& row : group.rows)
                if (row.item.GetItemName() == itemName)
                    return row.key;
        return -1;
    }
    size_t InstancesOf(PartPlacementPtr const& partPmt) const
    {
        PartInstanceListPtr const insts = h.Instances()->GetPartInstanceByPartPlacement(partPmt);
        return insts ? insts->size() : 0;
    }

    EditorHarness h;
    RecordingPropertyView view;
    PartPmtPropPresenter presenter{view};
    PartPlacementPtr r, s, grid;
};

TEST_F(PlacementPropertyPane, SeveralOrNoPlacementsShowTheCountsOfSinglesAndGrids)
{
    // button is the expected answer of CanSetGridGap, true only for a grid shown alone: {r, s,
    // grid} contains a grid too, but gives false. The empty strings of the one-placement cases are
    // not compared, since the loop leaves those before it reaches the summary.
    struct Case {
        std::vector<PartPlacementPtr> shown;
        std::string singles, grids;
        bool button;
    };
    for (Case const& c : {Case{{}, "0", "0", false}, Case{{r, s, grid}, "2", "1", false}, Case{{grid}, "", "", true},
                          Case{{r}, "", "", false}}) {
        Show(c.shown);
        PatternPropertyPage const page = view.LastPage();
        EXPECT_EQ(presenter.CanSetGridGap(), c.button) << c.shown.size();
        if (c.shown.size() == 1) {
            EXPECT_FALSE(page.headerShown);
            continue;
        }
        EXPECT_TRUE(page.headerShown);
        EXPECT_EQ(page.nameTitle, DataText::TranslateString(14505));
        EXPECT_EQ(page.valueTitle, DataText::TranslateString(10541));
        ASSERT_EQ(page.summary.size(), 2u);
        EXPECT_EQ(page.summary[0].name, DataText::TranslateString(14506));
        EXPECT_EQ(page.summary[0].count, c.singles);
        EXPECT_EQ(page.summary[1].name, DataText::TranslateString(14507));
        EXPECT_EQ(page.summary[1].count, c.grids);
    }
}

TEST_F(PlacementPropertyPane, OneSingleShowsItsLayoutGroupWithTheMeasuresReadOnly)
{
    Show({r});
    PatternPropertyPage const page = view.LastPage();
    ASSERT_EQ(page.groups.size(), 1u);
    EXPECT_EQ(page.groups[0].caption, DataText::TranslateString(PartPlacement::kCategoryLayout));
    // Only name, width and height may be read-only. The test fails for any other read-only row in
    // this group, so a new one has to be added to the condition.
    for (PatternPropertyRow const& row : page.groups[0].rows) {
        int const item = row.item.GetItemName();
        bool const measure = item == PartPlacement::kItemPartName || item == PartPlacement::kItemWidth ||
                             item == PartPlacement::kItemHeight;
        EXPECT_EQ(row.readOnly, measure) << item;
    }
    // For a grid there are two groups, the grid's own being the second.
    Show({grid});
    ASSERT_EQ(view.LastPage().groups.size(), 2u);
    EXPECT_EQ(view.LastPage().groups[1].caption, DataText::TranslateString(PartPlacement::kCategoryGrid));
}

TEST_F(PlacementPropertyPane, CountsBelowOneOrWithTooManyCopiesAreRefusedWithoutACommand)
{
    Show({grid});
    size_t const pages = view.Pages().size();
    EXPECT_EQ(presenter.OnPropertyChange(KeyOf(PartPlacement::kItemRowCount), Variant(int64_t(0))),
              PartPmtPropPresenter::ChangeResult::Refused);
    ASSERT_EQ(view.Refusals().size(), 1u);
    EXPECT_EQ(view.Refusals()[0].text, DataText::TranslateString(12442));
    EXPECT_EQ(view.Refusals()[0].caption, DataText::TranslateString(11501));
    EXPECT_EQ(view.Pages().size(), pages + 1) << "shown again: the old value back";

    // 5 rows with 30,000 columns: refused as a bad number is, without a box.
    EXPECT_EQ(presenter.OnPropertyChange(KeyOf(PartPlacement::kItemColumnCount), Variant(int64_t(30000))),
              PartPmtPropPresenter::ChangeResult::Applied)
        << "2 x 30,000 still fits";
    h.Undo();
    EXPECT_EQ(presenter.OnPropertyChange(KeyOf(PartPlacement::kItemRowCount), Variant(int64_t(5))),
              PartPmtPropPresenter::ChangeResult::Applied);
    Show({grid});
    EXPECT_EQ(presenter.OnPropertyChange(KeyOf(PartPlacement::kItemColumnCount), Variant(int64_t(30000))),
              PartPmtPropPresenter::ChangeResult::Refused);
    // Still the one box from the zero row count: too many copies are refused silently.
    EXPECT_EQ(view.Refusals().size(), 1u);
    EXPECT_EQ(grid->GetColCount(), 1);
    // The column edit was undone and then dropped from redo by the row edit, and the refusals add
    // nothing, so one command is left.
    EXPECT_EQ(h.Undos().size(), 1u) << "only the row count";
}

TEST_F(PlacementPropertyPane, RowCountOneTurnsTheGridIntoASingleAndUndoRestoresItsInstances)
{
    Show({grid});
    EXPECT_EQ(InstancesOf(grid), 2u);
    // Two rows by one column become one by one, which is no longer a grid. The instances have to
    // follow in both directions: 1 after the edit, 2 after undo and 1 after redo.
    presenter.OnPropertyChange(KeyOf(PartPlacement::kItemRowCount), Variant(int64_t(1)));
    EXPECT_FALSE(grid->IsGrid());
    EXPECT_EQ(InstancesOf(grid), 1u);
    ASSERT_EQ(h.Undos().size(), 1u);
    EXPECT_EQ(h.Undos()[0]->GetCommandName(), DataText::TranslateString(EditPartPlacementPropertyCommand::NameText));
    EXPECT_EQ(view.Refreshes(), 1);
    h.Undo();
    EXPECT_TRUE(grid->IsGrid());
    EXPECT_EQ(grid->GetRowCount(), 2);
    EXPECT_EQ(InstancesOf(grid), 2u);
    h.Redo();
    EXPECT_EQ(InstancesOf(grid), 1u);
}

TEST_F(PlacementPropertyPane, TwoEditsOfOneRowUndoStepByStep)
{
    Show({r});
    int const x = KeyOf(PartPlacement::kItemLocationX);
    presenter.OnPropertyChange(x, Variant(15.0));
    EXPECT_NEAR(r->GetBasePt().X(), 15, 1e-9);
    // The same key again without a new Show. The command has to take 15 as the old value; with the
    // 100 from when the page was shown, the first undo would skip a step.
    presenter.OnPropertyChange(x, Variant(40.0));
    EXPECT_NEAR(r->GetBasePt().X(), 40, 1e-9);
    h.Undo();
    EXPECT_NEAR(r->GetBasePt().X(), 15, 1e-9) << "the second edit recorded the first's value";
    h.Undo();
    EXPECT_NEAR(r->GetBasePt().X(), 100, 1e-9);

    // The first group follows a change made elsewhere without a new page.
    size_t const pages = view.Pages().size();
    // Set on the placement directly, past the command list, so the undo at the end can return to
    // 70 only by way of the value that UpdatePmtProp read.
    r->SetBasePt(Point2D(70, 100));
    PatternPropertyGroup const values = presenter.UpdatePmtProp();
    EXPECT_EQ(view.Pages().size(), pages);
    // The key serves as the index into the first group's rows. Should KeyOf have found nothing,
    // its -1 becomes the largest size_t and this check fails before the access.
    ASSERT_GT(values.rows.size(), static_cast<size_t>(x));
    EXPECT_NEAR(values.rows[static_cast<size_t>(x)].item.GetValue().ToDouble(), 70, 1e-9);
    presenter.OnPropertyChange(x, Variant(80.0));
    h.Undo();
    EXPECT_NEAR(r->GetBasePt().X(), 70, 1e-9) << "the refreshed value is the old one";
}

TEST_F(PlacementPropertyPane, SettingTheGridSpacingIsOneCommandForOneGridOnly)
{
    Show({r});
    // r is no grid, so the call returns false and no empty command reaches the undo list.
    EXPECT_FALSE(presenter.SetGridGap(false, 7));
    EXPECT_TRUE(h.Undos().empty());
    Show({grid});
    double const before = grid->GetSpacingY();
    EXPECT_TRUE(presenter.SetGridGap(false, 7));
    ASSERT_EQ(h.Undos().size(), 1u);
    EXPECT_EQ(h.Undos()[0]->GetCommandName(), DataText::TranslateString(14557));
    // Only a change of the Y spacing is asked for; the 7 itself is not compared. After undo the
    // comparison is exact, so the old value has to come back to the last bit.
    EXPECT_NE(grid->GetSpacingY(), before);
    h.Undo();
    EXPECT_EQ(grid->GetSpacingY(), before);
}

} // namespace
} // namespace Quorvant
