// Keeping a part's loops in step with single pattern edits, and dropping tiny loop nodes.
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/GridArrayPattern.h"
#include "geometryfeature/PatternLoopBuilder.h"
#include "geometryfeature/PatternLoopProcessor.h"

#include "support/ArrayDoubles.h"
#include "support/LoopBuilders.h"
#include "support/PatternLists.h"

#include <gtest/gtest.h>

#include <set>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

using Nodes = std::vector<std::pair<IPattern*, int>>;

// Patterns are compared by address and in node order, together with the follow flag, so a
// reordered, replaced or turned node shows up as a difference. The raw pointers are valid while
// the test or its loops hold the patterns.
Nodes NodePatternsOf(IPatternLoopPtr const& loop)
{
    Nodes out;
    for (PatternLoopNodePtr const& n : *loop->GetLoopNodes())
        out.emplace_back(n->GetPattern().get(), n->GetIsFollowPatternLoopDirection());
    return out;
}

// A part: its outline (a closed square 0..100), a circle, and the loops a row adds.
class LoopMaintenance : public ::testing::Test {
protected:
    // The outline goes in directly and the circle through AddPatToLoopList, which gives it a loop
    // of its own. The tests rely on the resulting order: outline at 0, circle at 1, anything added
    // later from 2 on.
    LoopMaintenance()
    {
        m_outline = SquareLoop(Point2D(0, 0), 100);
        m_circle = boost::make_shared<CirclePattern>(Point2D(80, 80), 5);
        m_circle->UpdateCache();
        m_loops->push_back(m_outline);
        PatternLoopProcessor::AddPatToLoopList(m_loops, m_circle, 1e-4);
    }

    // The loop is appended as it is, with no cache or boundary update, so a test that reads the
    // boundary flag needs a call that refreshes it first.
    void Add(PolygonPatternLoopPtr const& loop) { m_loops->push_back(loop); }

    // Caches refreshed, then the outline must still be the boundary loop.
    void ExpectOutlineIsBoundary()
    {
        // The caches come first, because the choice of the boundary loop should see the loops as
        // they are after the edit.
        PatternLoopProcessor::UpdateCache(m_loops);
        int const boundary = m_loops->UpdateBoundaryLoop();
        // The index is checked before the cast, since a negative one would turn into a huge size_t
        // and read far outside the list.
        ASSERT_GE(boundary, 0);
        EXPECT_EQ((*m_loops)[static_cast<size_t>(boundary)], m_outline);
    }

    PolygonPatternLoopPtr m_outline;
    boost::shared_ptr<CirclePattern> m_circle;
    PatternLoopListPtr m_loops = boost::make_shared<PatternLoopList>();
};

} // namespace

TEST_F(LoopMaintenance, AShapeGetsALoopOfItsOwnAndLosesItAgain)
{
    ASSERT_EQ(m_loops->size(), 2u);
    EXPECT_EQ((*m_loops)[1]->GetLoopType(), LOOP_STD);
    EXPECT_EQ(NodePatternsOf((*m_loops)[1]), (Nodes{{m_circle.get(), 1}}));
    ExpectOutlineIsBoundary();

    // After the Ex calls the tests read the boundary flag straight away. After the plain calls
    // they go through ExpectOutlineIsBoundary, which refreshes caches and boundary itself.
    PatternLoopProcessor::DelPatFromLoopListEx(m_loops, m_circle, 1e-4);
    ASSERT_EQ(m_loops->size(), 1u);
    EXPECT_EQ((*m_loops)[0], m_outline);
    EXPECT_EQ(m_outline->IsBoundaryLoop(), 1);
}

TEST_F(LoopMaintenance, ALineExtendsTheOneOpenLoopItTouches)
{
    PatternVector chain = ChainOfPoints({{10, 10}, {20, 10}, {20, 20}}, false);
    PolygonPatternLoopPtr open = LoopOf(chain);
    Add(open);
    // The line starts at (20, 20), the free end of the chain, so it goes to the back and runs with
    // the chain, which gives it the follow flag 1.
    IPatternPtr const more = Line({20, 20}, {10, 20});
    PatternLoopProcessor::AddPatToLoopListEx(m_loops, more, 1e-4);
    ASSERT_EQ(m_loops->size(), 3u);
    // The loop is extended in place: it is the same object at the same index, so pointers held to
    // it stay good.
    EXPECT_EQ((*m_loops)[2], open);
    EXPECT_EQ(NodePatternsOf(open), (Nodes{{chain[0].get(), 1}, {chain[1].get(), 1}, {more.get(), 1}}));
    EXPECT_EQ(m_outline->IsBoundaryLoop(), 1);
}

// Touching means |dx| + |dy| below the tolerance; the end touched and the way the line runs
// decide where it goes and its follow flag.
TEST_F(LoopMaintenance, ALineNearlyTouchingAnEndJoinsThereWithItsOwnFlag)
{
    // The chain runs from (10, 10) to (20, 20). The first row is off by 0.00005 + 0.00003 =
    // 0.00008, below the tolerance of 0.0001, and joins; the last is off by 0.0001 + 0.00002 =
    // 0.00012 and does not. In the second row the line ends at the chain's end, so it runs against
    // the chain and gets the flag 0.
    struct Row {
        char const* name;
        Point2D from, to;
        // True if the line goes before the first node, false if it goes after the last.
        bool front;
        int follow; // -1: the line touches nothing and is a loop of its own
    } const rows[] = {
        {"starts near the end", {20.00005, 20.00003}, {10, 20}, false, 1},
        {"ends near the end", {10, 20}, {20, 20.00005}, false, 0},
        {"ends near the start", {0, 10}, {10.00004, 10}, true, 1},
        {"starts near the start", {9.99995, 10.00004}, {0, 10}, true, 0},
        {"0.00012 away", {20.0001, 20.00002}, {30, 30}, false, -1},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from a new list with just the chain, without the fixture's outline and
        // circle, so a size of 1 means joined and 2 means a separate loop.
        PatternLoopListPtr loops = boost::make_shared<PatternLoopList>();
        PatternVector chain = ChainOfPoints({{10, 10}, {20, 10}, {20, 20}}, false);
        PolygonPatternLoopPtr open = LoopOf(chain);
        loops->push_back(open);
        IPatternPtr const line = Line(row.from, row.to);
        PatternLoopProcessor::AddPatToLoopList(loops, line, 1e-4);
        // A line that misses both ends must leave the chain as it was and be appended as a second
        // loop.
        if (row.follow < 0) {
            ASSERT_EQ(loops->size(), 2u);
            EXPECT_EQ(NodePatternsOf(open), (Nodes{{chain[0].get(), 1}, {chain[1].get(), 1}}));
            EXPECT_EQ(PatternsOf((*loops)[1]), std::vector<IPattern*>{line.get()});
            continue;
        }
        ASSERT_EQ(loops->size(), 1u);
        EXPECT_EQ(loops->front(), open);
        Nodes const want = row.front ? Nodes{{line.get(), row.follow}, {chain[0].get(), 1}, {chain[1].get(), 1}}
                                     : Nodes{{chain[0].get(), 1}, {chain[1].get(), 1}, {line.get(), row.follow}};
        EXPECT_EQ(NodePatternsOf(open), want);
    }
}

// The bridge touches the end of one chain and the start of the other. Adding it takes the list
// from four loops to three: the two chains become one, with the bridge between their patterns in
// running order.
TEST_F(LoopMaintenance, ALineBridgingTwoOpenLoopsMakesOneOfThemAll)
{
    PatternVector left = ChainOfPoints({{10, 10}, {20, 10}}, false);
    PatternVector right = ChainOfPoints({{30, 10}, {40, 10}, {40, 20}}, false);
    Add(LoopOf(left));
    Add(LoopOf(right));
    IPatternPtr const bridge = Line({20, 10}, {30, 10});
    PatternLoopProcessor::AddPatToLoopList(m_loops, bridge, 1e-4);
    ASSERT_EQ(m_loops->size(), 3u);
    EXPECT_EQ(PatternsOf((*m_loops)[2]),
              (std::vector<IPattern*>{left[0].get(), bridge.get(), right[0].get(), right[1].get()}));
    ExpectOutlineIsBoundary();

    // Touching no loop, a line is a loop of its own.
    IPatternPtr const lonely = Line({60, 60}, {70, 60});
    PatternLoopProcessor::AddPatToLoopList(m_loops, lonely, 1e-4);
    ASSERT_EQ(m_loops->size(), 4u);
    EXPECT_EQ(PatternsOf((*m_loops)[3]), std::vector<IPattern*>{lonely.get()});
}

TEST_F(LoopMaintenance, DeletingInsideAnOpenChainSplitsItAtTheEnd)
{
    // Six points give five lines, and the third is deleted, so two lines remain on each side of
    // the gap.
    PatternVector five = ChainOfPoints({{10, 10}, {20, 10}, {30, 10}, {40, 10}, {50, 10}, {60, 10}}, false);
    Add(LoopOf(five));
    PatternLoopProcessor::DelPatFromLoopList(m_loops, five[2], 1e-4);
    // The one chain becomes two loops, so the list grows from three to four. The outline and the
    // circle keep their places, and the halves follow them in the order they had along the chain.
    ASSERT_EQ(m_loops->size(), 4u);
    EXPECT_EQ((*m_loops)[0], m_outline);
    EXPECT_EQ((*m_loops)[1]->GetLoopType(), LOOP_STD);
    EXPECT_EQ(PatternsOf((*m_loops)[2]), (std::vector<IPattern*>{five[0].get(), five[1].get()}));
    EXPECT_EQ(PatternsOf((*m_loops)[3]), (std::vector<IPattern*>{five[3].get(), five[4].get()}));
    ExpectOutlineIsBoundary();

    // An end pattern just leaves; the last one takes its loop with it.
    PatternLoopProcessor::DelPatFromLoopList(m_loops, five[4], 1e-4);
    // Taking away an end pattern makes no gap, so the loop stays at index 3 and just gets shorter.
    EXPECT_EQ(PatternsOf((*m_loops)[3]), std::vector<IPattern*>{five[3].get()});
    PatternLoopProcessor::DelPatFromLoopList(m_loops, five[3], 1e-4);
    EXPECT_EQ(m_loops->size(), 3u);
}

TEST_F(LoopMaintenance, DeletingASideOpensAClosedLoopAfterIt)
{
    PolygonPatternLoopPtr hole = SquareLoop(Point2D(10, 10), 20);
    Add(hole);
    // The nodes are recorded before the deletion, which both removes one and moves the start of
    // the loop.
    Nodes const before = NodePatternsOf(hole);
    PatternLoopProcessor::DelPatFromLoopListEx(m_loops, hole->GetPatByNodeIdx(1), 1e-4);
    ASSERT_EQ(m_loops->size(), 3u);
    EXPECT_EQ((*m_loops)[2], hole);
    // With side 1 gone, the nodes are turned to begin with side 2 and end with side 0. The gap
    // then lies between the last node and the first, as an open chain needs; left in the old order
    // it would fall in the middle.
    EXPECT_EQ(NodePatternsOf(hole), (Nodes{before[2], before[3], before[0]}));
    EXPECT_TRUE(hole->IsOpenPath(1e-4));
    EXPECT_EQ(m_outline->IsBoundaryLoop(), 1);
}

TEST_F(LoopMaintenance, PatternsNoLoopHoldsChangeNothing)
{
    IPatternPtr const stranger = Line({1, 1}, {2, 2});
    Nodes const before = NodePatternsOf(m_outline);
    // Neither call may change the loop: the first pattern is not in it, and the second is already
    // at the head.
    PatternLoopProcessor::AdjustPatternToHead(m_outline, *stranger);
    PatternLoopProcessor::AdjustPatternToHead(m_outline, *m_outline->GetPatByNodeIdx(0));
    PatternLoopProcessor::DelPatFromLoopList(m_loops, stranger, 1e-4);
    EXPECT_EQ(m_loops->size(), 2u);
    EXPECT_EQ(NodePatternsOf(m_outline), before);

    PatternLoopProcessor::AdjustPatternToHead(m_outline, *m_outline->GetPatByNodeIdx(2));
    // The nodes are rotated, not swapped. Side 2 comes first, the others follow in their old
    // cyclic order, and the follow flags go with them, so the closed loop stays connected.
    EXPECT_EQ(NodePatternsOf(m_outline), (Nodes{before[2], before[3], before[0], before[1]}));
}

TEST_F(LoopMaintenance, MovingAClosedLoopWholeKeepsItsNodes)
{
    PolygonPatternLoopPtr hole = SquareLoop(Point2D(10, 10), 20);
    Add(hole);
    Nodes const before = NodePatternsOf(hole);
    // This list is used up by the call below, which removes entries from it, so it has to be one
    // the test can afford to lose.
    PatternListPtr changed = hole->GetPatternList();
    Matrix2D shift;
    shift.Transfer(Vector2D(5, 7));
    // The patterns are moved first and their caches refreshed, because the loop update is told
    // which patterns changed but has to find them in their new place. All four sides move by the
    // same shift, so the loop stays closed.
    for (IPatternPtr const& p : *changed) {
        p->Transform(shift);
        p->UpdateCache();
    }
    PatternLoopProcessor::ChangePatInLoopList(m_loops, changed);
    EXPECT_TRUE(changed->empty()) << "the closed loop's patterns leave the working list";
    ASSERT_EQ(m_loops->size(), 3u);
    // The loop object, its index and its nodes all survive. Taking the sides out and adding them
    // back one by one could have given another starting node.
    EXPECT_EQ((*m_loops)[2], hole);
    EXPECT_EQ(NodePatternsOf(hole), before);
    EXPECT_EQ(m_outline->IsBoundaryLoop(), 1);

    // A changed pattern of an open chain is taken out and put back where it now fits.
    PatternVector chain = ChainOfPoints({{40, 40}, {50, 40}, {60, 40}}, false);
    Add(LoopOf(chain));
    // The pattern itself has not moved here, so it fits at the end it was taken from and the chain
    // comes out as before.
    PatternLoopProcessor::ChangePatInLoopList(m_loops, ListOf({chain[1]}));
    ASSERT_EQ(m_loops->size(), 4u);
    EXPECT_EQ(PatternsOf((*m_loops)[3]), (std::vector<IPattern*>{chain[0].get(), chain[1].get()}));
}

TEST(LoopMaintenanceTiny, TinyNodesLeaveLoopsAndListButShapesAndControlsStay)
{
    // The middle line is 0.005 long and the limit below is 0.01, so it is the tiny one. Its
    // neighbours are 10 and 9.995 long.
    PatternVector chain = ChainOfPoints({{0, 0}, {10, 0}, {10.005, 0}, {20, 0}}, false);
    PolygonPatternLoopPtr open = LoopOf(chain);
    PolygonPatternLoopPtr allTiny = LoopOf({Line({50, 50}, {50.001, 50})});
    // Both circles are smaller than the limit, one as a loop of its own and one as the control of
    // the grid. They must stay, so the limit does not apply to shapes.
    auto small = boost::make_shared<CirclePattern>(Point2D(30, 30), 0.001);
    auto control = boost::make_shared<CirclePattern>(Point2D(0, 0), 0.002);
    auto grid = boost::make_shared<GridArrayPattern>(Point2D(40, 40), 1.0, 2, 1.0, 2);
    Tie(control, grid);
    for (IPatternPtr const& p : PatternVector{small, control, grid})
        p->UpdateCache();
    // This line is long enough to stay but belongs to no loop. It is there to show what happens to
    // a listed pattern that the loops do not hold.
    IPatternPtr const loose = Line({90, 90}, {95, 95});

    PatternLoopListPtr loops = boost::make_shared<PatternLoopList>();
    loops->assign({open, allTiny});
    PatternLoopProcessor::AddPatToLoopList(loops, small, 1e-4);
    PatternLoopProcessor::AddPatToLoopList(loops, grid, 1e-4);
    PatternVector everything = chain;
    everything.insert(everything.end(), {allTiny->GetPatByNodeIdx(0), small, control, grid, loose});
    PatternListPtr patterns = ListOf(everything);

    std::set<int64_t> changed;
    // The overload that reports changed loops runs on a clone, so the overload further down still
    // has tiny nodes to remove from the originals.
    PatternLoopListPtr copy = boost::dynamic_pointer_cast<PatternLoopList>(loops->Clone());
    PatternLoopProcessor::RemoveTinyLoopNode(copy, 0.01, changed);
    // The set holds the loops that lost a node, the chain and the all-tiny one. The loops of the
    // small circle and the grid were not touched and are not reported.
    EXPECT_EQ(changed, (std::set<int64_t>{(*copy)[0]->GetID(), (*copy)[1]->GetID()}));

    PatternLoopProcessor::RemoveTinyLoopNode(loops, patterns, 0.01);
    // Four loops remain: the chain, the emptied one, the small circle and the grid. Code that
    // walks the list afterwards has to cope with a loop without nodes.
    ASSERT_EQ(loops->size(), 4u);
    EXPECT_EQ(PatternsOf(open), (std::vector<IPattern*>{chain[0].get(), chain[2].get()}));
    EXPECT_TRUE(allTiny->GetLoopNodes()->empty()) << "an emptied loop stays in the list";
    // The pattern list follows the loops and not its former order: the chain's patterns, the small
    // circle, then the grid with its control after it, although the control stood before the grid.
    // The loose line is gone because no loop holds it.
    EXPECT_EQ(*patterns, (PatternList(*ListOf({chain[0], chain[2], small, grid, control}))));
}

// Deleting a pattern and adding it back, as the editor's undo does, restores loops over the
// same pattern sets, closed where they were.
TEST(LoopMaintenanceUndo, DeleteThenAddRestoresTheLoops)
{
    // Loops are reduced to their set of patterns and whether they are closed. Order in the list,
    // starting node and direction are left out on purpose, since deleting and adding back may
    // change them.
    auto shape = [](PatternLoopList const& loops) {
        std::multiset<std::pair<std::set<IPattern*>, bool>> out;
        for (IPatternLoopPtr const& l : loops) {
            std::vector<IPattern*> const ps = PatternsOf(l);
            out.emplace(std::set<IPattern*>(ps.begin(), ps.end()), l->IsOpenPath(1e-4) == 0);
        }
        return out;
    };
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937_64 rng(seed);
        PatternVector const closed = WithShallowArcs(RandomStarPoints(rng, 7), rng, 0.3);
        // The open chain is placed around (500, 0), away from the closed star, so a pattern that
        // is put back does not touch the wrong loop.
        std::vector<Point2D> openPts = RandomStarPoints(rng, 6, Point2D(500, 0));
        PatternVector const open = ChainOfPoints(openPts, false);
        PatternVector drawing = closed;
        drawing.insert(drawing.end(), open.begin(), open.end());
        PatternLoopListPtr loops = PatternLoopBuilder::BuildPolygonPatternLoops(ListOf(drawing), 1e-4);
        auto const before = shape(*loops);
        // The comparison makes sense only if the builder found the star and the chain as one loop
        // each, so anything other than two loops ends the test.
        ASSERT_EQ(before.size(), 2u);

        // The rounds work on the same list without rebuilding it, so a small error left by one
        // round would carry into the next. Deleting an inner line of the chain splits it in two,
        // and adding it back has to bridge both halves again.
        for (int round = 0; round < 4; ++round) {
            IPatternPtr const p = drawing[rng() % drawing.size()];
            PatternLoopProcessor::DelPatFromLoopListEx(loops, p, 1e-4);
            PatternLoopProcessor::AddPatToLoopListEx(loops, p, 1e-4);
            EXPECT_EQ(shape(*loops), before) << "round " << round;
        }
    }
}

// Deleting many patterns at once leaves the loops that deleting them one by one leaves, in the
// same order: splits whose rebuilt loops lose patterns again, closed loops opened, shapes,
// ends, a pattern named twice and one no loop holds.
TEST_F(LoopMaintenance, DeletingManyAtOnceEqualsDeletingThemOneByOne)
{
    // Six lines in the long chain leave room for a split and then a second split of one of its
    // halves.
    PatternVector const chain =
        ChainOfPoints({{10, 10}, {20, 10}, {30, 10}, {40, 10}, {50, 10}, {60, 10}, {70, 10}}, false);
    PatternVector const square = ChainOfPoints({{10, 30}, {20, 30}, {20, 40}, {10, 40}}, true);
    PatternVector const other = ChainOfPoints({{10, 60}, {20, 60}, {30, 60}, {40, 60}}, false);
    Add(LoopOf(chain));
    Add(LoopOf(square));
    Add(LoopOf(other));
    auto const circle = boost::make_shared<CirclePattern>(Point2D(50, 50), 3);
    circle->UpdateCache();
    PatternLoopProcessor::AddPatToLoopList(m_loops, circle, 1e-4);
    IPatternPtr const stray = Line({90, 90}, {95, 90});

    std::vector<IPatternPtr> const deleted = {chain[2], square[1], m_circle, chain[4], other[0], chain[2],
                                              stray,    chain[5], square[3], chain[0], circle,  other[2]};
    // Every prefix of the list is tried, from one deletion to all twelve, so the first count that
    // fails names the step at which the two ways part.
    for (size_t count = 1; count <= deleted.size(); ++count) {
        SCOPED_TRACE(count);
        std::vector<IPatternPtr> const some(deleted.begin(), deleted.begin() + static_cast<long>(count));
        // Both sides start from a new clone of the same loops for each count, so nothing deleted
        // for a shorter prefix carries over.
        auto one = boost::dynamic_pointer_cast<PatternLoopList>(m_loops->Clone());
        auto many = boost::dynamic_pointer_cast<PatternLoopList>(m_loops->Clone());
        for (IPatternPtr const& p : some)
            PatternLoopProcessor::DelPatFromLoopList(one, p, 1e-4);
        PatternLoopProcessor::DelPatsFromLoopList(many, some, 1e-4);
        // The sizes must agree before the loop below, which uses the indices of one list to read
        // the other.
        ASSERT_EQ(many->size(), one->size());
        // Loops are compared index by index, so the batch call has to give the same order of loops
        // as well as the same nodes and follow flags.
        for (size_t i = 0; i < one->size(); ++i) {
            EXPECT_EQ((*many)[i]->GetLoopType(), (*one)[i]->GetLoopType()) << "loop " << i;
            EXPECT_EQ(NodePatternsOf((*many)[i]), NodePatternsOf((*one)[i])) << "loop " << i;
        }
    }
}
