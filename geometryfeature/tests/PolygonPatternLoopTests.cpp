// The polygon loop: node editing, ends and the open test, walking, connections, its path and
// its conversion to one polyline.
#include "support/LoopBuilders.h"
#include "support/ShapeChecks.h"

#include "geometryfeature/PolygonPattern.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// A(0,0)-(10,0), B(10,0)-(10,10), C(0,10)-(10,10), D(0,10)-(0,0), flags 1, 1, 0, 1.
struct SquareFixture {
    LinePatternPtr a = Line(Point2D(0, 0), Point2D(10, 0));
    LinePatternPtr b = Line(Point2D(10, 0), Point2D(10, 10));
    // C is stored left to right, while the contour crosses the top from right to left. Its flag 0
    // turns it round, which gives the tests one pattern whose own ends are swapped in loop
    // direction.
    LinePatternPtr c = Line(Point2D(0, 10), Point2D(10, 10));
    LinePatternPtr d = Line(Point2D(0, 10), Point2D(0, 0));
    PolygonPatternLoopPtr loop = boost::make_shared<PolygonPatternLoop>();

    SquareFixture()
    {
        loop->AppendPattern(a, 1);
        loop->AppendPattern(b, 1);
        loop->AppendPattern(c, 0);
        loop->AppendPattern(d, 1);
    }
};

void ExpectPoints(Point2DList const& pts, std::vector<Point2D> const& expected)
{
    // A failed ASSERT leaves only this helper, not the calling test. It is needed before the loop,
    // which would otherwise index past the end of the shorter list.
    ASSERT_EQ(pts.size(), expected.size());
    for (size_t i = 0; i < pts.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectPoint(pts[i], expected[i], 1e-12);
    }
}

std::vector<int> LoopFlags(PolygonPatternLoop const& loop)
{
    std::vector<int> flags;
    for (PatternLoopNodePtr const& n : *loop.GetLoopNodes())
        flags.push_back(n->GetIsFollowPatternLoopDirection());
    return flags;
}

// Returns the pointers themselves, so comparing two results checks that the loops hold the same
// pattern objects, not merely equal shapes.
std::vector<IPatternPtr> Patterns(PolygonPatternLoop const& loop)
{
    std::vector<IPatternPtr> patterns;
    for (PatternLoopNodePtr const& n : *loop.GetLoopNodes())
        patterns.push_back(n->GetPattern());
    return patterns;
}

} // namespace

TEST(PolygonPatternLoop, SquareEndsControlPointsAndConnections)
{
    SquareFixture f;
    EXPECT_EQ(f.loop->GetLoopType(), LOOP_POLYGON);
    ExpectPoint(f.loop->GetStartPt(), Point2D(0, 0));
    ExpectPoint(f.loop->GetEndPt(), Point2D(0, 0));
    EXPECT_EQ(f.loop->IsOpenPath(1e-4), 0);
    // Each node gives the point where it starts in loop direction, so C gives its stored end
    // (10,10). The end of D is the first point again and is not repeated: four nodes, four points.
    ExpectPoints(*f.loop->GetCtrlPtList(0), {Point2D(0, 0), Point2D(10, 0), Point2D(10, 10), Point2D(0, 10)});
    ExpectPoints(*f.loop->GetCtrlPtList(1), {Point2D(0, 0), Point2D(10, 0), Point2D(10, 10), Point2D(0, 10)});

    int64_t id1 = 0, id2 = 0;
    // In a closed loop connection k joins node k-1 to node k, and connection 0 joins the last node
    // to the first, here D to A. Four nodes make 0 to 3 valid, so 4 and -1 throw.
    EXPECT_EQ(f.loop->GetTwoPatAtConPt(0, id1, id2), 1);
    EXPECT_EQ(id1, f.d->GetID());
    EXPECT_EQ(id2, f.a->GetID());
    f.loop->GetTwoPatAtConPt(2, id1, id2);
    EXPECT_EQ(id1, f.b->GetID());
    EXPECT_EQ(id2, f.c->GetID());
    EXPECT_THROW(f.loop->GetTwoPatAtConPt(4, id1, id2), std::out_of_range);
    EXPECT_THROW(f.loop->GetTwoPatAtConPt(-1, id1, id2), std::out_of_range);

    // The geometry at (10,10): B as it runs, then C turned to run in loop direction.
    LineArc2DListPtr geoms = f.loop->GetTwoGeomAtConPt(Point2D(10, 10));
    ExpectElements(*geoms, {LineOf(Point2D(10, 0), Point2D(10, 10)), LineOf(Point2D(10, 10), Point2D(0, 10))});
    // The copies are the loop's own: the patterns' caches stay as they were.
    ExpectPoint(f.c->GetCacheData()->GetLineArc2DList()->at(0)->GetStartPoint(), Point2D(0, 10));
    EXPECT_THROW(f.loop->GetTwoGeomAtConPt(Point2D(5, 5)), std::out_of_range);
}

// Reversal turns the node order round and flips each flag: A, B, C, D with 1, 1, 0, 1 becomes D,
// C, B, A with 0, 1, 0, 0. Doing only one of the two would leave neighbours that no longer meet.
TEST(PolygonPatternLoop, ReverseDirectionRunsTheSameContourBack)
{
    SquareFixture f;
    f.loop->ReverseDirection();
    EXPECT_EQ(Patterns(*f.loop), (std::vector<IPatternPtr>{f.d, f.c, f.b, f.a}));
    EXPECT_EQ(LoopFlags(*f.loop), (std::vector<int>{0, 1, 0, 0}));
    ExpectPoint(f.loop->GetStartPt(), Point2D(0, 0));
    ExpectPoints(*f.loop->GetCtrlPtList(0), {Point2D(0, 0), Point2D(0, 10), Point2D(10, 10), Point2D(10, 0)});
}

TEST(PolygonPatternLoop, EditingSetsNoModifiedFlag)
{
    SquareFixture f;
    // Flags are cleared on the loop, its nodes and the node list first, so a 1 seen after the
    // edits could only come from them.
    f.loop->SetModified(0);
    for (PatternLoopNodePtr const& n : *f.loop->GetLoopNodes())
        n->SetModified(0);
    f.loop->GetLoopNodes()->SetModified(0);
    f.loop->ReverseDirection();
    f.loop->RemovePattern(f.b);
    EXPECT_EQ(f.loop->IsModified(), 0);
    EXPECT_EQ(f.loop->GetLoopNodes()->size(), 3u);
    EXPECT_EQ(f.loop->GetNodeIdxByPatID(f.b->GetID()), -1);
}

TEST(PolygonPatternLoop, AddPatternJoinsAtTheEndItTouches)
{
    struct Case {
        const char* name;
        Point2D from, to;
        double tol;
        int added;
        bool atStart;
        int flag;
    };
    // The base line runs from (0,0) to (10,0). The new pattern goes behind it when it touches
    // (10,0) and before it when it touches (0,0); its flag is 1 if it then runs its own way. The
    // tolerance is strict: a gap of exactly 0.5 is refused at 0.5, one of 0.4 is taken.
    Case const cases[] = {
        {"start to end", Point2D(10, 0), Point2D(10, 5), 1e-4, 1, false, 1},
        {"end to end", Point2D(10, 5), Point2D(10, 0), 1e-4, 1, false, 0},
        {"end to start", Point2D(-5, 0), Point2D(0, 0), 1e-4, 1, true, 1},
        {"start to start", Point2D(0, 0), Point2D(-5, 0), 1e-4, 1, true, 0},
        {"2e-4 away", Point2D(10.0002, 0), Point2D(10, 5), 1e-4, 0, false, 0},
        {"exactly tol away", Point2D(10.5, 0), Point2D(10.5, 5), 0.5, 0, false, 0},
        {"just inside tol", Point2D(10.4, 0), Point2D(10.4, 5), 0.5, 1, false, 1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        PolygonPatternLoopPtr loop = boost::make_shared<PolygonPatternLoop>();
        LinePatternPtr base = Line(Point2D(0, 0), Point2D(10, 0));
        loop->AppendPattern(base, 1);
        LinePatternPtr pat = Line(c.from, c.to);
        // Asked before AddPattern, which changes the loop's ends; both must give the same answer.
        EXPECT_EQ(loop->CanLinkWithPat(pat, c.tol), c.added);
        ASSERT_EQ(loop->AddPattern(pat, c.tol), c.added);
        if (!c.added) {
            EXPECT_EQ(loop->GetLoopNodes()->size(), 1u);
            continue;
        }
        size_t const at = c.atStart ? 0 : 1;
        EXPECT_EQ(loop->GetPatByNodeIdx(static_cast<int>(at)), pat);
        EXPECT_EQ(LoopFlags(*loop)[at], c.flag);
    }

    // A pattern touching both ends of an open loop closes it at the start.
    PolygonPatternLoopPtr loop = PointLoop({Point2D(0, 0), Point2D(10, 0), Point2D(10, 10)}, false);
    // This line fits at either end: its start touches the loop's end and its end the loop's start.
    // It lands at index 0 with flag 1, so the start takes precedence.
    LinePatternPtr closing = Line(Point2D(10, 10), Point2D(0, 0));
    ASSERT_EQ(loop->AddPattern(closing, 1e-4), 1);
    EXPECT_EQ(loop->GetPatByNodeIdx(0), closing);
    EXPECT_EQ(LoopFlags(*loop)[0], 1);
    EXPECT_EQ(loop->IsOpenPath(1e-4), 0);
    // An empty loop has no ends to join.
    EXPECT_THROW(PolygonPatternLoop().AddPattern(closing, 1e-4), std::out_of_range);
}

TEST(PolygonPatternLoop, OpenTestAndEmptyLoop)
{
    // The last point lies gap away from the first. Even with a tolerance of 0, a gap of 5e-10
    // counts as closed and 2e-9 as open, so the test does not demand exact equality.
    for (auto [gap, open] : {std::pair{5e-10, 0}, std::pair{2e-9, 1}}) {
        SCOPED_TRACE(gap);
        PolygonPatternLoopPtr loop =
            PointLoop({Point2D(0, 0), Point2D(10, 0), Point2D(10, 10), Point2D(gap, 0)}, false);
        EXPECT_EQ(loop->IsOpenPath(0), open);
    }
    // An empty loop counts as closed and has an empty list of control points, but asking for its
    // ends or direction throws, so callers must check for nodes first.
    PolygonPatternLoop empty;
    EXPECT_EQ(empty.IsOpenPath(1e-4), 0);
    EXPECT_EQ(empty.IsOpenPath(0), 0);
    EXPECT_THROW(empty.GetStartPt(), std::out_of_range);
    EXPECT_THROW(empty.GetEndPt(), std::out_of_range);
    EXPECT_THROW(empty.GetDirection(), std::out_of_range);
    EXPECT_TRUE(empty.GetCtrlPtList(0)->empty());
}

TEST(PolygonPatternLoop, WalkingClosedAndOpenLoops)
{
    SquareFixture f;
    EXPECT_EQ(f.loop->GetNextPat(f.a), f.b);
    EXPECT_EQ(f.loop->GetNextPat(f.d), f.a);
    // The answer depends on the place in the node list, first or last, even though this loop is
    // closed.
    EXPECT_EQ(f.loop->PatAtOpenLoopEnd(f.a), 1);
    EXPECT_EQ(f.loop->PatAtOpenLoopEnd(f.d), 1);
    EXPECT_EQ(f.loop->PatAtOpenLoopEnd(f.b), 0);
    EXPECT_FALSE(f.loop->GetNextPat(Line(Point2D(0, 0), Point2D(1, 1))));

    // Without D the loop runs from (0,0) to (0,10) and is open, so C, now last, has no next
    // pattern and the walk does not wrap to A.
    f.loop->RemovePattern(f.d);
    ASSERT_EQ(f.loop->IsOpenPath(1e-4), 1);
    EXPECT_FALSE(f.loop->GetNextPat(f.c));
    EXPECT_EQ(f.loop->GetNextPat(f.b), f.c);
    EXPECT_EQ(f.loop->PatAtOpenLoopEnd(f.c), 1);
    // Open: connection k lies between node k and node k+1; the last node names none.
    int64_t id1 = 0, id2 = 0;
    // The numbering shifts against the closed loop: connection 0 was D to A there and is A to B
    // here. Three nodes leave only 0 and 1 valid.
    f.loop->GetTwoPatAtConPt(0, id1, id2);
    EXPECT_EQ(id1, f.a->GetID());
    EXPECT_EQ(id2, f.b->GetID());
    EXPECT_THROW(f.loop->GetTwoPatAtConPt(2, id1, id2), std::out_of_range);
    ExpectElements(*f.loop->GetTwoGeomAtConPt(Point2D(10, 0)),
                   {LineOf(Point2D(10, 0), Point2D(10, 10)), LineOf(Point2D(10, 10), Point2D(0, 10))});
}

TEST(PolygonPatternLoop, CrossPointOfTwoPatterns)
{
    SquareFixture f;
    ExpectPoint(f.loop->GetPatCrossPt(f.a->GetID(), f.b->GetID()), Point2D(10, 0));
    ExpectPoint(f.loop->GetPatCrossPt(f.d->GetID(), f.a->GetID()), Point2D(0, 0));
    // Both lines have (10,10) as their stored end, so the touch is found whichever way the
    // patterns are stored.
    ExpectPoint(f.loop->GetPatCrossPt(f.b->GetID(), f.c->GetID()), Point2D(10, 10));
    ExpectPoint(f.loop->GetPatCrossPt(f.a->GetID(), f.c->GetID()), Point2D(0, 0)); // no touch: (0, 0)

    // A doubled pair touches at both ends: the first pattern's end wins.
    LinePatternPtr there = Line(Point2D(1, 1), Point2D(5, 1));
    LinePatternPtr back = Line(Point2D(5, 1), Point2D(1, 1));
    PolygonPatternLoop pair;
    pair.AppendPattern(there, 1);
    pair.AppendPattern(back, 1);
    ExpectPoint(pair.GetPatCrossPt(there->GetID(), back->GetID()), Point2D(5, 1));
}

TEST(PolygonPatternLoop, PathInLoopDirection)
{
    LinePatternPtr first = Line(Point2D(0, 0), Point2D(10, 0));
    // The centre (10,5), radius 5 and start angle of a quarter turn put the start at (10,10). Flag
    // 0 runs the arc back, so the path goes from (10,0) to (10,10) with the sweep changed from -pi
    // to +pi.
    ArcPatternPtr second = Arc(Point2D(10, 5), 5, MathEx::PI / 2, -MathEx::PI); // (10,10) -> (10,0) clockwise
    PolygonPatternLoop loop;
    loop.AppendPattern(first, 1);
    loop.AppendPattern(second, 0);
    LineArc2DListPtr path = loop.GetPath_of_openLoop();
    ExpectElements(*path, {LineOf(Point2D(0, 0), Point2D(10, 0)),
                           ArcOf(Point2D(10, 0), Point2D(10, 10), Point2D(10, 5), MathEx::PI)});
    // Copies: the pattern's cached arc still runs its own way.
    EXPECT_NEAR(boost::dynamic_pointer_cast<Arc2D>(second->GetCacheData()->GetLineArc2DList()->at(0))->GetSweepAngle(),
                -MathEx::PI, 1e-12);

    // A run back along a pattern of several elements takes them last first, each turned round.
    LineArc2DListPtr zigzag(new LineArc2DList);
    // Stored from (20,0) over (15,5) to (10,0). Run back, it starts at (10,0), where the first
    // line ends.
    zigzag->push_back(boost::make_shared<Line2D>(Point2D(20, 0), Point2D(15, 5)));
    zigzag->push_back(boost::make_shared<Line2D>(Point2D(15, 5), Point2D(10, 0)));
    auto poly = boost::make_shared<PolygonPattern>(zigzag);
    poly->UpdateCache();
    PolygonPatternLoop back;
    back.AppendPattern(first, 1);
    back.AppendPattern(poly, 0);
    ExpectElements(*back.GetPath_of_openLoop(),
                   {LineOf(Point2D(0, 0), Point2D(10, 0)), LineOf(Point2D(10, 0), Point2D(15, 5)),
                    LineOf(Point2D(15, 5), Point2D(20, 0))});
    EXPECT_TRUE(poly->GetCacheData()->GetLineArc2DList()->at(0)->GetStartPoint().IsEqual(Point2D(20, 0), 1e-12));
}

TEST(PolygonPatternLoop, ConvertToPolylineCarriesNodeZerosLayerAndColour)
{
    SquareFixture f;
    f.a->SetLayerName("L1");
    f.a->SetColorIndex(3);
    f.c->SetLayerName("other");
    boost::shared_ptr<PolygonPattern> poly = f.loop->Convert2PolygonPattern();
    EXPECT_EQ(poly->GetLayerName(), "L1");
    EXPECT_EQ(poly->GetColorIndex(), 3);
    ExpectElements(*poly->GetConnectedLineArc2Ds(),
                   {LineOf(Point2D(0, 0), Point2D(10, 0)), LineOf(Point2D(10, 0), Point2D(10, 10)),
                    LineOf(Point2D(10, 10), Point2D(0, 10)), LineOf(Point2D(0, 10), Point2D(0, 0))});
    // The new pattern comes back with an empty cache, so its elements are read through
    // GetConnectedLineArc2Ds above.
    EXPECT_TRUE(poly->GetCacheData()->GetLineArc2DList()->empty());
    ExpectPoint(f.c->GetStartPoint(), Point2D(0, 10));

    // Kinds other than line and arc are left out; an arc keeps centre and sweep.
    PolygonPatternLoop mixed;
    // The arc runs from (2,0) to (-2,0) by +pi; flag 0 turns it into (-2,0) to (2,0) by -pi about
    // the same centre. The polygon pattern adds nothing, so one element remains.
    mixed.AppendPattern(Arc(Point2D(0, 0), 2, 0, MathEx::PI), 0);
    mixed.AppendPattern(boost::make_shared<PolygonPattern>(), 1);
    ExpectElements(*mixed.Convert2PolygonPattern()->GetConnectedLineArc2Ds(),
                   {ArcOf(Point2D(-2, 0), Point2D(2, 0), Point2D(0, 0), -MathEx::PI)});
}

TEST(PolygonPatternLoop, CloneHasNewNodesOverTheSamePatterns)
{
    SquareFixture f;
    // Both values are set to something other than what a new loop has, so the checks below show
    // that Clone carries over neither the boundary mark nor the cached rectangle.
    f.loop->IsBoundaryLoop(1);
    f.loop->GetCacheData()->SetLoopRect(Rect2D(0, 10, 0, 10));
    auto clone = boost::dynamic_pointer_cast<PolygonPatternLoop>(f.loop->Clone());
    ASSERT_TRUE(clone);
    EXPECT_NE(clone->GetID(), f.loop->GetID());
    EXPECT_EQ(clone->IsBoundaryLoop(), 0);
    EXPECT_EQ(clone->GetCacheData()->GetLoopRect().GetXMax(), 0.0);
    EXPECT_NE(clone->GetLoopNodes(), f.loop->GetLoopNodes());
    // The patterns are shared, so a change to one shows through both loops; the nodes and their
    // list are new, so the order and flags of each loop are its own.
    EXPECT_EQ(Patterns(*clone), Patterns(*f.loop));
    EXPECT_EQ(LoopFlags(*clone), LoopFlags(*f.loop));
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NE((*clone->GetLoopNodes())[i]->GetID(), (*f.loop->GetLoopNodes())[i]->GetID());

    // The copy constructor is shallow and keeps the id.
    PolygonPatternLoop copy(*f.loop);
    EXPECT_EQ(copy.GetID(), f.loop->GetID());
    EXPECT_EQ(copy.GetLoopNodes(), f.loop->GetLoopNodes());
    EXPECT_EQ(copy.GetCacheData(), f.loop->GetCacheData());
}
