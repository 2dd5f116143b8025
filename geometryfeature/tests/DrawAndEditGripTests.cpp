// Grip editing with the draw-and-edit actions of the standard shapes: every grip of every
// shape is found from its point with its number and prompt, a move and a press reshape the
// part's own pattern object in one command, and one undo brings the old shape back. Then the
// named cases: rotated rectangle corners, the arc's start and middle grips, releases that use
// the click, the corner rule outside the shape, a point that is no grip, the radius slot's end
// grip past pi, undo during a grip edit and the guards of the D shapes.
#include "ShapeActionFixture.h"

#include "geometrybase/Point2DList.h"
#include "geometryfeature/ArcPattern.h"
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/DoubleDPattern.h"
#include "geometryfeature/EllipsePattern.h"
#include "geometryfeature/LinePattern.h"
#include "geometryfeature/OBroundPattern.h"
#include "geometryfeature/RadSlotPattern.h"
#include "geometryfeature/RectPattern.h"
#include "geometryfeature/RoundCornerPattern.h"
#include "geometryfeature/SingleDPattern.h"
#include "geometryfeature/TrianglePattern.h"
#include "geometryfeature/editor/GeometryActionTypes.h"

#include <functional>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Centre of most shapes in these tests, and the middle of the line, so the grip points and targets
// can be read as offsets from (50, 50).
Point2D const C(50, 50);
double const pi = M_PI;
using Make = std::function<IPatternPtr()>;

// One drag of one grip. The move and the press both go to the same target, so these cases do not
// show which of the two decides the result; a separate test below does that.
struct GripCase {
    std::string name;
    // Called once per case to get a new pattern, because the drag changes the pattern in place and
    // several cases start from the same shape.
    Make live;
    Point2D grip;
    // The number the action reports for the grip. Several points may share one, such as the
    // single-D's five points on the arc, which all give 5.
    int number;
    // The prompt expected as soon as the grip is picked, before any move.
    int prompt;
    Point2D to;
    Make expected;
};

// Turns constructor arguments into a factory, so a table can list shapes without creating them.
template <class P, class... A>
Make Shape(A... args)
{
    // The arguments are captured by copy, so the factory outlives the call that made it and each
    // use returns a separate object.
    return [=] { return boost::make_shared<P>(args...); };
}

std::vector<GripCase> GripCases()
{
    // Dragging the middle from (50, 50) to (50, 55) shifts both ends by (0, 5); dragging an end
    // leaves the other end alone.
    Make const line = Shape<LinePattern>(Point2D(40, 50), Point2D(60, 50));
    // K1 at (60, 40) and K2 at (40, 50) are corners the pattern does not store. Dragging K1 to
    // (65, 35) therefore changes the y of the start point and the x of the end point, and K2 the
    // other two coordinates.
    Make const rect = Shape<RectPattern>(Point2D(40, 40), Point2D(60, 50), 0.0);
    // Moving the start to -pi/4 lengthens the sweep to 3 * pi / 4, so the end stays at pi/2. The
    // middle grip lays a circle through both ends and the cursor: (60, 50), (60, 60) and (50, 60)
    // give the centre (55, 55), radius sqrt(50), start angle -pi/4 and a half turn.
    Make const arc = Shape<ArcPattern>(C, 10.0, 0.0, pi / 2);
    // All four rim grips do the same: the radius becomes the cursor's distance from the centre, so
    // (50, 58) gives 8.
    Make const circle = Shape<CirclePattern>(C, 5.0);
    // Each end grip counts as half the axis and the ellipse stays centred: (62, 50) gives 2 * 12 =
    // 24 and (50, 57) gives 2 * 7 = 14. This differs from drawing, where the third click's
    // distance is the whole width.
    Make const ellipse = Shape<EllipsePattern>(C, 0.0, 20.0, 10.0);
    // The flat lies at y = 45, and the arcsine of 5 / 10 is pi/6, which puts its ends at the
    // angles 7 * pi / 6 and -pi/6. All points on the arc set only the radius: dragging to (50, 61)
    // gives 11 and leaves the shape's angle at 0.
    Make const singleD = Shape<SingleDPattern>(C, 10.0, 5.0, 0.0);
    // Two flats, at y = 55 and y = 45, leave four arc ends at pi/6 from the horizontal plus two
    // arc middles. These six points share grip 4, while the flats have the numbers 2 and 5. A
    // flat's distance from the centre is the width itself, so (50, 42) gives 8.
    Make const doubleD = Shape<DoubleDPattern>(C, 10.0, 5.0, 0.0);
    // The side grips double the distance from the axis, so (50, 45) gives width 10. The grips for
    // the length sit at the arc centres, not at the outer tips: (62, 50) gives 24.
    Make const obround = Shape<OBroundPattern>(C, 0.0, 20.0, 8.0);
    // Unlike the arc, the slot keeps its sweep when the start is dragged, so the whole slot turns.
    // The inner edge is at 10 - 2 / 2 = 9 from the centre; pulled to 8.5 it is 1.5 from the centre
    // line, which makes the width 3.
    Make const slot = Shape<RadSlotPattern>(C, 10.0, 0.0, pi / 2, 2.0);
    // The corner's arc centre is at (50 - 10 + 2, 50 + 5 - 2) = (42, 53). At (43, 52) it is 3 from
    // both sides, so the radius is 3; at (38, 52) it has left the shape and the radius becomes
    // 1e-4. A side cannot shrink below twice the radius: dragging to (51, 50) asks for length 2
    // and gets 4.
    Make const corner = Shape<RoundCornerPattern>(C, 20.0, 10.0, 2.0, 0.0);
    // The base grips use only the part of the drag along the base: (62, 47) gives 2 * 12 = 24 and
    // the 3 below the line is ignored. The apex uses the full distance from the base point, so
    // (53, 54) gives 5.
    Make const triangle = Shape<TrianglePattern>(C, 0.0, 20.0, 10.0);
    // The point halfway along the quarter sweep. It is the middle grip of the arc and the centre
    // line grip of the slot, and also the target when the slot's start is turned.
    Point2D const q = Polar(C, 10, pi / 4);
    return {
        {"line start", line, {40, 50}, 2, 12301, {40, 45}, Shape<LinePattern>(Point2D(40, 45), Point2D(60, 50))},
        {"line middle moves it", line, {50, 50}, 1, 11811, {50, 55}, Shape<LinePattern>(Point2D(40, 55), Point2D(60, 55))},
        {"line end", line, {60, 50}, 3, 12302, {60, 60}, Shape<LinePattern>(Point2D(40, 50), Point2D(60, 60))},
        {"rectangle c2", rect, {60, 50}, 3, 12411, {70, 60}, Shape<RectPattern>(Point2D(40, 40), Point2D(70, 60), 0.0)},
        {"rectangle c1", rect, {40, 40}, 2, 12411, {30, 30}, Shape<RectPattern>(Point2D(30, 30), Point2D(60, 50), 0.0)},
        {"rectangle K1", rect, {60, 40}, 4, 12411, {65, 35}, Shape<RectPattern>(Point2D(40, 35), Point2D(65, 50), 0.0)},
        {"rectangle K2", rect, {40, 50}, 5, 12411, {35, 55}, Shape<RectPattern>(Point2D(35, 40), Point2D(60, 55), 0.0)},
        {"rectangle middle", rect, {50, 45}, 1, 12410, {55, 45}, Shape<RectPattern>(Point2D(45, 40), Point2D(65, 50), 0.0)},
        {"arc centre", arc, C, 1, 12470, {55, 50}, Shape<ArcPattern>(Point2D(55, 50), 10.0, 0.0, pi / 2)},
        {"arc start keeps the end point", arc, {60, 50}, 2, 12473, Polar(C, 10, -pi / 4),
            Shape<ArcPattern>(C, 10.0, -pi / 4, 3 * pi / 4)},
        {"arc middle: through the cursor", arc, q, 3, 12474, {60, 60},
            Shape<ArcPattern>(Point2D(55, 55), std::sqrt(50.0), -pi / 4, pi)},
        {"arc end", arc, {50, 60}, 4, 12472, {40, 50}, Shape<ArcPattern>(C, 10.0, 0.0, pi)},
        {"circle centre", circle, C, 1, 12463, {55, 55}, Shape<CirclePattern>(Point2D(55, 55), 5.0)},
        {"circle top", circle, {50, 55}, 2, 12464, {50, 58}, Shape<CirclePattern>(C, 8.0)},
        {"circle left", circle, {45, 50}, 3, 12464, {44, 50}, Shape<CirclePattern>(C, 6.0)},
        {"circle bottom", circle, {50, 45}, 4, 12464, {50, 43}, Shape<CirclePattern>(C, 7.0)},
        {"circle right", circle, {55, 50}, 5, 12464, {59, 50}, Shape<CirclePattern>(C, 9.0)},
        {"ellipse centre", ellipse, C, 1, 12370, {52, 50}, Shape<EllipsePattern>(Point2D(52, 50), 0.0, 20.0, 10.0)},
        {"ellipse length end +", ellipse, {60, 50}, 5, 12373, {62, 50}, Shape<EllipsePattern>(C, 0.0, 24.0, 10.0)},
        {"ellipse length end -", ellipse, {40, 50}, 3, 12373, {35, 50}, Shape<EllipsePattern>(C, 0.0, 30.0, 10.0)},
        {"ellipse width end +", ellipse, {50, 55}, 2, 12372, {50, 57}, Shape<EllipsePattern>(C, 0.0, 20.0, 14.0)},
        {"ellipse width end -", ellipse, {50, 45}, 4, 12372, {50, 44}, Shape<EllipsePattern>(C, 0.0, 20.0, 12.0)},
        {"single-D flat end", singleD, Polar(C, 10, 7 * pi / 6), 5, 12431, {62, 50},
            Shape<SingleDPattern>(C, 12.0, 5.0, 0.0)},
        {"single-D other flat end", singleD, Polar(C, 10, -pi / 6), 5, 12431, {50, 61},
            Shape<SingleDPattern>(C, 11.0, 5.0, 0.0)},
        {"single-D arc at the angle", singleD, {60, 50}, 5, 12431, {63, 50}, Shape<SingleDPattern>(C, 13.0, 5.0, 0.0)},
        {"single-D arc a quarter on", singleD, {50, 60}, 5, 12431, {50, 64}, Shape<SingleDPattern>(C, 14.0, 5.0, 0.0)},
        {"single-D arc opposite", singleD, {40, 50}, 5, 12431, {35, 50}, Shape<SingleDPattern>(C, 15.0, 5.0, 0.0)},
        {"single-D flat middle", singleD, {50, 45}, 2, 12433, {50, 43}, Shape<SingleDPattern>(C, 10.0, 7.0, 0.0)},
        {"single-D centre", singleD, C, 1, 12430, {52, 50}, Shape<SingleDPattern>(Point2D(52, 50), 10.0, 5.0, 0.0)},
        {"double-D arc point 1", doubleD, Polar(C, 10, pi / 6), 4, 12361, {62, 50}, Shape<DoubleDPattern>(C, 12.0, 5.0, 0.0)},
        {"double-D arc point 2", doubleD, Polar(C, 10, 5 * pi / 6), 4, 12361, {61, 50}, Shape<DoubleDPattern>(C, 11.0, 5.0, 0.0)},
        {"double-D arc point 3", doubleD, Polar(C, 10, 7 * pi / 6), 4, 12361, {63, 50}, Shape<DoubleDPattern>(C, 13.0, 5.0, 0.0)},
        {"double-D arc point 4", doubleD, Polar(C, 10, -pi / 6), 4, 12361, {64, 50}, Shape<DoubleDPattern>(C, 14.0, 5.0, 0.0)},
        {"double-D arc middle", doubleD, {60, 50}, 4, 12361, {65, 50}, Shape<DoubleDPattern>(C, 15.0, 5.0, 0.0)},
        {"double-D arc opposite", doubleD, {40, 50}, 4, 12361, {34, 50}, Shape<DoubleDPattern>(C, 16.0, 5.0, 0.0)},
        {"double-D first flat", doubleD, {50, 55}, 2, 12363, {50, 57}, Shape<DoubleDPattern>(C, 10.0, 7.0, 0.0)},
        {"double-D second flat", doubleD, {50, 45}, 5, 12363, {50, 42}, Shape<DoubleDPattern>(C, 10.0, 8.0, 0.0)},
        {"double-D centre", doubleD, C, 1, 12360, {52, 50}, Shape<DoubleDPattern>(Point2D(52, 50), 10.0, 5.0, 0.0)},
        {"obround right side", obround, {50, 46}, 4, 12382, {50, 45}, Shape<OBroundPattern>(C, 0.0, 20.0, 10.0)},
        {"obround left side", obround, {50, 54}, 2, 12382, {50, 56}, Shape<OBroundPattern>(C, 0.0, 20.0, 12.0)},
        {"obround front arc centre", obround, {60, 50}, 3, 12381, {62, 50}, Shape<OBroundPattern>(C, 0.0, 24.0, 8.0)},
        {"obround back arc centre", obround, {40, 50}, 5, 12381, {37, 50}, Shape<OBroundPattern>(C, 0.0, 26.0, 8.0)},
        {"obround centre", obround, C, 1, 12380, {52, 50}, Shape<OBroundPattern>(Point2D(52, 50), 0.0, 20.0, 8.0)},
        {"radius slot centre", slot, C, 1, 12390, {52, 50}, Shape<RadSlotPattern>(Point2D(52, 50), 10.0, 0.0, pi / 2, 2.0)},
        {"radius slot start turns it", slot, {60, 50}, 2, 12392, q, Shape<RadSlotPattern>(C, 10.0, pi / 4, pi / 2, 2.0)},
        {"radius slot end", slot, {50, 60}, 4, 12393, {40, 50}, Shape<RadSlotPattern>(C, 10.0, 0.0, pi, 2.0)},
        {"radius slot inner edge", slot, Polar(C, 9, pi / 4), 5, 12394, Polar(C, 8.5, pi / 4),
            Shape<RadSlotPattern>(C, 10.0, 0.0, pi / 2, 3.0)},
        {"radius slot centre line", slot, q, 3, 12395, Polar(C, 12, pi / 4), Shape<RadSlotPattern>(C, 12.0, 0.0, pi / 2, 2.0)},
        {"round corner centre", corner, C, 1, 12400, {52, 50},
            Shape<RoundCornerPattern>(Point2D(52, 50), 20.0, 10.0, 2.0, 0.0)},
        {"round corner -length", corner, {40, 50}, 3, 12402, {38, 50}, Shape<RoundCornerPattern>(C, 24.0, 10.0, 2.0, 0.0)},
        {"round corner -width", corner, {50, 45}, 4, 12403, {50, 44}, Shape<RoundCornerPattern>(C, 20.0, 12.0, 2.0, 0.0)},
        {"round corner +length", corner, {60, 50}, 5, 12402, {61, 50}, Shape<RoundCornerPattern>(C, 22.0, 10.0, 2.0, 0.0)},
        {"round corner +width", corner, {50, 55}, 2, 12403, {50, 56}, Shape<RoundCornerPattern>(C, 20.0, 12.0, 2.0, 0.0)},
        {"round corner length at least twice the radius", corner, {60, 50}, 5, 12402, {51, 50},
            Shape<RoundCornerPattern>(C, 4.0, 10.0, 2.0, 0.0)},
        {"round corner arc centre", corner, {42, 53}, 6, 12404, {43, 52}, Shape<RoundCornerPattern>(C, 20.0, 10.0, 3.0, 0.0)},
        {"round corner arc centre pulled outside: 1e-4", corner, {42, 53}, 6, 12404, {38, 52},
            Shape<RoundCornerPattern>(C, 20.0, 10.0, 1e-4, 0.0)},
        {"triangle base point moves it all", triangle, C, 1, 12420, {52, 53},
            Shape<TrianglePattern>(Point2D(52, 53), 0.0, 20.0, 10.0)},
        {"triangle base end A", triangle, {60, 50}, 4, 12422, {62, 47}, Shape<TrianglePattern>(C, 0.0, 24.0, 10.0)},
        {"triangle base end B", triangle, {40, 50}, 3, 12422, {37, 50}, Shape<TrianglePattern>(C, 0.0, 26.0, 10.0)},
        {"triangle apex", triangle, {50, 60}, 2, 12423, {53, 54}, Shape<TrianglePattern>(C, 0.0, 20.0, 5.0)},
    };
}

class ShapeGripTest : public ShapeActionTest {};

TEST_F(ShapeGripTest, EveryGripCommitsOneUndoableCommandOnTheSameObject)
{
    for (GripCase const& c : GripCases()) {
        SCOPED_TRACE(c.name);
        IPatternPtr const live = AddLive(c.live());
        // The drag changes the live object itself, so the old values have to be copied before the
        // grip is picked.
        IPatternPtr const before = boost::dynamic_pointer_cast<IPattern>(live->Clone());
        int64_t const id = live->GetID();
        size_t const commands = UndoCount();
        auto action = StartGrip(live, c.grip);
        ASSERT_TRUE(action);
        EXPECT_EQ(action->GetGrip(), c.number);
        EXPECT_EQ(Prompt(), c.prompt);
        Drive(*editor, {Move(c.to.X(), c.to.Y()), Down(c.to.X(), c.to.Y())});
        // The press makes the one command; picking the grip and moving it must add none of their
        // own.
        EXPECT_EQ(UndoCount(), commands + 1);
        // Pointer and ID both stay, so whatever refers to the pattern by either one still finds it
        // after the edit.
        EXPECT_EQ(part.patterns->GetPatternFromID(id), live);
        EXPECT_EQ(live->GetID(), id);
        ExpectSameFields(*live, *c.expected());
        ExpectSelected(live);
        ASSERT_TRUE(UndoNewest());
        // Undo writes the old values back into the same object instead of swapping in the clone or
        // another copy.
        EXPECT_EQ(part.patterns->GetPatternFromID(id), live);
        ExpectSameFields(*live, *before);
    }
}

TEST_F(ShapeGripTest, RotatedRectangleCornersKeepTheAngleAndTheOppositeCorner)
{
    double const angle = pi / 6;
    // Grips 4 and 5 are the two corners that the pattern does not hold as its start or end point,
    // so they have to be worked out from the angle.
    for (int grip : {4, 5}) {
        SCOPED_TRACE(grip);
        auto const rect = boost::make_shared<RectPattern>(Point2D(40, 40), Point2D(58, 55), angle);
        AddLive(rect);
        // The corners in the rectangle's frame: c1, (u, c1.y), c2', (c1.x, v).
        Point2D const c1 = rect->GetStartPoint();
        Point2D const c2 = rect->GetEndPoint();
        Point2D local = c2;
        // Turning c2 back about c1 gives a frame in which the sides run along the axes. Here c2
        // goes from (58, 55) to about (63.09, 43.99), so the missing corners are (63.09, 40) and
        // (40, 43.99) before they are turned forward again.
        local.RotateBasedPt(c1, -angle);
        Point2D k1(local.X(), c1.Y()), k2(c1.X(), local.Y());
        k1.RotateBasedPt(c1, angle);
        k2.RotateBasedPt(c1, angle);
        Point2D const dragged = grip == 4 ? k1 : k2, opposite = grip == 4 ? k2 : k1;
        auto action = StartGrip(rect, dragged);
        ASSERT_TRUE(action);
        ASSERT_EQ(action->GetGrip(), grip);
        // The shift follows neither side of the rectangle, so both side lengths have to change
        // while the angle stays.
        Point2D const to(dragged.X() + 3, dragged.Y() - 2);
        Drive(*editor, {Move(to.X(), to.Y()), Down(to.X(), to.Y())});
        EXPECT_NEAR(rect->GetBaseVector().Angle(), angle, 1e-9);
        // Corners are looked up in the outline rather than in the stored points, so the test does
        // not depend on which corners the pattern keeps as start and end.
        Point2DList corners;
        // Held in a named pointer, because a temporary one could release the list while the loop
        // is still running over it.
        LineArc2DListPtr const outline = rect->Calculate2DLineArcs();
        for (auto const& e : *outline)
            corners.push_back(e->GetStartPoint());
        auto has = [&](Point2D const& p) {
            return std::any_of(corners.begin(), corners.end(), [&](Point2D const& c) { return c.IsEqual(p, 1e-9); });
        };
        EXPECT_TRUE(has(opposite)) << "the diagonally opposite corner stays";
        EXPECT_TRUE(has(to)) << "the dragged corner is under the cursor";
    }
}

// The middle grip needs a circle through the start, the cursor and the end, and three points on
// one straight line have none. The arc must then keep its old values instead of taking an infinite
// radius.
TEST_F(ShapeGripTest, ArcMiddleGripOntoTheChordLeavesTheArc)
{
    auto const arc = boost::make_shared<ArcPattern>(C, 10.0, 0.0, pi / 2);
    AddLive(arc);
    auto action = StartGrip(arc, arc->GetMiddlePoint());
    ASSERT_EQ(action->GetGrip(), 3);
    // (55, 55) lies exactly on the chord from (60, 50) to (50, 60).
    Drive(*editor, {Move(55, 55), Down(55, 55)});
    ExpectSameFields(*arc, ArcPattern(C, 10.0, 0.0, pi / 2));
    EXPECT_NEAR(arc->GetEndPoint().X(), 50, 1e-9);
}

// Here the press lands somewhere other than the last move, which shows which of the two positions
// each grip stores.
TEST_F(ShapeGripTest, ReleasesThatUseTheClickAndOnesThatDoNot)
{
    struct Case {
        std::string name;
        Make live;
        Point2D grip, move, click;
        Make expected;
    };
    // For the double-D's arc the move at distance 12 wins over the click at 14, and the ellipse
    // keeps 24 where the click would give 40. The single-D's flat takes the click's 12 although
    // the radius is 10, whereas drawing refuses such a width.
    std::vector<Case> const cases{
        {"circle centre: the click", Shape<CirclePattern>(C, 5.0), C, {55, 55}, {56, 57},
            Shape<CirclePattern>(Point2D(56, 57), 5.0)},
        {"circle rim: the click", Shape<CirclePattern>(C, 5.0), {55, 50}, {58, 50}, {59, 50}, Shape<CirclePattern>(C, 9.0)},
        {"double-D flat: the click's width, the radius stays", Shape<DoubleDPattern>(C, 10.0, 5.0, 0.0), {50, 55},
            {50, 57}, {50, 58}, Shape<DoubleDPattern>(C, 10.0, 8.0, 0.0)},
        {"double-D arc point: the move's radius", Shape<DoubleDPattern>(C, 10.0, 5.0, 0.0), {60, 50}, {62, 50},
            {64, 50}, Shape<DoubleDPattern>(C, 12.0, 5.0, 0.0)},
        {"single-D width: not bounded by the radius", Shape<SingleDPattern>(C, 10.0, 5.0, 0.0), {50, 45}, {50, 43},
            {50, 38}, Shape<SingleDPattern>(C, 10.0, 12.0, 0.0)},
        {"line middle: the click", Shape<LinePattern>(Point2D(40, 50), Point2D(60, 50)), C, {50, 52}, {50, 54},
            Shape<LinePattern>(Point2D(40, 54), Point2D(60, 54))},
        {"ellipse: the move", Shape<EllipsePattern>(C, 0.0, 20.0, 10.0), {60, 50}, {62, 50}, {70, 50},
            Shape<EllipsePattern>(C, 0.0, 24.0, 10.0)},
        {"round corner: the click", Shape<RoundCornerPattern>(C, 20.0, 10.0, 2.0, 0.0), {42, 53}, {43, 52}, {38, 52},
            Shape<RoundCornerPattern>(C, 20.0, 10.0, 1e-4, 0.0)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        IPatternPtr const live = AddLive(c.live());
        // The pattern is handed over explicitly, since patterns of earlier cases remain in the
        // part and share the same centre.
        ASSERT_TRUE(StartGrip(live, c.grip));
        Drive(*editor, {Move(c.move.X(), c.move.Y()), Down(c.click.X(), c.click.Y())});
        ExpectSameFields(*live, *c.expected());
    }
}

TEST_F(ShapeGripTest, APointThatIsNoGripGivesADrawingAction)
{
    struct Case {
        Make live;
        int type;
        // The prompt of the shape's first drawing step, which shows that the action starts from
        // the beginning.
        int first;
    };
    for (Case const& c : {Case{Shape<LinePattern>(Point2D(40, 50), Point2D(60, 50)), DRAW_LINE, 12301},
             Case{Shape<RectPattern>(Point2D(40, 40), Point2D(60, 50), 0.0), DRAW_RECT, 12410},
             Case{Shape<ArcPattern>(C, 10.0, 0.0, pi / 2), DRAW_ARC, 12470}, Case{Shape<CirclePattern>(C, 5.0), DRAW_CIRCLE, 12463},
             Case{Shape<EllipsePattern>(C, 0.0, 20.0, 10.0), DRAW_ELLIPSE, 12370},
             Case{Shape<SingleDPattern>(C, 10.0, 5.0, 0.0), DRAW_SINGLED, 12430},
             Case{Shape<DoubleDPattern>(C, 10.0, 5.0, 0.0), DRAW_DOUBLED, 12360},
             Case{Shape<OBroundPattern>(C, 0.0, 20.0, 8.0), DRAW_OBROUND, 12380},
             Case{Shape<RadSlotPattern>(C, 10.0, 0.0, pi / 2, 2.0), DRAW_RADSLOT, 12390},
             Case{Shape<RoundCornerPattern>(C, 20.0, 10.0, 2.0, 0.0), DRAW_ROUNDCORNER, 12400},
             Case{Shape<TrianglePattern>(C, 0.0, 20.0, 10.0), DRAW_TRIANGLE, 12420}}) {
        SCOPED_TRACE(c.type);
        IPatternPtr const live = AddLive(c.live());
        // A copy of the values, to prove afterwards that the drawing did not write into the
        // pattern the action was opened on.
        std::vector<double> const fields = FieldsOf(*live);
        // Except for the rectangle, every shape here has a grip at (50, 50), only about 0.36 away,
        // so this also limits how far a grip may reach.
        auto action = StartGrip(live, Point2D(50.3, 50.2));
        ASSERT_TRUE(action);
        EXPECT_EQ(action->GetGrip(), 0);
        EXPECT_EQ(action->GetActionType(), c.type);
        EXPECT_EQ(Prompt(), c.first);
        // Four presses are enough for the longest drawing, the radius slot. Shorter ones finish
        // earlier and the remaining presses must add nothing. The second press is 5 from the first
        // and the third only 3, so the single-D does not refuse it.
        Drive(*editor, {Down(20, 20), Down(24, 23), Down(20, 23), Down(20, 23)});
        EXPECT_EQ(FieldsOf(*live), fields) << "the edited pattern is not used";
        EXPECT_EQ(Added(), 1u) << "a new shape was drawn";
        // Counts the drawn shape into the base, so the next case starts again from 0 added
        // patterns.
        baseCount = part.patterns->size();
    }
}

TEST_F(ShapeGripTest, RadiusSlotEndGripOfALoadedSlotGrowsPastPi)
{
    // The slot is built directly with a sweep of 3.0, so the action has no earlier moves to follow
    // and must start from the stored value.
    auto const slot = boost::make_shared<RadSlotPattern>(C, 10.0, 0.0, 3.0, 2.0);
    AddLive(slot);
    Point2DList snaps;
    slot->GetSnapPoints(snaps);
    // Snap point 2 is expected to be the slot's end; the check of the grip number below fails if
    // the order of the points changes.
    auto action = StartGrip(slot, snaps[2]);
    ASSERT_EQ(action->GetGrip(), 4);
    // A step of 0.3 from 3.0 crosses pi. The result must be 3.3 and not the same direction
    // expressed as 3.3 - 2 * pi, about -2.98.
    Point2D const past = Polar(C, 10, 3.3);
    Drive(*editor, {Move(past.X(), past.Y()), Down(past.X(), past.Y())});
    EXPECT_NEAR(slot->GetMoveAngle(), 3.3, 1e-9);
}

TEST_F(ShapeGripTest, UndoingTheCreationOfTheEditedPatternSwitchesToSelection)
{
    IPatternPtr const circle = Draw(DRAW_CIRCLE, {Down(50, 50), Down(55, 50)});
    ASSERT_TRUE(circle);
    auto action = StartGrip(circle, C);
    ASSERT_EQ(action->GetGrip(), 1);
    // Undo moves a command from one count to the other, so the sum changes only if a new command
    // is made.
    size_t const commands = UndoCount() + RedoCount();
    ASSERT_TRUE(UndoNewest());
    // The action only names its successor at this point. The editor is seen to have switched after
    // the next event, which is the move below.
    auto next = boost::dynamic_pointer_cast<SelectPatternAction>(action->GetNextAction());
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->GetSelectPats()->empty());
    EXPECT_EQ(UndoCount() + RedoCount(), commands) << "no command was made";
    Drive(*editor, {Move(60, 60)});
    EXPECT_TRUE(Current<SelectPatternAction>());
    // The undo took the circle out again, so the base is set anew before more shapes are drawn.
    baseCount = part.patterns->size();

    // While the pattern is still there, an undo of something else changes nothing.
    IPatternPtr const other = Draw(DRAW_CIRCLE, {Down(20, 50), Down(22, 50)});
    ASSERT_TRUE(other);
    // Drawn after the circle so that it is the newest command: the undo below removes this line
    // and leaves the pattern being edited in the part.
    ASSERT_TRUE(Draw(DRAW_LINE, {Down(20, 80), Down(30, 80)}));
    auto grip = StartGrip(other, Point2D(20, 50));
    ASSERT_TRUE(UndoNewest());
    EXPECT_FALSE(grip->GetNextAction());
}

// The drags give width / radius ratios of 15 / 10, 16 / 10 and twice 5 / 0. None has an arcsine,
// and since grip drags do not bound the width by the radius, such shapes really are stored.
TEST_F(ShapeGripTest, DShapesWithTheWidthAboveTheRadiusNeverDrawOrStoreNaN)
{
    struct Case {
        std::string name;
        Make live;
        Point2D grip, to;
    };
    std::vector<Case> const cases{
        {"single-D flat dragged beyond the radius", Shape<SingleDPattern>(C, 10.0, 5.0, 0.0), {50, 45}, {50, 35}},
        {"double-D flat dragged beyond the radius", Shape<DoubleDPattern>(C, 10.0, 5.0, 0.0), {50, 55}, {50, 66}},
        {"double-D radius dragged to 0", Shape<DoubleDPattern>(C, 10.0, 5.0, 0.0), {60, 50}, C},
        {"single-D radius dragged to 0", Shape<SingleDPattern>(C, 10.0, 5.0, 0.0), {60, 50}, C},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        IPatternPtr const live = AddLive(c.live());
        auto action = StartGrip(live, c.grip);
        ASSERT_TRUE(action);
        // With grip 0 the action would start a new drawing, and the live pattern would pass the
        // checks below without being changed.
        ASSERT_NE(action->GetGrip(), 0);
        // Only a move at first, so the preview is computed from the extreme shape before anything
        // is committed.
        Drive(*editor, {Move(c.to.X(), c.to.Y())});
        EXPECT_FALSE(PreviewPoints(*action, *viewPort, C, 30).empty());
        // The grips of the dragged shape are computed from the same guarded angle.
        Drive(*editor, {Down(c.to.X(), c.to.Y())});
        for (double v : FieldsOf(*live))
            EXPECT_TRUE(std::isfinite(v));
        // The stored values can be finite while the angle derived from them is not, so the outline
        // of the committed pattern is checked as well.
        LineArc2DListPtr const outline = live->Calculate2DLineArcs();
        for (auto const& e : *outline) {
            EXPECT_TRUE(std::isfinite(e->GetStartPoint().X()) && std::isfinite(e->GetEndPoint().Y()));
        }
    }
}

} // namespace
