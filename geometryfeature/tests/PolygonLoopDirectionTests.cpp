// The orientation of polygon loops, the tangent at a position, the angles at connections and
// the degenerate two-node loop; the orientation is checked against the signed area of the
// polygonised loop on seeded random loops.
#include "support/LoopBuilders.h"
#include "support/ShapeChecks.h"
#include "utility/MathEx.h"

#include "geometrybase/Polygon2D.h"
#include "geometrybase/PolygonBuilder.h"
#include "geometryfeature/PolygonPattern.h"

#include <boost/geometry.hpp>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace bg = boost::geometry;

namespace {

using BgPoint = bg::model::d2::point_xy<double>;
using BgRing = bg::model::ring<BgPoint, false, false>; // counter-clockwise, open

// 1 when the loop polygonised by chords runs counter-clockwise (positive area).
int AreaDirection(PolygonPatternLoop const& loop)
{
    boost::shared_ptr<Polygon2D> poly =
        PolygonBuilder::BuildPolyFromLineArc(loop.GetPath_of_openLoop(), POLY_FROM_ARC_CHORD, 0.0052, 0);
    BgRing ring;
    for (Point2D const& p : *poly)
        ring.push_back(BgPoint(p.X(), p.Y()));
    return bg::area(ring) > 0 ? 1 : 0;
}

// The folding fixture: a clockwise arc of 1.2 rad over the chord (0,0)-(10,0), bowing up
// 1.55, then back under it through (5,1). The control polygon runs counter-clockwise, the
// contour clockwise; the short chord from (0,0) towards (5,1) crosses the arc twice.
PolygonPatternLoopPtr FoldingLoop()
{
    return LoopOf({ArcOnChord(Point2D(0, 0), Point2D(10, 0), -1.2), Line(Point2D(10, 0), Point2D(5, 1)),
                   Line(Point2D(5, 1), Point2D(0, 0))});
}

// The same shape with a clockwise arc of 3 rad over the chord, bowing up about 5.
PolygonPatternLoopPtr LargeArcLoop(double sweep)
{
    return LoopOf({ArcOnChord(Point2D(0, 0), Point2D(10, 0), sweep), Line(Point2D(10, 0), Point2D(5, 1)),
                   Line(Point2D(5, 1), Point2D(0, 0))});
}

// The flat (-5,0) -> (5,0), then the half circle about the origin from (5,0) back to (-5,0):
// over the top for a positive sweep, under the flat for a negative one. Both run forwards.
PolygonPatternLoopPtr FlatAndArc(double sweep)
{
    auto loop = boost::make_shared<PolygonPatternLoop>();
    loop->AppendPattern(Line(Point2D(-5, 0), Point2D(5, 0)), 1);
    loop->AppendPattern(Arc(Point2D(0, 0), 5, 0, sweep), 1);
    return loop;
}

} // namespace

TEST(PolygonLoopDirection, Table)
{
    struct Case {
        const char* name;
        PolygonPatternLoopPtr loop;
        int direction;
    };
    std::vector<Point2D> const lShape{Point2D(0, 0),   Point2D(20, 0),  Point2D(20, 10),
                                      Point2D(10, 10), Point2D(10, 20), Point2D(0, 20)};
    Case const cases[] = {
        {"ccw square", SquareLoop(), 1},
        {"cw square", SquareLoop(Point2D(), 10, false), 0},
        {"left side in two", PointLoop({Point2D(0, 0), Point2D(10, 0), Point2D(10, 10), Point2D(0, 10), Point2D(0, 5)}),
         1},
        {"two half circles +pi", HalfCircleLoop(Point2D(3, 4), 5, true), 1},
        {"two half circles -pi", HalfCircleLoop(Point2D(3, 4), 5, false), 0},
        // Two nodes, one of them an arc: a D over its flat side, bowing up or down.
        {"D bowing up", FlatAndArc(MathEx::PI), 1},
        {"D bowing down", FlatAndArc(-MathEx::PI), 0},
        {"3 rad arc", LargeArcLoop(-3.0), 0},
        {"folding arc", FoldingLoop(), 0},
        {"L shape", PointLoop(lShape), 1},
        {"four quarter arcs", LoopOf({Arc(Point2D(), 2, 0, MathEx::PI / 2), Arc(Point2D(), 2, MathEx::PI / 2, MathEx::PI / 2),
                                      Arc(Point2D(), 2, MathEx::PI, MathEx::PI / 2), Arc(Point2D(), 2, 3 * MathEx::PI / 2, MathEx::PI / 2)}),
         1},
        // A quarter arc beside a large one: quartered too once the large one marks the loop.
        {"quarter and large arc", LoopOf({ArcOnChord(Point2D(0, 0), Point2D(10, 0), -3.0),
                                          ArcOnChord(Point2D(10, 0), Point2D(0, 0), -MathEx::PI / 2)}),
         AreaDirection(*LoopOf({ArcOnChord(Point2D(0, 0), Point2D(10, 0), -3.0),
                                ArcOnChord(Point2D(10, 0), Point2D(0, 0), -MathEx::PI / 2)}))},
        // Open: the left-most control point is the last one; paired as if closed by the chord.
        {"open L chain", PointLoop({Point2D(10, 0), Point2D(10, 10), Point2D(0, 10), Point2D(0, 5)}, false), 1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.loop->GetDirection(), c.direction);
        c.loop->ReverseDirection();
        EXPECT_EQ(c.loop->GetDirection(), 1 - c.direction);
        c.loop->ReverseDirection();
        if (!c.loop->IsOpenPath(1e-4)) {
            EXPECT_EQ(AreaDirection(*c.loop), c.direction);
        }
    }
}

TEST(PolygonLoopDirection, RefinementLeavesTheLoopAlone)
{
    PolygonPatternLoopPtr loop = FoldingLoop();
    LineArc2DListPtr before = loop->GetPath_of_openLoop();
    std::vector<PatternLoopNodePtr> nodes(loop->GetLoopNodes()->begin(), loop->GetLoopNodes()->end());
    loop->GetDirection();
    EXPECT_EQ(std::vector<PatternLoopNodePtr>(loop->GetLoopNodes()->begin(), loop->GetLoopNodes()->end()), nodes);
    LineArc2DListPtr after = loop->GetPath_of_openLoop();
    ASSERT_EQ(after->size(), before->size());
    for (size_t i = 0; i < after->size(); ++i)
        ExpectPoint((*after)[i]->GetStartPoint(), (*before)[i]->GetStartPoint(), 0);
}

TEST(PolygonLoopDirection, DegenerateLoopsEndWithATurnTest)
{
    // An arc and itself run back: the neighbours of the left-most point stay collinear
    // however often the nodes are split.
    ArcPatternPtr arc = Arc(Point2D(), 1, 0, MathEx::PI);
    PolygonPatternLoop loop;
    loop.AppendPattern(arc, 1);
    loop.AppendPattern(arc, 0);
    tagDirection const d = loop.GetDirection();
    EXPECT_TRUE(d == DIRECTION_CW || d == DIRECTION_CCW);
}

TEST(PolygonLoopDirection, AgreesWithTheAreaSignOnSeededLoops)
{
    std::mt19937_64 rng(20240611);
    std::uniform_int_distribution<int> count(3, 40);
    std::uniform_real_distribution<double> where(-500, 500);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        std::vector<Point2D> pts = RandomStarPoints(rng, count(rng), Point2D(where(rng), where(rng)));
        if (pts.size() < 3)
            continue;
        bool const arcs = round % 2 == 1;
        PatternVector chain = arcs ? WithShallowArcs(pts, rng, 0.4) : ChainOfPoints(pts, true);
        if (round % 3 == 0)
            std::reverse(chain.begin(), chain.end());
        chain = WithRandomDirections(chain, static_cast<std::uint64_t>(round));
        std::rotate(chain.begin(), chain.begin() + static_cast<long>(static_cast<size_t>(round) % chain.size()),
                    chain.end());
        PolygonPatternLoopPtr loop = LoopOf(chain);
        ASSERT_EQ(loop->IsOpenPath(1e-4), 0);
        int const expected = AreaDirection(*loop);
        EXPECT_EQ(loop->GetDirection(), expected);
        loop->ReverseDirection();
        EXPECT_EQ(loop->GetDirection(), 1 - expected);
    }
}

TEST(PolygonLoopDirection, TangentAtAPosition)
{
    LinePatternPtr line = Line(Point2D(0, 0), Point2D(4, 3));
    ArcPatternPtr arc = Arc(Point2D(0, 0), 2, 0, MathEx::PI / 2);
    PolygonPatternLoop loop;
    loop.AppendPattern(line, 0);
    loop.AppendPattern(arc, 1);
    ExpectPoint(loop.GetDirectionOnPt(line->GetID(), PatternPosition(0, 0.3)), Point2D(-0.8, -0.6), 1e-12);
    double const h = std::sqrt(0.5);
    ExpectPoint(loop.GetDirectionOnPt(arc->GetID(), PatternPosition(0, 0.5)), Point2D(-h, h), 1e-12);
    loop.ReverseDirection();
    ExpectPoint(loop.GetDirectionOnPt(line->GetID(), PatternPosition(0, 0.3)), Point2D(0.8, 0.6), 1e-12);
    ExpectPoint(loop.GetDirectionOnPt(arc->GetID(), PatternPosition(0, 0.5)), Point2D(h, -h), 1e-12);
    // A negative sweep run forwards turns the other way.
    ArcPatternPtr cw = Arc(Point2D(0, 0), 2, 0, -MathEx::PI / 2);
    loop.AppendPattern(cw, 1);
    ExpectPoint(loop.GetDirectionOnPt(cw->GetID(), PatternPosition(0, 0.5)), Point2D(-h, -h), 1e-12);

    // No tangent: the zero vector, never NaN.
    LinePatternPtr dot = Line(Point2D(1, 1), Point2D(1, 1));
    auto poly = boost::make_shared<PolygonPattern>();
    loop.AppendPattern(dot, 1);
    loop.AppendPattern(poly, 1);
    for (int64_t id : {dot->GetID(), poly->GetID(), int64_t(-5)}) {
        Vector2D const v = loop.GetDirectionOnPt(id, PatternPosition(0, 0));
        EXPECT_EQ(v.X(), 0.0);
        EXPECT_EQ(v.Y(), 0.0);
    }
    EXPECT_THROW(loop.GetDirectionOnPt(arc->GetID(), PatternPosition(1, 0)), std::out_of_range);
}

TEST(PolygonLoopDirection, AnglesAtConnections)
{
    PolygonPatternLoopPtr ccw = SquareLoop();
    PolygonPatternLoopPtr cw = SquareLoop(Point2D(), 10, false);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(ccw->GetTwoPatInsideAng(k), MathEx::PI / 2, 1e-12);
        EXPECT_NEAR(cw->GetTwoPatInsideAng(k), MathEx::PI / 2, 1e-12);
        EXPECT_NEAR(ccw->GetTwoPatLeftAng(k), MathEx::PI / 2, 1e-12);
        EXPECT_NEAR(cw->GetTwoPatLeftAng(k), 3 * MathEx::PI / 2, 1e-12);
    }
    PolygonPatternLoopPtr l = PointLoop({Point2D(0, 0), Point2D(20, 0), Point2D(20, 10), Point2D(10, 10),
                                         Point2D(10, 20), Point2D(0, 20)});
    EXPECT_NEAR(l->GetTwoPatInsideAng(3), 3 * MathEx::PI / 2, 1e-12);
    EXPECT_NEAR(l->GetTwoPatInsideAng(2), MathEx::PI / 2, 1e-12);
    l->ReverseDirection();
    EXPECT_NEAR(l->GetTwoPatInsideAng(3), 3 * MathEx::PI / 2, 1e-12); // (10,10) is node 3 again
    PolygonPatternLoopPtr straight =
        PointLoop({Point2D(0, 0), Point2D(10, 0), Point2D(10, 10), Point2D(0, 10), Point2D(0, 5)});
    EXPECT_NEAR(straight->GetTwoPatInsideAng(4), MathEx::PI, 1e-12);

    // Arcs: the tangents where a quarter arc meets the lines of a rounded corner.
    PolygonPatternLoopPtr rounded = LoopOf({Line(Point2D(0, 0), Point2D(8, 0)), Arc(Point2D(8, 2), 2, -MathEx::PI / 2, MathEx::PI / 2),
                                            Line(Point2D(10, 2), Point2D(10, 10)), Line(Point2D(10, 10), Point2D(0, 0))});
    EXPECT_NEAR(rounded->GetTwoPatInsideAng(1), MathEx::PI, 1e-9);
    EXPECT_NEAR(rounded->GetTwoPatInsideAng(2), MathEx::PI, 1e-9);
    rounded->ReverseDirection();
    EXPECT_NEAR(rounded->GetTwoPatInsideAng(2), MathEx::PI, 1e-9);
    EXPECT_NEAR(rounded->GetTwoPatLeftAng(2), MathEx::PI, 1e-9);

    // No tangent for other kinds: pi.
    PolygonPatternLoop mixed;
    mixed.AppendPattern(Line(Point2D(0, 0), Point2D(1, 0)), 1);
    mixed.AppendPattern(boost::make_shared<PolygonPattern>(), 1);
    EXPECT_EQ(mixed.GetTwoPatLeftAng(1), MathEx::PI);
    EXPECT_THROW(ccw->GetTwoPatInsideAng(4), std::out_of_range);
    EXPECT_THROW(ccw->GetTwoPatLeftAng(-1), std::out_of_range);
}

TEST(PolygonLoopDirection, OverlappedPairs)
{
    LinePatternPtr a = Line(Point2D(0, 0), Point2D(10, 0));
    LinePatternPtr a2 = Line(Point2D(0, 0), Point2D(10, 0));
    ArcPatternPtr half = Arc(Point2D(0, 0), 5, 0, MathEx::PI);
    ArcPatternPtr halfBack = Arc(Point2D(0, 0), 5, MathEx::PI, -MathEx::PI);
    struct Case {
        const char* name;
        std::vector<std::pair<IPatternPtr, int>> nodes;
        bool overlapped;
    };
    Case const cases[] = {
        {"A and A reversed", {{a, 1}, {a2, 0}}, true},
        {"a line and its own reverse", {{a, 1}, {Line(Point2D(10, 0), Point2D(0, 0)), 1}}, true},
        {"half arcs covering each other", {{half, 1}, {halfBack, 1}}, true},
        {"the same half arc back", {{half, 1}, {half, 0}}, true},
        {"two halves of a circle", {{half, 1}, {Arc(Point2D(0, 0), 5, MathEx::PI, MathEx::PI), 1}}, false},
        {"three nodes", {{a, 1}, {a2, 0}, {a, 1}}, false},
        {"a V", {{Line(Point2D(0, 0), Point2D(5, 5)), 1}, {Line(Point2D(5, 5), Point2D(10, 0)), 1}}, false},
        {"a line and an arc", {{a, 1}, {half, 0}}, false},
        {"not a line or arc", {{a, 1}, {boost::make_shared<PolygonPattern>(), 0}}, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        PolygonPatternLoop loop;
        for (auto const& [p, flag] : c.nodes)
            loop.AppendPattern(p, flag);
        EXPECT_EQ(loop.IsTwoOverlappedLineArc2Ds(), c.overlapped);
    }
}
