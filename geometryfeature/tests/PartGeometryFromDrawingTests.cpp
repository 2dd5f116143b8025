// A part's geometry from a drawing's patterns and polylines (the whole import pipeline), and
// the indexed loop building against the plain scan it replaces.
#include "geometrybase/Line2D.h"
#include "geometryfeature/ArrayPatternBuilder.h"
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/GridArrayPattern.h"
#include "geometryfeature/PartCadData.h"
#include "geometryfeature/PatternGrouper.h"
#include "geometryfeature/PatternLoopBuilder.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/PatternProcessor.h"
#include "options/QVOptionInfo.h"
#include "utility/DebugWarner.h"
#include "utility/HeadlessMessageSink.h"

#include "support/ArrayDoubles.h"
#include "support/LoopBuilders.h"
#include "support/PartText.h"
#include "support/PatternLists.h"
#include "support/ReferenceChaining.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <random>
#include <set>
#include <unordered_map>
#include <unordered_set>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Options at their defaults, changed by the row.
struct Options {
    QVOptionInfoPtr info = boost::make_shared<QVOptionInfo>();
    ImpExpConfig& config() { return *info->GetImpExpConfig(); }
    ProductParam& product() { return *info->GetProductParam(); }
};

PolygonPatternPtr Polyline(std::vector<Point2D> const& pts, bool closed)
{
    PolygonPatternPtr p = boost::make_shared<PolygonPattern>();
    LineArc2DList& e = *p->GetConnectedLineArc2Ds();
    for (size_t i = 0; i + 1 < pts.size(); ++i)
        e.push_back(boost::make_shared<Line2D>(pts[i], pts[i + 1]));
    if (closed)
        e.push_back(boost::make_shared<Line2D>(pts.back(), pts.front()));
    p->UpdateCache();
    return p;
}

struct Input {
    PatternVector patterns;
    std::vector<PolygonPatternPtr> polylines;
};

// With left, the first list as the build leaves it.
boost::shared_ptr<PartCadData> Build(Input const& in, Options const& options, int recognise = 0,
                                     PatternListPtr* left = nullptr)
{
    ScopedOptionInfo scope(options.info);
    PatternVector polylines(in.polylines.begin(), in.polylines.end());
    PatternListPtr const first = ListOf(in.patterns);
    if (left)
        *left = first;
    return PatternLoopBuilder::BuildPartCadData(first, ListOf(polylines), recognise, recognise);
}

PatternVector SquareOfLines(double x0, double y0, double side)
{
    return {Line({x0, y0}, {x0 + side, y0}), Line({x0 + side, y0 + side}, {x0 + side, y0}),
            Line({x0 + side, y0 + side}, {x0, y0 + side}), Line({x0, y0}, {x0, y0 + side})};
}

IPatternPtr Circle(Point2D const& centre, double radius)
{
    IPatternPtr const circle = boost::make_shared<CirclePattern>(centre, radius);
    circle->UpdateCache();
    return circle;
}

size_t NodeCount(PartCadData const& part)
{
    size_t n = 0;
    for (IPatternLoopPtr const& loop : *part.GetPatternLoopList())
        n += loop->GetLoopNodes()->size();
    return n;
}

// What every part must be: no empty loop, no pattern in two loops, every loop pattern in the
// part's list.
void ExpectSound(PartCadData const& part)
{
    std::unordered_set<IPattern const*> inList, seen;
    for (IPatternPtr const& p : *part.GetPatternList())
        inList.insert(p.get());
    for (IPatternLoopPtr const& loop : *part.GetPatternLoopList()) {
        EXPECT_FALSE(loop->GetLoopNodes()->empty());
        for (PatternLoopNodePtr const& node : *loop->GetLoopNodes()) {
            EXPECT_TRUE(seen.insert(node->GetPattern().get()).second) << "a pattern in two loops";
            EXPECT_TRUE(inList.count(node->GetPattern().get())) << "a loop pattern missing from the list";
        }
    }
}

} // namespace

TEST(PartGeometryFromDrawing, PipelineEdgeCases)
{
    PatternVector const square = SquareOfLines(0, 0, 10);
    LinePatternPtr const twin1 = Line({0, 0}, {10, 0}), twin2 = Line({0, 0}, {10, 0});
    struct Row {
        char const* name;
        Input input;
        std::function<void(Options&)> set;
        size_t loops, nodes, inputLeft;
        std::function<void(PartCadData const&)> check = {};
    } const rows[] = {
        {"two empty lists", {}, {}, 0, 0, 0},
        {"a line under 0.0001", {{Line({5, 5}, {5.00005, 5.00005})}, {}}, {}, 0, 0, 0},
        {"a polyline doubling back", {{}, {Polyline({{0, 0}, {10, 0}, {0, 0}}, false)}}, {}, 1, 1, 0},
        // Merged before loop building, the duplicate leaves the input list; at the limit both
        // are chained into one loop, whose polyline then loses the way back.
        {"duplicates below the merge limit", {{twin1, twin2}, {}}, [](Options& o) { o.config().SetMergeLimit(3); }, 1,
         1, 1},
        {"duplicates at the merge limit", {{Line({0, 0}, {10, 0}), Line({0, 0}, {10, 0})}, {}},
         [](Options& o) { o.config().SetMergeLimit(2); }, 1, 1, 2},
        {"four lines of a square", {square, {}}, {}, 1, 4, 4},
        // The limit counts the polylines too.
        {"duplicates and a polyline, together at the merge limit",
         {{Line({0, 0}, {10, 0}), Line({0, 0}, {10, 0})}, {Polyline({{50, 50}, {60, 50}}, false)}},
         [](Options& o) { o.config().SetMergeLimit(3); }, 2, 2, 2},
        {"duplicates and a polyline, together below the merge limit",
         {{Line({0, 0}, {10, 0}), Line({0, 0}, {10, 0})}, {Polyline({{50, 50}, {60, 50}}, false)}},
         [](Options& o) { o.config().SetMergeLimit(4); }, 2, 2, 1},
        // With merging off the duplicate shape reaches loop building; the overlap test then
        // keeps one loop of the two.
        {"duplicate circles, merging off",
         {{Circle({50, 50}, 5), Circle({50, 50}, 5)}, {}},
         [](Options& o) { o.config().SetMergeLimit(0); }, 1, 1, 2},
        // The closing side is under the node filter's 0.0001: dropping it opens the loop, which
        // is closed again, its last end on its first start.
        {"a closed polyline whose tiny last side the node filter takes",
         {{}, {Polyline({{0.00003, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0.00005}}, true)}}, {}, 1, 4, 0,
         [](PartCadData const& part) {
             IPatternLoopPtr const loop = part.GetPatternLoopList()->front();
             PatternLoopNodeList const& nodes = *loop->GetLoopNodes();
             Point2D const start = nodes.front()->GetIsFollowPatternLoopDirection()
                                       ? nodes.front()->GetPattern()->GetStartPoint()
                                       : nodes.front()->GetPattern()->GetEndPoint();
             Point2D const end = nodes.back()->GetIsFollowPatternLoopDirection()
                                     ? nodes.back()->GetPattern()->GetEndPoint()
                                     : nodes.back()->GetPattern()->GetStartPoint();
             EXPECT_LT(start.DistanceTo(end), 1e-12);
         }},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.name);
        Options options;
        if (row.set)
            row.set(options);
        PatternListPtr left;
        boost::shared_ptr<PartCadData> const part = Build(row.input, options, 0, &left);
        ASSERT_TRUE(part);
        EXPECT_EQ(left->size(), row.inputLeft);
        EXPECT_EQ(part->GetPatternLoopList()->size(), row.loops);
        EXPECT_EQ(NodeCount(*part), row.nodes);
        EXPECT_EQ(part->GetPatternList()->size(), row.nodes);
        ExpectSound(*part);
        if (row.check)
            row.check(*part);
    }
}

TEST(PartGeometryFromDrawing, ASquareOfLinesBecomesNewPatternsOrARectangle)
{
    PatternVector const square = SquareOfLines(0, 0, 10);
    boost::shared_ptr<PartCadData> const plain = Build({square, {}}, Options(), 0);
    ASSERT_EQ(plain->GetPatternLoopList()->size(), 1u);
    IPatternLoopPtr const loop = plain->GetPatternLoopList()->front();
    EXPECT_EQ(loop->GetLoopType(), LOOP_POLYGON);
    EXPECT_FALSE(loop->IsOpenPath(1e-4));
    EXPECT_EQ(loop->IsBoundaryLoop(), 1);
    for (PatternLoopNodePtr const& node : *loop->GetLoopNodes()) {
        EXPECT_EQ(node->GetPattern()->GetPatternType(), PATTERN_LINE);
        for (IPatternPtr const& original : square)
            EXPECT_NE(node->GetPattern(), original);
    }

    boost::shared_ptr<PartCadData> const recognised = Build({SquareOfLines(0, 0, 10), {}}, Options(), 1);
    ASSERT_EQ(recognised->GetPatternLoopList()->size(), 1u);
    EXPECT_EQ(recognised->GetPatternLoopList()->front()->GetLoopType(), LOOP_STD);
    ASSERT_EQ(recognised->GetPatternList()->size(), 1u);
    EXPECT_EQ(recognised->GetPatternList()->front()->GetPatternType(), PATTERN_RECT);
}

TEST(PartGeometryFromDrawing, UnitsScaleAboutTheOriginBeforeTheMoveToIt)
{
    struct Row {
        int product, import;
        double w, h;
    } const rows[] = {
        {0, 1, 3.937007874015748, 1.968503937007874}, // a millimetre drawing in an inch product
        {1, 0, 2540, 1270},                           // an inch drawing in a millimetre product
        {1, 1, 100, 50},
        {0, 0, 100, 50},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.product * 10 + row.import);
        Options options;
        options.product().SetLengthUnit(row.product);
        options.config().SetImportUnit(row.import);
        PatternVector outer{Line({100, 100}, {200, 100}), Line({200, 100}, {200, 150}), Line({200, 150}, {100, 150}),
                            Line({100, 150}, {100, 100})};
        PatternVector const hole = SquareOfLines(120, 110, 10);
        outer.insert(outer.end(), hole.begin(), hole.end());
        boost::shared_ptr<PartCadData> const part = Build({outer, {}}, options);
        Rect2D const box = part->GetPatternList()->GetRectBox();
        EXPECT_NEAR(box.GetXMin(), 0, 1e-12);
        EXPECT_NEAR(box.GetYMin(), 0, 1e-12);
        EXPECT_NEAR(box.GetXMax(), row.w, 1e-12 * row.w);
        EXPECT_NEAR(box.GetYMax(), row.h, 1e-12 * row.h);
        // The boundary loop keeps its flag, and the loop caches follow the patterns.
        int const boundary = part->GetPatternLoopList()->GetBoundaryLoop();
        ASSERT_GE(boundary, 0);
        Rect2D const loopBox = (*part->GetPatternLoopList())[static_cast<size_t>(boundary)]->GetCacheData()->GetLoopRect();
        EXPECT_NEAR(loopBox.GetXMax(), row.w, 1e-9 * row.w);
        EXPECT_EQ(part->GetPatternLoopList()->size(), 2u);
    }
}

TEST(PartGeometryFromDrawing, TheFittingOrderFollowsTheOption)
{
    // A half 36-gon closed by a straight run of short lines; fitting wanted for it.
    auto drawing = [] {
        std::vector<Point2D> pts;
        for (int k = 0; k <= 18; ++k)
            pts.emplace_back(50 * std::cos(k * MathEx::PI / 18), 50 * std::sin(k * MathEx::PI / 18));
        for (int k = 1; k < 20; ++k)
            pts.emplace_back(-50 + 5 * k, 0);
        return Polyline(pts, true);
    };
    auto kinds = [](PartCadData const& part) {
        std::string out;
        for (IPatternLoopPtr const& loop : *part.GetPatternLoopList())
            for (PatternLoopNodePtr const& n : *loop->GetLoopNodes())
                out += n->GetPattern()->GetPatternType() == PATTERN_ARC ? 'A' : 'L';
        return out;
    };
    // Wide enough for line fitting to turn the half circle into two lines, which arc fitting
    // cannot take back; arc fitting first keeps it an arc.
    double const kOffset = 20;
    std::string results[2];
    for (int moreArc : {0, 1}) {
        Options options;
        options.config().SetOptimizeLimit(0);
        options.config().SetMoreArc(moreArc);
        options.config().SetAllowOffset(kOffset);
        boost::shared_ptr<PartCadData> const part = Build({{}, {drawing()}}, options);
        ExpectSound(*part);
        results[moreArc] = kinds(*part);

        // The same operations by hand, in the order the option names.
        PolygonPatternPtr const byHand = drawing();
        if (moreArc) {
            PatternLoopProcessor::OptimizeToArc_2(byHand, kOffset);
            PatternLoopProcessor::OptimizeToLine_3(byHand, kOffset);
        } else {
            PatternLoopProcessor::OptimizeToLine_3(byHand, kOffset);
            PatternLoopProcessor::OptimizeToArc_2(byHand, kOffset);
        }
        PatternLoopProcessor::MergeCoLineNode_2(byHand);
        std::string hand;
        for (auto const& e : *byHand->GetConnectedLineArc2Ds()) {
            hand += e->GetType() == ARC_2D ? 'A' : 'L';
        }
        EXPECT_EQ(results[moreArc], hand) << moreArc;
    }
    EXPECT_NE(results[0], results[1]);
}

TEST(PartGeometryFromDrawing, ALoopEmptiedByTheNodeFilterLeavesThePart)
{
    Options options;
    options.config().SetLoopFilterSize(0);
    double const s = 0.00005;
    PolygonPatternPtr const speck = Polyline({{50, 50}, {50 + s, 50}, {50 + s, 50 + s}, {50, 50 + s}}, true);
    boost::shared_ptr<PartCadData> const part = Build({SquareOfLines(0, 0, 10), {speck}}, options);
    ASSERT_EQ(part->GetPatternLoopList()->size(), 1u);
    EXPECT_EQ(NodeCount(*part), 4u);
    ExpectSound(*part);
}

TEST(PartGeometryFromDrawing, AnArrayLoopIsReportedAndDropped)
{
    auto sink = std::make_shared<HeadlessMessageSink>();
    sink->SetEchoToStderr(false);
    ScopedMessageSink scope(sink);
    // A seeded soup cannot make one; a drawing that holds an array pattern does.
    auto grid = boost::make_shared<GridArrayPattern>(Point2D(0, 0), 5.0, 2, 5.0, 2);
    auto circle = boost::make_shared<CirclePattern>(Point2D(0, 0), 1);
    circle->UpdateCache();
    Tie(circle, grid);
    grid->UpdateCache();
    boost::shared_ptr<PartCadData> const part = Build({{grid, circle}, {}}, Options());
    EXPECT_TRUE(part->GetPatternLoopList()->empty());
    ASSERT_EQ(sink->Messages().size(), 1u);
    EXPECT_EQ(sink->Messages()[0].text, DebugWarner::Text(std::string(PatternLoopBuilder::ArrayLoopWarning)));
}

TEST(PartGeometryFromDrawing, SeededSoupsNeverThrowNorLeaveBrokenLoops)
{
    auto sink = std::make_shared<HeadlessMessageSink>();
    sink->SetEchoToStderr(false);
    ScopedMessageSink scope(sink);
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937_64 rng(seed);
        std::uniform_real_distribution<double> coord(0, 40), hair(-2e-4, 2e-4), angle(0, MathEx::TWO_PI);
        std::uniform_int_distribution<int> pick(0, 9);
        std::vector<Point2D> ends;
        auto point = [&]() {
            if (!ends.empty() && pick(rng) < 6) {
                Point2D p = ends[std::uniform_int_distribution<size_t>(0, ends.size() - 1)(rng)];
                return pick(rng) < 5 ? p : Point2D(p.X() + hair(rng), p.Y() + hair(rng));
            }
            Point2D p(coord(rng), coord(rng));
            ends.push_back(p);
            return p;
        };
        Input in;
        for (int k = 0; k < 40; ++k) {
            int const what = pick(rng);
            Point2D const a = point(), b = what == 0 ? a : point();
            if (what < 5) {
                in.patterns.push_back(Line(a, b));
                if (what == 1)
                    in.patterns.push_back(Line(b, a));
            } else if (what < 7) {
                double const r = std::max(1e-3, a.DistanceTo(b) / 2);
                in.patterns.push_back(Arc(a, r, angle(rng), pick(rng) < 5 ? MathEx::PI : -angle(rng)));
            } else {
                std::vector<Point2D> pts{a, b, point()};
                if (pick(rng) < 3)
                    pts.push_back(a);
                in.polylines.push_back(Polyline(pts, pick(rng) < 4));
            }
        }
        for (int recognise : {0, 1}) {
            Options options;
            options.config().SetOptimizeLimit(static_cast<unsigned>(pick(rng) < 5 ? 0 : 2000));
            boost::shared_ptr<PartCadData> part;
            ASSERT_NO_THROW(part = Build(in, options, recognise));
            ExpectSound(*part);
        }
    }
}

namespace {

// The indexed chaining of `patterns` gives the loops of the plain scan, node for node, and
// leaves the list in the same order.
void ExpectChainingOfTheScan(PatternVector const& patterns, double tol)
{
    PatternListPtr const a = ListOf(patterns), b = ListOf(patterns), c = ListOf(patterns);
    PatternLoopListPtr const indexed = PatternLoopBuilder::BuildPolygonPatternLoops(a, tol);
    PatternLoopListPtr const scanned = ReferenceBuildPolygonPatternLoops(b, tol);
    // The same chains as flat arrays (the drawing road's form).
    PatternLoopBuilder::PatternChains const chains = PatternLoopBuilder::BuildPolygonPatternChains(c, tol);
    ASSERT_EQ(indexed->size(), scanned->size());
    ASSERT_EQ(chains.begin.size(), scanned->size() + 1);
    for (size_t l = 0; l < indexed->size(); ++l) {
        PatternLoopNodeList const& x = *(*indexed)[l]->GetLoopNodes();
        PatternLoopNodeList const& y = *(*scanned)[l]->GetLoopNodes();
        ASSERT_EQ(x.size(), y.size()) << "loop " << l;
        ASSERT_EQ(chains.begin[l + 1] - chains.begin[l], y.size()) << "chain " << l;
        for (size_t k = 0; k < x.size(); ++k) {
            EXPECT_EQ(x[k]->GetPattern(), y[k]->GetPattern());
            EXPECT_EQ(x[k]->GetIsFollowPatternLoopDirection(), y[k]->GetIsFollowPatternLoopDirection());
            EXPECT_EQ(chains.patterns[chains.begin[l] + k], y[k]->GetPattern());
            EXPECT_EQ(chains.follow[chains.begin[l] + k], y[k]->GetIsFollowPatternLoopDirection());
        }
    }
    EXPECT_TRUE(std::equal(a->begin(), a->end(), b->begin(), b->end()));
    EXPECT_TRUE(std::equal(c->begin(), c->end(), b->begin(), b->end()));
}

} // namespace

TEST(PartGeometryFromDrawing, TheIndexedChainingEqualsThePlainScan)
{
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937_64 rng(seed);
        double const tol = seed % 3 == 0 ? 0.5 : 0.01;
        std::uniform_int_distribution<int> grid(0, 6), pick(0, 9);
        // Lattice points: many ends meet, ties of equal distance abound; ends moved by exactly
        // the tolerance, a hair below it and a hair above it; duplicates and reversals.
        auto at = [&](int i, int j) { return Point2D(i * 10.0, j * 10.0); };
        auto jitter = [&](Point2D p) {
            switch (pick(rng)) {
            case 0: return Point2D(p.X() + tol, p.Y());
            case 1: return Point2D(p.X() + tol * 0.999999, p.Y());
            case 2: return Point2D(p.X(), p.Y() - tol * 1.000001);
            case 3: return Point2D(p.X() + tol / 2, p.Y() + tol / 2);
            default: return p;
            }
        };
        PatternVector patterns;
        for (int k = 0; k < 120; ++k) {
            int const i = grid(rng), j = grid(rng);
            int const di = pick(rng) < 5 ? 1 : 0, dj = di ? 0 : 1;
            IPatternPtr p = pick(rng) < 8 ? IPatternPtr(Line(jitter(at(i, j)), jitter(at(i + di, j + dj))))
                                          : IPatternPtr(ArcOnChord(at(i, j), at(i + di, j + dj), pick(rng) < 5 ? 1.0 : -1.0));
            patterns.push_back(p);
            if (pick(rng) == 0)
                patterns.push_back(Reversed(p));
            if (pick(rng) == 0)
                patterns.push_back(p);
        }
        patterns = WithRandomDirections(ShuffledOrder(patterns, seed), seed + 1000);

        ExpectChainingOfTheScan(patterns, tol);
    }
}

// Classes of many copies (one pattern drawn dozens of times, some reversed) among other
// patterns: the copies of a class are placed one by one, and those not yet placed move in the
// list as others are taken.
TEST(PartGeometryFromDrawing, TheIndexedChainingEqualsThePlainScanAmongManyCopies)
{
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937_64 rng(seed);
        std::uniform_int_distribution<int> grid(0, 5), pick(0, 9);
        auto at = [&](int i, int j) { return Point2D(i * 10.0, j * 10.0); };
        PatternVector patterns;
        for (int k = 0; k < 60; ++k) {
            int const i = grid(rng), j = grid(rng);
            bool const across = pick(rng) < 5;
            patterns.push_back(pick(rng) < 8 ? IPatternPtr(Line(at(i, j), at(i + across, j + !across)))
                                             : IPatternPtr(ArcOnChord(at(i, j), at(i + across, j + !across), 1.0)));
        }
        for (int c = 0; c < 3; ++c) {
            IPatternPtr const copied = patterns[static_cast<size_t>(c * 7)];
            for (int k = 0; k < 20 + 10 * c; ++k)
                patterns.push_back(pick(rng) < 3 ? Reversed(copied) : copied);
        }
        patterns = WithRandomDirections(ShuffledOrder(patterns, seed), seed + 2000);

        ExpectChainingOfTheScan(patterns, 0.01);
    }
}

// Where the ends cannot be kept in short lists of neighbours, and at tolerances that connect
// nothing or everything: spokes and their rim meeting at one hub (every spoke near every
// other there), a drawing far from the origin, tolerances of 0, below 0 (its square
// counts), and infinite, ends that are no numbers.
TEST(PartGeometryFromDrawing, TheIndexedChainingEqualsThePlainScanWhereManyEndsMeet)
{
    struct Case {
        char const* what;
        int spokes;
        double offset;
        double tol;
    };
    double const inf = std::numeric_limits<double>::infinity();
    for (Case const& c : {Case{"a hub of 400 spokes", 400, 0, 0.01}, Case{"a hub of 12 spokes", 12, 0, 0.01},
                          Case{"far from the origin", 40, 1e12, 0.01}, Case{"tolerance 0", 40, 0, 0},
                          Case{"a tolerance below 0", 40, 0, -0.01}, Case{"an infinite tolerance", 12, 0, inf}}) {
        SCOPED_TRACE(c.what);
        std::uint64_t const seed = static_cast<std::uint64_t>(c.spokes) + static_cast<std::uint64_t>(c.tol * 1000);
        std::mt19937_64 rng(seed);
        std::uniform_real_distribution<double> hair(-0.004, 0.004);
        Point2D const hub(c.offset + 5, c.offset - 3);
        auto rim = [&](int k) {
            double const a = 2 * MathEx::PI * k / c.spokes;
            return Point2D(hub.X() + 50 * std::cos(a), hub.Y() + 50 * std::sin(a));
        };
        PatternVector patterns;
        for (int k = 0; k < c.spokes; ++k) {
            Point2D const near(hub.X() + hair(rng), hub.Y() + hair(rng));
            patterns.push_back(Line(near, rim(k)));
            patterns.push_back(rng() % 4 ? IPatternPtr(Line(rim(k), rim(k + 1)))
                                         : IPatternPtr(ArcOnChord(rim(k), rim(k + 1), 0.3)));
        }
        double const nan = std::numeric_limits<double>::quiet_NaN();
        patterns.push_back(Line(Point2D(nan, 0), hub));
        patterns = WithRandomDirections(ShuffledOrder(patterns, seed), seed + 3000);

        ExpectChainingOfTheScan(patterns, c.tol);
    }
}

namespace {

// A seeded drawing of holes drawn as loose lines and arcs (lines run either way), in a
// shuffled order, inside a plate whose lower-left corner is the origin: circles of two half
// arcs, slots and obrounds with their caps run either way, rounded rectangles, isosceles and
// other triangles, rectangles (turned, and in rows of equal ones), parallelograms, rows of
// equal circles, bow ties, open chains, a circle whose
// halves are joined through a piece below the node filter, one whose ends miss by more than
// 1e-4 and a sliver triangle and a sliver rectangle with sides below the node filters; some of them given as polylines, on layers and in colours of their own.
Input ShapeDrawing(std::uint64_t seed)
{
    std::mt19937_64 rng(seed);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<std::uint64_t>(n)); };
    std::vector<PatternVector> shapes;
    auto line = [&](Point2D const& a, Point2D const& b) -> IPatternPtr { return pick(2) ? Line(a, b) : Line(b, a); };
    // Four lines round the corners from any of them, either way round.
    auto quad = [&](std::vector<Point2D> c) {
        std::rotate(c.begin(), c.begin() + pick(4), c.end());
        if (pick(2))
            std::reverse(c.begin(), c.end());
        PatternVector q;
        for (size_t i = 0; i < 4; ++i)
            q.push_back(line(c[i], c[(i + 1) % 4]));
        return q;
    };
    double const pi = MathEx::PI;
    for (int k = 0; k < 24; ++k) {
        double const x = 20.0 + 30.0 * (k % 6), y = 20.0 + 30.0 * (k / 6);
        double const r = 2 + pick(5);
        PatternVector s;
        int const kind = pick(16);
        switch (kind) {
        case 0:
            s = {Arc({x, y}, r, 0, pi), Arc({x, y}, r, pi, pi)};
            break;
        case 1: { // slot, caps counter-clockwise or clockwise
            double const sweep = pick(2) ? pi : -pi;
            if (sweep > 0)
                s = {Arc({x + 8, y}, r, -pi / 2, pi), line({x + 8, y + r}, {x, y + r}), Arc({x, y}, r, pi / 2, pi),
                     line({x, y - r}, {x + 8, y - r})};
            else
                s = {Arc({x + 8, y}, r, pi / 2, -pi), line({x + 8, y - r}, {x, y - r}), Arc({x, y}, r, -pi / 2, -pi),
                     line({x, y + r}, {x + 8, y + r})};
            break;
        }
        case 2: // rounded rectangle
            s = {line({x, y - 5}, {x + 10, y - 5}),   Arc({x + 10, y - 4}, 1, -pi / 2, pi / 2),
                 line({x + 11, y - 4}, {x + 11, y + 4}), Arc({x + 10, y + 4}, 1, 0, pi / 2),
                 line({x + 10, y + 5}, {x, y + 5}),   Arc({x, y + 4}, 1, pi / 2, pi / 2),
                 line({x - 1, y + 4}, {x - 1, y - 4}),  Arc({x, y - 4}, 1, pi, pi / 2)};
            break;
        case 3:
            s = {line({x, y}, {x + 8, y}), line({x + 8, y}, {x + 4, y + 6 + pick(3)}), line({x + 4, y + 6}, {x, y})};
            break;
        case 4:
            s = {line({x, y}, {x + 8, y}), line({x + 8, y}, {x + 8, y + 5}), line({x + 8, y + 5}, {x, y + 5}),
                 line({x, y + 5}, {x, y})};
            break;
        case 5: // bow tie
            s = {line({x, y}, {x + 8, y + 8}), line({x + 8, y + 8}, {x + 8, y}), line({x + 8, y}, {x, y + 8}),
                 line({x, y + 8}, {x, y})};
            break;
        case 6:
            s = {line({x, y}, {x + 8, y}), line({x + 8, y}, {x + 8, y + 5})};
            break;
        case 7: // halves joined through a piece below the node filter
            s = {Arc({x, y}, r, 0, pi), line({x - r, y}, {x - r, y - 5e-5}), Arc({x, y - 5e-5}, r, pi, pi)};
            break;
        case 8: // ends that miss by more than 1e-4 (and less than the connection tolerance)
            s = {Arc({x, y}, r, 0, pi), Arc({x, y}, r, pi, pi - 3e-4 / r)};
            break;
        case 9: // a sliver of two equal sides whose short side is below the node filter
            s = {line({x, y}, {x + 8, y + 2e-5}), line({x + 8, y + 2e-5}, {x + 8, y - 2e-5}),
                 line({x + 8, y - 2e-5}, {x, y})};
            break;
        case 10:   // a turned rectangle
        case 11: { // a parallelogram: four lines and no rectangle
            double const a = 0.1 + 0.2 * pick(7);
            Point2D const u(std::cos(a), std::sin(a)), n(-u.Y(), u.X());
            Point2D const lean = u * (kind == 11 ? 3.0 : 0.0);
            Point2D const o(x, y);
            s = quad({o, o + u * 8, o + u * 8 + n * 5 + lean, o + n * 5 + lean});
            break;
        }
        case 13: // a sliver rectangle whose short sides are below the fitting's node filter
            s = quad({{x, y}, {x + 8, y}, {x + 8, y + 5e-4}, {x, y + 5e-4}});
            break;
        case 12: // a row of equal rectangles, each drawn its own way
            for (int j = 0; j < 3; ++j) {
                double const x0 = x + 7.0 * j;
                shapes.push_back(quad({{x0, y}, {x0 + 6, y}, {x0 + 6, y + 4}, {x0, y + 4}}));
            }
            continue;
        default: // a row of equal circles
            for (int j = 0; j < 3; ++j)
                shapes.push_back({Arc({x + 7.0 * j, y}, 2, 0, pi), Arc({x + 7.0 * j, y}, 2, pi, pi)});
            continue;
        }
        shapes.push_back(s);
    }
    Input in;
    in.patterns = {Line({0, 0}, {200, 0}), Line({200, 0}, {200, 150}), Line({200, 150}, {0, 150}),
                   Line({0, 150}, {0, 0})};
    for (PatternVector const& s : shapes) {
        std::string const layer = "L" + std::to_string(pick(3));
        int const colour = pick(7);
        if (pick(4) == 0) {
            // As a polyline of the second list, its elements in the shape's order.
            PolygonPatternPtr p = boost::make_shared<PolygonPattern>();
            for (IPatternPtr const& q : s)
                p->GetConnectedLineArc2Ds()->push_back(q->Calculate2DLineArcs()->front());
            p->SetLayerName(layer);
            p->SetColorIndex(colour);
            p->UpdateCache();
            in.polylines.push_back(p);
            continue;
        }
        for (IPatternPtr const& q : s) {
            q->SetLayerName(layer);
            q->SetColorIndex(colour);
            in.patterns.push_back(q);
        }
    }
    std::shuffle(in.patterns.begin(), in.patterns.end(), rng);
    return in;
}

} // namespace

TEST(PartGeometryFromDrawing, RecognitionGivesThePartOfRecognisingTheBuiltLoops)
{
    // The road decides a polyline's shape before it makes the polyline's loop where nothing
    // before recognition would change that loop; the part must be the one that recognising
    // the loops of the part built without recognition gives (its corner at the origin and the
    // units equal, so the unit change and the move change nothing): the same patterns bit for
    // bit, in the same order, with the same layers and colours, and the same loops.
    auto sink = std::make_shared<HeadlessMessageSink>();
    sink->SetEchoToStderr(false);
    ScopedMessageSink scope(sink);
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        for (unsigned limit : {0u, 100000u}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " optimise limit " << limit);
            Options options;
            options.config().SetOptimizeLimit(limit);
            options.config().SetImportUnit(1);
            options.product().SetLengthUnit(1);
            boost::shared_ptr<PartCadData> const part = Build(ShapeDrawing(seed), options, 1);
            boost::shared_ptr<PartCadData> const plain = Build(ShapeDrawing(seed), options, 0);
            PatternGrouper::BuildStdPatterns(plain->GetPatternList(), plain->GetPatternLoopList());
            ArrayPatternBuilder::BuildArrayPatterns(plain->GetPatternList(), plain->GetPatternLoopList());
            PatternLoopProcessor::UpdateCacheEx(plain->GetPatternLoopList());
            plain->GetPatternLoopList()->UpdateBoundaryLoop();
            ExpectSound(*part);
            ASSERT_EQ(PartText(*part), PartText(*plain));
        }
    }
}

TEST(PartGeometryFromDrawing, ThePartsCachesAreThoseItsPatternsGiveAgain)
{
    // The road fills the caches once where the part needs no change of units and its corner
    // already lies at the origin, and fills them again after a scale or a move: either way
    // every loop's cache (an array's and its control pattern's too) must be what computing
    // the part's patterns and loops again gives, bit for bit, and moving the part to the
    // origin once more must change nothing. The drawing as made (its corner at the origin),
    // moved off it, and in millimetres for an inch product.
    auto sink = std::make_shared<HeadlessMessageSink>();
    sink->SetEchoToStderr(false);
    ScopedMessageSink scope(sink);
    struct Row {
        double dx, dy;
        int import;
    } const rows[] = {{0, 0, 1}, {357.25, -41.5, 1}, {0, 0, 0}};
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        for (Row const& row : rows) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " moved " << row.dx << " import unit " << row.import);
            Options options;
            options.config().SetImportUnit(row.import);
            options.product().SetLengthUnit(1);
            Input in = ShapeDrawing(seed);
            Matrix2D move;
            move.Transfer(Vector2D(row.dx, row.dy));
            for (IPatternPtr const& p : in.patterns) {
                p->Transform(move);
                p->UpdateCache();
            }
            for (PolygonPatternPtr const& p : in.polylines) {
                for (auto const& e : *p->GetConnectedLineArc2Ds())
                    e->Transform(move);
                p->UpdateCache();
            }
            boost::shared_ptr<PartCadData> const part = Build(in, options, 1);
            ExpectSound(*part);
            std::string const built = PartText(*part, true);
            PatternLoopProcessor::UpdateCacheEx(part->GetPatternLoopList());
            ASSERT_EQ(built, PartText(*part, true));
            // Moved to the origin once more, where it already lies: nothing changes either.
            PatternProcessor::AdjustOriginToLB(part->GetPatternList());
            PatternLoopProcessor::UpdateCacheEx(part->GetPatternLoopList());
            ASSERT_EQ(built, PartText(*part, true));
            Rect2D const box = part->GetPatternList()->GetRectBox();
            EXPECT_EQ(box.GetXMin(), 0.0);
            EXPECT_EQ(box.GetYMin(), 0.0);
        }
    }
}

TEST(PartGeometryFromDrawing, ChainsGiveThePartOfTheirPolygonLoops)
{
    // The road chains the first list into flat runs and makes loop objects only of the open
    // chains; the part must be the one that the first list's polygon loops give, split where
    // they run back onto themselves, clamped and turned into polylines, when those polylines
    // are handed in as the second list (the same patterns bit for bit, in the same order, and
    // the same loops). The drawings: the shapes of ShapeDrawing, and open paths that run back
    // onto one of their own vertices, either way round, and pentagons, with gaps below the
    // tolerance that the clamp closes. Merging is off, so that the first list reaches the chaining as drawn.
    auto sink = std::make_shared<HeadlessMessageSink>();
    sink->SetEchoToStderr(false);
    ScopedMessageSink scope(sink);
    auto drawing = [](std::uint64_t seed) {
        Input in = ShapeDrawing(seed);
        std::mt19937_64 rng(seed + 77);
        for (int k = 0; k < 4; ++k) {
            double const x = 30.0 + 40.0 * k, y = 170.0 + 1e-5 * static_cast<double>(rng() % 5);
            double const gap = 1e-5 * static_cast<double>(rng() % 3);
            PatternVector path = {Line({x, y}, {x + 10, y}), Line({x + 10 + gap, y}, {x + 20, y}),
                                  Line({x + 20, y}, {x + 20, y + 10}), Line({x + 20, y + 10}, {x + 10, y + 10}),
                                  Line({x + 10, y + 10 - gap}, {x + 10, y})};
            if (rng() % 2)
                path.push_back(Line({x, y}, {x - 5, y - 5}));
            for (IPatternPtr const& p : path)
                in.patterns.push_back(rng() % 2 ? p : Reversed(p));
            // A closed pentagon whose corners miss by up to 3e-5.
            double const cx = 30.0 + 40.0 * k, cy = 200.0;
            std::vector<Point2D> corners;
            for (int c = 0; c < 5; ++c)
                corners.emplace_back(cx + 8 * std::cos(1.2566370614359172 * c), cy + 8 * std::sin(1.2566370614359172 * c));
            for (int c = 0; c < 5; ++c) {
                Point2D const& a = corners[static_cast<size_t>(c)];
                Point2D const& b = corners[static_cast<size_t>((c + 1) % 5)];
                double const miss = 1e-5 * static_cast<double>(rng() % 4);
                IPatternPtr const side = Line({a.X() + miss, a.Y() - miss}, b);
                in.patterns.push_back(rng() % 2 ? side : Reversed(side));
            }
        }
        std::shuffle(in.patterns.begin(), in.patterns.end(), rng);
        return in;
    };
    int compared = 0;
    for (std::uint64_t seed = 1; seed <= 150; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Options options;
        options.config().SetMergeLimit(0);
        options.config().SetImportUnit(1);
        options.product().SetLengthUnit(1);
        double const tol = options.config().GetConnectTolerance();
        boost::shared_ptr<PartCadData> const part = Build(drawing(seed), options, 1);

        // The same drawing again (new objects), through the loop objects.
        Input const again = drawing(seed);
        Input reference;
        reference.polylines = again.polylines;
        PatternListPtr const first = ListOf(again.patterns);
        PatternProcessor::RemoveTinyPatterns(first, 0.0001);
        PatternLoopListPtr const loops = PatternLoopBuilder::BuildPatternLoops(first, tol);
        PatternLoopProcessor::FindCloseInOpenLoop(loops, tol);
        std::vector<PolygonPatternLoopPtr> polygons;
        for (IPatternLoopPtr const& loop : *loops) {
            if (PolygonPatternLoopPtr const poly = boost::dynamic_pointer_cast<PolygonPatternLoop>(loop))
                polygons.push_back(poly);
            else if (loop->GetLoopType() == LOOP_STD)
                reference.patterns.push_back(loop->GetLoopNodes()->front()->GetPattern());
        }
        for (PolygonPatternLoopPtr const& poly : polygons)
            PatternLoopProcessor::ClampPolygonLoop(poly, tol);
        bool doubledBack = false;
        for (PolygonPatternLoopPtr const& poly : polygons) {
            reference.polylines.push_back(poly->Convert2PolygonPattern());
            // The second list's polylines that double back lose an element first (the slivers
            // of ShapeDrawing, once their short side is gone): such drawings are not compared.
            doubledBack = doubledBack || reference.polylines.back()->IsTwoOverlappedLineArc2Ds();
        }
        if (doubledBack)
            continue;
        ++compared;
        ASSERT_EQ(PartText(*part), PartText(*Build(reference, options, 1)));
    }
    EXPECT_GE(compared, 30);
}
