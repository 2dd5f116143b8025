// Grids of placements: the nesting spacing of a part around itself, grids built from a single
// placement, and grids exploded into single placements.
#include "geometrybase/PolygonProcessor.h"
#include "geometrybase/tests/ClipperOracle.h"
#include "geometryfeature/tests/support/LoopBuilders.h"
#include "partlayout/calc/PartPmtManager.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/tests/support/PartPmtManagerProbe.h"
#include "partlayout/tests/support/SheetFixture.h"
#include "utility/MathEx.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// The outlines run counter-clockwise from the origin. This one is 100 x 40, so without a gap its
// copies touch at steps of 100 and 40.
std::vector<Point2D> const kRectangle = {Point2D(0, 0), Point2D(100, 0), Point2D(100, 40), Point2D(0, 40)};
// The notch is the empty square from (40, 40) to (100, 100), which makes this the only outline
// here that is not convex.
std::vector<Point2D> const kL = {Point2D(0, 0),   Point2D(100, 0),  Point2D(100, 40),
                                 Point2D(40, 40), Point2D(40, 100), Point2D(0, 100)};
std::vector<Point2D> const kTriangle = {Point2D(0, 0), Point2D(100, 0), Point2D(30, 80)};

// Transfer shifts a polygon in place, so the shift is applied to a copy and the caller's outline
// can be reused for every grid cell.
Polygon2D Moved(const Polygon2D& p, double dx, double dy)
{
    Polygon2D out = p;
    out.Transfer(Point2D(dx, dy));
    return out;
}

// The largest overlap area of two copies of a rows x columns grid of the outline.
double LargestOverlap(const Polygon2D& outline, double sx, double sy, int rows, int columns)
{
    double largest = 0;
    // A cell index counts row by row: with 3 columns, index 5 is column 2 of row 1. Starting b at
    // a + 1 takes each pair once and never compares a copy with itself, which gives 36 pairs for a
    // 3 x 3 grid, diagonal and distant neighbours included.
    for (int a = 0; a < rows * columns; ++a)
        for (int b = a + 1; b < rows * columns; ++b) {
            Polygon2D const pa = Moved(outline, (a % columns) * sx, (a / columns) * sy);
            Polygon2D const pb = Moved(outline, (b % columns) * sx, (b / columns) * sy);
            largest = std::max(largest, ClipperOuterArea(pa, pb, ClipperLib::ctIntersection));
        }
    return largest;
}

class GridSpacing : public ::testing::Test {
protected:
    // Returns the column step first and the row step second, for the part turned by angle (in
    // radians) about the origin. It goes through the probe, so a test can pass any turn without
    // building a grid placement.
    static std::pair<double, double> Spacing(const PartPtr& part, double gap, double angle = 0.0)
    {
        return PartPmtManagerProbe::CalcGridData(part.get(), SheetFixture::Placed(Point2D(0, 0), angle), gap);
    }

    SheetFixture m_sheet;
};

} // namespace

// With a gap of 5 the steps are 100 + 5 and 40 + 5. The direction changes only the sign:
// RIGHT_DOWN keeps x at 105 and makes y -45.
TEST_F(GridSpacing, RectangleKeepsTheGapAndTheDirectionSignsIt)
{
    std::pair<double, double> const s = Spacing(m_sheet.GetPart(SheetPart::R), 5.0);
    EXPECT_NEAR(s.first, 105.0, 1e-3);
    EXPECT_NEAR(s.second, 45.0, 1e-3);

    PartPlacementPtr const source = m_sheet.Make(SheetPart::R, Point2D(10, 20));
    PartPlacementPtr const down = PartPmtManager::BuildGridPartPmt(source.get(), 5.0, 2, 3, PART_GRID_RIGHT_DOWN);
    EXPECT_NEAR(down->GetSpacingX(), 105.0, 1e-3);
    EXPECT_NEAR(down->GetSpacingY(), -45.0, 1e-3);
    // No direction is passed here. The result still has a negative y, so the signs come from the
    // spacing the placement already has, while the sizes are worked out anew for gap 0.
    std::pair<double, double> const again = PartPmtManager::CalcGridPartSpacing(down, 0.0);
    EXPECT_NEAR(again.first, 100.0, 1e-3);
    EXPECT_NEAR(again.second, -40.0, 1e-3);

    // Kept as it stands: another direction value leaves the spacing of a new placement.
    PartPlacementPtr const odd =
        PartPmtManager::BuildGridPartPmt(source.get(), 5.0, 2, 3, static_cast<tagPartGridDirType>(7));
    EXPECT_EQ(odd->GetSpacingX(), 0.0);
    EXPECT_EQ(odd->GetSpacingY(), 0.0);
}

// Rows are shifted straight up. Unturned, the leg of the L therefore lands on the leg below it and
// the step stays at the full 100, although the notch beside it is empty.
TEST_F(GridSpacing, TheNotchOfAnLTakesTheNextRowAndGapZeroTouches)
{
    PartPtr const l = m_sheet.GetPart(SheetPart::L);
    std::pair<double, double> const straight = Spacing(l, 0.0);
    EXPECT_NEAR(straight.first, 100.0, 1e-3);
    EXPECT_NEAR(straight.second, 100.0, 1e-3);

    // Turned by 30 degrees the next row reaches into the notch: less than the height of the
    // turned part's box.
    std::pair<double, double> const turned = Spacing(l, 0.0, MathEx::PI / 6);
    // Transform works in place, so a clone is turned and the list obtained from the part keeps its
    // coordinates.
    boost::shared_ptr<LineArc2DList> const placed = l->GetCadData()->GetPatternLoopList()->Calculate2DLineArcs()->Clone();
    placed->Transform(SheetFixture::Placed(Point2D(0, 0), MathEx::PI / 6));
    // For an outline like kL the turned box is 40 * 0.5 + 100 * 0.866 = 106.6 high, so the row
    // step must be below 96.6. The margin of 10 makes the check fail if the step is merely the
    // height of the box.
    EXPECT_LT(turned.second, placed->GetRectBox().GetHeight() - 10.0);
    // A step of zero or less would also pass the check above, so it is ruled out here.
    EXPECT_GT(turned.second, 0.0);
}

// These inputs give no usable outline to nest. The expected 32 and 22 are a 30 x 20 box plus the
// gap of 2 in each direction.
TEST_F(GridSpacing, DegenerateOutlinesFallBackToTheBox)
{
    // No boundary loop: the box of the lines plus the gap.
    std::pair<double, double> const open = Spacing(m_sheet.GetPart(SheetPart::Open), 2.0);
    EXPECT_NEAR(open.first, 32.0, 1e-9);
    EXPECT_NEAR(open.second, 22.0, 1e-9);

    // A part of zero width: finite values, no endless row scan.
    PartPtr const flat = SheetFixture::BuildPart("flat", {PointLoop({Point2D(0, 0), Point2D(0, 30), Point2D(0, 60)})});
    // Only finite and non-negative steps are asked for, not particular values. An endless scan
    // would show up as a test that hangs, not as a failed expectation.
    for (double gap : {0.0, 3.0}) {
        std::pair<double, double> const s = Spacing(flat, gap);
        EXPECT_TRUE(std::isfinite(s.first) && std::isfinite(s.second)) << gap;
        EXPECT_GE(s.first, 0.0);
        EXPECT_GE(s.second, 0.0);
    }
    // Without a part there is no box either, and the gap alone becomes both steps.
    EXPECT_EQ(PartPmtManagerProbe::CalcGridData(nullptr, Matrix2D(), 4.0), std::make_pair(4.0, 4.0));
    // A gap that is no number counts as none.
    std::pair<double, double> const noGap = Spacing(m_sheet.GetPart(SheetPart::R), std::nan(""));
    // NaN compares false with every number and spreads through sums, so an ordinary range check
    // would not catch it. The result has to equal that of gap 0.
    EXPECT_NEAR(noGap.first, 100.0, 1e-3);
    EXPECT_NEAR(noGap.second, 40.0, 1e-3);
}

// A negative x means left and a negative y means down. Zero counts as positive, so a placement
// with no spacing yet reads as right and up, and (-1, 0) as left and up.
TEST_F(GridSpacing, DirectionByTheSignsOfTheSpacing)
{
    struct Case {
        double x, y;
        tagPartGridDirType dir;
    } const cases[] = {{0, 0, PART_GRID_RIGHT_UP},   {-1, 0, PART_GRID_LEFT_UP}, {3, -2, PART_GRID_RIGHT_DOWN},
                       {-3, -2, PART_GRID_LEFT_DOWN}, {2, 5, PART_GRID_RIGHT_UP}};
    for (const Case& c : cases) {
        PartPlacementPtr const p = m_sheet.Make(SheetPart::R, Point2D(0, 0));
        p->SetSpacingX(c.x);
        p->SetSpacingY(c.y);
        EXPECT_EQ(PartPmtManagerProbe::GetGridPartDir(p), c.dir) << c.x << ", " << c.y;
    }
}

// The oracle: at the computed spacing no two copies of a 3 x 3 grid, each grown by half the
// gap, overlap; one hundredth less row spacing makes some pair overlap.
TEST_F(GridSpacing, CopiesOfTheGridNeverOverlapAndRowsCannotComeCloser)
{
    struct Shape {
        const char* name;
        std::vector<Point2D> points;
    } const shapes[] = {{"rectangle", kRectangle}, {"L", kL}, {"triangle", kTriangle}};
    // Growing each copy by half the gap turns the distance rule into an overlap test: two outlines
    // 4 apart, each grown by 2, just touch.
    double const gap = 4.0;
    for (const Shape& shape : shapes)
        for (double angle : {0.0, MathEx::PI / 6}) {
            PartPtr const part = SheetFixture::BuildPart(shape.name, {PointLoop(shape.points)});
            std::pair<double, double> const s = Spacing(part, gap, angle);
            auto outline = boost::make_shared<Polygon2D>();
            // The outline gets the same turn that Spacing applies to the part, otherwise the steps
            // would be tested against a different shape.
            for (const Point2D& p : shape.points) {
                Point2D q = p;
                q *= SheetFixture::Placed(Point2D(0, 0), angle);
                outline->push_back(q);
            }
            PolygonProcessor::EnlargePolygon(outline, 0.5 * gap, 0.0052, 2.8e-5);
            SCOPED_TRACE(std::string(shape.name) + " turned by " + std::to_string(angle));
            // Where a vertex meets an edge the overlap grows with the square of the depth.
            EXPECT_LT(LargestOverlap(*outline, s.first, s.second, 3, 3), 1e-4);
            // Only the row step is reduced, so this proves the rows tight and says nothing about
            // the columns. The limit lies above the 1e-4 allowed before, which keeps the two
            // outcomes apart.
            EXPECT_GT(LargestOverlap(*outline, s.first, s.second - 0.01, 3, 3), 3e-4);
        }
}

// A grid points to the same cam data as its source, so a change made through one is seen by the
// other. Exploding must end that sharing, both with the grid and among the singles.
TEST(GridPlacements, ABuiltGridSharesTheSetAndAnExplodedOneHasSetsOfItsOwn)
{
    SheetFixture sheet;
    PartPlacementPtr const source = sheet.Make(SheetPart::P, Point2D(50, 60), 0.3);
    PartPlacementPtr const grid = PartPmtManager::BuildGridPartPmt(source.get(), 2.0, 2, 3, PART_GRID_RIGHT_UP);
    EXPECT_EQ(grid->GetCamData(), source->GetCamData());
    EXPECT_EQ(grid->GetPart(), source->GetPart());
    EXPECT_TRUE(grid->GetMatrix().EqualTo(source->GetMatrix()));
    EXPECT_EQ(grid->IsGrid(), 1);
    EXPECT_EQ(grid->GetRowCount(), 2);
    EXPECT_EQ(grid->GetColCount(), 3);

    auto grids = boost::make_shared<PartPlacementList>();
    grids->push_back(grid);
    // The grid's loops are collected before the explosion, so they describe the grid as it was
    // built.
    LoopInstanceListPtr const gridLoops = LoopInstManager::GetLoopInstList(PartPmtManager::BuildPartInsts(grids));

    PartPlacementListPtr const singles = PartPmtManager::ExplodeGridPart(grid);
    ASSERT_EQ(singles->size(), 6u);
    std::set<PartCamData*> sets;
    for (int i = 0; i < 6; ++i) {
        const PartPlacementPtr& p = singles->at(static_cast<size_t>(i));
        EXPECT_EQ(p->IsGrid(), 0);
        EXPECT_EQ(p->GetPart(), grid->GetPart());
        // The singles come row by row: i = 4 is row 1, column 1. The divisor 3 has to match the
        // column count given to BuildGridPartPmt.
        EXPECT_TRUE(p->GetMatrix().EqualTo(grid->GetInstMat(i / 3, i % 3))) << i;
        EXPECT_NE(p->GetCamData(), grid->GetCamData());
        sets.insert(p->GetCamData().get());
    }
    EXPECT_EQ(sets.size(), 6u);

    LoopInstanceListPtr const singleLoops = LoopInstManager::GetLoopInstList(PartPmtManager::BuildPartInsts(singles));
    // The sizes must agree before the loop below indexes both lists with one counter. Comparing by
    // index also fixes the order of the loops, not only their positions.
    ASSERT_EQ(singleLoops->size(), gridLoops->size());
    for (size_t i = 0; i < gridLoops->size(); ++i) {
        Point2D const a = gridLoops->at(i)->GetStartCutPt(), b = singleLoops->at(i)->GetStartCutPt();
        EXPECT_NEAR(a.X(), b.X(), 1e-9) << i;
        EXPECT_NEAR(a.Y(), b.Y(), 1e-9) << i;
    }
}
