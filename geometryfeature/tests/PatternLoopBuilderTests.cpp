// Loop building by end-point connection: greedy chaining, connection rules, the loops of
// standard shapes and arrays, and joining open polylines and loops.
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/GridArrayPattern.h"
#include "geometryfeature/LoopNodeEnds.h"
#include "geometryfeature/OBroundPattern.h"
#include "geometryfeature/PatternDecomposer.h"
#include "geometryfeature/PatternLoopBuilder.h"
#include "geometryfeature/RadSlotPattern.h"
#include "geometryfeature/RectPattern.h"
#include "geometryfeature/RoundCornerPattern.h"
#include "geometrybase/Line2D.h"

#include "support/ArrayDoubles.h"
#include "support/LoopBuilders.h"
#include "support/PatternLists.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

PolygonPatternLoopPtr Polygon(IPatternLoopPtr const& loop)
{
    return boost::dynamic_pointer_cast<PolygonPatternLoop>(loop);
}

// Every node's loop end on the next node's loop start within tol (the last on the first when
// closed).
void ExpectChained(PolygonPatternLoop const& loop, double tol, bool closed)
{
    PatternLoopNodeList const& nodes = *loop.GetLoopNodes();
    size_t const joints = closed ? nodes.size() : nodes.size() - 1;
    for (size_t i = 0; i < joints; ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT(NodeLoopEnd(*nodes[i]).DistanceTo(NodeLoopStart(*nodes[(i + 1) % nodes.size()])), tol);
    }
}

// Every pattern of the drawing in exactly one node of exactly one loop.
void ExpectEachPatternOnce(PatternLoopList const& loops, PatternVector const& drawing)
{
    std::map<IPattern const*, int> seen;
    for (IPatternLoopPtr const& loop : loops) {
        for (PatternLoopNodePtr const& n : *loop->GetLoopNodes())
            ++seen[n->GetPattern().get()];
    }
    EXPECT_EQ(seen.size(), drawing.size());
    for (IPatternPtr const& p : drawing)
        EXPECT_EQ(seen[p.get()], 1);
}

} // namespace

TEST(PatternLoopBuilder, AShuffledSquareOfReversedSidesMakesOneClosedLoop)
{
    PatternVector const square = ChainOfPoints({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        PatternVector const drawing = ShuffledOrder(WithRandomDirections(square, seed), seed * 7);
        std::set<IPattern const*> reversed;
        for (IPatternPtr const& p : drawing) {
            if (std::find(square.begin(), square.end(), p) == square.end())
                reversed.insert(p.get());
        }

        PatternLoopListPtr loops = PatternLoopBuilder::BuildPolygonPatternLoops(ListOf(drawing), 1e-3);
        ASSERT_EQ(loops->size(), 1u);
        PolygonPatternLoopPtr loop = Polygon(loops->front());
        ASSERT_TRUE(loop);
        ASSERT_EQ(loop->GetLoopNodes()->size(), 4u);
        EXPECT_FALSE(loop->IsOpenPath(1e-4));
        ExpectChained(*loop, 1e-9, true);
        // The loop runs the way the first pattern runs: the sides drawn the other way carry 0.
        bool const firstReversed = reversed.count(drawing.front().get()) != 0;
        for (PatternLoopNodePtr const& n : *loop->GetLoopNodes()) {
            bool const sideReversed = reversed.count(n->GetPattern().get()) != 0;
            EXPECT_EQ(n->GetIsFollowPatternLoopDirection(), sideReversed == firstReversed ? 1 : 0);
        }
    }
}

TEST(PatternLoopBuilder, ADuplicateIsChainedOntoItsTwinOnlyWhenNothingElseFits)
{
    IPatternPtr const a = Line({0, 0}, {10, 0});
    IPatternPtr const twin = Line({0, 0}, {10, 0});
    IPatternPtr const up = Line({10, 0}, {10, 10});

    // The twin fits a's end, but `up` fits too: it goes first; the twin then comes at the
    // front in the second scan, doubling back.
    PatternLoopListPtr loops = PatternLoopBuilder::BuildPolygonPatternLoops(ListOf({a, twin, up}), 1e-3);
    ASSERT_EQ(loops->size(), 1u);
    EXPECT_EQ(PatternsOf(loops->front()), (std::vector<IPattern*>{twin.get(), a.get(), up.get()}));
    EXPECT_EQ(loops->front()->GetLoopNodes()->front()->GetIsFollowPatternLoopDirection(), 0);

    // Alone with its twin, the line takes it in the second scan and the two close a loop.
    loops = PatternLoopBuilder::BuildPolygonPatternLoops(ListOf({a, twin}), 1e-3);
    ASSERT_EQ(loops->size(), 1u);
    EXPECT_EQ(PatternsOf(loops->front()), (std::vector<IPattern*>{a.get(), twin.get()}));
    EXPECT_FALSE(loops->front()->IsOpenPath(1e-4));
}

TEST(PatternLoopBuilder, TiesGoToTheLowerIndexAndANearCandidateIsTakenAtOnce)
{
    IPatternPtr const base = Line({0, 0}, {10, 0});
    IPatternPtr const above = Line({10, 1}, {20, 1});
    IPatternPtr const below = Line({10, -1}, {20, -1});
    PatternLoopListPtr loops = PatternLoopBuilder::BuildPolygonPatternLoops(ListOf({base, above, below}), 2);
    ASSERT_EQ(loops->size(), 2u);
    EXPECT_EQ(PatternsOf((*loops)[0]), (std::vector<IPattern*>{base.get(), above.get()}));
    EXPECT_EQ(PatternsOf((*loops)[1]), (std::vector<IPattern*>{below.get()}));

    // 1e-10 away is taken before the exact fit behind it is looked at.
    IPatternPtr const nearly = Line({10 + 1e-10, 0}, {20, 5});
    IPatternPtr const exact = Line({10, 0}, {20, -5});
    loops = PatternLoopBuilder::BuildPolygonPatternLoops(ListOf({base, nearly, exact}), 1e-3);
    ASSERT_EQ(loops->size(), 2u);
    EXPECT_EQ(PatternsOf((*loops)[0]), (std::vector<IPattern*>{base.get(), nearly.get()}));
}

TEST(PatternLoopBuilder, ConnectionNeedsAGapStrictlyBelowTheTolerance)
{
    struct Case {
        double gap;
        size_t loops;
    };
    for (Case const c : {Case{0.5, 2}, Case{0.4999, 1}, Case{0.25, 1}}) {
        SCOPED_TRACE(c.gap);
        PatternLoopListPtr loops = PatternLoopBuilder::BuildPolygonPatternLoops(
            ListOf({Line({0, 0}, {10, 0}), Line({10 + c.gap, 0}, {20, 0})}), 0.5);
        EXPECT_EQ(loops->size(), c.loops);
    }
}

TEST(PatternLoopBuilder, ALoopClosesWhenItsEndsMeetWithinTheL1Limit)
{
    struct Case {
        Point2D miss;
        size_t firstLoopNodes;
    };
    // |dx| + |dy| = 0.00009 closes before the fourth line is looked at; 0.00011 does not,
    // and the fourth line, meeting both ends, joins.
    for (Case const c : {Case{{0.00004, 0.00005}, 3}, Case{{0.00006, 0.00005}, 4}}) {
        SCOPED_TRACE(c.firstLoopNodes);
        PatternVector const drawing{Line({0, 0}, {10, 0}), Line({10, 0}, {5, 8}), Line({5, 8}, c.miss),
                                    Line(c.miss, {-10, 0})};
        PatternLoopListPtr loops = PatternLoopBuilder::BuildPolygonPatternLoops(ListOf(drawing), 1e-3);
        ASSERT_FALSE(loops->empty());
        EXPECT_EQ(loops->front()->GetLoopNodes()->size(), c.firstLoopNodes);
        ExpectEachPatternOnce(*loops, drawing);
    }
}

TEST(PatternLoopBuilder, AnEmptyListGivesNoLoop)
{
    EXPECT_TRUE(PatternLoopBuilder::BuildPolygonPatternLoops(boost::make_shared<PatternList>(), 1e-3)->empty());
    EXPECT_TRUE(PatternLoopBuilder::BuildPatternLoops(boost::make_shared<PatternList>(), 1e-3)->empty());
}

TEST(PatternLoopBuilder, ShapesAndArraysGetLoopsOfTheirOwnAndTheInputKeepsItsOrder)
{
    auto circle = boost::make_shared<CirclePattern>(Point2D(50, 50), 5);
    auto rect = boost::make_shared<RectPattern>(Point2D(100, 0), Point2D(120, 10), 0.0);
    auto control = boost::make_shared<CirclePattern>(Point2D(0, 0), 1);
    auto grid = boost::make_shared<GridArrayPattern>(Point2D(200, 0), 5.0, 2, 5.0, 3);
    Tie(control, grid);
    // A chain drawn out of order, so that chaining reorders its working list.
    IPatternPtr const l1 = Line({0, 0}, {10, 0}), l2 = Line({10, 0}, {10, 10}), l3 = Line({10, 10}, {0, 20});
    PatternVector const drawing{l1, circle, l3, control, grid, rect, l2};
    for (IPatternPtr const& p : drawing)
        p->UpdateCache();
    PatternListPtr const list = ListOf(drawing);

    PatternLoopListPtr loops = PatternLoopBuilder::BuildPatternLoops(list, 1e-3);
    ASSERT_EQ(loops->size(), 4u);
    EXPECT_EQ((*loops)[0]->GetLoopType(), LOOP_STD);
    EXPECT_EQ(PatternsOf((*loops)[0]), (std::vector<IPattern*>{circle.get()}));
    EXPECT_EQ((*loops)[1]->GetLoopType(), LOOP_ARRAY);
    EXPECT_EQ(PatternsOf((*loops)[1]), (std::vector<IPattern*>{grid.get()}));
    EXPECT_EQ((*loops)[2]->GetLoopType(), LOOP_STD);
    EXPECT_EQ(PatternsOf((*loops)[2]), (std::vector<IPattern*>{rect.get()}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ((*loops)[i]->GetLoopNodes()->front()->GetIsFollowPatternLoopDirection(), 1);
    EXPECT_EQ((*loops)[3]->GetLoopType(), LOOP_POLYGON);
    EXPECT_EQ(PatternsOf((*loops)[3]), (std::vector<IPattern*>{l1.get(), l2.get(), l3.get()}));
    EXPECT_TRUE(std::equal(list->begin(), list->end(), drawing.begin(), drawing.end()));
}

TEST(PatternLoopBuilder, TwinArcsOverlapAndOtherPairsDoNot)
{
    ArcPatternPtr const arc = Arc({0, 0}, 5, 0, 1.0);
    struct Case {
        char const* name;
        IPatternPtr a, b;
        bool overlapped;
    };
    Case const cases[] = {
        {"line and its reverse", Line({0, 0}, {1, 1}), Line({1, 1}, {0, 0}), true},
        {"line and a near copy", Line({0, 0}, {1, 1}), Line({0, 1e-8}, {1, 1}), false},
        {"arc and its reverse", arc, Reversed(arc), true},
        {"arc and a longer one", arc, Arc({0, 0}, 5, 0, 1.1), false},
        {"line and arc", Line(arc->GetStartPoint(), arc->GetEndPoint()), arc, false},
        {"two circles", boost::make_shared<CirclePattern>(Point2D(0, 0), 2),
         boost::make_shared<CirclePattern>(Point2D(0, 0), 2), false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PatternLoopBuilder::TwoPatternsOverlapped(*c.a, *c.b), c.overlapped);
    }
}

// Drawings of disjoint squares, slots and rounded rectangles cut into their pieces, shuffled
// and randomly reversed: one closed loop per shape over all the pieces.
TEST(PatternLoopBuilder, CutUpShapesChainBackIntoOneClosedLoopEach)
{
    double const tol = 1e-3;
    for (std::uint64_t seed = 1; seed <= 16; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937_64 rng(seed);
        std::uniform_real_distribution<double> size(4, 30), angle(0, 3);
        std::vector<IPatternPtr> shapes;
        for (int i = 0; i < 6; ++i) {
            Point2D const at(100.0 * (i % 3), 100.0 * (i / 3));
            switch (rng() % 3) {
            case 0:
            {
                Vector2D side(size(rng), 0);
                side.Rotate(angle(rng));
                shapes.push_back(boost::make_shared<RectPattern>(at, side, 0.7));
            }
                break;
            case 1:
                shapes.push_back(boost::make_shared<OBroundPattern>(at, angle(rng), 30, size(rng) / 2));
                break;
            default:
                shapes.push_back(boost::make_shared<RoundCornerPattern>(at, 40, 20, size(rng) / 4, angle(rng)));
            }
        }
        PatternVector pieces;
        for (IPatternPtr const& s : shapes) {
            s->UpdateCache();
            PatternListPtr const cut = PatternDecomposer::DecomposeStdPat(*s);
            cut->UpdateCache();
            pieces.insert(pieces.end(), cut->begin(), cut->end());
        }
        PatternVector const drawing = ShuffledOrder(WithRandomDirections(pieces, seed + 100), seed + 200);

        PatternLoopListPtr loops = PatternLoopBuilder::BuildPolygonPatternLoops(ListOf(drawing), tol);
        ASSERT_EQ(loops->size(), shapes.size());
        ExpectEachPatternOnce(*loops, drawing);
        for (IPatternLoopPtr const& l : *loops) {
            PolygonPatternLoopPtr loop = Polygon(l);
            ASSERT_TRUE(loop);
            EXPECT_FALSE(loop->IsOpenPath(1e-4));
            ExpectChained(*loop, tol, true);
        }
    }
}

TEST(PatternLoopBuilder, OpenPolylinesJoinInAnyDirectionAndAreNeverClosed)
{
    auto polyline = [](std::vector<Point2D> const& pts) {
        PolygonPatternPtr p = boost::make_shared<PolygonPattern>();
        for (size_t i = 0; i + 1 < pts.size(); ++i)
            p->GetConnectedLineArc2Ds()->push_back(boost::make_shared<Line2D>(pts[i], pts[i + 1]));
        return p;
    };
    // Four sides of a square, two drawn backwards, then a tail leaving a corner: a closed
    // ring is not a reason to stop.
    PolygonPatternPtr const bottom = polyline({{0, 0}, {10, 0}});
    PolygonPatternPtr const right = polyline({{10, 10}, {10, 0}});
    PolygonPatternPtr const top = polyline({{10, 10}, {0, 10}});
    PolygonPatternPtr const left = polyline({{0, 0}, {0, 10}});
    PolygonPatternPtr const tail = polyline({{0, 0}, {-5, -5}, {-5, -10}});
    PolygonPatternPtr const far = polyline({{100, 0}, {110, 0}});
    bottom->SetColorIndex(3);
    bottom->SetLayerName("cut");
    boost::shared_ptr<ILineArc2D> const rightElement = right->GetConnectedLineArc2Ds()->front();

    std::vector<PolygonPatternPtr> joined =
        PatternLoopBuilder::BuildClosedPolygonPats_byOpenPolygonPats({bottom, far, right, top, left, tail}, 1e-3);
    ASSERT_EQ(joined.size(), 2u);
    LineArc2DList const& chain = *joined[0]->GetConnectedLineArc2Ds();
    ASSERT_EQ(chain.size(), 6u);
    for (size_t i = 0; i + 1 < chain.size(); ++i)
        EXPECT_TRUE(chain[i]->GetEndPoint().IsEqual(chain[i + 1]->GetStartPoint(), 1e-9)) << i;
    EXPECT_EQ(joined[0]->GetColorIndex(), 3);
    EXPECT_EQ(joined[0]->GetLayerName(), "cut");
    EXPECT_EQ(joined[1]->GetConnectedLineArc2Ds()->size(), 1u);
    // The elements are the polylines' own; the one joined backwards was turned in place.
    EXPECT_NE(std::find(chain.begin(), chain.end(), rightElement), chain.end());
    EXPECT_TRUE(right->GetConnectedLineArc2Ds()->front()->GetStartPoint().IsEqual(Point2D(10, 0), 1e-9));
}

TEST(PatternLoopBuilder, OpenLoopsJoinIntoOneSharingTheirNodes)
{
    PolygonPatternLoopPtr const a = LoopOf(ChainOfPoints({{0, 0}, {10, 0}, {10, 10}}, false));
    PolygonPatternLoopPtr const b = LoopOf(ChainOfPoints({{0, 10}, {0, 0}}, false));
    PolygonPatternLoopPtr const c = LoopOf(ChainOfPoints({{0, 10}, {10, 10}}, false));
    PolygonPatternLoopPtr const away = LoopOf(ChainOfPoints({{50, 50}, {60, 60}}, false));
    PatternLoopListPtr const loops = boost::make_shared<PatternLoopList>();
    loops->assign({a, away, b, c});

    PatternLoopListPtr joined = PatternLoopBuilder::BuildClosedPolyLoops_byOpenPolyLoops(loops, 1e-3);
    ASSERT_EQ(joined->size(), 2u);
    PolygonPatternLoopPtr const chain = Polygon((*joined)[0]);
    ASSERT_EQ(chain->GetLoopNodes()->size(), 4u);
    ExpectChained(*chain, 1e-9, true);
    PatternLoopNodeList const& nodes = *chain->GetLoopNodes();
    EXPECT_NE(std::find(nodes.begin(), nodes.end(), a->GetLoopNodes()->front()), nodes.end());
    // c met the chain's end with its own end, so it was turned in place.
    EXPECT_EQ(c->GetLoopNodes()->front()->GetIsFollowPatternLoopDirection(), 0);
    EXPECT_EQ(PatternsOf((*joined)[1]), PatternsOf(away));
}

// A candidate whose ends lie equally near two ends of the chain joins by the kind that comes
// first in the order 1, 3, 0, 2 (kind 1: its start at the chain's end, 3: its end at the
// chain's end, 0: its start at the chain's start, 2: its end at the chain's start); patterns
// and open polylines alike.
TEST(PatternLoopBuilder, TiedEndPointPairsJoinByTheEarlierKind)
{
    struct Case {
        char const* name;
        Point2D baseEnd; // the base runs from (0, 0)
        Point2D from, to;
        bool candidateFirst;
        bool reversed;
    } const cases[] = {
        {"1 before 3", {10, 0}, {10, 1}, {10, -1}, false, false},
        {"3 before 0", {10, 0}, {0, -1}, {10, 1}, false, true},
        {"0 before 2", {10, 0}, {0, 1}, {0, -1}, true, true},
        {"1 before 0", {2, 0}, {1, 0.5}, {1, 10}, false, false},
        {"3 before 2", {2, 0}, {1, 10}, {1, 0.5}, false, true},
    };
    auto polyline = [](Point2D const& from, Point2D const& to) {
        PolygonPatternPtr p = boost::make_shared<PolygonPattern>();
        p->GetConnectedLineArc2Ds()->push_back(boost::make_shared<Line2D>(from, to));
        return p;
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        IPatternPtr const base = Line({0, 0}, c.baseEnd);
        IPatternPtr const candidate = Line(c.from, c.to);
        PatternLoopListPtr const loops = PatternLoopBuilder::BuildPolygonPatternLoops(ListOf({base, candidate}), 2);
        ASSERT_EQ(loops->size(), 1u);
        EXPECT_EQ(PatternsOf(loops->front()),
                  c.candidateFirst ? (std::vector<IPattern*>{candidate.get(), base.get()})
                                   : (std::vector<IPattern*>{base.get(), candidate.get()}));
        PatternLoopNodePtr const node = loops->front()->GetLoopNodes()->at(c.candidateFirst ? 0 : 1);
        EXPECT_EQ(node->GetIsFollowPatternLoopDirection(), c.reversed ? 0 : 1);

        PolygonPatternPtr const other = polyline(c.from, c.to);
        boost::shared_ptr<ILineArc2D> const element = other->GetConnectedLineArc2Ds()->front();
        std::vector<PolygonPatternPtr> const joined =
            PatternLoopBuilder::BuildClosedPolygonPats_byOpenPolygonPats({polyline({0, 0}, c.baseEnd), other}, 2);
        ASSERT_EQ(joined.size(), 1u);
        ASSERT_EQ(joined[0]->GetConnectedLineArc2Ds()->size(), 2u);
        EXPECT_EQ(joined[0]->GetConnectedLineArc2Ds()->at(c.candidateFirst ? 0 : 1), element);
        EXPECT_TRUE(element->GetStartPoint().IsEqual(c.reversed ? c.to : c.from, 1e-12));
    }
}

namespace {

// The first fit as a plain scan: for each chain, the first polyline in the list (as the swaps
// leave it) that meets an end of the chain joins it.
std::vector<PolygonPatternPtr> JoinByScan(std::vector<PolygonPatternPtr> polylines, double tol)
{
    std::vector<PolygonPatternPtr> result;
    size_t const n = polylines.size();
    for (size_t j = 0; j < n; ++j) {
        auto chain = boost::make_shared<PolygonPattern>();
        LineArc2DList& elems = *chain->GetConnectedLineArc2Ds();
        elems = *polylines[j]->GetConnectedLineArc2Ds();
        while (!elems.empty()) {
            size_t k = j + 1;
            int kind = LOOP_CONNECT_NONE;
            for (; k < n; ++k) {
                kind = PatternLoopBuilder::GetLoopConnectInfo(elems.front()->GetStartPoint(), elems.back()->GetEndPoint(),
                                                              *polylines[k], tol);
                if (kind != LOOP_CONNECT_NONE)
                    break;
            }
            if (k >= n)
                break;
            LineArc2DListPtr const theirs = polylines[k]->GetConnectedLineArc2Ds();
            if (kind == LOOP_CONNECT_START_START || kind == LOOP_CONNECT_END_END)
                theirs->Reverse();
            elems.insert(kind == LOOP_CONNECT_START_START || kind == LOOP_CONNECT_END_START ? elems.begin() : elems.end(),
                         theirs->begin(), theirs->end());
            std::swap(polylines[k], polylines[j + 1]);
            ++j;
        }
        result.push_back(chain);
    }
    return result;
}

// Seeded open polylines of one to three pieces with ends on a coarse lattice (so that many
// meet, several at one point, some within the tolerance and some just beyond it), a few
// without elements.
std::vector<PolygonPatternPtr> LatticePolylines(std::uint64_t seed, int count)
{
    std::mt19937_64 rng(seed);
    std::uniform_int_distribution<int> cell(0, 30), pieces(1, 3), jitter(0, 9);
    auto point = [&] {
        // A tenth of the points off the lattice by just under or just over the tolerance.
        double const off = jitter(rng) == 0 ? (jitter(rng) < 5 ? 0.9e-3 : 1.1e-3) : 0;
        return Point2D(cell(rng) + off, cell(rng));
    };
    std::vector<PolygonPatternPtr> out;
    for (int i = 0; i < count; ++i) {
        auto p = boost::make_shared<PolygonPattern>();
        if (jitter(rng) != 0) {
            Point2D at = point();
            for (int k = pieces(rng); k > 0; --k) {
                Point2D const next = point();
                p->GetConnectedLineArc2Ds()->push_back(boost::make_shared<Line2D>(at, next));
                at = next;
            }
        }
        out.push_back(p);
    }
    return out;
}

std::string DescribeChains(std::vector<PolygonPatternPtr> const& chains)
{
    auto text = [](Point2D const& p) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%a,%a", p.X(), p.Y());
        return std::string(buffer);
    };
    std::string out;
    for (PolygonPatternPtr const& chain : chains) {
        for (boost::shared_ptr<ILineArc2D> const& e : *chain->GetConnectedLineArc2Ds())
            out += text(e->GetStartPoint()) + ">" + text(e->GetEndPoint()) + " ";
        out += "|\n";
    }
    return out;
}

} // namespace

// The joining through the end-point index gives the chains of the plain scan, element for
// element and in order, on seeded drawings of many polylines meeting in every direction.
TEST(PatternLoopBuilder, OpenPolylinesJoinAsThePlainScanJoinsThem)
{
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        std::string const byScan = DescribeChains(JoinByScan(LatticePolylines(seed, 1500), 1e-3));
        std::vector<PolygonPatternPtr> const joined =
            PatternLoopBuilder::BuildClosedPolygonPats_byOpenPolygonPats(LatticePolylines(seed, 1500), 1e-3);
        EXPECT_EQ(DescribeChains(joined), byScan);
        EXPECT_LT(joined.size(), 1500u);
    }
}
