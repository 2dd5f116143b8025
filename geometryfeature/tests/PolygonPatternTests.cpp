/*
 * Checks how PolygonPattern stores a chain of lines and arcs, hands it out, extends it, closes it
 * and compares it. The pattern shares the list it is built on, so several tests change the pattern
 * and read the result through the list they passed in, or compare pointers to tell sharing from
 * copying. The table tests build a chain from pairs of end points, make one call and compare the
 * resulting ends in order and direction, with the row's name or gap in the failure text.
 * Tolerances are pinned by values on both sides of the limit.
 */
#include "support/PatternDoubles.h"

#include "geometrybase/Arc2D.h"
#include "utility/DebugWarner.h"
#include "utility/HeadlessMessageSink.h"
#include "utility/MathEx.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// The closed square (0,0) -> (10,0) -> (10,10) -> (0,10) -> (0,0).
LineArc2DListPtr SquareOutline()
{
    LineArc2DListPtr list(new LineArc2DList);
    Point2D const pts[] = {Point2D(0, 0), Point2D(10, 0), Point2D(10, 10), Point2D(0, 10)};
    // The modulo closes the outline: for i = 3 the end index is (3 + 1) % 4 = 0, so the last line
    // runs from (0, 10) back to (0, 0).
    for (int i = 0; i < 4; ++i)
        list->push_back(boost::make_shared<Line2D>(pts[i], pts[(i + 1) % 4]));
    return list;
}

} // namespace

TEST(PolygonPattern, ChainAccessAndCopies)
{
    LineArc2DListPtr chain = SquareOutline();
    auto poly = boost::make_shared<PolygonPattern>(chain);
    EXPECT_EQ(poly->GetPatternType(), PATTERN_POLYGON);
    // This compares pointers: the constructor keeps the given list itself. The checks through
    // chain further down depend on that.
    EXPECT_EQ(poly->GetConnectedLineArc2Ds(), chain);
    EXPECT_TRUE(poly->GetStartPoint().IsEqual(Point2D(0, 0), 1e-12));
    EXPECT_TRUE(poly->GetEndPoint().IsEqual(Point2D(0, 0), 1e-12));
    // (5, 12) lies straight above the top side at y = 10, hence the distance 2.
    EXPECT_DOUBLE_EQ(poly->DistanceTo(Point2D(5, 12)), 2);
    // A default-constructed pattern has no first element to ask, and callers get an exception
    // instead of a made-up point.
    EXPECT_THROW(PolygonPattern().GetStartPoint(), std::out_of_range);

    // A line keeps its end when the start moves.
    poly->SetStartPoint(Point2D(1, -1));
    EXPECT_TRUE(chain->at(0)->GetStartPoint().IsEqual(Point2D(1, -1), 1e-12));
    EXPECT_TRUE(chain->at(0)->GetEndPoint().IsEqual(Point2D(10, 0), 1e-12));
    // Only the last element's end is involved here, so the outline needs both setters to meet
    // again at the moved corner (1, -1).
    poly->SetEndPoint(Point2D(1, -1));
    EXPECT_TRUE(poly->GetEndPoint().IsEqual(Point2D(1, -1), 1e-12));

    PolygonPattern copy(*poly);
    // Copy construction shares the list, so a change through one pattern shows in the other.
    // Clone, tested below, gives the new pattern a list of its own.
    EXPECT_EQ(copy.GetConnectedLineArc2Ds(), chain);

    // The expansion is a deep copy in the chain's own order.
    LineArc2DListPtr expansion = poly->Calculate2DLineArcs();
    ASSERT_EQ(expansion->size(), 4u);
    EXPECT_NE(expansion->at(0), chain->at(0));
    EXPECT_TRUE(expansion->at(1)->GetStartPoint().IsEqual(Point2D(10, 0), 1e-12));
}

TEST(PolygonPattern, SnapPointsSkipKnownPoints)
{
    PolygonPattern poly(SquareOutline());
    Point2DList pts;
    poly.GetSnapPoints(pts);
    // The four lines have eight ends, but neighbours share a corner, so each corner goes in once.
    EXPECT_EQ(pts.size(), 4u);
    // Points already in the list count too.
    Point2DList withOne{Point2D(10, 10.00001)};
    // The given point is 1e-5 away from the corner (10, 10) and counts as that corner. Three
    // corners are added to the one entry, which makes 4 and not 5.
    poly.GetSnapPoints(withOne);
    EXPECT_EQ(withOne.size(), 4u);
}

TEST(PolygonPattern, CloneUpdateFromAndRows)
{
    auto poly = boost::make_shared<PolygonPattern>(SquareOutline());
    // The polyline fields get values other than their defaults, as otherwise the checks on the
    // clone could not tell a reset field from a copied one.
    poly->SetIsFromOdDb2dPolyline(true);
    poly->SetIsOpenOdDb2dPolyline(true);
    poly->SetStartPt_of_OdDb2dPolyline(Point2D(5, 5));
    auto const array = boost::make_shared<FakeArray>();
    poly->SetBeControlPat(array);

    auto clone = boost::dynamic_pointer_cast<PolygonPattern>(poly->Clone());
    // The assertion has to be fatal, because the lines below dereference the clone.
    ASSERT_TRUE(clone);
    EXPECT_NE(clone->GetID(), poly->GetID());
    EXPECT_FALSE(clone->GetIsFromOdDb2dPolyline());
    EXPECT_FALSE(clone->GetIsOpenOdDb2dPolyline());
    EXPECT_TRUE(clone->GetStartPt_of_OdDb2dPolyline().IsEqual(Point2D(0, 0), 1e-12));
    EXPECT_EQ(clone->GetPatRelationList()->GetCount(), 0);
    EXPECT_NE(clone->GetConnectedLineArc2Ds(), poly->GetConnectedLineArc2Ds());
    EXPECT_EQ(clone->GetConnectedLineArc2Ds()->size(), 4u);

    // UpdateFrom takes a deep copy of the chain and keeps the polyline fields.
    LineArc2DListPtr one(new LineArc2DList);
    // A half circle of radius 1: its length is 1.0 * PI, the value expected from the second
    // property row below.
    one->push_back(boost::make_shared<Arc2D>(Point2D(0, 0), 1.0, 0.0, MathEx::PI));
    auto other = boost::make_shared<PolygonPattern>(one);
    poly->UpdateFrom(other);
    EXPECT_EQ(poly->GetConnectedLineArc2Ds()->size(), 1u);
    // The element pointers must differ as well as the lists; with shared elements, a later edit of
    // other would reach into poly.
    EXPECT_NE(poly->GetConnectedLineArc2Ds()->at(0), one->at(0));
    EXPECT_TRUE(poly->GetIsFromOdDb2dPolyline());
    // A source of another pattern type leaves the chain as it is, so the single arc is still
    // there.
    poly->UpdateFrom(boost::make_shared<LinePattern>());
    EXPECT_EQ(poly->GetConnectedLineArc2Ds()->size(), 1u);

    DataProperty props = poly->GetProperty();
    ASSERT_EQ(props.Count(), 2);
    EXPECT_EQ(props.GetItem(0).GetValue().ToText(), "Line");
    EXPECT_EQ(props.GetItem(0).IsReadOnly(), 1);
    EXPECT_EQ(props.GetItem(1).GetItemName(), 12105);
    EXPECT_NEAR(props.GetItem(1).GetValue().ToDouble(), MathEx::PI, 1e-9);
    DataPropItem edit = props.GetItem(1);
    // Handing the length row back to the pattern leaves the number of elements unchanged.
    poly->UpdateProperty(edit);
    EXPECT_EQ(poly->GetConnectedLineArc2Ds()->size(), 1u);

    auto visitor = boost::make_shared<CountingVisitor>();
    EXPECT_EQ(poly->Accept(visitor), 201);
    EXPECT_EQ(visitor->polygons, 1);
    EXPECT_EQ(visitor->lines + visitor->others, 0);
}

namespace {

using Segment = std::pair<Point2D, Point2D>;

// Nothing here checks that one segment starts where the last one ended, so the tables can also
// describe chains with gaps.
LineArc2DListPtr Lines(std::vector<Segment> const& segments)
{
    LineArc2DListPtr list(new LineArc2DList);
    for (Segment const& s : segments)
        list->push_back(boost::make_shared<Line2D>(s.first, s.second));
    return list;
}

// The chain as its element ends, for comparing with a table row.
std::vector<Segment> Ends(LineArc2DList const& list)
{
    std::vector<Segment> ends;
    for (auto const& e : list)
        ends.emplace_back(e->GetStartPoint(), e->GetEndPoint());
    return ends;
}

// The order and the direction both count: a line with its ends swapped fails. Only ends are
// compared, so a line and an arc between the same points look alike here. The fatal size check
// keeps the loop within both vectors, but it leaves only this function, and the calling test goes
// on to its next row.
void ExpectEnds(LineArc2DList const& list, std::vector<Segment> const& expected, std::string const& name)
{
    std::vector<Segment> const got = Ends(list);
    ASSERT_EQ(got.size(), expected.size()) << name;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_TRUE(got[i].first.IsEqual(expected[i].first, 1e-9)) << name << " start of " << i;
        EXPECT_TRUE(got[i].second.IsEqual(expected[i].second, 1e-9)) << name << " end of " << i;
    }
}

// The polyline fields of a pattern, both flags off by default. The tables show that the start
// point turns a first element only when both flags are set.
struct PolylineStart {
    bool from = false;
    bool open = false;
    Point2D start;
};

boost::shared_ptr<PolygonPattern> Chain(std::vector<Segment> const& segments, PolylineStart const& polyline = {})
{
    auto poly = boost::make_shared<PolygonPattern>(Lines(segments));
    poly->SetIsFromOdDb2dPolyline(polyline.from);
    poly->SetIsOpenOdDb2dPolyline(polyline.open);
    poly->SetStartPt_of_OdDb2dPolyline(polyline.start);
    return poly;
}

Point2D P(double x, double y)
{
    return Point2D(x, y);
}

std::shared_ptr<HeadlessMessageSink> QuietSink()
{
    auto sink = std::make_shared<HeadlessMessageSink>();
    // The messages are still recorded for the test to count; they just do not clutter the test
    // output.
    sink->SetEchoToStderr(false);
    return sink;
}

} // namespace

// Whichever piece lies the wrong way round is turned so that the chain runs on from end to start.
// In the first row the old line (10, 0) -> (0, 0) touches the new one with its start, so the old
// line is the one reversed; in the second row it is the new one.
TEST(PolygonPattern, AppendingOneElementTurnsThePieces)
{
    PolylineStart const openAt55{true, true, P(5, 5)};
    PolylineStart const onlyFrom{true, false, P(5, 5)};
    struct Row {
        char const* name;
        std::vector<Segment> chain;
        PolylineStart polyline;
        Segment added;
        std::vector<Segment> expected;
    };
    // An offset of 5e-5 still touches, while 1e-4 does not and the element is dropped. If both
    // ends of the new line are within reach, the nearer one is joined: (10, 4e-5) -> (10, 2e-5) is
    // reversed, as 2e-5 is closer to (10, 0). A chain of two or more is not turned: the line
    // touching only its last element's start is appended as given and leaves a gap.
    std::vector<Row> const rows = {
        {"single element reversed", {{P(10, 0), P(0, 0)}}, {}, {P(10, 0), P(10, 5)},
         {{P(0, 0), P(10, 0)}, {P(10, 0), P(10, 5)}}},
        {"new line reversed", {{P(0, 0), P(10, 0)}}, {}, {P(10, 5), P(10, 0)},
         {{P(0, 0), P(10, 0)}, {P(10, 0), P(10, 5)}}},
        {"doubled back", {{P(0, 0), P(10, 0)}}, {}, {P(10, 0), P(0, 0)},
         {{P(0, 0), P(10, 0)}, {P(10, 0), P(0, 0)}}},
        {"open polyline starting at (5, 5)", {}, openAt55, {P(0, 0), P(5, 5)}, {{P(5, 5), P(0, 0)}}},
        {"one flag only keeps the element", {}, onlyFrom, {P(0, 0), P(5, 5)}, {{P(0, 0), P(5, 5)}}},
        {"not touching", {{P(0, 0), P(10, 0)}}, {}, {P(20, 0), P(30, 0)}, {{P(0, 0), P(10, 0)}}},
        {"within the touch tolerance", {{P(0, 0), P(10, 0)}}, {}, {P(10, 5e-5), P(10, 5)},
         {{P(0, 0), P(10, 0)}, {P(10, 5e-5), P(10, 5)}}},
        {"just outside the touch tolerance", {{P(0, 0), P(10, 0)}}, {}, {P(10, 1e-4), P(10, 5)},
         {{P(0, 0), P(10, 0)}}},
        {"touching only the last element's start of a longer chain",
         {{P(0, 0), P(10, 0)}, {P(10, 0), P(10, 10)}}, {}, {P(10, 0), P(20, 0)},
         {{P(0, 0), P(10, 0)}, {P(10, 0), P(10, 10)}, {P(10, 0), P(20, 0)}}},
        {"both ends on the last end, nearer one first", {{P(0, 0), P(10, 0)}}, {}, {P(10, 2e-5), P(10, 4e-5)},
         {{P(0, 0), P(10, 0)}, {P(10, 2e-5), P(10, 4e-5)}}},
        {"both ends on the last end, farther one first", {{P(0, 0), P(10, 0)}}, {}, {P(10, 4e-5), P(10, 2e-5)},
         {{P(0, 0), P(10, 0)}, {P(10, 2e-5), P(10, 4e-5)}}},
    };
    for (Row const& row : rows) {
        // Appending changes the pattern, so each row starts from a newly built one. A row with no
        // segments gives an empty chain, where the polyline start decides the direction instead of
        // a neighbour.
        auto poly = Chain(row.chain, row.polyline);
        poly->AddLineArc2D_2_PolygonPattern(boost::make_shared<Line2D>(row.added.first, row.added.second));
        ExpectEnds(*poly->GetConnectedLineArc2Ds(), row.expected, row.name);
    }

    // The doubled-back chain is recognised as such.
    auto doubled = Chain({{P(0, 0), P(10, 0)}});
    doubled->AddLineArc2D_2_PolygonPattern(boost::make_shared<Line2D>(P(10, 0), P(0, 0)));
    EXPECT_TRUE(doubled->IsTwoOverlappedLineArc2Ds());
}

// Turning a chain reverses the order of its elements and also swaps the ends of each. (20, 5) ->
// (10, 5) -> (10, 0) thus becomes (10, 0) -> (10, 5) -> (20, 5), which continues a chain ending at
// (10, 0).
TEST(PolygonPattern, AppendingAChainTurnsItAsAWhole)
{
    PolylineStart const openAt55{true, true, P(5, 5)};
    struct Row {
        char const* name;
        std::vector<Segment> chain;
        PolylineStart polyline;
        std::vector<Segment> added;
        std::vector<Segment> expected;
    };
    std::vector<Row> const rows = {
        {"single element reversed", {{P(10, 0), P(0, 0)}}, {}, {{P(10, 0), P(10, 5)}, {P(10, 5), P(20, 5)}},
         {{P(0, 0), P(10, 0)}, {P(10, 0), P(10, 5)}, {P(10, 5), P(20, 5)}}},
        {"given chain reversed", {{P(0, 0), P(10, 0)}}, {}, {{P(20, 5), P(10, 5)}, {P(10, 5), P(10, 0)}},
         {{P(0, 0), P(10, 0)}, {P(10, 0), P(10, 5)}, {P(10, 5), P(20, 5)}}},
        {"open polyline starting at (5, 5)", {}, openAt55, {{P(0, 0), P(3, 0)}, {P(3, 0), P(5, 5)}},
         {{P(5, 5), P(3, 0)}, {P(3, 0), P(0, 0)}}},
        {"not touching", {{P(0, 0), P(10, 0)}}, {}, {{P(20, 0), P(30, 0)}, {P(30, 0), P(30, 5)}},
         {{P(0, 0), P(10, 0)}}},
    };
    for (Row const& row : rows) {
        auto poly = Chain(row.chain, row.polyline);
        LineArc2DListPtr added = Lines(row.added);
        poly->AddLineArc2DList_2_PolygonPattern(added);
        ExpectEnds(*poly->GetConnectedLineArc2Ds(), row.expected, row.name);
    }

    // The elements are shared with the given list.
    auto poly = Chain({{P(0, 0), P(10, 0)}});
    LineArc2DListPtr added = Lines({{P(10, 0), P(10, 5)}});
    poly->AddLineArc2DList_2_PolygonPattern(added);
    EXPECT_EQ(poly->GetConnectedLineArc2Ds()->back(), added->front());
    // Its own list is not appended to itself.
    poly->AddLineArc2DList_2_PolygonPattern(poly->GetConnectedLineArc2Ds());
    // One element plus one appended makes 2; had the list been added to itself, there would be 4.
    EXPECT_EQ(poly->GetConnectedLineArc2Ds()->size(), 2u);

    // An empty chain is reported and adds nothing.
    auto sink = QuietSink();
    // Installed only after the appends above, so that the sink sees just the two calls below. An
    // empty list and a null pointer are handled alike, with one message each.
    ScopedMessageSink scoped(sink);
    poly->AddLineArc2DList_2_PolygonPattern(LineArc2DListPtr(new LineArc2DList));
    poly->AddLineArc2DList_2_PolygonPattern(LineArc2DListPtr());
    ASSERT_EQ(sink->Messages().size(), 2u);
    EXPECT_EQ(sink->LastText(), DebugWarner::Text(PolygonPattern::EmptyChainWarning));
    EXPECT_EQ(poly->GetConnectedLineArc2Ds()->size(), 2u);
}

TEST(PolygonPattern, DoubledBackPairs)
{
    Point2D const c(0, 0);
    // The arguments are the start angle and a signed sweep. arc(PI, -PI) therefore starts where
    // arc(0, PI) ends and runs back to angle 0.
    auto arc = [&](double start, double sweep) { return boost::make_shared<Arc2D>(c, 5.0, start, sweep); };
    auto line = [](Point2D a, Point2D b) { return boost::make_shared<Line2D>(a, b); };
    auto chain = [](std::vector<boost::shared_ptr<ILineArc2D>> elements) {
        return PolygonPattern(LineArc2DListPtr(new LineArc2DList(elements.begin(), elements.end())));
    };
    struct Row {
        char const* name;
        PolygonPattern poly;
        bool expected;
    };
    // Matching ends are not enough. The full circles share their ends but run the same way round,
    // and the line and the arc join the same two points along different paths. The partial arc
    // stops at PI / 2, short of the first arc's start. A third element rules the pair out even
    // though the first two double back.
    std::vector<Row> const rows = {
        {"a line and its way back", chain({line(P(0, 0), P(10, 0)), line(P(10, 0), P(0, 0))}), true},
        {"a V", chain({line(P(0, 0), P(10, 0)), line(P(10, 0), P(0, 5))}), false},
        {"three elements", chain({line(P(0, 0), P(10, 0)), line(P(10, 0), P(0, 0)), line(P(0, 0), P(10, 0))}),
         false},
        {"an arc and its way back", chain({arc(0, MathEx::PI), arc(MathEx::PI, -MathEx::PI)}), true},
        {"an arc and a part of it", chain({arc(0, MathEx::PI), arc(MathEx::PI, -MathEx::PI / 2)}), false},
        {"a full circle twice", chain({arc(0, 2 * MathEx::PI), arc(0, 2 * MathEx::PI)}), false},
        {"a line and an arc", chain({line(P(5, 0), P(-5, 0)), arc(MathEx::PI, -MathEx::PI)}), false},
        {"one element", chain({line(P(0, 0), P(10, 0))}), false},
    };
    for (Row const& row : rows)
        EXPECT_EQ(row.poly.IsTwoOverlappedLineArc2Ds(), row.expected) << row.name;
}

TEST(PolygonPattern, ClampingAndTheClosedTest)
{
    // Three lines from (0, 0) whose joints are slightly off and whose end lies gap from the
    // start.
    auto triangle = [](double gap) {
        // The joints are off by 0.001 and 0.002, both within the clamping tolerance of 0.01, so
        // only the gap at the end decides whether the chain closes.
        return Chain({{P(0, 0), P(10, 0)}, {P(10, 0.001), P(5, 8)}, {P(5.002, 8), P(gap, 0)}});
    };
    struct Row {
        double gap;
        bool closedBefore;
        bool closedAfter;
    };
    // The middle row pins the limit itself: a gap equal to the tolerance is not yet closed for
    // IsClosedPolygon, but ClampPolygonPattern still pulls it shut.
    Row const rows[] = {{0.005, true, true}, {0.01, false, true}, {0.02, false, false}};
    for (Row const& row : rows) {
        auto poly = triangle(row.gap);
        EXPECT_EQ(poly->IsClosedPolygon(0.01), row.closedBefore) << row.gap;
        // Each later element's start moves onto the end of the one before it, (10, 0.001) to (10,
        // 0) and (5.002, 8) to (5, 8). The last end moves onto the chain's start only if it is
        // near enough.
        poly->ClampPolygonPattern(0.01);
        ExpectEnds(*poly->GetConnectedLineArc2Ds(),
                   {{P(0, 0), P(10, 0)}, {P(10, 0), P(5, 8)}, {P(5, 8), row.closedAfter ? P(0, 0) : P(row.gap, 0)}},
                   "clamped");
        // The tiny tolerance shows that clamping put the end on the start itself and not merely
        // closer to it.
        EXPECT_EQ(poly->IsClosedPolygon(1e-12), row.closedAfter) << row.gap;
    }

    // An arc keeps its own end while its start moves, and closes on the chain's start.
    LineArc2DListPtr withArc(new LineArc2DList);
    withArc->push_back(boost::make_shared<Line2D>(P(-5, 0), P(5, 0)));
    // With its centre raised by 0.002, the arc runs from (5, 0.002) to (-5, 0.002), so both of its
    // ends have to move by that much to meet the line.
    withArc->push_back(boost::make_shared<Arc2D>(P(0, 0.002), 5.0, 0.0, MathEx::PI));
    PolygonPattern poly(withArc);
    poly.ClampPolygonPattern(0.01);
    EXPECT_TRUE(withArc->at(1)->GetStartPoint().IsEqual(P(5, 0), 1e-9));
    EXPECT_TRUE(withArc->at(1)->GetEndPoint().IsEqual(P(-5, 0), 1e-9));

    // A single element is left alone; an empty chain is not closed.
    auto single = Chain({{P(0, 0), P(0.001, 0)}});
    single->ClampPolygonPattern(0.01);
    // The line's two ends are only 0.001 apart, within the tolerance; closing it like a longer
    // chain would shrink it to a point.
    EXPECT_TRUE(single->GetEndPoint().IsEqual(P(0.001, 0), 1e-12));
    EXPECT_FALSE(PolygonPattern().IsClosedPolygon(1.0));
}

TEST(PolygonPattern, Duplicates)
{
    // Closed chains from one start in opposite directions, and open ones.
    auto square = Chain({{P(0, 0), P(10, 0)}, {P(10, 0), P(10, 10)}, {P(10, 10), P(0, 0)}});
    auto reversed = Chain({{P(0, 0), P(10, 10)}, {P(10, 10), P(10, 0)}, {P(10, 0), P(0, 0)}});
    auto open = Chain({{P(0, 0), P(10, 0)}, {P(10, 0), P(10, 10)}});
    auto openReversed = Chain({{P(10, 10), P(10, 0)}, {P(10, 0), P(0, 0)}});
    // The ends of this chain and the next are all within 1e-5 of (0, 0), so only the middle
    // joints, (10, 0) and (10, 0.5), tell the two apart.
    auto openFolded = Chain({{P(0, 0), P(10, 0)}, {P(10, 0), P(0, 0.00001)}});
    auto openFoldedBack = Chain({{P(0, 0), P(10, 0.5)}, {P(10, 0.5), P(0, 0.00001)}});
    auto shifted = Chain({{P(0, 0), P(10, 0)}, {P(10, 0), P(10, 10.001)}, {P(10, 10.001), P(0, 0)}});
    auto shorter = Chain({{P(0, 0), P(10, 0)}, {P(10, 0), P(10, 10)}});
    auto otherEnd = Chain({{P(0, 0), P(10, 0)}, {P(10, 0), P(10, 11)}});
    auto line = Chain({{P(-5, 0), P(5, 0)}});
    LineArc2DListPtr arcList(new LineArc2DList);
    // Starts at (-5, 0) and sweeps backwards over the top to (5, 0), the same ends as the straight
    // line above.
    arcList->push_back(boost::make_shared<Arc2D>(P(0, 0), 5.0, MathEx::PI, -MathEx::PI));
    auto arc = boost::make_shared<PolygonPattern>(arcList);

    EXPECT_EQ(square->IsDuplicate(reversed), 1);
    EXPECT_EQ(reversed->IsDuplicate(square), 1);
    EXPECT_EQ(open->IsDuplicate(openReversed), 1);
    EXPECT_EQ(openFolded->IsDuplicate(openFoldedBack), 0);
    // A half circle counts as a duplicate of the line between its ends, so a result of 1 says
    // nothing about the course between the joints.
    EXPECT_EQ(line->IsDuplicate(arc), 1);
    // One corner moved by 0.001 is enough to make the chains differ.
    EXPECT_EQ(square->IsDuplicate(shifted), 0);
    EXPECT_EQ(square->IsDuplicate(shorter), 0);
    EXPECT_EQ(shorter->IsDuplicate(otherEnd), 0);
    // A LinePattern over the same two points is no duplicate: the other pattern has to be a
    // polygon too.
    EXPECT_EQ(line->IsDuplicate(boost::make_shared<LinePattern>(P(-5, 0), P(5, 0))), 0);
    EXPECT_EQ(boost::make_shared<PolygonPattern>()->IsDuplicate(boost::make_shared<PolygonPattern>()), 1);
    // IsSameShape is a separate test and can say no to a pair that IsDuplicate accepts.
    EXPECT_EQ(square->IsSameShape(reversed), 0);
    // The other's chain is compared on a copy.
    EXPECT_TRUE(reversed->GetStartPoint().IsEqual(P(0, 0), 1e-12));
    // Matching the two chains means running one of them backwards; the first line still ending at
    // (10, 10) shows that this left the argument's own elements alone.
    EXPECT_TRUE(reversed->GetConnectedLineArc2Ds()->at(0)->GetEndPoint().IsEqual(P(10, 10), 1e-12));
}
