// Standard-shape and array recognition against the order of the drawing: the same entities in
// any order, with any of the lines run the other way, give the same shapes and arrays; and
// equal holes placed at random make no line or grid array.
#include "geometryfeature/ArrayPatternBuilder.h"
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/GridArrayPattern.h"
#include "geometryfeature/PartCadData.h"
#include "geometryfeature/PatternLoopBuilder.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "options/QVOptionInfo.h"

#include "support/LoopBuilders.h"
#include "support/PatternLists.h"

#include <gtest/gtest.h>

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
    // with its copies on the other plates, and so do the outlines: 14 array loops and nothing
    // else.
    PatternVector const drawing = OrderPlateDrawing(6);
    OrderPart const ordered = OrderBuild(drawing, 1);
    EXPECT_EQ(ordered.loops.size(), 14u);
    EXPECT_EQ(ordered.arrayLoops, 14u);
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
