// Clean-up of patterns and polylines: tiny entries, merging, overlapping polylines, moving to
// the origin, exploding by type, and the debug display.
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/CurveKey.h"
#include "geometryfeature/EllipsePattern.h"
#include "geometryfeature/GridArrayPattern.h"
#include "geometryfeature/PatternProcessor.h"
#include "geometryfeature/XRangeSweep.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/tests/RecordingVisualizer.h"
#include "utility/DebugWarner.h"
#include "utility/HeadlessMessageSink.h"

#include "support/ArrayDoubles.h"
#include "support/LoopBuilders.h"
#include "support/PatternLists.h"
#include "support/ReferenceMerging.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <cstdio>
#include <limits>
#include <map>
#include <random>
#include <string>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

PolygonPatternPtr ProcessorPolyline(std::vector<Point2D> const& pts)
{
    PolygonPatternPtr p = boost::make_shared<PolygonPattern>();
    for (size_t i = 0; i + 1 < pts.size(); ++i)
        p->GetConnectedLineArc2Ds()->push_back(boost::make_shared<Line2D>(pts[i], pts[i + 1]));
    p->UpdateCache();
    return p;
}

// A seeded drawing for merging: lines on a few carrier lines (overlapping, touching, nearly
// parallel, reversed copies, zero-length ones), some lines across the whole drawing, arcs and
// circles on nearly one centre, ellipses, and polylines (reversed and empty ones among them).
PatternVector MergeSoup(std::uint64_t seed, int n)
{
    std::mt19937_64 rng(seed);
    std::uniform_int_distribution<int> grid(0, 8), step(-3, 3);
    auto coord = [&](int range) { return static_cast<double>(rng() % static_cast<unsigned>(range)) + step(rng) * 3e-5; };
    PatternVector v;
    for (int i = 0; i < n; ++i) {
        unsigned const r = rng() % 21;
        if (r < 9) {
            double const k = grid(rng), s = grid(rng) * 0.5, e = rng() % 4 == 0 ? s + step(rng) * 1e-5 : grid(rng) * 0.5;
            double const tilt = rng() % 4 == 0 ? step(rng) * 3e-5 : 0;
            unsigned const carrier = rng() % 3;
            if (carrier == 0)
                v.push_back(Line({s, k}, {e, k + tilt}));
            else if (carrier == 1)
                v.push_back(Line({k, s}, {k + tilt, e}));
            else
                v.push_back(Line({s, s + k}, {e, e + k}));
        } else if (r < 11) {
            v.push_back(Line({coord(9), coord(9)}, {coord(9), coord(9)}));
        } else if (r < 12) {
            v.push_back(Line({-1000, grid(rng) * 1.0}, {1000, grid(rng) * 1.0}));
        } else if (r < 15) {
            v.push_back(Arc({coord(3), static_cast<double>(rng() % 3)}, 1 + rng() % 2 + step(rng) * 4e-5,
                            (rng() % 8) * 0.785398163397448, (static_cast<int>(rng() % 9) - 4) * 0.4));
        } else if (r < 17) {
            v.push_back(boost::make_shared<CirclePattern>(Point2D(coord(3), rng() % 3), 1 + (rng() % 2) * 1e-4));
        } else if (r < 18) {
            v.push_back(boost::make_shared<EllipsePattern>(Point2D(rng() % 3, rng() % 3), 0.0, 4.0, 2.0));
        } else if (r < 20) {
            std::vector<Point2D> pts{{static_cast<double>(rng() % 3), static_cast<double>(rng() % 3)}};
            for (unsigned j = rng() % 4; j > 0; --j)
                pts.push_back(Point2D(rng() % 3, rng() % 3));
            if (rng() % 2)
                std::reverse(pts.begin(), pts.end());
            v.push_back(ProcessorPolyline(pts));
        } else if (!v.empty()) {
            IPatternPtr const q = v[rng() % v.size()];
            if (q->GetPatternType() == PATTERN_LINE)
                v.push_back(rng() % 2 ? Line(q->GetStartPoint(), q->GetEndPoint()) : Line(q->GetEndPoint(), q->GetStartPoint()));
        }
    }
    return v;
}

// The list order, the geometry and the removed ids, each pattern named by its place in the
// drawing.
std::string MergeText(PatternList const& kept, std::vector<int64_t> const& removed, PatternVector const& drawing)
{
    std::map<int64_t, size_t> place;
    for (size_t i = 0; i < drawing.size(); ++i)
        place[drawing[i]->GetID()] = i;
    std::string s;
    char b[200];
    for (int64_t id : removed)
        s += std::to_string(place[id]) + " ";
    s += "| ";
    for (IPatternPtr const& p : kept) {
        s += std::to_string(place[p->GetID()]);
        if (PolygonPatternPtr const poly = boost::dynamic_pointer_cast<PolygonPattern>(p)) {
            s += poly->GetConnectedLineArc2Ds()->empty() ? "e " : "p ";
            continue;
        }
        Point2D const st = p->GetStartPoint(), e = p->GetEndPoint(), c = p->GetBasePoint();
        std::snprintf(b, sizeof b, "(%.17g %.17g %.17g %.17g %.17g %.17g) ", st.X(), st.Y(), e.X(), e.Y(), c.X(), c.Y());
        s += b;
    }
    return s;
}

} // namespace

TEST(PatternProcessor, TinyMeansAtMostTheSizeBothWays)
{
    IPatternPtr const tiny = Line({0, 0}, {0.0001, 0});
    IPatternPtr const kept = Line({0, 0}, {0.00011, 0});
    IPatternPtr const big = Line({0, 0}, {5, 5});
    PatternListPtr list = ListOf({tiny, big, kept});
    PatternProcessor::RemoveTinyPatterns(list, 0.0001);
    EXPECT_EQ(*list, (PatternList(*ListOf({big, kept}))));

    std::vector<PolygonPatternPtr> polylines{ProcessorPolyline({{0, 0}, {0, 0.0001}}), ProcessorPolyline({{0, 0}, {0, 0.00011}})};
    PolygonPatternPtr const second = polylines[1];
    PatternProcessor::RemoveTinyPatterns(polylines, 0.0001);
    EXPECT_EQ(polylines, std::vector<PolygonPatternPtr>{second});
}

TEST(PatternProcessor, MergeAbsorbsDuplicatesAndTouchingLinesIntoTheFirst)
{
    LinePatternPtr const first = Line({0, 0}, {5, 0});
    IPatternPtr const twin = Line({5, 0}, {0, 0});
    IPatternPtr const arc = Arc({0, 0}, 5, 0, 1);
    IPatternPtr const next = Line({5, 0}, {10, 0});
    IPatternPtr const further = Line({10, 0}, {12, 0});
    IPatternPtr const apart = Line({0, 1}, {5, 1});
    PatternListPtr list = ListOf({first, twin, arc, next, further, apart});

    std::vector<int64_t> removed{42};
    PatternProcessor::MergePattern(list, 1e-4, removed);
    EXPECT_EQ(removed, (std::vector<int64_t>{42, twin->GetID(), next->GetID(), further->GetID()}));
    EXPECT_EQ(*list, (PatternList(*ListOf({first, arc, apart}))));
    ExpectPoint(first->GetStartPoint(), 0, 0);
    ExpectPoint(first->GetEndPoint(), 12, 0);

    // Arcs of one circle merge the same way.
    ArcPatternPtr const a1 = Arc({0, 0}, 5, 0, 1), a2 = Arc({0, 0}, 5, 1, 1);
    list = ListOf({a1, a2});
    removed.clear();
    PatternProcessor::MergePattern(list, 1e-4, removed);
    EXPECT_EQ(removed, std::vector<int64_t>{a2->GetID()});
    EXPECT_NEAR(a1->GetMoveAngle(), 2, 1e-9);
}

TEST(PatternProcessor, OverlappingPolylinesLeaveTheFirstOfEachGroup)
{
    std::vector<Point2D> const pts{{0, 0}, {10, 0}, {10, 10}};
    PolygonPatternPtr const a = ProcessorPolyline(pts), b = ProcessorPolyline(pts), other = ProcessorPolyline({{0, 0}, {0, 10}});
    std::vector<Point2D> backwards(pts.rbegin(), pts.rend());
    PolygonPatternPtr const c = ProcessorPolyline(backwards);
    EXPECT_TRUE(PatternProcessor::TwoPolygonPatOverlapped(*a, *c));
    EXPECT_FALSE(PatternProcessor::TwoPolygonPatOverlapped(*a, *other));

    std::vector<PolygonPatternPtr> polylines{a, other, b, c};
    PatternProcessor::DeleteOverlappedPolygonPats(polylines);
    EXPECT_EQ(polylines, (std::vector<PolygonPatternPtr>{a, other}));
}

TEST(PatternProcessor, APolylineLyingOnALongerOneIsRemoved)
{
    PolygonPatternPtr const whole = ProcessorPolyline({{0, 0}, {5, 0}, {10, 0}, {10, 10}});
    PolygonPatternPtr const half = ProcessorPolyline({{0, 0}, {5, 0}, {10, 0}});
    PolygonPatternPtr const same = ProcessorPolyline({{0, 0}, {5, 0}, {10, 0}, {10, 10}});
    PolygonPatternPtr const beside = ProcessorPolyline({{0, 1}, {5, 1}, {10, 1}});
    EXPECT_TRUE(PatternProcessor::PolygonPat1_isPartOf_polygonPat2(*half, *whole, 1e-3));
    EXPECT_FALSE(PatternProcessor::PolygonPat1_isPartOf_polygonPat2(*whole, *half, 1e-3));
    EXPECT_FALSE(PatternProcessor::PolygonPat1_isPartOf_polygonPat2(*same, *whole, 1e-3)) << "equal lengths";
    EXPECT_FALSE(PatternProcessor::PolygonPat1_isPartOf_polygonPat2(*beside, *whole, 1e-3));

    std::vector<PolygonPatternPtr> polylines{half, whole, same, beside};
    PatternProcessor::DeleteOverlappedPolygonPatsEx(polylines, 1e-3);
    EXPECT_EQ(polylines, (std::vector<PolygonPatternPtr>{whole, same, beside}));
}

TEST(PatternProcessor, AnEmptyPolylineWarnsAndDoesNotOverlap)
{
    auto sink = std::make_shared<HeadlessMessageSink>();
    sink->SetEchoToStderr(false);
    ScopedMessageSink scope(sink);
    PolygonPatternPtr const empty = boost::make_shared<PolygonPattern>();
    empty->UpdateCache();
    EXPECT_FALSE(PatternProcessor::TwoPolygonPatOverlapped(*empty, *empty));
    ASSERT_EQ(sink->Messages().size(), 1u);
    EXPECT_EQ(sink->Messages().front().text, DebugWarner::Text(87094));
}

TEST(PatternProcessor, TheBoxIsMovedToTheOriginLeavingControlPatternsToTheirArrays)
{
    IPatternPtr const a = Line({10, 5}, {30, 20});
    IPatternPtr const b = Line({12, 7}, {20, 5});
    auto control = boost::make_shared<CirclePattern>(Point2D(-40, -40), 1);
    auto grid = boost::make_shared<GridArrayPattern>(Point2D(15, 10), 2.0, 2, 2.0, 2);
    Tie(control, grid);
    control->UpdateCache();
    grid->UpdateCache();
    PatternListPtr list = ListOf({a, b, control, grid});

    PatternProcessor::AdjustOriginToLB(list);
    ExpectPoint(a->GetStartPoint(), 0, 0);
    ExpectPoint(a->GetEndPoint(), 20, 15);
    ExpectPoint(b->GetStartPoint(), 2, 2);
    ExpectPoint(grid->GetBasePoint(), 5, 5);
    ExpectPoint(control->GetBasePoint(), -40, -40);

    PatternListPtr empty = boost::make_shared<PatternList>();
    PatternProcessor::AdjustOriginToLB(empty);
    EXPECT_TRUE(empty->empty());
}

TEST(PatternProcessor, ExplodeRemovesEveryListedType)
{
    IPatternPtr const arc = Arc({0, 0}, 1, 0, 1);
    PatternListPtr list = ListOf({Line({0, 0}, {1, 0}), Line({1, 0}, {2, 0}), arc, Line({2, 0}, {3, 0})});
    IntegerListPtr types = boost::make_shared<IntegerList>();
    types->AddInt(200);
    PatternProcessor::Explode(list, types);
    EXPECT_EQ(*list, (PatternList(*ListOf({arc}))));
}

TEST(PatternProcessor, TinyPatternsOfOpenLoopsLeaveThePatternList)
{
    IPatternPtr const openTiny = Line({10, 0}, {10.001, 0});
    PatternVector open{Line({0, 0}, {10, 0}), openTiny};
    PatternVector closed = ChainOfPoints({{50, 0}, {60, 0}, {60, 0.001}, {50, 0.001}}, true);
    PatternLoopListPtr loops = boost::make_shared<PatternLoopList>();
    loops->assign({LoopOf(open), LoopOf(closed)});
    PatternVector all = open;
    all.insert(all.end(), closed.begin(), closed.end());
    PatternListPtr list = ListOf(all);

    PatternProcessor::RemoveTinyPatInOpenLoops(list, loops, 0.01);
    EXPECT_EQ(list->size(), all.size() - 1);
    EXPECT_FALSE(list->GetPatternFromID(openTiny->GetID()));
    EXPECT_EQ(loops->front()->GetLoopNodes()->size(), 2u) << "the loops stay as they were";
}

TEST(PatternProcessor, TheDebugDisplayShowsOneChordPerPattern)
{
    PatternListPtr list = ListOf({Line({0, 0}, {1, 0}), Arc({0, 0}, 1, 0, 1),
                                  boost::make_shared<CirclePattern>(Point2D(5, 5), 1)});
    PatternProcessor::DisplayLineArcPatPt(list); // nothing installed: nothing happens
    PatternProcessor::PrintLineArcPatPt(list);

    RecordingVisualizer recorder;
    PatternProcessor::DisplayLineArcPatPt(list);
    std::vector<RecordedScene> const scenes = recorder.Scenes();
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].title, "Display LineArc Pattern Pt");
    EXPECT_EQ(scenes[0].items, (std::vector<std::pair<std::string, COLORREF>>(3, {"line", 255})));
    EXPECT_EQ(scenes[0].shows, 1);
}

TEST(PatternProcessor, MergingGivesWhatThePairwiseScanGives)
{
    // Only pairs whose reach boxes meet are compared; the result must be that of comparing
    // every pair, the lines grown by a merge included.
    double const nan = std::numeric_limits<double>::quiet_NaN();
    for (double tol : {1e-4, 0.01, 0.0, -1.0, 0.6, nan}) {
        for (std::uint64_t seed = 1; seed <= 60; ++seed) {
            int const n = 20 + static_cast<int>(seed % 100);
            PatternVector const a = MergeSoup(seed, n), b = MergeSoup(seed, n);
            PatternListPtr const la = ListOf(a), lb = ListOf(b);
            std::vector<int64_t> ra, rb;
            PatternProcessor::MergePattern(la, tol, ra);
            ReferenceMergePattern(lb, tol, rb);
            ASSERT_EQ(MergeText(*la, ra, a), MergeText(*lb, rb, b)) << "seed " << seed << " tol " << tol;
        }
    }
}

TEST(PatternProcessor, CopiesOfPolylinesGoAsThePairwiseScanSays)
{
    // Seeded soups of a few polylines: many copies of each (the same elements, new objects),
    // reversed ones, halves that lie on a whole one, others a hair apart, and some whose
    // elements were replaced after their caches were filled (the cache still lists the old
    // ones: the same elements as others, another expansion); the removals must be those of
    // testing every pair in order, as written out here.
    auto pairwiseSame = [](std::vector<PolygonPatternPtr> v) {
        std::set<int64_t> gone;
        for (size_t i = 0; i < v.size(); ++i)
            for (size_t j = i + 1; j < v.size(); ++j)
                if (PatternProcessor::TwoPolygonPatOverlapped(*v[i], *v[j]))
                    gone.insert(v[j]->GetID());
        v.erase(std::remove_if(v.begin(), v.end(), [&](PolygonPatternPtr const& p) { return gone.count(p->GetID()); }),
                v.end());
        return v;
    };
    auto pairwisePart = [](std::vector<PolygonPatternPtr> v, double tol) {
        std::set<int64_t> gone;
        for (size_t i = 0; i < v.size(); ++i)
            for (size_t j = i + 1; j < v.size(); ++j) {
                if (PatternProcessor::PolygonPat1_isPartOf_polygonPat2(*v[i], *v[j], tol))
                    gone.insert(v[i]->GetID());
                else if (PatternProcessor::PolygonPat1_isPartOf_polygonPat2(*v[j], *v[i], tol))
                    gone.insert(v[j]->GetID());
            }
        v.erase(std::remove_if(v.begin(), v.end(), [&](PolygonPatternPtr const& p) { return gone.count(p->GetID()); }),
                v.end());
        return v;
    };
    std::vector<std::vector<Point2D>> const shapes{
        {{0, 0}, {5, 0}, {10, 0}, {10, 10}}, {{0, 0}, {5, 0}, {10, 0}},  {{10, 10}, {10, 0}, {5, 0}, {0, 0}},
        {{0, 0}, {5, 0}, {10, 0.00005}},      {{0, 5}, {5, 5}, {5, 10}},   {{0, 0}, {5, 0}},
        {{0, 0}, {10, 0}, {10, 10}, {0, 0}}};
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937_64 rng(seed);
        std::vector<PolygonPatternPtr> soup;
        int const n = 20 + static_cast<int>(rng() % 60);
        for (int k = 0; k < n; ++k) {
            soup.push_back(ProcessorPolyline(shapes[rng() % shapes.size()]));
            if (rng() % 5 == 0) {
                LineArc2DList& elements = *soup.back()->GetConnectedLineArc2Ds();
                elements = *ProcessorPolyline(shapes[rng() % shapes.size()])->GetConnectedLineArc2Ds();
            }
        }
        std::vector<PolygonPatternPtr> same = soup, part = soup;
        PatternProcessor::DeleteOverlappedPolygonPats(same);
        EXPECT_EQ(same, pairwiseSame(soup));
        PatternProcessor::DeleteOverlappedPolygonPatsEx(part, 1e-3);
        EXPECT_EQ(part, pairwisePart(soup, 1e-3));
    }
}

namespace {


// The pairs whose four bounds each fall in the same cell (slack wide) as the other's or in a
// neighbouring one, and every pair with a box that has a bound that is no finite number: what
// the pair search must visit, each pair once.
std::set<std::pair<size_t, size_t>> PairsByCells(std::vector<BoxBounds> const& boxes, double slack)
{
    auto finite = [](BoxBounds const& b) {
        return std::isfinite(b[0]) && std::isfinite(b[1]) && std::isfinite(b[2]) && std::isfinite(b[3]);
    };
    std::set<std::pair<size_t, size_t>> pairs;
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            bool meet = !finite(boxes[i]) || !finite(boxes[j]);
            if (!meet) {
                meet = true;
                for (int k = 0; k < 4; ++k)
                    meet = meet && std::fabs(std::floor(boxes[i][k] / slack) - std::floor(boxes[j][k] / slack)) <= 1;
            }
            if (meet)
                pairs.insert({i, j});
        }
    return pairs;
}

} // namespace

TEST(BoxPairSweep, VisitsEachPairOfNeighbouringCellsOnceAndEveryAgreeingPair)
{
    // Seeded boxes on a coarse lattice of places, so that many agree within the slack, others
    // lie one or two cells off in one bound only, bounds sit on cell borders, and a few bounds
    // are no numbers or infinite; and one set of boxes spread far apart.
    double const slack = 1e-3;
    double const nan = std::numeric_limits<double>::quiet_NaN();
    double const inf = std::numeric_limits<double>::infinity();
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937_64 rng(seed);
        int const n = 10 + static_cast<int>(rng() % 150);
        std::vector<BoxBounds> boxes;
        for (int i = 0; i < n; ++i) {
            BoxBounds b;
            for (int k = 0; k < 4; ++k) {
                double const place = seed == 40 ? static_cast<double>(rng() % 1000000) : static_cast<double>(rng() % 4);
                // On a border, a hair either side of it, or within a cell or two of it.
                double const offsets[] = {0, 1e-12, -1e-12, 0.4e-3, 0.9e-3, 1.0e-3, 1.5e-3, 2.2e-3, -0.7e-3};
                b[k] = place * 0.01 + offsets[rng() % 9];
            }
            if (rng() % 25 == 0)
                b[rng() % 4] = rng() % 2 ? nan : (rng() % 2 ? inf : -inf);
            boxes.push_back(b);
        }
        std::set<std::pair<size_t, size_t>> seen;
        bool twice = false;
        ForPairsOfAgreeingBoxes(boxes, slack, [&](size_t i, size_t j) {
            EXPECT_LT(i, j);
            twice = twice || !seen.insert({i, j}).second;
        });
        EXPECT_FALSE(twice);
        EXPECT_EQ(seen, PairsByCells(boxes, slack));
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                bool agree = true;
                for (int k = 0; k < 4; ++k)
                    agree = agree && std::fabs(boxes[i][k] - boxes[j][k]) <= slack;
                if (agree) {
                    EXPECT_TRUE(seen.count({i, j})) << i << " " << j;
                }
            }
    }
}

TEST(RangePairSweep, VisitsEachPairOfMeetingBoxesOnce)
{
    // Seeded boxes on a coarse lattice (many meet within the slack, others lie a hair or a
    // cell beyond it), x bounds in either order, a few bounds that are no numbers; with and
    // without y ranges. Every pair whose x ranges come within the slack, and whose y ranges do
    // when given, is visited once, and no other. Every fourth set is larger, with no bound that
    // is no number, on a wider lattice of columns of boxes with long ones across them (the
    // boxes read through strips along y), and in some of those a bound far out.
    double const slack = 1e-3;
    double const nan = std::numeric_limits<double>::quiet_NaN();
    for (std::uint64_t seed = 1; seed <= 48; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937_64 rng(seed);
        bool const large = seed % 4 == 0;
        int const n = large ? 300 + static_cast<int>(rng() % 400) : 2 + static_cast<int>(rng() % 200);
        double const offsets[] = {0, 1e-12, -1e-12, 0.4e-3, 0.9e-3, 1.0e-3, 1.1e-3, 2.2e-3, -0.7e-3};
        auto bound = [&] {
            return static_cast<double>(rng() % (large ? 60 : 6)) * (large ? 0.5 : 0.01) + offsets[rng() % 9];
        };
        std::vector<XRange> xs, ys;
        for (int i = 0; i < n; ++i) {
            double const a = bound(), b = large ? a + offsets[rng() % 9] + 0.5 * static_cast<double>(rng() % 3) : bound();
            if (large && rng() % 3 != 0) {
                // A box of a column: narrow in x, anywhere along y; now and then a long one.
                double const x = static_cast<double>(rng() % 8) * 4 + offsets[rng() % 9];
                double const w = rng() % 10 == 0 ? 30.0 : 0.2 * static_cast<double>(rng() % 3);
                xs.push_back({x + w, x}); // either order
            } else {
                xs.push_back({bound(), bound()});
            }
            ys.push_back({std::min(a, b), std::max(a, b)});
            if (!large && rng() % 30 == 0)
                (rng() % 2 ? xs.back().lo : xs.back().hi) = nan;
            if (!large && rng() % 30 == 0)
                (rng() % 2 ? ys.back().lo : ys.back().hi) = nan;
        }
        if (large && seed % 8 == 0)
            ys[rng() % ys.size()].hi = 1e12;
        for (bool const withY : {false, true}) {
            std::set<std::pair<size_t, size_t>> seen, expected;
            bool twice = false;
            ForPairsOfMeetingBoxes(xs, withY ? &ys : nullptr, slack, [&](size_t i, size_t j) {
                EXPECT_LT(i, j);
                twice = twice || !seen.insert({i, j}).second;
            });
            EXPECT_FALSE(twice);
            for (size_t i = 0; i < xs.size(); ++i)
                for (size_t j = i + 1; j < xs.size(); ++j) {
                    auto lo = [&](size_t k) { return std::min(xs[k].lo, xs[k].hi); };
                    auto hi = [&](size_t k) { return std::max(xs[k].lo, xs[k].hi); };
                    bool const odd = std::isnan(xs[i].lo) || std::isnan(xs[i].hi) || std::isnan(xs[j].lo) ||
                                     std::isnan(xs[j].hi);
                    bool const meetX = odd || (lo(j) <= hi(i) + slack && lo(i) <= hi(j) + slack);
                    bool const apartY = withY && (ys[i].lo - ys[j].hi > slack || ys[j].lo - ys[i].hi > slack);
                    if (meetX && !apartY)
                        expected.insert({i, j});
                }
            EXPECT_EQ(seen, expected) << (withY ? "with y" : "x only");
        }
    }
}

TEST(RangePairSweep, StripsVisitThePairsOfThePlainSweepInItsOrder)
{
    // Seeded boxes sorted by x min: rows of small boxes, long flat and tall thin ones across
    // them, boxes a hair or a slack apart, boxes of no height, and in some sets a bound that is
    // no number or infinite (the plain sweep then). The pairs come as the plain sweep gives
    // them, in its order, and stopping at the k-th pair stops there.
    double const slack = 1e-4;
    auto plain = [&](std::vector<BoxBounds> const& boxes, size_t stopAt) {
        std::vector<std::pair<size_t, size_t>> out;
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size() && boxes[j][0] <= boxes[i][1] + slack; ++j) {
                if (boxes[j][2] > boxes[i][3] + slack || boxes[i][2] > boxes[j][3] + slack)
                    continue;
                out.push_back({i, j});
                if (out.size() == stopAt)
                    return out;
            }
        return out;
    };
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937_64 rng(seed);
        size_t const n = seed % 10 == 0 ? 20 + rng() % 40 : 100 + rng() % 3000;
        double const near[] = {0, 1e-12, -1e-12, 0.5e-4, 1e-4, 1.5e-4, 3e-4};
        std::vector<BoxBounds> boxes;
        for (size_t k = 0; k < n; ++k) {
            double const x = static_cast<double>(rng() % 200) + near[rng() % 7];
            double const y = static_cast<double>(rng() % 200) + near[rng() % 7];
            double w = static_cast<double>(rng() % 3) + near[rng() % 7], h = static_cast<double>(rng() % 3);
            switch (rng() % 8) {
            case 0: w = 50 + static_cast<double>(rng() % 100); h = 0; break; // long and flat
            case 1: w = 0; h = 50 + static_cast<double>(rng() % 100); break; // tall and thin
            case 2: h = near[rng() % 7] > 0 ? near[rng() % 7] : 0; break;
            default: break;
            }
            boxes.push_back({x, x + std::fabs(w), y, y + h});
        }
        if (seed % 7 == 0)
            boxes[rng() % n][2 + rng() % 2] =
                seed % 14 == 0 ? std::numeric_limits<double>::quiet_NaN() : std::numeric_limits<double>::infinity();
        std::sort(boxes.begin(), boxes.end(), [](BoxBounds const& a, BoxBounds const& b) { return a[0] < b[0]; });
        std::vector<std::pair<size_t, size_t>> const all = plain(boxes, 0);
        for (size_t const stopAt : {size_t{0}, size_t{1}, all.size() / 2 + 1}) {
            std::vector<std::pair<size_t, size_t>> seen;
            ForMeetingPairsInXOrder(boxes, slack, [&](size_t i, size_t j) {
                seen.emplace_back(i, j);
                return seen.size() != stopAt;
            });
            EXPECT_EQ(seen, plain(boxes, stopAt)) << "stopping at " << stopAt;
        }
    }
}

TEST(CopyClasses, EqualKeysGroupedInTheOrderOfTheirFirstEntry)
{
    // Seeded keys from a few short words, so that many are equal, some are prefixes of others
    // and some are empty, in sets from one key to thousands (the table grows and its probes
    // run long); every class must hold exactly the entries of one key, ascending, and the
    // classes come in the order of their first entries.
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937_64 rng(seed);
        size_t const n = seed == 30 ? 6000 : 1 + rng() % 300;
        std::vector<CurveKey> keys(n);
        for (CurveKey& key : keys) {
            size_t const length = rng() % 4;
            for (size_t k = 0; k < length; ++k)
                key.push_back(rng() % 3 == 0 ? ~std::uint64_t{0} : rng() % (seed % 5 + 2));
        }
        std::map<CurveKey, std::vector<size_t>> byKey;
        for (size_t k = 0; k < n; ++k)
            byKey[keys[k]].push_back(k);
        std::vector<std::vector<size_t>> expected;
        for (auto const& entry : byKey)
            expected.push_back(entry.second);
        std::sort(expected.begin(), expected.end(),
                  [](std::vector<size_t> const& a, std::vector<size_t> const& b) { return a.front() < b.front(); });
        CopyClasses const classes = ClassesOfCopies(keys);
        std::vector<std::vector<size_t>> got;
        for (size_t c = 0; c < classes.size(); ++c)
            got.emplace_back(classes[c].begin(), classes[c].end());
        EXPECT_EQ(got, expected);
        // The same keys in one array give the same classes.
        CurveKeys flat;
        for (CurveKey const& key : keys) {
            flat.words.insert(flat.words.end(), key.begin(), key.end());
            flat.ends.push_back(flat.words.size());
        }
        EXPECT_EQ(ClassesOfCopies(flat).entries, classes.entries);
        EXPECT_EQ(ClassesOfCopies(flat).starts, classes.starts);
        // Keys not held: a hash that every key shares only costs probes, the classes stand.
        CopyClasses const unheld = ClassesOfCopiesBy(
            n, [](size_t) { return std::uint64_t{7}; }, [&](size_t a, size_t b) { return keys[a] == keys[b]; });
        EXPECT_EQ(unheld.entries, classes.entries);
        EXPECT_EQ(unheld.starts, classes.starts);
    }
}
