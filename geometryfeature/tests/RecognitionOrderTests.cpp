// Standard-shape and array recognition against the order of the drawing: the same entities in
// any order, with any of the lines run the other way, give the same shapes and arrays; and
// equal holes placed at random make no line or grid array.
//
// Holes that stand where they happen to: a row, a grid or a bolt circle among them is found
// whole, and an array never replaces a hole by an instance that lies farther from it than the
// tolerance. Three holes whose distances agree within the tolerance are an arc array of three
// by the rule, so random holes still make a few of those (each truly on its places); nothing
// else comes of them.
#include "geometryfeature/ArrayPatternBuilder.h"
#include "geometryfeature/CircleArrayPattern.h"
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/GridArrayPattern.h"
#include "geometryfeature/PartCadData.h"
#include "geometryfeature/PatternLoopBuilder.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "options/QVOptionInfo.h"

#include "support/LoopBuilders.h"
#include "support/PatternLists.h"
#include "support/RecognitionFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// A few plates as a drawing of lines and arcs: an outline, a rounded rectangle, a slot, two
// circles of two half arcs, a row of four equal holes and a 3 x 2 grid of equal holes.
PatternVector OrderPlateDrawing(int plates)
{
    PatternVector out;
    auto line = [&](double x1, double y1, double x2, double y2) { out.push_back(Line({x1, y1}, {x2, y2})); };
    auto arc = [&](double cx, double cy, double r, double fromDeg, double toDeg) {
        double const s = fromDeg * M_PI / 180, e = toDeg * M_PI / 180;
        out.push_back(Arc({cx, cy}, r, s, e > s ? e - s : e - s + 2 * M_PI));
    };
    auto circle = [&](double cx, double cy, double r) {
        arc(cx, cy, r, 0, 180);
        arc(cx, cy, r, 180, 360);
    };
    for (int plate = 0; plate < plates; ++plate) {
        double const x = 400.0 * (plate % 3), y = 300.0 * (plate / 3);
        line(x, y, x + 300, y);
        line(x + 300, y, x + 300, y + 200);
        line(x + 300, y + 200, x, y + 200);
        line(x, y + 200, x, y);
        line(x + 25, y + 20, x + 75, y + 20); arc(x + 75, y + 25, 5, 270, 360);
        line(x + 80, y + 25, x + 80, y + 55); arc(x + 75, y + 55, 5, 0, 90);
        line(x + 75, y + 60, x + 25, y + 60); arc(x + 25, y + 55, 5, 90, 180);
        line(x + 20, y + 55, x + 20, y + 25); arc(x + 25, y + 25, 5, 180, 270);
        arc(x + 140, y + 30, 6, 270, 90); line(x + 140, y + 36, x + 100, y + 36);
        arc(x + 100, y + 30, 6, 90, 270); line(x + 100, y + 24, x + 140, y + 24);
        circle(x + 200, y + 150, 20);
        circle(x + 250, y + 50, 10);
        for (int k = 0; k < 4; ++k)
            circle(x + 40 + 30 * k, y + 150, 5);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 2; ++j)
                circle(x + 180 + 20 * i, y + 90 + 15 * j, 3);
    }
    return out;
}

// The entities shuffled and about half the lines run the other way (arcs stay
// counter-clockwise, as a drawing file holds them).
PatternVector OrderShuffled(PatternVector patterns, std::uint64_t seed)
{
    patterns = ShuffledOrder(patterns, seed);
    std::mt19937_64 rng(seed + 7);
    std::bernoulli_distribution flip(0.5);
    for (IPatternPtr& p : patterns)
        if (p->GetPatternType() == PATTERN_LINE && flip(rng))
            p = Reversed(p);
    return patterns;
}

std::string OrderRounded(double v)
{
    double const r = std::round(v * 1e6) / 1e6;
    std::ostringstream s;
    s << (r == 0 ? 0.0 : r);
    return s.str();
}

// What a pattern is, whatever its direction and place in the list: its type, base point and
// snap points (sorted).
std::string OrderPatternKey(IPatternPtr const& p)
{
    Point2DList snaps;
    p->GetSnapPoints(snaps);
    std::vector<std::string> pts;
    for (Point2D const& q : snaps)
        pts.push_back(OrderRounded(q.X()) + "," + OrderRounded(q.Y()));
    std::sort(pts.begin(), pts.end());
    std::string key = std::to_string(static_cast<int>(p->GetPatternType())) + "@" +
                      OrderRounded(p->GetBasePoint().X()) + "," + OrderRounded(p->GetBasePoint().Y());
    for (std::string const& s : pts)
        key += " " + s;
    return key;
}

struct OrderPart {
    std::vector<std::string> patterns, loops;
    size_t arrayLoops = 0;
    bool operator==(OrderPart const&) const = default;
};

OrderPart OrderBuild(PatternVector const& drawing, int arrays)
{
    ScopedOptionInfo scope(boost::make_shared<QVOptionInfo>());
    boost::shared_ptr<PartCadData> const part =
        PatternLoopBuilder::BuildPartCadData(ListOf(drawing), ListOf(PatternVector{}), 1, arrays);
    OrderPart out;
    for (IPatternPtr const& p : *part->GetPatternList())
        out.patterns.push_back(OrderPatternKey(p));
    for (IPatternLoopPtr const& loop : *part->GetPatternLoopList()) {
        std::vector<std::string> nodes;
        for (PatternLoopNodePtr const& node : *loop->GetLoopNodes())
            nodes.push_back(OrderPatternKey(node->GetPattern()));
        std::sort(nodes.begin(), nodes.end());
        std::string key = std::to_string(static_cast<int>(loop->GetLoopType()));
        for (std::string const& n : nodes)
            key += " | " + n;
        out.loops.push_back(key);
        if (loop->GetLoopNodes()->size() == 1 && loop->GetLoopNodes()->front()->GetPattern()->IsArrayPat())
            ++out.arrayLoops;
    }
    std::sort(out.patterns.begin(), out.patterns.end());
    std::sort(out.loops.begin(), out.loops.end());
    return out;
}

} // namespace

TEST(RecognitionOrder, AShuffledDrawingWithReversedLinesGivesTheSameStandardShapes)
{
    // Standard shapes only: each of the six plates keeps its seven loops (the outline, the
    // rounded rectangle, the slot, two circles) and the equal holes as circles.
    PatternVector const drawing = OrderPlateDrawing(6);
    OrderPart const ordered = OrderBuild(drawing, 0);
    EXPECT_EQ(ordered.loops.size(), 6u * (5u + 4u + 6u));
    EXPECT_EQ(ordered.arrayLoops, 0u);
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        EXPECT_TRUE(OrderBuild(OrderShuffled(drawing, seed), 0) == ordered);
    }
}

TEST(RecognitionOrder, AShuffledDrawingWithReversedLinesGivesTheSameArrays)
{
    // The six plates stand in a 3 x 2 grid, so every hole of a plate becomes one grid array
    // with its copies on the other plates: 13 array loops; the outlines, which hold the
    // holes, make none (an array's copies hold no loop) and stay six loops.
    PatternVector const drawing = OrderPlateDrawing(6);
    OrderPart const ordered = OrderBuild(drawing, 1);
    EXPECT_EQ(ordered.loops.size(), 19u);
    EXPECT_EQ(ordered.arrayLoops, 13u);
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        EXPECT_TRUE(OrderBuild(OrderShuffled(drawing, seed), 1) == ordered);
    }
}

TEST(RecognitionOrder, RandomEqualHolesMakeNoLineNorGridButATrueGridAmongThemIsFound)
{
    // 400 equal holes at random and a 4 x 3 grid of the same holes among them.
    std::mt19937_64 rng(5);
    std::uniform_real_distribution<double> at(0, 1000);
    PatternVector holes;
    auto hole = [&](Point2D const& c) {
        IPatternPtr const p = boost::make_shared<CirclePattern>(c, 2.0);
        p->UpdateCache();
        holes.push_back(p);
    };
    for (int k = 0; k < 400; ++k)
        hole(Point2D(at(rng), at(rng)));
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j)
            hole(Point2D(1200 + 25.0 * i, 100 + 15.0 * j));
    holes = ShuffledOrder(holes, 11);
    PatternListPtr const patterns = ListOf(holes);
    PatternLoopListPtr const loops = boost::make_shared<PatternLoopList>();
    ArrayPatternBuilder::BuildArrayPatterns(patterns, loops);
    std::vector<GridArrayPatternPtr> grids;
    for (IPatternPtr const& p : *patterns) {
        EXPECT_NE(p->GetPatternType(), PATTERN_LINEARRAY);
        if (GridArrayPatternPtr const grid = boost::dynamic_pointer_cast<GridArrayPattern>(p))
            grids.push_back(grid);
    }
    ASSERT_EQ(grids.size(), 1u);
    EXPECT_EQ(grids[0]->GetRowCount(), 3);
    EXPECT_EQ(grids[0]->GetColumnCount(), 4);
    EXPECT_NEAR(grids[0]->GetBasePoint().X(), 1200, 1e-12);
    EXPECT_NEAR(grids[0]->GetBasePoint().Y(), 100, 1e-12);
}

namespace {

// A planted structure, described as the array it must become.
struct ChancePlanted {
    tagPatternType kind;
    int instances; // for a grid, rows x columns
    Point2D base;  // the grid's or the line's base point, the circle's centre; NaN: any
};

struct ChanceCase {
    const char* name;
    unsigned seed;
    int randomHoles;
    std::vector<Point2D> extra; // besides the random holes
    std::vector<ChancePlanted> planted;
};

void PrintTo(ChanceCase const& c, std::ostream* os)
{
    *os << c.name;
}

std::vector<Point2D> ChanceRow(Point2D const& from, double degrees, double step, int count)
{
    double const a = degrees * MathEx::PI / 180;
    std::vector<Point2D> pts;
    for (int k = 0; k < count; ++k)
        pts.emplace_back(from.X() + k * step * std::cos(a), from.Y() + k * step * std::sin(a));
    return pts;
}

std::vector<Point2D> ChanceGrid(Point2D const& from, double dx, double dy, int columns, int rows)
{
    std::vector<Point2D> pts;
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r)
            pts.emplace_back(from.X() + c * dx, from.Y() + r * dy);
    return pts;
}

std::vector<Point2D> ChanceBoltCircle(Point2D const& centre, double radius, int count)
{
    std::vector<Point2D> pts;
    for (int k = 0; k < count; ++k) {
        double const a = 0.3 + k * MathEx::TWO_PI / count;
        pts.emplace_back(centre.X() + radius * std::cos(a), centre.Y() + radius * std::sin(a));
    }
    return pts;
}

std::vector<Point2D> ChancePlaces(IArrayPattern const& array)
{
    Point2D const first = array.GetFirstInst()->GetBasePoint();
    std::vector<Point2D> pts{first};
    boost::shared_ptr<RepeatData> const repeats = array.GetRepeatData();
    for (Matrix2D const& m : *repeats) {
        Point2D p = first;
        p *= m;
        pts.push_back(p);
    }
    return pts;
}

int ChanceInstances(IPatternPtr const& p)
{
    if (GridArrayPatternPtr const grid = boost::dynamic_pointer_cast<GridArrayPattern>(p))
        return grid->GetRowCount() * grid->GetColumnCount();
    return static_cast<int>(ChancePlaces(*boost::dynamic_pointer_cast<IArrayPattern>(p)).size());
}

class ChanceAlignment : public ::testing::TestWithParam<ChanceCase> {};

TEST_P(ChanceAlignment, PlantedArraysAreFoundAndEveryInstanceLiesOnItsHole)
{
    ChanceCase const& c = GetParam();
    std::mt19937_64 rng(c.seed);
    std::uniform_real_distribution<double> at(0, 1000);
    std::vector<Point2D> holes;
    for (int k = 0; k < c.randomHoles; ++k)
        holes.emplace_back(at(rng), at(rng));
    holes.insert(holes.end(), c.extra.begin(), c.extra.end());
    std::shuffle(holes.begin(), holes.end(), rng);
    Drawing d;
    for (Point2D const& h : holes)
        d.AddShape(boost::make_shared<CirclePattern>(h, 2.0));
    ArrayPatternBuilder::BuildArrayPatterns(d.patterns, d.loops);

    std::vector<bool> taken(holes.size(), false);
    std::vector<bool> found(c.planted.size(), false);
    size_t arrays = 0, singles = 0;
    for (IPatternPtr const& p : *d.patterns) {
        if (!p->IsArrayPat()) {
            singles += !p->IsControlPat();
            continue;
        }
        ++arrays;
        // Every instance on a hole of its own, within the tolerance.
        for (Point2D const& place : ChancePlaces(*boost::dynamic_pointer_cast<IArrayPattern>(p))) {
            size_t best = 0;
            for (size_t h = 1; h < holes.size(); ++h)
                if (holes[h].DistanceTo(place) < holes[best].DistanceTo(place))
                    best = h;
            EXPECT_LE(holes[best].DistanceTo(place), 1e-4) << c.name;
            EXPECT_FALSE(taken[best]) << c.name << ": two instances on one hole";
            taken[best] = true;
        }
        bool planted = false;
        for (size_t k = 0; k < c.planted.size() && !planted; ++k) {
            ChancePlanted const& want = c.planted[k];
            if (!found[k] && p->GetPatternType() == want.kind && ChanceInstances(p) == want.instances &&
                (std::isnan(want.base.X()) || p->GetBasePoint().DistanceTo(want.base) <= 1e-6))
                planted = found[k] = true;
        }
        // Chance makes nothing among random holes: only what the fixture names.
        EXPECT_TRUE(planted) << c.name << ": type " << p->GetPatternType();
    }
    for (size_t k = 0; k < c.planted.size(); ++k)
        EXPECT_TRUE(found[k]) << c.name << ": planted array " << k << " not found whole";
    // One loop for each array and each hole left.
    EXPECT_EQ(d.loops->size(), arrays + singles) << c.name;
    EXPECT_EQ(singles + static_cast<size_t>(std::count(taken.begin(), taken.end(), true)), holes.size()) << c.name;
}

// Where a leaning grid puts the hole of column c, row r: an upright grid of 50 x 100 turned
// clockwise by 0.9e-4 rad, within the angle test of its columns.
Point2D ChanceLeaning(int c, int r)
{
    double const t = 0.9e-4;
    return Point2D(50 * c * std::cos(t) + 100 * r * std::sin(t), -50 * c * std::sin(t) + 100 * r * std::cos(t));
}

// The planted places stand right of the random square, so that no random hole is level with
// a grid column or on a row's line by more than chance.
INSTANTIATE_TEST_SUITE_P(
    Holes, ChanceAlignment,
    ::testing::Values(
        ChanceCase{"random", 3, 300, {}, {}},
        ChanceCase{"random and a grid", 4, 300, ChanceGrid({1100, 200}, 25, 15, 5, 4),
                   {{PATTERN_GRIDARRAY, 20, {1100, 200}}}},
        ChanceCase{"random and a row", 5, 300, ChanceRow({1100, 100}, 37, 22.5, 8),
                   {{PATTERN_LINEARRAY, 8, {1100, 100}}}},
        ChanceCase{"random and a bolt circle", 6, 300, ChanceBoltCircle({1400, 500}, 120, 12),
                   {{PATTERN_CIRCLEARRAY, 12, {1400, 500}}}},
        // Holes that pass the seeds' direction and step tests but lie off the places that
        // the array would give them. 0.15 off the line 2,000 out (7.5e-5 rad from the
        // first): no line array; the three lie on a circle of about 3.3e6 with chords 1.1e-5
        // apart, which makes no arc array of three either.
        ChanceCase{"row whose third hole lies off the line", 0, 0, {{0, 0}, {1000, 0}, {2000, 0.15}}, {}},
        // The fourth hole 0.2 beside the fourth place, within the angle of the growth test.
        ChanceCase{"row of four whose fourth hole lies off the line", 0, 0,
                   {{0, 0}, {1000, 0.1}, {2000, 0.2}, {3000, 0.5}},
                   {{PATTERN_LINEARRAY, 3, {0, 0}}}},
        // b and c 1,000 and 1,000 + 0.9e-4 from a and 1 apart: the chords agree, but they
        // are near the diameter of the circle through the three, and half the sweep puts the
        // middle instance about 0.09 from a.
        ChanceCase{"arc of equal chords near the diameter", 0, 0,
                   {{0, 0}, {1000, 0.5}, {std::sqrt(std::pow(std::hypot(1000, 0.5) + 0.9e-4, 2) - 0.25), -0.5}},
                   {}},
        // Two columns of eight leaning 0.9e-4 rad, square to each other: the grid stands
        // upright, so its top row would lie 0.06 beside the holes; each column is a row.
        ChanceCase{"leaning grid", 0, 0,
                   [] {
                       std::vector<Point2D> pts;
                       for (int c = 0; c < 2; ++c)
                           for (int r = 0; r < 8; ++r)
                               pts.push_back(ChanceLeaning(c, r));
                       return pts;
                   }(),
                   {{PATTERN_LINEARRAY, 8, ChanceLeaning(0, 0)}, {PATTERN_LINEARRAY, 8, ChanceLeaning(1, 0)}}}),
    [](::testing::TestParamInfo<ChanceCase> const& info) {
        std::string name;
        for (char ch : std::string(info.param.name))
            if (std::isalnum(static_cast<unsigned char>(ch)))
                name += ch;
        return name;
    });

} // namespace
