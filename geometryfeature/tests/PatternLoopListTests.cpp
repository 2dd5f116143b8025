#include "support/LoopBuilders.h"
#include "support/PatternDoubles.h"
#include "support/PatternLists.h"

#include "geometryfeature/ArrayPatternLoop.h"
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/GridArrayPattern.h"
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PatternLoopList.h"
#include "geometryfeature/PatternLoopCache.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/RectPattern.h"
#include "geometrybase/GeomLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

template <typename Loop>
boost::shared_ptr<Loop> Cached(boost::shared_ptr<Loop> loop)
{
    PatternLoopProcessor::UpdateCache(loop);
    return loop;
}

PolygonPatternLoopPtr Square(double x, double y, double side)
{
    return Cached(SquareLoop(Point2D(x, y), side));
}

// The ids of loops, for comparing orders (a PatternLoopList is such a vector too).
std::vector<int64_t> LoopIds(std::vector<IPatternLoopPtr> const& loops)
{
    std::vector<int64_t> ids;
    for (IPatternLoopPtr const& l : loops)
        ids.push_back(l->GetID());
    return ids;
}

// The loop of one array whose cached rectangle is given.
IPatternLoopPtr ArrayLoop(Rect2D const& box)
{
    auto loop = boost::make_shared<ArrayPatternLoop>(boost::make_shared<PatternLoopNode>(boost::make_shared<FakeArray>(), 1));
    loop->GetCacheData()->SetLoopRect(box);
    return loop;
}

// The same with its copies' outlines cached: squares of side 1 at the rectangle's lower left.
IPatternLoopPtr ArrayLoopOfSquares(Rect2D const& box)
{
    IPatternLoopPtr const loop = ArrayLoop(box);
    PolygonPatternLoopPtr const first = Cached(SquareLoop(Point2D(box.GetXMin(), box.GetYMin()), 1));
    loop->GetCacheData()->SetLoopLineArc2Ds(first->GetCacheData()->GetLoopLineArc2Ds());
    return loop;
}

// A circle loop.
IPatternLoopPtr Disc(Point2D const& centre, double radius)
{
    IPatternPtr const circle = boost::make_shared<CirclePattern>(centre, radius);
    circle->UpdateCache();
    return Cached(LoopOf({circle}));
}

// A grid of copies of the control pattern, as the part editor's grid array makes it: one array
// loop over every copy, its cache listing them one after another.
IPatternLoopPtr GridOf(IPatternPtr const& control, double rowSpace, int rows, double columnSpace, int columns)
{
    auto array = boost::make_shared<GridArrayPattern>(control->GetBasePoint(), rowSpace, rows, columnSpace, columns);
    array->SetControlPat(control);
    control->SetBeControlPat(array);
    control->UpdateCache();
    array->UpdateCache();
    IPatternLoopPtr const loop = boost::make_shared<ArrayPatternLoop>(boost::make_shared<PatternLoopNode>(array, 1));
    PatternLoopProcessor::UpdateCacheEx(loop);
    return loop;
}

// A row of circles of the radius, spacing apart from the first centre.
IPatternLoopPtr CircleRow(Point2D const& first, double radius, double spacing, int count)
{
    return GridOf(boost::make_shared<CirclePattern>(first, radius), spacing, 1, spacing, count);
}

// A hole up to (5, 8) whose left side lies at x.
PolygonPatternLoopPtr Hole(double x)
{
    return Cached(PointLoop({Point2D(x, 5), Point2D(5, 5), Point2D(5, 8), Point2D(x, 8)}));
}

} // namespace

TEST(PatternLoopList, EmptyList)
{
    PatternLoopList list;
    EXPECT_EQ(list.IsModified(), 1);
    list.SetModified(0);
    EXPECT_EQ(list.IsModified(), 0);
    EXPECT_EQ(list.UpdateBoundaryLoop(), -1);
    EXPECT_EQ(list.GetBoundaryLoop(), -1);
    EXPECT_FALSE(list.GetBoundaryLoopEx());
    double distance = 7;
    EXPECT_FALSE(list.GetClosestPat(Point2D(1, 1), distance));
    EXPECT_EQ(distance, -1);
    EXPECT_TRUE(list.Calculate2DLineArcs()->empty());
    EXPECT_TRUE(list.GetPatList()->empty());
    // The box of no loops is a precondition failure, reported by the vector's range test.
    EXPECT_THROW(list.GetRectBox(), std::out_of_range);
    EXPECT_THROW(list.GetVectToOrigin(), std::out_of_range);
}

TEST(PatternLoopList, IsModifiedFollowsTheLoops)
{
    PolygonPatternLoopPtr loop = Square(0, 0, 10);
    PatternLoopListPtr list = LoopListOf({loop});
    list->SetModified(0);
    loop->SetModified(0);
    loop->GetLoopNodes()->SetModified(0);
    for (PatternLoopNodePtr const& n : *loop->GetLoopNodes())
        n->SetModified(0);
    EXPECT_EQ(list->IsModified(), 0);
    loop->GetLoopNodes()->at(2)->SetModified(1);
    EXPECT_EQ(list->IsModified(), 1);
}

TEST(PatternLoopList, BoundaryLoop)
{
    // Rows: the loops in list order and the index of the boundary loop (-1: none).
    struct Row {
        std::string name;
        std::vector<IPatternLoopPtr> loops;
        int expected;
    };
    PolygonPatternLoopPtr openL = Cached(PointLoop({Point2D(0, 0), Point2D(100, 0), Point2D(100, 100)}, false));
    std::vector<Row> const rows = {
        {"an outer loop after its hole", {Square(10, 10, 10), Square(0, 0, 100)}, 1},
        {"equal largest areas: the first", {Square(0, 0, 10), Square(0, 0, 10), Square(2, 2, 3)}, 0},
        {"two loops side by side", {Square(0, 0, 10), Square(20, 0, 10)}, -1},
        {"the largest open", {openL, Square(50, 10, 10)}, -1},
        {"the largest an array loop", {Square(1, 1, 2), ArrayLoop(Rect2D(0, 50, 0, 50))}, -1},
        {"no positive area", {boost::make_shared<BoxLoop>(Rect2D(0, 10, 5, 5))}, -1},
        {"a hole sticking out by less than 1e-4", {Square(0, 0, 10), Hole(-5e-5)}, 0},
        {"a hole sticking out by 1e-4", {Square(0, 0, 10), Hole(-1e-4)}, -1},
        {"an empty polygon loop", {boost::make_shared<PolygonPatternLoop>(), Square(0, 0, 10)}, 1},
    };
    for (Row const& row : rows) {
        PatternLoopListPtr list = LoopListOf(row.loops);
        for (IPatternLoopPtr const& l : *list)
            l->IsBoundaryLoop(1);
        EXPECT_EQ(list->UpdateBoundaryLoop(), row.expected) << row.name;
        EXPECT_EQ(list->GetBoundaryLoop(), row.expected) << row.name;
        for (size_t i = 0; i < list->size(); ++i)
            EXPECT_EQ((*list)[i]->IsBoundaryLoop(), static_cast<int>(i) == row.expected ? 1 : 0) << row.name << " " << i;
        if (row.expected >= 0)
            EXPECT_EQ(list->GetBoundaryLoopEx(), row.loops[static_cast<size_t>(row.expected)]) << row.name;
        else
            EXPECT_FALSE(list->GetBoundaryLoopEx()) << row.name;
    }
}

TEST(PatternLoopList, ContainmentDepthsCountTheLoopsAround)
{
    // Rows: the loops in list order and the depth each answers after the boundary update.
    struct Row {
        std::string name;
        std::vector<IPatternLoopPtr> loops;
        std::vector<int> depths;
    };
    PolygonPatternLoopPtr openL = Cached(PointLoop({Point2D(20, 20), Point2D(30, 20), Point2D(30, 30)}, false));
    // A shallow bite into the top of an outline, its arc drawn from the bite's left end to its
    // right (against the lines around it), and a hole just under the bite: the loop's cache
    // keeps the arc as drawn.
    PolygonPatternLoopPtr const bitten = Cached(LoopOf({Line(Point2D(0, 0), Point2D(20, 0)), Line(Point2D(20, 0), Point2D(20, 20)),
                                                       Line(Point2D(20, 20), Point2D(14, 20)),
                                                       ArcOnChord(Point2D(6, 20), Point2D(14, 20), 2 * std::atan(4.0 / 3)),
                                                       Line(Point2D(6, 20), Point2D(0, 20)), Line(Point2D(0, 20), Point2D(0, 0))}));
    PolygonPatternLoopPtr const underBite =
        Cached(PointLoop({Point2D(11, 17.5), Point2D(9, 17.5), Point2D(9, 16), Point2D(11, 16)}));
    std::vector<Row> const rows = {
        {"a hole under a bite whose arc runs against the outline", {underBite, bitten}, {1, 0}},
        {"squares nested five deep, listed out of order",
         {Square(30, 30, 40), Square(0, 0, 100), Square(40, 40, 20), Square(10, 10, 80), Square(20, 20, 60)},
         {3, 0, 4, 1, 2}},
        {"two islands in one hole and a hole in one of them",
         {Square(0, 0, 100), Square(10, 10, 80), Square(20, 20, 20), Square(60, 60, 20), Square(25, 25, 5)},
         {0, 1, 2, 2, 3}},
        {"a hole that shares two sides with the outline", {Square(0, 0, 10), Square(0, 0, 5)}, {0, 1}},
        {"two outlines side by side: both material", {Square(0, 0, 10), Square(20, 0, 10)}, {0, 0}},
        {"an open loop in a hole: as a hole; an array loop there: islands",
         {Square(0, 0, 100), Square(10, 10, 80), openL, ArrayLoopOfSquares(Rect2D(40, 50, 40, 50))},
         {0, 1, 1, 2}},
        {"an array loop in the outline: holes; one beside it: separate faces of material",
         {Square(0, 0, 100), ArrayLoopOfSquares(Rect2D(40, 50, 40, 50)), ArrayLoopOfSquares(Rect2D(140, 150, 40, 50))},
         {0, 1, 0}},
        {"a row of round holes made by hand whose third copy holds a disc: an island; one between copies: a hole",
         {Disc(Point2D(70, 50), 3), Square(0, 0, 100), CircleRow(Point2D(20, 50), 8, 25, 3), Disc(Point2D(32.5, 50), 2)},
         {2, 0, 1, 1}},
    };
    for (Row const& row : rows) {
        PatternLoopListPtr list = LoopListOf(row.loops);
        list->UpdateBoundaryLoop();
        for (size_t i = 0; i < list->size(); ++i) {
            EXPECT_EQ((*list)[i]->GetContainmentDepth(), row.depths[i]) << row.name << " " << i;
            EXPECT_EQ((*list)[i]->IsMaterialInside(), row.depths[i] % 2 == 0) << row.name << " " << i;
        }
    }
    // Never worked out: the boundary loop is an outline, any other loop a hole.
    PolygonPatternLoopPtr const loose = Square(0, 0, 10);
    EXPECT_EQ(loose->GetContainmentDepth(), 1);
    loose->IsBoundaryLoop(1);
    EXPECT_EQ(loose->GetContainmentDepth(), 0);
    loose->SetContainmentDepth(2);
    loose->IsBoundaryLoop(0);
    EXPECT_TRUE(loose->IsMaterialInside());
    loose->SetContainmentDepth(-1);
    EXPECT_FALSE(loose->IsMaterialInside());
}

// An array loop over a whole drawing holds a loop in any of its copies, and only there: seeded
// grids of round and rectangular holes, some lying over their neighbours or packed far closer
// than their size, in an outline with small discs scattered over it. A disc clear of every
// copy's edge lies in as many copies as the geometry says (two copies over one another hold it
// as neither does: the parity of the elements around it); one on or across an edge takes the
// depth the whole list of the array's elements gives for its probe points.
TEST(PatternLoopList, ContainmentDepthsInTheCopiesOfAnArray)
{
    std::mt19937_64 rng(20261220);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    int checkedClear = 0, checkedOnEdge = 0;
    for (int instance = 0; instance < 24; ++instance) {
        bool const round = instance % 2 == 0;
        int const rows = 2 + static_cast<int>(rng() % 6), columns = 2 + static_cast<int>(rng() % 7);
        // Every third pair of instances packs its copies far closer than their size: each lies
        // over many others.
        bool const packed = instance % 6 >= 4;
        double const rowSpace = packed ? uniform(0.5, 1.5) : uniform(8, 16);
        double const columnSpace = packed ? uniform(0.5, 1.5) : uniform(8, 16);
        Point2D const first(uniform(10, 20), uniform(10, 20));
        // Round copies up to 0.8 of the spacing across lie over their neighbours.
        double const radius = packed ? uniform(2, 5) : uniform(2, 0.8 * std::min(rowSpace, columnSpace));
        double const width = packed ? uniform(3, 6) : uniform(3, 0.9 * columnSpace);
        double const height = packed ? uniform(3, 6) : uniform(3, 0.9 * rowSpace);
        IPatternPtr const control =
            round ? IPatternPtr(boost::make_shared<CirclePattern>(first, radius))
                  : IPatternPtr(boost::make_shared<RectPattern>(first, Point2D(first.X() + width, first.Y() + height), 0.0));
        IPatternLoopPtr const grid = GridOf(control, rowSpace, rows, columnSpace, columns);
        LineArc2DList const& curves = *grid->GetCacheData()->GetLoopLineArc2Ds();
        // The copies' boxes, from the cache as the array lists them.
        std::vector<Rect2D> copies;
        for (size_t e = 0; e < curves.size(); ++e) {
            if (e == 0 || StartsArrayCopy(curves, e))
                copies.push_back(curves[e]->GetRectBox());
            else
                copies.back().Unite(curves[e]->GetRectBox());
        }
        ASSERT_EQ(copies.size(), static_cast<size_t>(rows * columns)) << instance;
        Rect2D const all = grid->GetCacheData()->GetLoopRect();
        IPatternLoopPtr const outline = Square(all.GetXMin() - 10, all.GetYMin() - 10,
                                               std::max(all.GetWidth(), all.GetHeight()) + 20);
        // Discs apart from one another; the copies that hold each clear of their edges, or -1
        // where it comes within 0.01 of an edge.
        struct Scattered {
            Point2D centre;
            double radius;
            int holders;
        };
        std::vector<Scattered> discs;
        while (discs.size() < 60) {
            Scattered d{Point2D(uniform(all.GetXMin() - 5, all.GetXMax() + 5), uniform(all.GetYMin() - 5, all.GetYMax() + 5)),
                        uniform(0.2, 1.2), 0};
            if (std::any_of(discs.begin(), discs.end(), [&](Scattered const& o) {
                    return o.centre.DistanceTo(d.centre) < o.radius + d.radius + 0.1;
                }))
                continue;
            for (Rect2D const& c : copies) {
                double clearIn = 0, apart = 0;
                if (round) {
                    Point2D const centre((c.GetXMin() + c.GetXMax()) / 2, (c.GetYMin() + c.GetYMax()) / 2);
                    double const r = c.GetWidth() / 2, at = centre.DistanceTo(d.centre);
                    clearIn = r - at - d.radius;
                    apart = at - d.radius - r;
                } else {
                    clearIn = std::min({d.centre.X() - c.GetXMin(), c.GetXMax() - d.centre.X(), d.centre.Y() - c.GetYMin(),
                                        c.GetYMax() - d.centre.Y()}) -
                              d.radius;
                    double const dx = std::max({c.GetXMin() - d.centre.X(), 0.0, d.centre.X() - c.GetXMax()});
                    double const dy = std::max({c.GetYMin() - d.centre.Y(), 0.0, d.centre.Y() - c.GetYMax()});
                    apart = std::hypot(dx, dy) - d.radius;
                }
                if (clearIn > 0.01)
                    d.holders += d.holders < 0 ? 0 : 1;
                else if (!(apart > 0.01))
                    d.holders = -1;
            }
            discs.push_back(d);
        }
        // A few discs on a copy's edge exactly (their probes lie on it), and across its left
        // edge with the leftmost point, the first probe, outside the copy within the tolerance.
        for (int k = 0; k < 8; ++k) {
            Rect2D const& c = copies[rng() % copies.size()];
            double const r = 0.3, middle = (c.GetYMin() + c.GetYMax()) / 2;
            Point2D const centre = k % 2 == 1 ? Point2D(c.GetXMin() - 0.0005 + r, middle)
                                   : round    ? Point2D(c.GetXMax() - r, middle)
                                              : Point2D((c.GetXMin() + c.GetXMax()) / 2, c.GetYMin() + r);
            if (std::none_of(discs.begin(), discs.end(),
                             [&](Scattered const& o) { return o.centre.DistanceTo(centre) < o.radius + r + 0.1; }))
                discs.push_back({centre, r, -1});
        }
        std::vector<IPatternLoopPtr> loops = {outline, grid};
        for (Scattered const& d : discs)
            loops.push_back(Disc(d.centre, d.radius));
        PatternLoopListPtr const list = LoopListOf(loops);
        list->UpdateBoundaryLoop();
        EXPECT_EQ(outline->GetContainmentDepth(), 0) << instance;
        EXPECT_EQ(grid->GetContainmentDepth(), 1) << instance;
        for (size_t k = 0; k < discs.size(); ++k) {
            int depth = 1;
            if (discs[k].holders >= 0) {
                depth += discs[k].holders % 2;
                ++checkedClear;
            } else {
                // Within the array's box, the first probe clear of the array's elements decides,
                // read over all of them.
                LineArc2DList const& own = *loops[k + 2]->GetCacheData()->GetLoopLineArc2Ds();
                for (double const t : {0.5, 0.0}) {
                    if (!all.IncludeRect(loops[k + 2]->GetCacheData()->GetLoopRect()))
                        break;
                    PtPolygonPos const pos = GeomLoop::GetPointPos(curves, own.front()->GetPointByPercent(t), 0.001);
                    if (pos != PT_POLYGON_ON_BOUNDARY) {
                        depth += pos == PT_POLYGON_INSIDE ? 1 : 0;
                        break;
                    }
                }
                ++checkedOnEdge;
            }
            EXPECT_EQ(loops[k + 2]->GetContainmentDepth(), depth)
                << "instance " << instance << " disc at (" << discs[k].centre.X() << ", " << discs[k].centre.Y() << ") r "
                << discs[k].radius;
        }
    }
    // The seeded instances put discs both clear of the copies' edges and on them.
    EXPECT_GT(checkedClear, 500);
    EXPECT_GT(checkedOnEdge, 50);
}

TEST(PatternLoopList, DeletionsKeepOrMoveTheOrder)
{
    std::vector<IPatternLoopPtr> l;
    for (int i = 0; i < 5; ++i)
        l.push_back(Square(20.0 * i, 0, 10));

    PatternLoopListPtr list = LoopListOf({l[0], l[1], l[2], l[1], l[3], l[4]});
    list->DeleteLoop(l[1]->GetID());
    EXPECT_EQ(LoopIds(*list), LoopIds({l[0], l[2], l[3], l[4]}));
    list->DeleteLoop(l[2]);
    EXPECT_EQ(LoopIds(*list), LoopIds({l[0], l[3], l[4]}));
    list->DeleteLoop(IPatternLoopPtr());
    list->DeleteLoop(424242);
    EXPECT_EQ(list->size(), 3u);

    // The swap-last forms move the last loop forward.
    list = LoopListOf(l);
    list->DeleteLoopEx(l[1]);
    EXPECT_EQ(LoopIds(*list), LoopIds({l[0], l[4], l[2], l[3]}));
    list->DeleteLoopEx(l[3]);
    EXPECT_EQ(LoopIds(*list), LoopIds({l[0], l[4], l[2]}));
    list->DeleteLoopEx(l[3]);
    EXPECT_EQ(list->size(), 3u);

    list = LoopListOf(l);
    list->DeleteLoopList(LoopListOf({l[0], l[4], l[2]}));
    EXPECT_EQ(LoopIds(*list), LoopIds({l[3], l[1]}));
    list->DeleteLoopList(LoopListOf({l[1]}));
    EXPECT_EQ(LoopIds(*list), LoopIds({l[3]}));
}

TEST(PatternLoopList, OpenLoopsAndTheirLinks)
{
    PolygonPatternLoopPtr open = Cached(PointLoop({Point2D(0, 0), Point2D(10, 0), Point2D(10, 10)}, false));
    PolygonPatternLoopPtr closed = Square(0, 0, 10);
    PolygonPatternLoopPtr empty = boost::make_shared<PolygonPatternLoop>();
    IPatternLoopPtr std = boost::make_shared<BoxLoop>(Rect2D(0, 1, 0, 1));
    PatternLoopListPtr list = LoopListOf({empty, open, closed, std});

    // A line that meets the open loop's end, and one that meets nothing.
    PatternLoopListPtr links = list->GetOpenLoopLinkToPat(Line(Point2D(0, 10), Point2D(10, 10)), 1e-4);
    EXPECT_EQ(LoopIds(*links), LoopIds({open}));
    EXPECT_TRUE(list->GetOpenLoopLinkToPat(Line(Point2D(50, 50), Point2D(60, 50)), 1e-4)->empty());
    EXPECT_TRUE(list->GetOpenLoopLinkToPat(IPatternPtr(), 1e-4)->empty());

    // The empty polygon loop is no open loop and stays.
    list->DeleteOpenLoops();
    EXPECT_EQ(LoopIds(*list), LoopIds({empty, closed, std}));
}

TEST(PatternLoopList, RemoveTinyLoops)
{
    // A loop exactly size wide and high is tiny; one larger in either direction is not.
    PolygonPatternLoopPtr tiny = Square(0, 0, 2);
    PolygonPatternLoopPtr wide = Cached(PointLoop({Point2D(10, 0), Point2D(12.001, 0), Point2D(12.001, 2), Point2D(10, 2)}));
    PolygonPatternLoopPtr high = Cached(PointLoop({Point2D(20, 0), Point2D(22, 0), Point2D(22, 2.001), Point2D(20, 2.001)}));
    PolygonPatternLoopPtr tiny2 = Square(30, 0, 1);
    PolygonPatternLoopPtr big = Square(40, 0, 10);

    PatternListPtr patterns(new PatternList);
    for (PolygonPatternLoopPtr const& l : {tiny, wide, high, tiny2, big})
        patterns->AddPatterns(l->GetPatternList());
    PatternLoopListPtr list = LoopListOf({tiny, wide, high, tiny2, big});
    list->RemoveTinyLoops(patterns, 2);
    // tiny takes big's place; tiny2, then last, is dropped.
    EXPECT_EQ(LoopIds(*list), LoopIds({big, wide, high}));
    ASSERT_EQ(patterns->size(), 12u);
    for (IPatternPtr const& p : *patterns) {
        EXPECT_EQ(tiny->GetNodeIdxByPatID(p->GetID()), -1);
        EXPECT_EQ(tiny2->GetNodeIdxByPatID(p->GetID()), -1);
    }

    list = LoopListOf({tiny, big, tiny2});
    list->RemoveTinyLoops(2);
    EXPECT_EQ(LoopIds(*list), LoopIds({big}));
}

TEST(PatternLoopList, ClosestPatternLooksOnlyAtCandidatesAndTheNearestCornerLoop)
{
    // A contains the point, its four sides all 25 away; B has the nearest corner (35 away);
    // C's lower side lies 3 away but its corners are far.
    PolygonPatternLoopPtr a = Square(-20, -20, 50);
    PolygonPatternLoopPtr b = Square(40, 5, 1);
    PolygonPatternLoopPtr c = Cached(PointLoop({Point2D(-100, 8), Point2D(100, 8), Point2D(100, 9), Point2D(-100, 9)}));
    Point2D const pt(5, 5);
    double distance = 0;
    IPatternPtr p = LoopListOf({c, a, b})->GetClosestPat(pt, distance);
    EXPECT_DOUBLE_EQ(distance, 25);
    // Among the equally near sides the one examined last wins.
    EXPECT_EQ(p, a->GetPatByNodeIdx(3));

    // Without a candidate only the nearest-corner loop is examined: of B's lower and left
    // sides, both 35 away, the later.
    p = LoopListOf({c, b})->GetClosestPat(pt, distance);
    EXPECT_EQ(b->GetNodeIdxByPatID(p->GetID()), 3);
    EXPECT_DOUBLE_EQ(distance, 35);

    // An empty loop examined gives nothing.
    PolygonPatternLoopPtr empty = boost::make_shared<PolygonPatternLoop>();
    empty->GetCacheData()->SetLoopRect(Rect2D(0, 10, 0, 10));
    EXPECT_FALSE(LoopListOf({empty})->GetClosestPat(pt, distance));
    EXPECT_EQ(distance, -1);
}

TEST(PatternLoopList, Lookups)
{
    PolygonPatternLoopPtr a = Square(10, 20, 10);
    PolygonPatternLoopPtr b = Square(30, 30, 10);
    IPatternLoopPtr array = ArrayLoop(Rect2D(12, 15, 22, 25));
    PatternLoopListPtr list = LoopListOf({a, b, array});

    EXPECT_EQ(list->FindLoopByPat(b->GetPatByNodeIdx(2)), b);
    EXPECT_FALSE(list->FindLoopByPat(Line(Point2D(), Point2D(1, 1))));
    EXPECT_FALSE(list->FindLoopByPat(IPatternPtr()));
    EXPECT_EQ(list->GetPatLoopIndex(b->GetID()), 1);
    EXPECT_EQ(list->GetLoopByID(array->GetID()), array);
    EXPECT_EQ(LoopIds(*list->GetPatLoopByType(LOOP_POLYGON)), LoopIds({a, b}));
    EXPECT_EQ(LoopIds(*list->GetPatLoopByType(LOOP_ARRAY)), LoopIds({array}));

    PatternListPtr patterns = b->GetPatternList();
    patterns->AddPatterns(a->GetPatternList());
    patterns->pop_back();
    EXPECT_EQ(LoopIds(*list->GetLoopWithinPats(patterns)), LoopIds({b}));

    EXPECT_EQ(LoopIds(*list->GetPatLoopsInRect(Rect2D(10, 20, 20, 30))), LoopIds({a, array}));
    EXPECT_EQ(LoopIds(*list->GetPatLoopsInRect(Rect2D(10.001, 40, 20, 40))), LoopIds({b, array}));

    Rect2D const box = list->GetRectBox();
    EXPECT_DOUBLE_EQ(box.GetXMin(), 10);
    EXPECT_DOUBLE_EQ(box.GetXMax(), 40);
    EXPECT_DOUBLE_EQ(box.GetYMin(), 20);
    EXPECT_DOUBLE_EQ(box.GetYMax(), 40);
    Vector2D const toOrigin = list->GetVectToOrigin();
    EXPECT_DOUBLE_EQ(toOrigin.X(), 10);
    EXPECT_DOUBLE_EQ(toOrigin.Y(), 20);

    // The patterns and the cached elements of every loop, loop after loop: the same objects
    // (the array loop gives its array only, having no control pattern).
    PatternListPtr all = list->GetPatList();
    ASSERT_EQ(all->size(), 4u + 4u + 1u);
    EXPECT_EQ((*all)[4], b->GetPatByNodeIdx(0));
    LineArc2DListPtr elements = list->Calculate2DLineArcs();
    ASSERT_EQ(elements->size(), 8u);
    EXPECT_EQ((*elements)[4], b->GetCacheData()->GetLoopLineArc2Ds()->at(0));
}

TEST(PatternLoopList, QueriesReadTheCacheAsItIs)
{
    PolygonPatternLoopPtr a = Square(0, 0, 10);
    PatternLoopListPtr list = LoopListOf({a, Square(50, 0, 10)});
    Matrix2D move;
    move.SetTransfer(Vector2D(-30, 0));
    PatternListPtr const moved = a->GetPatternList();
    for (IPatternPtr const& p : *moved)
        p->Transform(move);

    // Until the caches are refreshed the queries answer for the old geometry.
    EXPECT_DOUBLE_EQ(list->GetRectBox().GetXMin(), 0);
    EXPECT_EQ(list->UpdateBoundaryLoop(), -1);
    PatternLoopProcessor::UpdateCacheEx(list);
    EXPECT_DOUBLE_EQ(list->GetRectBox().GetXMin(), -30);
}

TEST(PatternLoopList, CloneOfPolygonLoops)
{
    PolygonPatternLoopPtr a = Square(0, 0, 10);
    PatternLoopListPtr list = LoopListOf({a, boost::make_shared<PolygonPatternLoop>()});
    ASSERT_EQ(list->UpdateBoundaryLoop(), 0);
    auto clone = boost::dynamic_pointer_cast<PatternLoopList>(list->Clone());
    ASSERT_TRUE(clone);
    ASSERT_EQ(clone->size(), 2u);
    EXPECT_NE(clone->GetID(), list->GetID());
    EXPECT_EQ(clone->GetBoundaryLoop(), -1);
    EXPECT_TRUE((*clone)[0]->GetCacheData()->GetLoopLineArc2Ds()->empty());
    EXPECT_EQ((*clone)[0]->GetPatByNodeIdx(1), a->GetPatByNodeIdx(1));
    PatternLoopProcessor::UpdateCache(clone);
    EXPECT_EQ(clone->UpdateBoundaryLoop(), 0);
}
