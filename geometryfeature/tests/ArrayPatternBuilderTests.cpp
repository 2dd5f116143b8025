// Array recognition: line, arc, circle and grid arrays found among same-shape holes, what is
// left over, and where arrays, control patterns and loops land.
#include "geometryfeature/ArrayPatternBuilder.h"

#include "geometryfeature/ArrayPatternLoop.h"
#include "geometryfeature/CircleArrayPattern.h"
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/PatternGrouper.h"
#include "support/OutlineChecks.h"

#include "geometryfeature/PatternLoopCache.h"
#include "geometryfeature/PatternLoopProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

namespace Quorvant {
namespace {

using namespace Testing;

constexpr double kDeg = MathEx::PI / 180;

CirclePatternPtr Hole(double x, double y, double r = 2)
{
    return boost::make_shared<CirclePattern>(Point2D(x, y), r);
}

Drawing HolesAt(std::vector<Point2D> const& pts, double r = 2)
{
    Drawing d;
    for (Point2D const& p : pts)
        d.AddShape(Hole(p.X(), p.Y(), r));
    return d;
}

std::vector<Point2D> OnCircle(double radius, std::vector<double> const& degrees)
{
    std::vector<Point2D> pts;
    for (double a : degrees)
        pts.emplace_back(radius * std::cos(a * kDeg), radius * std::sin(a * kDeg));
    return pts;
}

void ExpectSamePoints(std::vector<Point2D> got, std::vector<Point2D> want, double tol = 1e-9)
{
    ASSERT_EQ(got.size(), want.size());
    auto less = [](Point2D const& a, Point2D const& b) {
        return std::fabs(a.X() - b.X()) > 1e-6 ? a.X() < b.X() : a.Y() < b.Y();
    };
    std::sort(got.begin(), got.end(), less);
    std::sort(want.begin(), want.end(), less);
    for (size_t i = 0; i < got.size(); ++i)
        ExpectPoint(got[i], want[i], tol);
}

// The singles left: standard patterns that are neither arrays nor control patterns.
size_t Singles(Drawing const& d)
{
    return static_cast<size_t>(std::count_if(d.patterns->begin(), d.patterns->end(), [](IPatternPtr const& p) {
        return p->IsStdPat() && !p->IsControlPat();
    }));
}

struct ArrayCase {
    const char* name;
    std::vector<Point2D> holes;
    // The kinds of the arrays made, in order, and their instance points.
    std::vector<tagPatternType> kinds;
    std::vector<std::vector<Point2D>> instances;
    size_t singles;
};

TEST(ArrayRecognition, Table)
{
    std::vector<Point2D> const hexagon = OnCircle(10, {0, 60, 120, 180, 240, 300});
    std::vector<ArrayCase> const cases = {
        {"line along x", {{0, 0}, {10, 0}, {20, 0}}, {PATTERN_LINEARRAY}, {{{0, 0}, {10, 0}, {20, 0}}}, 0},
        {"line along y", {{0, 20}, {0, 0}, {0, 10}}, {PATTERN_LINEARRAY}, {{{0, 0}, {0, 10}, {0, 20}}}, 0},
        {"one left over", {{0, 0}, {10, 0}, {35, 0}, {20, 0}}, {PATTERN_LINEARRAY}, {{{0, 0}, {10, 0}, {20, 0}}}, 1},
        {"two only", {{0, 0}, {10, 0}}, {}, {}, 2},
        {"grid 2x2", {{0, 0}, {0, 10}, {20, 0}, {20, 10}}, {PATTERN_GRIDARRAY},
         {{{0, 0}, {0, 10}, {20, 0}, {20, 10}}}, 0},
        {"grid 3x2", {{0, 0}, {0, 10}, {20, 0}, {20, 10}, {40, 0}, {40, 10}}, {PATTERN_GRIDARRAY},
         {{{0, 0}, {0, 10}, {20, 0}, {20, 10}, {40, 0}, {40, 10}}}, 0},
        {"grid 2x3", {{0, 0}, {0, 10}, {0, 20}, {20, 0}, {20, 10}, {20, 20}}, {PATTERN_GRIDARRAY},
         {{{0, 0}, {0, 10}, {0, 20}, {20, 0}, {20, 10}, {20, 20}}}, 0},
        {"grid 3x3", {{0, 0}, {0, 10}, {0, 20}, {10, 0}, {10, 10}, {10, 20}, {20, 0}, {20, 10}, {20, 20}},
         {PATTERN_GRIDARRAY}, {{{0, 0}, {0, 10}, {0, 20}, {10, 0}, {10, 10}, {10, 20}, {20, 0}, {20, 10}, {20, 20}}}, 0},
        {"third column refused", {{0, 0}, {0, 10}, {20, 0}, {20, 10}, {60, 0}, {60, 10}}, {PATTERN_GRIDARRAY},
         {{{0, 0}, {0, 10}, {20, 0}, {20, 10}}}, 2},
        {"column off the grid's places between two on them",
         {{0, 0}, {0, 10}, {20, 0}, {20, 10}, {30, 0}, {30, 10}, {40, 0}, {40, 10}}, {PATTERN_GRIDARRAY},
         {{{0, 0}, {0, 10}, {20, 0}, {20, 10}, {40, 0}, {40, 10}}}, 2},
        {"columns of two and three", {{0, 0}, {0, 10}, {20, 0}, {20, 10}, {20, 20}}, {PATTERN_LINEARRAY},
         {{{20, 0}, {20, 10}, {20, 20}}}, 2},
        {"stray hole", {{0, 0}, {0, 10}, {20, 0}, {20, 10}, {0, 5.5}}, {PATTERN_GRIDARRAY},
         {{{0, 0}, {0, 10}, {20, 0}, {20, 10}}}, 1},
        {"two grids", {{0, 0}, {0, 10}, {20, 0}, {20, 10}, {100, 50}, {100, 60}, {120, 50}, {120, 60}},
         {PATTERN_GRIDARRAY, PATTERN_GRIDARRAY},
         {{{0, 0}, {0, 10}, {20, 0}, {20, 10}}, {{100, 50}, {100, 60}, {120, 50}, {120, 60}}}, 0},
        // The upper grid's search starts on each hole of the lower one's top row as well: once
        // the lower grid has them, they start no grid (with rows 20 apart) of their own.
        {"two grids one above the other", {{0, 0}, {0, 10}, {20, 0}, {20, 10}, {0, 30}, {0, 40}, {20, 30}, {20, 40}},
         {PATTERN_GRIDARRAY, PATTERN_GRIDARRAY},
         {{{0, 0}, {0, 10}, {20, 0}, {20, 10}}, {{0, 30}, {0, 40}, {20, 30}, {20, 40}}}, 0},
        {"upper row shifted", {{0, 0}, {0.0001, 10}, {20, 0}, {20.0001, 10}}, {}, {}, 4},
        {"arc of three", {{0, 0}, {0, 10}, {10, 0}}, {PATTERN_ARCARRAY}, {{{0, 0}, {0, 10}, {10, 0}}}, 0},
        {"arc of four", OnCircle(10, {0, 30, 60, 90}), {PATTERN_ARCARRAY}, {OnCircle(10, {0, 30, 60, 90})}, 0},
        {"pentagon", OnCircle(10, {90, 162, 234, 306, 18}), {PATTERN_CIRCLEARRAY},
         {OnCircle(10, {90, 162, 234, 306, 18})}, 0},
        {"hexagon", hexagon, {PATTERN_GRIDARRAY}, {OnCircle(10, {60, 120, 240, 300})}, 2},
        {"square turned by 30 degrees", OnCircle(10, {30, 120, 210, 300}), {PATTERN_CIRCLEARRAY},
         {OnCircle(10, {30, 120, 210, 300})}, 0},
        // A 20 x 10 grid turned by 30 degrees: no grid, no three in line, and no three of its
        // corners make an isosceles seed, so all four stay.
        {"oblong grid turned by 30 degrees",
         {{0, 0}, {20 * std::cos(30 * kDeg), 20 * std::sin(30 * kDeg)}, {-10 * std::sin(30 * kDeg), 10 * std::cos(30 * kDeg)},
          {20 * std::cos(30 * kDeg) - 10 * std::sin(30 * kDeg), 20 * std::sin(30 * kDeg) + 10 * std::cos(30 * kDeg)}},
         {}, {}, 4},
        {"three on one centre", {{5, 5}, {5, 5}, {5, 5}}, {PATTERN_LINEARRAY}, {{{5, 5}, {5, 5}, {5, 5}}}, 0},
    };
    for (ArrayCase const& c : cases) {
        SCOPED_TRACE(c.name);
        Drawing d = HolesAt(c.holes);
        ArrayPatternBuilder::BuildArrayPatterns(d.patterns, d.loops);
        std::vector<IPatternPtr> const arrays = ArraysOf(d);
        ASSERT_EQ(arrays.size(), c.kinds.size());
        for (size_t i = 0; i < arrays.size(); ++i) {
            EXPECT_EQ(arrays[i]->GetPatternType(), c.kinds[i]);
            ExpectSamePoints(InstancePoints(arrays[i]), c.instances[i]);
        }
        EXPECT_EQ(Singles(d), c.singles);
        // Every single keeps its loop; every array has one loop, at the end.
        ASSERT_EQ(d.loops->size(), c.singles + arrays.size());
        for (size_t i = 0; i < arrays.size(); ++i)
            EXPECT_EQ((*d.loops)[c.singles + i]->GetPatByNodeIdx(0), arrays[i]);
    }
}

TEST(ArrayRecognition, LineArrayParameters)
{
    Drawing d = HolesAt({{0, 0}, {10, 0}, {20, 0}});
    IPatternPtr const first = d.patterns->front();
    ArrayPatternBuilder::BuildArrayPatterns(d.patterns, d.loops);
    ASSERT_EQ(d.patterns->size(), 2u);
    LineArrayPatternPtr line = boost::dynamic_pointer_cast<LineArrayPattern>(d.patterns->front());
    ASSERT_TRUE(line);
    ExpectPoint(line->GetBasePoint(), Point2D(0, 0), 0);
    EXPECT_DOUBLE_EQ(line->GetAngle(), 0);
    EXPECT_DOUBLE_EQ(line->GetSpace(), 10);
    EXPECT_EQ(line->GetRepeatNum(), 3);
    // The circle at (0, 0) is back at the end as the control pattern, linked both ways.
    EXPECT_EQ(d.patterns->back(), first);
    EXPECT_EQ(line->GetControlPat(), first);
    EXPECT_EQ(first->IsControlPat(), line);
    ASSERT_EQ(d.loops->size(), 1u);
    EXPECT_EQ((*d.loops)[0]->GetLoopType(), LOOP_ARRAY);
}

// Each node a pass took is replaced by the last node of the list, so the row behind a grid
// comes to the line pass from its far end: the line array starts at the row's last hole and
// runs back along it.
TEST(ArrayRecognition, TheNodesAPassTookAreFilledFromTheEndOfTheList)
{
    Drawing d = HolesAt({{0, 0}, {0, 10}, {20, 0}, {20, 10}, {100, 50}, {110, 50}, {120, 50}, {130, 50}});
    ArrayPatternBuilder::BuildArrayPatterns(d.patterns, d.loops);
    std::vector<IPatternPtr> const arrays = ArraysOf(d);
    ASSERT_EQ(arrays.size(), 2u);
    EXPECT_EQ(arrays[0]->GetPatternType(), PATTERN_GRIDARRAY);
    LineArrayPatternPtr line = boost::dynamic_pointer_cast<LineArrayPattern>(arrays[1]);
    ASSERT_TRUE(line);
    ExpectPoint(line->GetBasePoint(), Point2D(130, 50), 1e-12);
    EXPECT_NEAR(line->GetAngle(), MathEx::PI, 1e-12);
    EXPECT_EQ(line->GetRepeatNum(), 4);
    ExpectPoint(line->GetControlPat()->GetBasePoint(), Point2D(130, 50), 1e-12);
}

TEST(ArrayRecognition, LineArrayAlongYRunsAtAQuarterTurn)
{
    Drawing d = HolesAt({{0, 0}, {0, 10}, {0, 20}});
    ArrayPatternBuilder::BuildArrayPatterns(d.patterns, d.loops);
    LineArrayPatternPtr line = boost::dynamic_pointer_cast<LineArrayPattern>(d.patterns->front());
    ASSERT_TRUE(line);
    ExpectPoint(line->GetBasePoint(), Point2D(0, 0), 0);
    EXPECT_NEAR(line->GetAngle(), MathEx::PI / 2, 1e-12);
    EXPECT_DOUBLE_EQ(line->GetSpace(), 10);
    EXPECT_EQ(line->GetRepeatNum(), 3);
}

TEST(ArrayRecognition, ArcAndCircleArrayParameters)
{
    {
        Drawing d = HolesAt({{0, 0}, {0, 10}, {10, 0}});
        ArrayPatternBuilder::BuildArrayPatterns(d.patterns, d.loops);
        ArcArrayPatternPtr arc = boost::dynamic_pointer_cast<ArcArrayPattern>(d.patterns->front());
        ASSERT_TRUE(arc);
        ExpectPoint(arc->GetBasePoint(), Point2D(5, 5), 1e-12);
        EXPECT_NEAR(arc->GetRadius(), std::sqrt(50.0), 1e-12);
        EXPECT_NEAR(arc->GetStartAngle(), 135 * kDeg, 1e-12);
        EXPECT_NEAR(arc->GetRepeatAngle(), 90 * kDeg, 1e-12);
        EXPECT_EQ(arc->GetRepeatNum(), 3);
        // The control pattern is a copy on the centre, not one of the holes.
        IPatternPtr const control = arc->GetControlPat();
        EXPECT_EQ(d.patterns->back(), control);
        ExpectPoint(control->GetBasePoint(), Point2D(5, 5), 1e-12);
        EXPECT_EQ(control->IsControlPat(), arc);
    }
    {
        Drawing d = HolesAt(OnCircle(10, {0, 30, 60, 90}));
        ArrayPatternBuilder::BuildArrayPatterns(d.patterns, d.loops);
        ArcArrayPatternPtr arc = boost::dynamic_pointer_cast<ArcArrayPattern>(d.patterns->front());
        ASSERT_TRUE(arc);
        EXPECT_NEAR(arc->GetStartAngle(), 90 * kDeg, 1e-12);
        EXPECT_NEAR(arc->GetRepeatAngle(), -30 * kDeg, 1e-12);
        EXPECT_EQ(arc->GetRepeatNum(), 4);
    }
    {
        Drawing d = HolesAt(OnCircle(10, {90, 162, 234, 306, 18}));
        ArrayPatternBuilder::BuildArrayPatterns(d.patterns, d.loops);
        CircleArrayPatternPtr ring = boost::dynamic_pointer_cast<CircleArrayPattern>(d.patterns->front());
        ASSERT_TRUE(ring);
        EXPECT_EQ(ring->GetRepeatNum(), 5);
        EXPECT_NEAR(ring->GetStartAngle(), -54 * kDeg, 1e-9);
        EXPECT_NEAR(ring->GetRadius(), 10, 1e-9);
        EXPECT_EQ(ring->GetControlPat()->IsControlPat(), ring);
    }
}

TEST(ArrayRecognition, GridParameters)
{
    Drawing d = HolesAt({{20, 10}, {0, 10}, {20, 0}, {0, 0}});
    IPatternPtr const bottomLeft = d.patterns->back();
    ArrayPatternBuilder::BuildArrayPatterns(d.patterns, d.loops);
    GridArrayPatternPtr grid = boost::dynamic_pointer_cast<GridArrayPattern>(d.patterns->front());
    ASSERT_TRUE(grid);
    ExpectPoint(grid->GetBasePoint(), Point2D(0, 0), 0);
    EXPECT_DOUBLE_EQ(grid->GetRowSpace(), 10);
    EXPECT_EQ(grid->GetRowCount(), 2);
    EXPECT_DOUBLE_EQ(grid->GetColumnSpace(), 20);
    EXPECT_EQ(grid->GetColumnCount(), 2);
    EXPECT_EQ(grid->GetControlPat(), bottomLeft);
    EXPECT_EQ(bottomLeft->IsControlPat(), grid);
}

TEST(ArrayRecognition, OnlySameShapesAndUncontrolledStandardPatterns)
{
    Drawing d;
    d.AddShape(Hole(0, 0, 1));
    d.AddShape(Hole(10, 0, 2));
    d.AddShape(Hole(20, 0, 3));
    PolygonPatternLoopPtr square = SquareLoop(Point2D(50, 50), 5);
    d.Add(square);
    size_t const before = d.patterns->size();
    ArrayPatternBuilder::BuildArrayPatterns(d.patterns, d.loops);
    EXPECT_EQ(d.patterns->size(), before);
    EXPECT_EQ(d.loops->size(), 4u);
    EXPECT_TRUE(ArraysOf(d).empty());
}

TEST(ArrayRecognition, ArraysTakeTheirControlPatternsLayerAndColour)
{
    Drawing d = HolesAt({{0, 0}, {10, 0}, {20, 0}, {100, 50}, {110, 50}, {120, 50}});
    for (IPatternPtr const& p : *d.patterns) {
        p->SetLayerName("DRILL");
        p->SetColorIndex(5);
    }
    ArrayPatternBuilder::BuildArrayPatterns(d.patterns, d.loops);
    std::vector<IPatternPtr> const arrays = ArraysOf(d);
    ASSERT_EQ(arrays.size(), 2u);
    for (IPatternPtr const& a : arrays) {
        EXPECT_EQ(a->GetLayerName(), "DRILL");
        EXPECT_EQ(a->GetColorIndex(), 5);
    }
}

TEST(ArrayRecognition, UntouchedLoopsKeepTheirObjects)
{
    Drawing d = HolesAt({{0, 0}, {10, 0}, {20, 0}, {35, 0}});
    PolygonPatternLoopPtr square = SquareLoop(Point2D(50, 50), 5);
    d.Add(square);
    IPatternLoopPtr const single = (*d.loops)[3];
    ArrayPatternBuilder::BuildArrayPatterns(d.patterns, d.loops);
    ASSERT_EQ(d.loops->size(), 3u);
    EXPECT_TRUE(std::find(d.loops->begin(), d.loops->end(), single) != d.loops->end());
    EXPECT_TRUE(std::find(d.loops->begin(), d.loops->end(), square) != d.loops->end());
    EXPECT_EQ(d.loops->back()->GetLoopType(), LOOP_ARRAY);
    EXPECT_FALSE(d.loops->back()->GetCacheData()->GetLoopLineArc2Ds()->empty());
}

// What the arrays replace is freed by the time recognition returns: the copies of two sets
// (those of the second listed without loops of their own), the loops and the loops' caches,
// while the control patterns, the single left over and its loop stay.
TEST(ArrayRecognition, ReplacedCopiesAndTheirLoopsAreFreed)
{
    Drawing d = HolesAt({{0, 0}, {10, 0}, {20, 0}, {35, 7}, {30, 0}});
    PatternLoopProcessor::UpdateCacheEx(d.loops);
    for (double x : {0.0, 30.0, 60.0}) {
        CirclePatternPtr const loose = Hole(x, 50, 5);
        loose->UpdateCache();
        d.patterns->push_back(loose);
    }
    std::vector<boost::weak_ptr<IPattern>> patterns(d.patterns->begin(), d.patterns->end());
    std::vector<boost::weak_ptr<IPatternLoop>> loops(d.loops->begin(), d.loops->end());
    std::vector<boost::weak_ptr<PatternLoopCache>> caches;
    for (IPatternLoopPtr const& loop : *d.loops)
        caches.push_back(loop->GetCacheData());
    IPatternPtr const single = (*d.patterns)[3];
    IPatternLoopPtr const singleLoop = (*d.loops)[3];

    ArrayPatternBuilder::BuildArrayPatterns(d.patterns, d.loops);

    ASSERT_EQ(Singles(d), 1u);
    ASSERT_EQ(d.loops->size(), 3u); // the single's and an array loop for each set
    EXPECT_TRUE(std::find(d.patterns->begin(), d.patterns->end(), single) != d.patterns->end());
    EXPECT_TRUE(std::find(d.loops->begin(), d.loops->end(), singleLoop) != d.loops->end());
    for (size_t k = 0; k < patterns.size(); ++k) {
        IPatternPtr const p = patterns[k].lock();
        bool const kept = p && std::find(d.patterns->begin(), d.patterns->end(), p) != d.patterns->end();
        // Alive only where the part still lists it: the single and the control patterns.
        EXPECT_EQ(static_cast<bool>(p), kept) << "pattern " << k;
        if (p && p != single) {
            EXPECT_TRUE(p->IsControlPat()) << "pattern " << k;
        }
    }
    for (size_t k = 0; k < loops.size(); ++k) {
        bool const isSingle = loops[k].lock() == singleLoop;
        EXPECT_EQ(loops[k].expired(), !isSingle) << "loop " << k;
        EXPECT_EQ(caches[k].expired(), !isSingle) << "loop cache " << k;
    }
}

// Copies of one shape that lie in different numbers of loops make no array together: the
// round hole in the middle of the island (two loops around it) stays a loop of its own while
// the four holes of the plate (one loop around them) make a circle array; an array's copies
// are cut on one side. Loops that hold others make no array. Without the loops' caches nothing tells the depths apart (all make
// one set, as before).
TEST(ArrayRecognition, CopiesAtDifferentDepthsMakeNoArrayTogether)
{
    Drawing d;
    d.AddShape(Hole(0, 0, 100)); // the plate
    d.AddShape(Hole(0, 0, 20));  // a hole round the island
    d.AddShape(Hole(0, 0, 15));  // the island
    for (Point2D const& p : std::vector<Point2D>{{0, 0}, {-50, 0}, {50, 0}, {0, -50}, {0, 50}})
        d.AddShape(Hole(p.X(), p.Y()));
    PatternLoopProcessor::UpdateCacheEx(d.loops);
    ArrayPatternBuilder::BuildArrayPatterns(d.patterns, d.loops);
    std::vector<IPatternPtr> const arrays = ArraysOf(d);
    ASSERT_EQ(arrays.size(), 1u);
    EXPECT_EQ(arrays[0]->GetPatternType(), PATTERN_CIRCLEARRAY);
    ExpectSamePoints(InstancePoints(arrays[0]), {{-50, 0}, {50, 0}, {0, -50}, {0, 50}});
    EXPECT_EQ(Singles(d), 4u) << "the plate, the hole, the island and the hole in its middle";
    d.loops->UpdateBoundaryLoop();
    for (IPatternLoopPtr const& loop : *d.loops) {
        const Rect2D box = loop->GetCacheData()->GetLoopRect();
        if (box.GetWidth() < 5 && loop->GetLoopType() != LOOP_ARRAY) {
            EXPECT_EQ(loop->GetContainmentDepth(), 3) << "the hole in the island's middle";
        }
        if (loop->GetLoopType() == LOOP_ARRAY) {
            EXPECT_EQ(loop->GetContainmentDepth(), 1);
        }
    }

    // Three faces in a row, each an outline round a hole round an island: the outlines and
    // the holes, which hold loops, make no array (its copies would be cut as one loop at the
    // depth of the first, holding nothing); the islands, which hold none, make one.
    Drawing faces;
    for (double y : {22.0, 72.0, 122.0}) {
        faces.AddShape(Hole(0, y, 12));
        faces.AddShape(Hole(0, y, 10));
        faces.AddShape(Hole(0, y, 4));
    }
    PatternLoopProcessor::UpdateCacheEx(faces.loops);
    ArrayPatternBuilder::BuildArrayPatterns(faces.patterns, faces.loops);
    faces.loops->UpdateBoundaryLoop();
    size_t facesArrays = 0;
    for (IPatternLoopPtr const& loop : *faces.loops) {
        const double width = loop->GetCacheData()->GetLoopRect().GetWidth();
        if (loop->GetLoopType() == LOOP_ARRAY) {
            ++facesArrays;
            EXPECT_NEAR(width, 8, 1e-6) << "the islands";
            EXPECT_EQ(loop->GetContainmentDepth(), 2);
        } else {
            EXPECT_EQ(loop->GetContainmentDepth(), width > 22 ? 0 : 1);
        }
    }
    EXPECT_EQ(facesArrays, 1u);

    Drawing bare = HolesAt({{0, 0}, {-50, 0}, {50, 0}});
    bare.AddShape(Hole(0, 0, 20));
    ArrayPatternBuilder::BuildArrayPatterns(bare.patterns, bare.loops);
    ASSERT_EQ(ArraysOf(bare).size(), 1u);
    EXPECT_EQ(ArraysOf(bare)[0]->GetPatternType(), PATTERN_LINEARRAY);
}

// Shapes whose loops are not made yet (the drawing road's shapes decided at once: an empty loop
// in their place, the shape in `decided`) are recognised as the same shapes with their loops
// would be: the same arrays, control patterns, singles and loops in the same order, the same
// depths; only the shapes left get loops. Seeded sheets of plates, each an outline round rows,
// rings, islands in holes and stray holes, a part of the shapes (any of them, outlines and
// islands too) without loops.
TEST(ArrayRecognition, ShapesWithoutLoopsAsWithThem)
{
    // The sheet's shapes, made anew on every call from the seed.
    auto const sheet = [](unsigned seed) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> stray(-38, 38);
        std::vector<IPatternPtr> shapes;
        int const plates = 6 + static_cast<int>(rng() % 10);
        for (int k = 0; k < plates; ++k) {
            double const x = 120.0 * (k % 4), y = 120.0 * (k / 4);
            shapes.push_back(Hole(x, y, 50));
            // A row of four at one of two heights: rows at the same height make grids across
            // plates, the others lines.
            double const row = rng() % 2 ? -30 : -25;
            for (int h = 0; h < 4; ++h)
                shapes.push_back(Hole(x - 30 + 10 * h, y + row, 2));
            if (rng() % 3 != 0) {
                // A hole with an island, and a hole in the island.
                shapes.push_back(Hole(x + 20, y + 20, 10));
                shapes.push_back(Hole(x + 20, y + 20, 6));
                if (rng() % 2)
                    shapes.push_back(Hole(x + 20, y + 20, 2));
            }
            if (rng() % 2) {
                for (int a = 0; a < 6; ++a)
                    shapes.push_back(Hole(x - 20 + 12 * std::cos(a * MathEx::PI / 3), y + 15 + 12 * std::sin(a * MathEx::PI / 3), 2));
            }
            for (int n = static_cast<int>(rng() % 3); n-- > 0;)
                shapes.push_back(Hole(x + stray(rng), y + stray(rng), 2));
        }
        std::shuffle(shapes.begin(), shapes.end(), rng);
        return shapes;
    };
    // The lists as text: every pattern's kind, base point and instances, every loop's kind,
    // depth and the places of its patterns in the list.
    auto const text = [](Drawing const& d) {
        std::string out;
        char line[160];
        for (IPatternPtr const& p : *d.patterns) {
            std::snprintf(line, sizeof line, "p %d %a %a %d\n", static_cast<int>(p->GetPatternType()), p->GetBasePoint().X(),
                          p->GetBasePoint().Y(), p->IsControlPat() ? 1 : 0);
            out += line;
            if (p->IsArrayPat())
                for (Point2D const& at : InstancePoints(p)) {
                    std::snprintf(line, sizeof line, "  %a %a\n", at.X(), at.Y());
                    out += line;
                }
        }
        for (IPatternLoopPtr const& loop : *d.loops) {
            if (!loop) {
                out += "no loop\n";
                continue;
            }
            std::snprintf(line, sizeof line, "l %d %d", static_cast<int>(loop->GetLoopType()), loop->GetContainmentDepth());
            out += line;
            for (PatternLoopNodePtr const& node : *loop->GetLoopNodes())
                out += " " + std::to_string(std::find(d.patterns->begin(), d.patterns->end(), node->GetPattern()) - d.patterns->begin());
            out += "\n";
        }
        return out;
    };
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        for (bool arrays : {true, false}) {
            Drawing with, without;
            for (IPatternPtr const& shape : sheet(seed))
                with.AddShape(shape);
            std::mt19937 pick(seed * 7919);
            std::vector<IPatternPtr> decided;
            for (IPatternPtr const& shape : sheet(seed)) {
                if (pick() % 4 == 0) {
                    without.AddShape(shape);
                    continue;
                }
                shape->UpdateCache();
                without.patterns->push_back(shape);
                without.loops->emplace_back();
                decided.push_back(shape);
            }
            ASSERT_FALSE(decided.empty());
            PatternLoopProcessor::UpdateCacheEx(with.loops);
            for (IPatternLoopPtr const& loop : *without.loops)
                if (loop)
                    PatternLoopProcessor::UpdateCacheEx(loop);
            if (arrays) {
                ArrayPatternBuilder::BuildArrayPatterns(with.patterns, with.loops);
                ArrayPatternBuilder::BuildArrayPatterns(without.patterns, without.loops, decided);
                ASSERT_FALSE(ArraysOf(with).empty());
            } else {
                PatternGrouper::LoopsOfDecidedShapes(*without.loops, decided);
            }
            // The depths the recognition left, then those of the finished lists.
            EXPECT_EQ(text(without), text(with)) << (arrays ? "arrays" : "no arrays");
            with.loops->UpdateBoundaryLoop();
            without.loops->UpdateBoundaryLoop();
            ASSERT_EQ(text(without), text(with)) << (arrays ? "arrays" : "no arrays");
        }
    }
}

} // namespace
} // namespace Quorvant
