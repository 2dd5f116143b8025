// The fly-cut sequence on plates of holes: the grid worked out from the holes, the corner and
// start holes, the pass directions, the first and last cut point of rectangular and round
// holes, and hole sets that are no full grid.
#include "cutsequence/FlyCutSequence.h"
#include "cutsequence/tests/support/CutNodeReading.h"
#include "cutsequence/tests/support/SequenceSheet.h"

#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/PatternLoopNode.h"
#include "geometryfeature/StdPatternLoop.h"
#include "geometryfeature/tests/support/LoopBuilders.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// The corners run counter-clockwise from the lower left one, with c as the centre of the box.
IPatternLoopPtr RectHole(const Point2D& c, double w, double h)
{
    return PointLoop({Point2D(c.X() - w / 2, c.Y() - h / 2), Point2D(c.X() + w / 2, c.Y() - h / 2),
                      Point2D(c.X() + w / 2, c.Y() + h / 2), Point2D(c.X() - w / 2, c.Y() + h / 2)});
}

// A hole of radius 3 about (0, 0) has its lowest point at (0, -3), which is where the round-hole
// tests expect the first cut.
IPatternLoopPtr RoundHole(const Point2D& c, double r)
{
    IPatternPtr circle = boost::make_shared<CirclePattern>(c, r);
    circle->UpdateCache();
    return boost::make_shared<StdPatternLoop>(boost::make_shared<PatternLoopNode>(circle, 1));
}

// Neither a rectangle nor a circle. The box reaches from 2 below c to 3 above it, so its centre
// lies 0.5 higher than c.
IPatternLoopPtr TriangleHole(const Point2D& c)
{
    return PointLoop({Point2D(c.X() - 3, c.Y() - 2), Point2D(c.X() + 3, c.Y() - 2), Point2D(c.X(), c.Y() + 3)});
}

// Row by row from the origin, so the centre in row r and column c has index r * columns + c. Three
// columns and two rows at 20 and 15 put (20, 15) at index 4.
std::vector<Point2D> Lattice(int columns, int rows, double dx, double dy)
{
    std::vector<Point2D> centres;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            centres.emplace_back(c * dx, r * dy);
    return centres;
}

void ExpectVector(const Vector2D& v, double x, double y)
{
    EXPECT_NEAR(v.X(), x, 1e-12);
    EXPECT_NEAR(v.Y(), y, 1e-12);
}

// Builds a sheet with one plate and hands out the fly-cut sequence of its holes, keeping the
// plate's loops at hand for comparison.
class FlyCut : public ::testing::Test {
protected:
    // A plate around the holes, placed at the origin, and the sequence of all its holes.
    FlyCutSequencePtr Holes(const std::vector<IPatternLoopPtr>& holes, tagRectCorner corner = RECT_LEFT_BOTTOM,
                            bool vertical = false)
    {
        // The outline leaves room for the largest lattice used here, whose centres reach (40, 30).
        std::vector<IPatternLoopPtr> loops = {PointLoop({Point2D(-30, -30), Point2D(80, -30), Point2D(80, 60), Point2D(-30, 60)})};
        loops.insert(loops.end(), holes.begin(), holes.end());
        m_sheet.Layout().Place(SheetFixture::BuildPart("hole plate", loops), Point2D(0, 0));
        m_sheet.RebuildInstances();
        // Instance 0 must be the plate just placed, so a test that calls this more than once has
        // to clear the placements in between.
        m_loops = SequenceSheet::LoopsOf(m_sheet.Instance(0));
        // Skips the outline at index 0. For a plate without holes this gives an empty list, not a
        // null one.
        auto holeList = boost::make_shared<LoopInstanceList>(m_loops->begin() + 1, m_loops->end());
        return boost::make_shared<FlyCutSequence>(holeList, corner, vertical, 12.5);
    }
    FlyCutSequencePtr RectGrid(tagRectCorner corner = RECT_LEFT_BOTTOM, bool vertical = false)
    {
        std::vector<IPatternLoopPtr> holes;
        for (const Point2D& c : Lattice(3, 2, 20, 15))
            holes.push_back(RectHole(c, 10, 6));
        return Holes(holes, corner, vertical);
    }
    FlyCutSequencePtr RoundGrid(int rows)
    {
        std::vector<IPatternLoopPtr> holes;
        for (const Point2D& c : Lattice(3, rows, 20, 15))
            holes.push_back(RoundHole(c, 3));
        return Holes(holes);
    }
    // The grid marks a hole it did not find with -1, which the cast would turn into a huge index;
    // pass only indices of holes that were found.
    static Point2D CentreOf(const FlyCutSequence& fly, int hole)
    {
        return fly.GetLoopInstList()->at(static_cast<size_t>(hole))->GetCacheData()->GetOuterRect().GetCenterPt();
    }

    SequenceSheet m_sheet;
    LoopInstanceListPtr m_loops;
};

TEST_F(FlyCut, RectangularHolesGiveTheGridAndTheOuterCorners)
{
    const FlyCutSequencePtr fly = RectGrid();
    const FlyCutGrid grid = fly->Build_FlyCutGrid();
    ASSERT_EQ(grid.geomLoops->size(), 6u);
    ExpectPoint(CentreOf(*fly, grid.cornerHoleIdx), 0, 0);
    // The nearer neighbour, though vertical.
    ExpectPoint(CentreOf(*fly, grid.firstDirHoleIdx), 0, 15);
    // The first direction is the vertical one, so its count is the number of rows and the second
    // count the number of columns.
    EXPECT_EQ(grid.firstDirHoleCount, 2);
    ExpectPoint(CentreOf(*fly, grid.secondDirHoleIdx), 20, 0);
    EXPECT_EQ(grid.secondDirHoleCount, 3);

    const auto corners = fly->GetFourHoles_on_corner(grid);
    // The corner hole, the end of the first direction, the end of the second, then the opposite
    // hole. Their offsets are (2 - 1) * 15 = 15 and (3 - 1) * 20 = 40.
    const Point2D expected[] = {Point2D(0, 0), Point2D(0, 15), Point2D(40, 0), Point2D(40, 15)};
    ASSERT_EQ(corners.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        ExpectPoint(corners[i].second, expected[i].X(), expected[i].Y());
        ExpectPoint(CentreOf(*fly, corners[i].first), expected[i].X(), expected[i].Y());
    }

    // The result is the hole count, then the hole's size and the spacing along the direction.
    // Upwards that is 2 holes, 6 high, 15 apart. The opposite sense of an axis matches too, while
    // a diagonal matches neither and counts 0.
    EXPECT_EQ(fly->GetHoleInfo_byDir(grid, Vector2D(0, 1)), std::make_pair(2, std::make_pair(6.0, 15.0)));
    EXPECT_EQ(fly->GetHoleInfo_byDir(grid, Vector2D(-1, 0)), std::make_pair(3, std::make_pair(10.0, 20.0)));
    EXPECT_EQ(fly->GetHoleInfo_byDir(grid, Vector2D(1, 1)).first, 0);

    ExpectPoint(CentreOf(*fly, fly->GetStartCut_hole(grid)), 0, 0);
    ExpectPoint(CentreOf(*fly, fly->GetEndCut_hole(grid)), 40, 15);
    // The cut starts and ends on the outer corners of the holes, not on their centres: (0 - 5, 0 -
    // 3) and (40 + 5, 15 + 3).
    ExpectPoint(fly->GetFirstCutPt(), -5, -3);
    ExpectPoint(fly->GetLastCutPt(), 45, 18);

    // The first vector runs along a pass, the second leads from one pass to the next; a vertical
    // cut swaps them.
    const auto [u, w] = fly->GetDirection_U_and_Snake(grid);
    ExpectVector(u, 1, 0);
    ExpectVector(w, 0, 1);
    fly->IsVerticalCut(true);
    const auto [uv, wv] = fly->GetDirection_U_and_Snake(grid);
    ExpectVector(uv, 0, 1);
    ExpectVector(wv, 1, 0);

    // The cut is still vertical here. Moving the start to the opposite corner exchanges the start
    // and end holes and both cut points.
    fly->SetStartCorner(RECT_RIGHT_TOP);
    ExpectPoint(CentreOf(*fly, fly->GetStartCut_hole(grid)), 40, 15);
    ExpectPoint(CentreOf(*fly, fly->GetEndCut_hole(grid)), 0, 0);
    ExpectPoint(fly->GetFirstCutPt(), 45, 18);
    ExpectPoint(fly->GetLastCutPt(), -5, -3);
}

// The second pass comes back to x = 0 and ends on top of its hole, at 15 + 3 = 18. No end hole is
// reported for round holes here, though the last cut point is known.
TEST_F(FlyCut, RoundHolesEndOnTheStartSideAfterAnEvenNumberOfPasses)
{
    const FlyCutSequencePtr two = RoundGrid(2);
    ExpectPoint(two->GetFirstCutPt(), 0, -3);
    ExpectPoint(two->GetLastCutPt(), 0, 18);
    EXPECT_EQ(two->GetEndCut_hole(two->Build_FlyCutGrid()), -1);
}

// The third pass runs the same way as the first, so it ends at x = 40 and on the lower side of its
// hole, at 30 - 3 = 27.
TEST_F(FlyCut, RoundHolesEndAtTheFarEndAfterAnOddNumberOfPasses)
{
    const FlyCutSequencePtr three = RoundGrid(3);
    ExpectPoint(three->GetFirstCutPt(), 0, -3);
    ExpectPoint(three->GetLastCutPt(), 40, 27);
}

// Incomplete sets must give defined counts and points instead of an index outside the hole list.
TEST_F(FlyCut, HoleSetsThatAreNoFullGridStayInRange)
{
    struct Case {
        const char* name;
        std::function<std::vector<IPatternLoopPtr>()> holes;
        int secondCount;
        Point2D first, last;
    } const cases[] = {
        {"a hole off the lattice ends the count",
         [] {
             std::vector<IPatternLoopPtr> h;
             // Moving one hole from 40 to 41 makes its gap 21 instead of 20, so the count in that
             // direction stops at 2. The last cut point then belongs to the second column: (20 +
             // 5, 15 + 3).
             for (const Point2D& c : Lattice(3, 2, 20, 15))
                 h.push_back(RectHole(c.X() == 40 && c.Y() == 0 ? Point2D(41, 0) : c, 10, 6));
             return h;
         },
         2, Point2D(-5, -3), Point2D(25, 18)},
        {"holes of another shape: the centre, size 0",
         [] {
             std::vector<IPatternLoopPtr> h;
             for (const Point2D& c : Lattice(3, 2, 20, 15))
                 h.push_back(TriangleHole(c));
             return h;
         },
         3, Point2D(0, 0.5), Point2D(0, 0.5)},
        {"a single row of holes",
         [] {
             std::vector<IPatternLoopPtr> h;
             // With one row there is no neighbour off the line, so the second direction stays
             // empty and its count is 0.
             for (const Point2D& c : Lattice(3, 1, 20, 15))
                 h.push_back(RectHole(c, 10, 6));
             return h;
         },
         0, Point2D(0, 0), Point2D(0, 0)},
        {"no holes", [] { return std::vector<IPatternLoopPtr>(); }, 0, Point2D(0, 0), Point2D(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture reads instance 0, which would otherwise still be the plate of the case
        // before.
        m_sheet.Layout().Placements()->clear();
        const FlyCutSequencePtr fly = Holes(c.holes());
        const FlyCutGrid grid = fly->Build_FlyCutGrid();
        EXPECT_EQ(grid.secondDirHoleCount, c.secondCount);
        EXPECT_LE(fly->GetFourHoles_on_corner(grid).size(), 4u);
        ExpectPoint(fly->GetFirstCutPt(), c.first.X(), c.first.Y());
        ExpectPoint(fly->GetLastCutPt(), c.last.X(), c.last.Y());
        // The results are dropped on purpose: these two calls only have to return for a grid that
        // is not full.
        fly->GetDirection_U_and_Snake(grid);
        fly->GetEndCut_hole(grid);
    }
    // Without a hole list at all.
    FlyCutSequence none;
    EXPECT_EQ(none.Build_FlyCutGrid().cornerHoleIdx, -1);
    ExpectPoint(none.GetFirstCutPt(), 0, 0);
    EXPECT_TRUE(none.GetPartInsts()->empty());
}

// A clone takes over the holes and settings but gets its own id and hole instances, and no trace
// points.
TEST_F(FlyCut, ItCutsItsHolesOnlyAndACloneStartsAfresh)
{
    const FlyCutSequencePtr fly = RectGrid();
    for (const LoopInstancePtr& hole : *fly->GetLoopInstList())
        EXPECT_TRUE(fly->LoopHasBeenCut(hole.get()));
    EXPECT_FALSE(fly->LoopHasBeenCut(m_loops->at(0).get())) << "the plate's outline";
    // Six holes on one plate give one part instance, without repeats.
    ASSERT_EQ(fly->GetPartInsts()->size(), 1u);
    EXPECT_EQ(fly->GetPartInsts()->front(), m_sheet.Instance(0));
    EXPECT_FALSE(fly->GetLoopHasLead());
    EXPECT_EQ(fly->GetCutSequenceType(), CUTSEQ_FLY_CUT_SEQUENCE);

    // Trace data is set on the source first; without it, the empty trace of the clone would prove
    // nothing.
    fly->SetTracePts(boost::make_shared<Point2DList>(Point2DList{Point2D(1, 1)}));
    fly->SetTracePtState(1);
    const auto clone = boost::dynamic_pointer_cast<FlyCutSequence>(fly->Clone());
    ASSERT_TRUE(clone);
    EXPECT_NE(clone->GetID(), fly->GetID());
    ASSERT_EQ(clone->GetLoopInstList()->size(), 6u);
    EXPECT_NE(clone->GetLoopInstList(), fly->GetLoopInstList());
    // The hole instances are new objects, yet each still stands for the same loop as its source at
    // the same index.
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_NE(clone->GetLoopInstList()->at(i), fly->GetLoopInstList()->at(i));
        EXPECT_TRUE(clone->GetLoopInstList()->at(i)->SameLoopAs(*fly->GetLoopInstList()->at(i)));
    }
    EXPECT_EQ(clone->GetTracePtState(), 0);
    EXPECT_TRUE(clone->GetTracePts()->empty());
    EXPECT_EQ(clone->GetStartCorner(), RECT_LEFT_BOTTOM);
    EXPECT_EQ(clone->GetMax_turing_radius(), 12.5);
}

} // namespace
