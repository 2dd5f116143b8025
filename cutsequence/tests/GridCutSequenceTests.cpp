// The grid cut sequence on blocks of rectangles: columns and rows, the first cut point and the
// inner lines by start corner and order, the outer path by direction, ties, the growing
// tolerance of the count, and the degenerate blocks.
#include "cutsequence/GridCutSequence.h"
#include "cutsequence/tests/support/CutNodeReading.h"
#include "cutsequence/tests/support/SequenceSheet.h"

#include "partlayout/model/LoopInstManager.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

struct Seg {
    Point2D from, to;
};

void ExpectLines(const std::vector<Line2D>& lines, const std::vector<Seg>& expected)
{
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_TRUE(lines[i].GetStartPoint().IsEqual(expected[i].from, 1e-9))
            << i << ": from " << lines[i].GetStartPoint().X() << ", " << lines[i].GetStartPoint().Y();
        EXPECT_TRUE(lines[i].GetEndPoint().IsEqual(expected[i].to, 1e-9))
            << i << ": to " << lines[i].GetEndPoint().X() << ", " << lines[i].GetEndPoint().Y();
    }
}

class GridCut : public ::testing::Test {
protected:
    // rows x columns rectangles of w x h, gap apart, the block's lower left at the origin.
    GridCutSequencePtr Block(int rows, int columns, double w, double h, double gap, double beam,
                             tagRectCorner corner = RECT_LEFT_BOTTOM, bool vertical = true, bool ccw = true)
    {
        m_sheet.Layout().PlaceBlock(SheetFixture::RectanglePart(w, h), Point2D(0, 0), rows, columns, gap);
        m_sheet.RebuildInstances();
        auto grid = boost::make_shared<GridCutSequence>();
        grid->SetPartInsts(m_sheet.Instances());
        grid->SetStartCorner(corner);
        grid->IsVertical_4_inner(vertical);
        grid->IsCCW_4_outer(ccw);
        grid->SetBeamWidth(beam);
        return grid;
    }
    // The block of 3 x 2 parts of 100 x 50, beam 2: (0, 304) x (0, 102).
    GridCutSequencePtr Standard(tagRectCorner corner = RECT_LEFT_BOTTOM, bool vertical = true, bool ccw = true)
    {
        return Block(2, 3, 100, 50, 2, 2, corner, vertical, ccw);
    }

    SequenceSheet m_sheet;
};

TEST_F(GridCut, TheStandardBlockByStartCornerAndOrder)
{
    struct Case {
        tagRectCorner corner;
        bool vertical;
        Point2D first;
        std::vector<Seg> inner;
    } const cases[] = {
        {RECT_LEFT_BOTTOM, true, Point2D(101, 0),
         {{Point2D(101, 0), Point2D(101, 102)}, {Point2D(203, 102), Point2D(203, 0)}, {Point2D(304, 51), Point2D(0, 51)}}},
        {RECT_RIGHT_BOTTOM, true, Point2D(203, 0),
         {{Point2D(203, 0), Point2D(203, 102)}, {Point2D(101, 102), Point2D(101, 0)}, {Point2D(0, 51), Point2D(304, 51)}}},
        {RECT_LEFT_TOP, true, Point2D(101, 102),
         {{Point2D(101, 102), Point2D(101, 0)}, {Point2D(203, 0), Point2D(203, 102)}, {Point2D(304, 51), Point2D(0, 51)}}},
        {RECT_RIGHT_TOP, true, Point2D(203, 102),
         {{Point2D(203, 102), Point2D(203, 0)}, {Point2D(101, 0), Point2D(101, 102)}, {Point2D(0, 51), Point2D(304, 51)}}},
        // From the end of the horizontal line both ends of the nearer vertical one are equally
        // far: it is cut from its start.
        {RECT_LEFT_BOTTOM, false, Point2D(0, 51),
         {{Point2D(0, 51), Point2D(304, 51)}, {Point2D(203, 0), Point2D(203, 102)}, {Point2D(101, 102), Point2D(101, 0)}}},
        {RECT_RIGHT_BOTTOM, false, Point2D(304, 51),
         {{Point2D(304, 51), Point2D(0, 51)}, {Point2D(101, 0), Point2D(101, 102)}, {Point2D(203, 102), Point2D(203, 0)}}},
        {RECT_LEFT_TOP, false, Point2D(0, 51),
         {{Point2D(0, 51), Point2D(304, 51)}, {Point2D(203, 0), Point2D(203, 102)}, {Point2D(101, 102), Point2D(101, 0)}}},
        {RECT_RIGHT_TOP, false, Point2D(304, 51),
         {{Point2D(304, 51), Point2D(0, 51)}, {Point2D(101, 0), Point2D(101, 102)}, {Point2D(203, 102), Point2D(203, 0)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("corner " + std::to_string(c.corner) + (c.vertical ? " vertical" : " horizontal"));
        const GridCutSequencePtr grid = Standard(c.corner, c.vertical);
        EXPECT_EQ(grid->GetColumnRowNum(), std::make_pair(3, 2));
        ExpectPoint(grid->GetFirstCutPt(), c.first.X(), c.first.Y());
        ExpectLines(grid->GetInnerCutLines(), c.inner);
        ExpectPoint(grid->GetLastCutPt(), c.inner.back().to.X(), c.inner.back().to.Y());
        m_sheet.Layout().Placements()->clear();
    }
}

TEST_F(GridCut, TheOuterPathRunsFromTheLastCutPointBothWays)
{
    const GridCutSequencePtr ccw = Standard(RECT_LEFT_BOTTOM, true, true);
    ExpectLines(ccw->GetOuterCutLines(), {{Point2D(0, 51), Point2D(0, 0)},
                                          {Point2D(0, 0), Point2D(304, 0)},
                                          {Point2D(304, 0), Point2D(304, 102)},
                                          {Point2D(304, 102), Point2D(0, 102)},
                                          {Point2D(0, 102), Point2D(0, 51)}});
    ccw->IsCCW_4_outer(false);
    ExpectLines(ccw->GetOuterCutLines(), {{Point2D(0, 51), Point2D(0, 102)},
                                          {Point2D(0, 102), Point2D(304, 102)},
                                          {Point2D(304, 102), Point2D(304, 0)},
                                          {Point2D(304, 0), Point2D(0, 0)},
                                          {Point2D(0, 0), Point2D(0, 51)}});
}

TEST_F(GridCut, SmallGapsThatAddUpStillCountEveryColumn)
{
    // Ten columns whose gaps are each 0.55e-4 narrower than the beam: a fixed tolerance of
    // 1e-4 would count nine.
    const GridCutSequencePtr grid = Block(1, 10, 20, 10, 2 - 0.55e-4, 2);
    EXPECT_EQ(grid->GetColumnRowNum().first, 10);
}

TEST_F(GridCut, ASingleRowCutsOnlyVerticalLines)
{
    const GridCutSequencePtr grid = Block(1, 3, 100, 50, 2, 2, RECT_LEFT_TOP, true);
    const auto [columns, rows] = grid->GetColumnRowNum();
    EXPECT_EQ(columns, 3);
    EXPECT_LE(rows, 1);
    ExpectPoint(grid->GetFirstCutPt(), 101, 50);
    ExpectLines(grid->GetInnerCutLines(), {{Point2D(101, 50), Point2D(101, 0)}, {Point2D(203, 0), Point2D(203, 50)}});
    // Horizontal first: no horizontal line, so the first point moves along x all the same.
    grid->IsVertical_4_inner(false);
    ExpectPoint(grid->GetFirstCutPt(), 101, 50);
}

TEST_F(GridCut, DegenerateBlocksEndAtOnceAndStayInRange)
{
    // No parts: no lines, the default points.
    GridCutSequence zero;
    auto parts = boost::make_shared<PartInstanceList>();
    zero.SetPartInsts(parts);
    EXPECT_EQ(zero.GetColumnRowNum(), std::make_pair(0, 0));
    EXPECT_TRUE(zero.GetInnerCutLines().empty());
    EXPECT_TRUE(zero.GetOuterCutLines().empty());
    ExpectPoint(zero.GetFirstCutPt(), 0, 0);
    ExpectPoint(zero.GetLastCutPt(), 0, 0);

    // One part: the four sides from the start corner.
    const GridCutSequencePtr one = Block(1, 1, 100, 50, 2, 2, RECT_RIGHT_TOP, true, true);
    EXPECT_TRUE(one->GetInnerCutLines().empty());
    ExpectPoint(one->GetLastCutPt(), 100, 50);
    ExpectLines(one->GetOuterCutLines(), {{Point2D(100, 50), Point2D(0, 50)},
                                          {Point2D(0, 50), Point2D(0, 0)},
                                          {Point2D(0, 0), Point2D(100, 0)},
                                          {Point2D(100, 0), Point2D(100, 50)}});
}

TEST_F(GridCut, AStepThatIsNotPositiveCountsNothingAtOnce)
{
    // Part width plus beam is 0 (as a part of width 0 with beam 0): the count does not loop.
    const GridCutSequencePtr grid = Block(1, 2, 100, 50, 0, -100);
    EXPECT_EQ(grid->GetColumnRowNum().first, 0);
    EXPECT_TRUE(grid->GetInnerCutLines().empty());
}

TEST_F(GridCut, ItCutsTheOuterLoopsAndACloneSharesTheParts)
{
    const GridCutSequencePtr grid = Standard();
    grid->SetTracePts(boost::make_shared<Point2DList>(Point2DList{Point2D(1, 1)}));
    grid->SetTracePtState(1);
    const PartInstanceListPtr parts = m_sheet.Instances();
    EXPECT_EQ(grid->GetPartInsts(), parts);
    EXPECT_EQ(grid->GetLoopInstList()->size(), 6u);
    EXPECT_TRUE(grid->LoopHasBeenCut(SequenceSheet::LoopOf(parts->at(4), 0).get()));
    EXPECT_FALSE(grid->GetLoopHasLead());
    EXPECT_TRUE(grid->IncludePartInst(parts->at(5)));
    EXPECT_EQ(grid->GetCutSequenceType(), CUTSEQ_GRID_CUT_SEQUENCE);

    const auto clone = boost::dynamic_pointer_cast<GridCutSequence>(grid->Clone());
    ASSERT_TRUE(clone);
    EXPECT_NE(clone->GetID(), grid->GetID());
    EXPECT_EQ(clone->GetPartInsts(), parts) << "the same list object";
    EXPECT_EQ(clone->GetTracePtState(), 0);
    EXPECT_TRUE(clone->GetTracePts()->empty());
    EXPECT_EQ(clone->GetStartCorner(), grid->GetStartCorner());
    EXPECT_EQ(clone->GetBeamWidth(), 2.0);
}

} // namespace
