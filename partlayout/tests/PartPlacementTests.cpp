// Placements: grid copies and their transforms, the property edit, directions, the data-object
// rules and the grids without copies.
#include "partlayout/model/LayoutLimits.h"
#include "partlayout/model/PartPlacement.h"
#include "partlayout/tests/support/SheetFixture.h"

#include "geometrybase/Vector2D.h"
#include "utility/MathEx.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <string>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Tolerance for coordinates that went through a matrix. ExpectRect has its own literal of the same
// size, so changing this value leaves the box comparisons as they are.
constexpr double kPlacementEps = 1e-6;

// Checks the four edges one by one with non-fatal expectations, so a wrong box reports every edge
// that is off and the loop that called it goes on. The text in what names the case in the failure.
void ExpectRect(const Rect2D& actual, const Rect2D& expected, const std::string& what)
{
    EXPECT_NEAR(actual.GetXMin(), expected.GetXMin(), 1e-6) << what;
    EXPECT_NEAR(actual.GetXMax(), expected.GetXMax(), 1e-6) << what;
    EXPECT_NEAR(actual.GetYMin(), expected.GetYMin(), 1e-6) << what;
    EXPECT_NEAR(actual.GetYMax(), expected.GetYMax(), 1e-6) << what;
}

// gtest builds a new fixture object for each test, so placements put on the sheet by one test are
// not there in the next.
class Placements : public ::testing::Test {
protected:
    SheetFixture sheet;
};

} // namespace

// The three cases use one sheet, so their grids pile up on it. The count at the end relies on the
// first case having been placed first.
TEST_F(Placements, GridCopiesRunColumnsOuterAndShiftAlongTheSheetAxes)
{
    struct Case {
        int rows, columns;
        double sx, sy, angle;
    };
    // The angles are radians. The second case has more columns than rows and a quarter turn, so a
    // mix-up of rows with columns, or of sheet axes with the part's own axes, changes the expected
    // origins.
    for (Case const c : {Case{3, 2, 100, 50, 0.0}, Case{2, 3, 10, 20, MathEx::PI / 2}, Case{4, 4, 130, 60, 0.5}}) {
        PartPlacementPtr const grid = sheet.PlaceGrid(SheetPart::R, Point2D(100, 200), c.rows, c.columns, c.sx,
                                                      c.sy, c.angle);
        std::string const what = std::to_string(c.rows) + "x" + std::to_string(c.columns);
        // The full list has one matrix per copy and starts with the placement's own matrix. The
        // other list leaves that first copy out and holds shifts relative to it, hence one entry
        // less.
        boost::shared_ptr<RepeatData> const all = grid->GetAllRepeatData();
        boost::shared_ptr<RepeatData> const shifts = grid->GetRepeatData();
        ASSERT_EQ(all->size(), static_cast<size_t>(c.rows * c.columns)) << what;
        ASSERT_EQ(shifts->size(), all->size() - 1) << what;
        EXPECT_TRUE(all->front().EqualTo(grid->GetMatrix())) << what;
        // k follows the order of the list, with rows running fastest: k = col * rows + row. In the
        // 3x2 case, column 1 and row 1 give k = 4, with its origin at (100 + 100, 200 + 50) =
        // (200, 250).
        size_t k = 0;
        for (int col = 0; col < c.columns; ++col) {
            for (int row = 0; row < c.rows; ++row, ++k) {
                Point2D const o = Origin(all->at(k));
                // The angle does not enter the expected origin. In the quarter-turn case, column 2
                // and row 1 still lie at (100 + 2 * 10, 200 + 20) = (120, 220).
                EXPECT_NEAR(o.X(), 100 + col * c.sx, kPlacementEps) << what << " copy " << k;
                EXPECT_NEAR(o.Y(), 200 + row * c.sy, kPlacementEps) << what << " copy " << k;
                EXPECT_TRUE(all->at(k).EqualTo(grid->GetInstMat(row, col))) << what;
                // Copy 0 has no entry among the shifts, so copy k is found at k - 1. Without this
                // test, k = 0 would wrap round to a huge index.
                if (k > 0) {
                    Point2D const s = Origin(shifts->at(k - 1));
                    EXPECT_NEAR(s.X(), col * c.sx, kPlacementEps) << what;
                    EXPECT_NEAR(s.Y(), row * c.sy, kPlacementEps) << what;
                }
                // The copy's box derived from the grid's box is the box of its geometry.
                ExpectRect(grid->GetInstRect(row, col, grid->GetRectBox()),
                           grid->GetGeomItems_ofInstance(row, col, true)->GetRectBox(), what);
            }
        }
        // Every copy's four lines in the order of the copies, (0, 0) first.
        boost::shared_ptr<LineArc2DList> const items = grid->Calculate2DLineArcs();
        // Fatal on purpose: the slices below step through the items four at a time and would run
        // past the end of a shorter list.
        ASSERT_EQ(items->size(), static_cast<size_t>(4 * c.rows * c.columns)) << what;
        for (size_t copy = 0; copy < all->size(); ++copy) {
            // Copy 2, for example, owns items 8 to 11.
            LineArc2DList const four(items->begin() + 4 * copy, items->begin() + 4 * copy + 4);
            // The part's box at its own origin, 100 wide and 40 high. Transform changes the box in
            // place, so each copy has to start from a new one.
            Rect2D expected(0, 100, 0, 40);
            expected.Transform(all->at(copy));
            ExpectRect(four.GetRectBox(), expected, what + " copy " + std::to_string(copy));
        }
    }
    // A list with only the 3x2 grid counts 6, so the count is of copies and not of placements.
    PartPlacementList list;
    list.push_back(sheet.Placements()->front());
    EXPECT_EQ(list.GetPartCount(), 6);
}

// Shows the order of the two operations with one point. Turning (1, 0) by 90 degrees gives (0, 1),
// and the shift for row 1 and column 2 adds (2 * 10, 1 * 20), which makes (20, 21). Shifting first
// would give (21, 20) and then, after the turn, (-20, 21).
TEST_F(Placements, QuarterTurnCopyTurnsFirstThenShifts)
{
    PartPlacementPtr const grid = sheet.PlaceGrid(SheetPart::R, Point2D(0, 0), 2, 3, 10, 20, MathEx::PI / 2);
    Point2D p(1, 0);
    p *= grid->GetInstMat(1, 2);
    EXPECT_NEAR(p.X(), 20, kPlacementEps);
    EXPECT_NEAR(p.Y(), 21, kPlacementEps);
}

// The counts and spacings are set directly while the grid flag stays 0. These setters do not raise
// the flag, and as long as it is 0 the placement is one copy, whatever the counts say.
TEST_F(Placements, GridFlagZeroIgnoresStaleCounts)
{
    PartPlacementPtr const p = sheet.Place(SheetPart::R, Point2D(10, 10));
    p->SetRowCount(3);
    p->SetColCount(2);
    p->SetSpacingX(100);
    p->SetSpacingY(100);
    EXPECT_EQ(p->GetAllRepeatData()->size(), 1u);
    EXPECT_TRUE(p->GetRepeatData()->empty());
    EXPECT_EQ(p->Calculate2DLineArcs()->size(), 4u);
    // One 100 x 40 box from (10, 10). With the counts in force, it would reach 210 in both
    // directions less the part's own size differences, so the stale values would show here at
    // once.
    ExpectRect(p->GetRectBox(), Rect2D(10, 110, 10, 50), "single");
    EXPECT_EQ(sheet.Placements()->GetPartCount(), 1);
}

// All edits act on one placement and build on each other: the later positions, counts and height
// are only right after the turn that comes first.
TEST_F(Placements, PropertyEditsTurnMoveAndSwitchTheGrid)
{
    PartPlacementPtr const p = sheet.Place(SheetPart::R, Point2D(30, 40));
    Point2D const base = p->GetBasePt();

    // The angle item is in degrees, while the matrices are built from radians.
    DataPropItem angle(PartPlacement::kCategoryLayout, PartPlacement::kItemAngle, Variant(90.0), 4);
    p->UpdateProperty(angle);
    EXPECT_NEAR(p->GetBasePt().X(), base.X(), kPlacementEps);
    EXPECT_NEAR(p->GetBasePt().Y(), base.Y(), kPlacementEps);
    // The turned part is 40 wide and 100 high, and its box still begins at (30, 40). A plain turn
    // about the part's origin would have put the box at x from -10 to 30, so the edit also shifts
    // the part to hold its base point.
    ExpectRect(p->GetRectBox(), Rect2D(30, 70, 40, 140), "turned");
    DataPropItem const shown = p->GetProperty().GetItemByName(PartPlacement::kItemAngle);
    EXPECT_EQ(shown.GetFormat(), "%.4f");
    char text[32];
    // Printing through the item's own format checks the value and the number of decimals together,
    // as a reader of the property would see them.
    std::snprintf(text, sizeof text, shown.GetFormat().c_str(), shown.GetValue().ToDouble());
    EXPECT_STREQ(text, "90.0000");

    // Each location item moves the base point along one axis and must leave the other coordinate
    // alone, so both are checked after each edit.
    DataPropItem x(PartPlacement::kCategoryLayout, PartPlacement::kItemLocationX, Variant(15.0), 4);
    p->UpdateProperty(x);
    EXPECT_NEAR(p->GetBasePt().X(), 15, kPlacementEps);
    EXPECT_NEAR(p->GetBasePt().Y(), 40, kPlacementEps);
    DataPropItem y(PartPlacement::kCategoryLayout, PartPlacement::kItemLocationY, Variant(-5.0), 4);
    p->UpdateProperty(y);
    EXPECT_NEAR(p->GetBasePt().X(), 15, kPlacementEps);
    EXPECT_NEAR(p->GetBasePt().Y(), -5, kPlacementEps);
    EXPECT_EQ(p->GetProperty().Count(), 6) << "a single placement shows no grid items";

    auto set = [&](int item, int value) {
        DataPropItem prop(PartPlacement::kCategoryGrid, item, Variant(static_cast<int32_t>(value)), "%d");
        p->UpdateProperty(prop);
    };
    struct Step {
        int rows, columns, grid;
    };
    // The steps return to 1x1 between the others, so rows and columns each switch the grid on and
    // off alone. The flag is compared only after both counts are set, since the state between the
    // two edits is not part of the rule.
    for (Step const s : {Step{1, 1, 0}, Step{2, 1, 1}, Step{1, 1, 0}, Step{1, 2, 1}, Step{1, 1, 0}}) {
        set(PartPlacement::kItemRowCount, s.rows);
        set(PartPlacement::kItemColumnCount, s.columns);
        EXPECT_EQ(p->IsGrid(), s.grid) << s.rows << "x" << s.columns;
    }
    set(PartPlacement::kItemRowCount, 2);
    // The grid is now 2 rows by 1 column. The row spacing is the distance between rows, so it ends
    // up in the Y spacing.
    DataPropItem spacing(PartPlacement::kCategoryGrid, PartPlacement::kItemRowSpacing, Variant(55.0), 4);
    p->UpdateProperty(spacing);
    EXPECT_DOUBLE_EQ(p->GetSpacingY(), 55.0);
    DataProperty const props = p->GetProperty();
    std::vector<DataPropItem> grid;
    props.GetItemsByType(PartPlacement::kCategoryGrid, grid);
    // Fatal because the checks below index into the list.
    ASSERT_EQ(grid.size(), 4u);
    EXPECT_EQ(grid[0].GetItemName(), PartPlacement::kItemRowCount);
    EXPECT_EQ(grid[0].GetFormat(), "%d");
    EXPECT_EQ(grid[0].CanNegative(), 0);
    EXPECT_EQ(grid[2].GetItemName(), PartPlacement::kItemRowSpacing);
    EXPECT_EQ(props.GetItem(0).GetValue().ToText(), "R");
    EXPECT_EQ(props.GetItem(0).IsReadOnly(), 1);
    // The spacing is measured from origin to origin, not from edge to edge. The turned part is 100
    // high and the second row starts 55 further up, so the whole grid is 155 high.
    EXPECT_NEAR(props.GetItemByName(PartPlacement::kItemHeight).GetValue().ToDouble(), 100 + 55, kPlacementEps);
}

// Each pair is asked in both directions, since a comparison that is right one way round can still
// be wrong when the arguments are swapped.
TEST_F(Placements, DirectionsCompareTheBoxes)
{
    // Overlapping: a (0..100, 0..40) and b (50..150, 20..60); apart: a and c (300..400, 300..340).
    PartPlacementPtr const a = sheet.Make(SheetPart::R, Point2D(0, 0));
    PartPlacementPtr const b = sheet.Make(SheetPart::R, Point2D(50, 20));
    PartPlacementPtr const c = sheet.Make(SheetPart::R, Point2D(300, 300));
    struct Case {
        PartPlacementPtr other;
        int position;
        bool before, after;
    };
    // Positions 0 and 3 put a first, because its box is lower on both axes; 1 and 2 put the other
    // one first. Position 7 answers true both ways, so it gives no order between two placements.
    // Overlap makes no difference: b and c give the same answers.
    for (Case const& k : {Case{b, 0, true, false}, Case{b, 1, false, true}, Case{b, 2, false, true},
                         Case{b, 3, true, false}, Case{b, 7, true, true}, Case{c, 0, true, false},
                         Case{c, 1, false, true}, Case{c, 2, false, true}, Case{c, 3, true, false},
                         Case{c, 7, true, true}}) {
        EXPECT_EQ(a->BeforePartPmt(k.other, tagPosition(k.position)), k.before) << k.position;
        EXPECT_EQ(k.other->BeforePartPmt(a, tagPosition(k.position)), k.after) << k.position;
    }
    PartPlacementPtr const turned = sheet.Make(SheetPart::R, Point2D(0, 0), -MathEx::PI / 6);
    // The angle comes back in radians and keeps its sign: -30 degrees, not 330.
    EXPECT_NEAR(turned->GetAngle() * 57.29577951308, -30.0, 1e-6);
}

// Covers the modified flag, the time stamp, and which ways of copying keep the ID. The steps share
// one placement, so their order matters.
TEST_F(Placements, DataObjectRules)
{
    PartPlacementPtr const p = sheet.Place(SheetPart::P, Point2D(0, 0));
    // The placement's flag is cleared before the CAM data set is attached and not after, so the
    // check below also shows that attaching a set does not raise it.
    p->SetModified(0);
    sheet.GetPart(SheetPart::P)->SetModified(0);
    auto const cam = boost::make_shared<PartCamData>();
    p->SetCamData(cam);
    cam->SetModified(0);
    // The feature list has a flag of its own, which is cleared separately so that the set starts
    // out unmodified.
    cam->GetLoopFeatureList()->SetModified(0);
    ASSERT_EQ(cam->IsModified(), 0);
    EXPECT_EQ(p->IsModified(), 0);
    cam->SetModified(1);
    EXPECT_EQ(p->IsModified(), 1) << "modified through its CAM data set";
    cam->SetModified(0);

    // The qualified call skips the override and reads the placement's own stamp. The override
    // returns the latest of the placement's, the part's and the CAM data set's stamps.
    int64_t const own = p->QvData::GetLatestModifyTimeStamp();
    sheet.GetPart(SheetPart::P)->SetModified(1);
    sheet.GetPart(SheetPart::P)->SetModified(0);
    int64_t const partStamp = sheet.GetPart(SheetPart::P)->GetLatestModifyTimeStamp();
    EXPECT_EQ(p->GetLatestModifyTimeStamp(), std::max({own, partStamp, cam->GetLatestModifyTimeStamp()}));

    p->IsGrid(1);
    p->SetRowCount(2);
    p->SetColCount(3);
    auto const clone = boost::dynamic_pointer_cast<PartPlacement>(p->Clone());
    ASSERT_TRUE(clone);
    // A clone is a new object with its own ID and a raised flag, but it shares the part and the
    // CAM data set by pointer. An edit of that set through the clone therefore shows on the source
    // as well.
    EXPECT_NE(clone->GetID(), p->GetID());
    EXPECT_EQ(clone->GetPart(), p->GetPart());
    EXPECT_EQ(clone->GetCamData(), p->GetCamData());
    EXPECT_EQ(clone->GetColCount(), 3);
    EXPECT_EQ(clone->QvData::IsModified(), 1);
    PartPlacementPtr copied;
    // CopyTo is given an empty pointer and creates the placement itself.
    p->CopyTo(copied);
    ASSERT_TRUE(copied);
    EXPECT_NE(copied->GetID(), p->GetID());
    EXPECT_EQ(copied->GetCamData(), p->GetCamData());

    PartPlacementPtr const other = sheet.Make(SheetPart::R, Point2D(5, 5));
    other->SetModified(0);
    int64_t const id = other->GetID();
    // UpdateFrom takes over the part, the counts and the matrix, but the target stays the same
    // object to the outside: its ID and its own cleared flag do not change.
    other->UpdateFrom(p);
    EXPECT_EQ(other->GetID(), id);
    EXPECT_EQ(other->QvData::IsModified(), 0);
    EXPECT_EQ(other->GetPart(), p->GetPart());
    EXPECT_EQ(other->GetRowCount(), 2);
    EXPECT_TRUE(other->GetMatrix().EqualTo(p->GetMatrix()));

    // The copy constructor keeps the ID, unlike Clone and CopyTo.
    PartPlacement const copy(*p);
    EXPECT_EQ(copy.GetID(), p->GetID());
}

// The grid flag is on here, so the counts apply, and 0 * 3 gives no copies at all. Each query has
// to cope with the empty list.
TEST_F(Placements, GridWithoutRowsHasNoCopy)
{
    PartPlacementPtr const p = sheet.PlaceGrid(SheetPart::R, Point2D(10, 10), 0, 3, 120, 50);
    EXPECT_TRUE(p->GetAllRepeatData()->empty());
    EXPECT_TRUE(p->Calculate2DLineArcs()->empty());
    // With no copy to measure, even the placement's own origin gets the fixed no-distance value.
    EXPECT_DOUBLE_EQ(p->DistanceTo(Point2D(10, 10)), kNoDistance);
    // The box does not become empty: it falls back to the part under the placement's own matrix.
    ExpectRect(p->GetRectBox(), Rect2D(10, 110, 10, 50), "own matrix only");
    EXPECT_EQ(sheet.Instances()->size(), 0u);
    EXPECT_EQ(sheet.Placements()->GetPartCount(), 0);
}

TEST_F(Placements, DistanceOfAGridIsTheLeastOverItsCopies)
{
    PartPlacementPtr const p = sheet.PlaceGrid(SheetPart::S, Point2D(0, 0), 2, 2, 100, 100);
    // The copy at (100, 100) covers 100 to 110 on both axes, so the point lies 5 above its top
    // edge.
    EXPECT_NEAR(p->DistanceTo(Point2D(105, 115)), 5, kPlacementEps);
    // The point is 40 from the right edge of the first copy at x = 10 and 50 from the next copy at
    // x = 100; the smaller value wins.
    EXPECT_NEAR(p->DistanceTo(Point2D(50, 5)), 40, kPlacementEps);
    EXPECT_TRUE(p->IsPatternLoopExist(sheet.GetPart(SheetPart::S)->GetCadData()->GetPatternLoopList()->front()->GetID()));
    EXPECT_FALSE(p->IsPatternLoopExist(-5));
}
