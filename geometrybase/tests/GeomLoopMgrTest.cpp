/*
 * Checks that loose lines and arcs are assembled into closed loops, that touching loops are
 * grouped, and that a loop can be crossed, split and cut at given points. The inputs are mostly
 * small squares, so the expected results can be worked out by hand. Building works on the caller's
 * own elements, reordering and reversing them, while splitting and cutting hand back clones. The
 * tests tell the two apart by comparing shared pointers.
 */
#include "geometrybase/GeomLoopMgr.h"
#include "geometrybase/tests/GeomFixtures.h"

#include <gtest/gtest.h>

#include <string>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// The result shares its elements with the parts, so reversing one in place shows in both.
boost::shared_ptr<LineArc2DList> Concat(std::vector<boost::shared_ptr<LineArc2DList>> const& parts)
{
    boost::shared_ptr<LineArc2DList> all(new LineArc2DList);
    for (auto const& p : parts)
        all->insert(all->end(), p->begin(), p->end());
    return all;
}

// The modulo also checks the last element against the first, and a lone full circle against
// itself. The extra 1e-4 is needed because chains are built with tol 0 and may still keep gaps of
// that order.
void ExpectChained(GeomLoop const& loop, double tol)
{
    LineArc2DList const& l = *loop.GetLineArc2Ds();
    for (size_t i = 0; i < l.size(); ++i)
        EXPECT_LE(l[i]->GetEndPoint().DistanceTo(l[(i + 1) % l.size()]->GetStartPoint()), tol + 1e-4);
}

void ExpectEnds(ILineArc2D const& e, Point2D const& s, Point2D const& t)
{
    EXPECT_TRUE(e.GetStartPoint() == s) << e.GetStartPoint().X() << "," << e.GetStartPoint().Y();
    EXPECT_TRUE(e.GetEndPoint() == t) << e.GetEndPoint().X() << "," << e.GetEndPoint().Y();
}

} // namespace

TEST(GeomLoopMgr, BuildGeomLoop)
{
    struct Case {
        std::string name;
        boost::shared_ptr<LineArc2DList> input;
        std::vector<size_t> loopSizes;
    };
    boost::shared_ptr<LineArc2DList> tie = Chain(Square(0, 0, 10));
    tie->push_back(Ln(0, 0, -5, -5)); // as near to the loop start as the closing gap
    // Even with a tolerance of 0, a gap of 0.00005 is bridged and one of 0.0002 is not. The
    // dangling line meets the squares at (10, 5) and (20, 5), in the middle of their sides and at
    // no node, so it joins neither and is dropped.
    std::vector<Case> cases = {
        {"ends 0.5e-4 apart chain", boost::shared_ptr<LineArc2DList>(new LineArc2DList{
             Ln(0, 0, 10, 0), Ln(10.00005, 0, 5, 5), Ln(5, 5, 0, 0)}), {3}},
        {"ends 2e-4 apart do not", boost::shared_ptr<LineArc2DList>(new LineArc2DList{
             Ln(0, 0, 10, 0), Ln(10.0002, 0, 5, 5), Ln(5, 5, 0, 0)}), {}},
        {"a dangling line between two squares", Concat({Chain(Square(0, 0, 10)),
             boost::shared_ptr<LineArc2DList>(new LineArc2DList{Ln(10, 5, 20, 5)}), Chain(Square(20, 0, 10))}), {4, 4}},
        {"one full circle", boost::shared_ptr<LineArc2DList>(new LineArc2DList{Arc(3, 3, 2, 0, 2 * Pi)}), {1}},
        {"one zero-length line", boost::shared_ptr<LineArc2DList>(new LineArc2DList{Ln(1, 1, 1, 1)}), {}},
        {"closing ties with a candidate: the chain goes on", tie, {}},
        {"empty input", boost::shared_ptr<LineArc2DList>(new LineArc2DList), {}},
    };
    for (Case const& c : cases) {
        boost::shared_ptr<GeomLoopList> loops = GeomLoopMgr::BuildGeomLoop(c.input, 0);
        // Fatal on a mismatch, because loopSizes is indexed by loop below.
        ASSERT_EQ(loops->size(), c.loopSizes.size()) << c.name;
        for (size_t i = 0; i < loops->size(); ++i) {
            EXPECT_EQ((*loops)[i]->GetLineArc2Ds()->size(), c.loopSizes[i]) << c.name;
            ExpectChained(*(*loops)[i], 0);
        }
    }
}

TEST(GeomLoopMgr, BuildGeomLoopReordersAndReversesInPlace)
{
    boost::shared_ptr<Line2D> bottom = Ln(0, 0, 10, 0), top = Ln(0, 10, 10, 10), left = Ln(0, 10, 0, 0),
                              right = Ln(10, 10, 10, 0);
    // After bottom ends at (10, 0), right and top are both drawn against the chain and must be
    // turned, while left already runs from (0, 10) to (0, 0).
    boost::shared_ptr<LineArc2DList> input(new LineArc2DList{bottom, top, left, right});
    boost::shared_ptr<GeomLoopList> loops = GeomLoopMgr::BuildGeomLoop(input, 0);
    ASSERT_EQ(loops->size(), 1u);
    EXPECT_EQ(*input, (LineArc2DList{bottom, right, top, left}));
    EXPECT_EQ(*(*loops)[0]->GetLineArc2Ds(), *input); // shared objects, chain order
    ExpectEnds(*bottom, Point2D(0, 0), Point2D(10, 0)); // the first keeps its direction
    ExpectEnds(*right, Point2D(10, 0), Point2D(10, 10));
    ExpectEnds(*top, Point2D(10, 10), Point2D(0, 10));
    ExpectEnds(*left, Point2D(0, 10), Point2D(0, 0));
}

TEST(GeomLoopMgr, AdjacentGroupsAndOuterLoop)
{
    // Squares of side 10 in a row share a full side exactly when their x values differ by 10.
    auto loops = [](std::vector<double> xs) {
        boost::shared_ptr<GeomLoopList> l(new GeomLoopList);
        for (double x : xs)
            l->push_back(LoopOf(Chain(Square(x, 0, 10))));
        return l;
    };
    // The first touches the third, the second the third: [first, third] takes the second.
    boost::shared_ptr<GeomLoopList> three = loops({0, 20, 10});
    auto groups = GeomLoopMgr::FindAdjacentLoopsList(three, 0);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(*groups[0], (GeomLoopList{(*three)[0], (*three)[2], (*three)[1]}));

    // A-D and B-C form two groups; C-D then merges D's group into C's.
    boost::shared_ptr<GeomLoopList> four = loops({0, 30, 20, 10});
    groups = GeomLoopMgr::FindAdjacentLoopsList(four, 0);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(*groups[0], (GeomLoopList{(*four)[1], (*four)[2], (*four)[0], (*four)[3]}));

    // A loop without a neighbour forms no group, not even one of its own.
    EXPECT_TRUE(GeomLoopMgr::FindAdjacentLoopsList(loops({0, 50}), 0).empty());

    // Among equal squares the first index wins.
    EXPECT_EQ(GeomLoopMgr::GetOuterGeomLoop(loops({0, 20, 40})), 0);
    boost::shared_ptr<GeomLoopList> mixed = loops({0});
    // The triangle's long side lies on y = x and leaves the corner (0, 10) outside, so it is
    // chosen without containing the whole square.
    mixed->push_back(LoopOf(Chain({Point2D(-5, -5), Point2D(30, -5), Point2D(30, 30)})));
    EXPECT_EQ(GeomLoopMgr::GetOuterGeomLoop(mixed), 1);
    EXPECT_EQ(GeomLoopMgr::GetOuterGeomLoop(boost::shared_ptr<GeomLoopList>(new GeomLoopList)), -1);
    // One line there and one back enclose nothing, which gives -1 just as an empty list does.
    boost::shared_ptr<GeomLoopList> flat(new GeomLoopList{LoopOf(Chain({Point2D(0, 0), Point2D(5, 0)}))});
    EXPECT_EQ(GeomLoopMgr::GetOuterGeomLoop(flat), -1);
}

TEST(GeomLoopMgr, CrossPointsAndSplits)
{
    boost::shared_ptr<GeomLoop> square = LoopOf(Chain(Square(0, 0, 2)));
    // Through the corner (2, 2) two elements give the same point: listed once.
    boost::shared_ptr<Point2DList> pts = GeomLoopMgr::GetCrossPts_with_line(Line2D(Point2D(-1, -1), Point2D(3, 3)), square.get());
    ASSERT_EQ(pts->size(), 2u);

    boost::shared_ptr<GeomLoop> mid = GeomLoopMgr::SplitNode_at_pt(square.get(), Point2D(1, 0));
    LineArc2DList const& m = *mid->GetLineArc2Ds();
    ASSERT_EQ(m.size(), 5u);
    ExpectEnds(*m[0], Point2D(0, 0), Point2D(1, 0));
    ExpectEnds(*m[1], Point2D(1, 0), Point2D(2, 0));
    // The split shifts the later sides by one index, so m[2] corresponds to the square's side 1.
    // The new loop also has its own ID, whereas a copied GeomLoop keeps the old one.
    EXPECT_NE(m[2], (*square->GetLineArc2Ds())[1]); // clones only
    EXPECT_NE(mid->GetID(), square->GetID());

    Point2D nearNode(2.00003, 0.00004); // 0.5e-4 from (2, 0)
    boost::shared_ptr<GeomLoop> moved = GeomLoopMgr::SplitNode_at_pt(square.get(), nearNode);
    LineArc2DList const& v = *moved->GetLineArc2Ds();
    ASSERT_EQ(v.size(), 4u);
    // A point this close to a node adds no element. The node itself moves, on both sides that meet
    // there, to exactly the given coordinates, hence the comparison without tolerance.
    EXPECT_EQ(v[0]->GetEndPoint().X(), nearNode.X());
    EXPECT_EQ(v[1]->GetStartPoint().Y(), nearNode.Y());

    boost::shared_ptr<GeomLoop> disc = LoopOf(boost::shared_ptr<LineArc2DList>(new LineArc2DList{Arc(0, 0, 10, 0, Pi), Ln(-10, 0, 10, 0)}));
    boost::shared_ptr<GeomLoop> halves = GeomLoopMgr::SplitNode_at_pt(disc.get(), Point2D(0, 10));
    ASSERT_EQ(halves->GetLineArc2Ds()->size(), 3u);
    // Index 1 holds the second half of the arc, which the cast relies on: the sweep of pi is
    // halved at the top.
    EXPECT_NEAR(static_cast<Arc2D const&>(*(*halves->GetLineArc2Ds())[1]).GetSweepAngle(), Pi / 2, 1e-12);
    EXPECT_TRUE((*halves->GetLineArc2Ds())[1]->GetStartPoint() == Point2D(0, 10));
}

TEST(GeomLoopMgr, CutAtStartAndEnd)
{
    boost::shared_ptr<GeomLoop> square = LoopOf(Chain(Square(0, 0, 10)));
    // Both paths run from the start point to the end point: the first along the loop's direction,
    // the second against it with its elements reversed.
    auto paths = GeomLoopMgr::CutGeomLoop_at_startEndPt(square.get(), Point2D(5, 0), Point2D(5, 10));
    ASSERT_EQ(paths.size(), 2u);
    ASSERT_EQ(paths[0]->size(), 3u);
    ExpectEnds(*(*paths[0])[0], Point2D(5, 0), Point2D(10, 0));
    ExpectEnds(*(*paths[0])[1], Point2D(10, 0), Point2D(10, 10));
    ExpectEnds(*(*paths[0])[2], Point2D(10, 10), Point2D(5, 10));
    ASSERT_EQ(paths[1]->size(), 3u);
    ExpectEnds(*(*paths[1])[0], Point2D(5, 0), Point2D(0, 0));
    ExpectEnds(*(*paths[1])[1], Point2D(0, 0), Point2D(0, 10));
    ExpectEnds(*(*paths[1])[2], Point2D(0, 10), Point2D(5, 10));
    for (auto const& e : *paths[0])
        for (auto const& own : *square->GetLineArc2Ds())
            EXPECT_NE(e, own);

    // Equal start and end points on a node give the full round trip both ways, with no side split.
    auto whole = GeomLoopMgr::CutGeomLoop_at_startEndPt(square.get(), Point2D(10, 0), Point2D(10, 0));
    ASSERT_EQ(whole[0]->size(), 4u);
    ASSERT_EQ(whole[1]->size(), 4u);
    ExpectEnds(*(*whole[0])[0], Point2D(10, 0), Point2D(10, 10));
    ExpectEnds(*(*whole[1])[0], Point2D(10, 0), Point2D(0, 0));

    // Off the loop: two empty lists, at once.
    for (auto [s, e] : {std::pair{Point2D(5, 0), Point2D(5, 5)}, std::pair{Point2D(5, 5), Point2D(5, 0)}}) {
        // One point lies on the bottom side and the other at the centre, in either order. Two
        // lists still come back, so indexing them stays valid.
        auto none = GeomLoopMgr::CutGeomLoop_at_startEndPt(square.get(), s, e);
        ASSERT_EQ(none.size(), 2u);
        EXPECT_TRUE(none[0]->empty());
        EXPECT_TRUE(none[1]->empty());
    }
}
