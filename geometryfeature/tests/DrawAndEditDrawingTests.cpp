// Drawing with the draw-and-edit actions of the standard shapes through the editor: each
// click script adds exactly one pattern with one command, made with the expected values,
// with the prompts of the steps along the way; Esc leaves nothing; undo and redo of a
// finished shape, and during a drawing; the single-D's refusal; the previews' extents and
// guards.
#include "ShapeActionFixture.h"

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

// Most scripts press here first, which keeps the numbers readable: (60, 50) is at distance 10 and
// angle 0, (50, 60) at angle pi/2 and (50, 40) at angle -pi/2.
Point2D const kCentre(50, 50);

struct DrawCase {
    std::string name;
    int id;
    std::vector<EditorEvent> script;
    // Moves add no entry, so the list is as long as the number of Down events in the script. It
    // ends with 12480, the prompt of the selection action that follows a finished drawing.
    std::vector<int> prompts; // after each press
    // A function rather than a finished pattern, so the expected shape is built only when a case
    // is compared.
    std::function<IPatternPtr()> expected;
};

// The first distance from the centre counts as half the length, so 10 gives 20, but the next
// distance is the whole width of an ellipse or obround: 6 gives 6. A radius slot's width is twice
// the distance from its centre line, capped at twice the radius: a click 12 from the centre gives
// 2 * (12 - 10) = 4, and one at 25 would give 30 but is held at 20.
std::vector<DrawCase> DrawCases()
{
    // The lambdas below capture this by value, because they are called after this function has
    // returned.
    double const pi = M_PI;
    // The triangle's third click (53, 54) is 5 from (50, 50) by the 3-4-5 triangle, and that
    // distance is the height, not the 4 above the base line. With the base turned to pi/2 the same
    // click lies on the other side of it, so the height becomes -5. For the round corner, (40, 55)
    // is 10 and 5 away from the centre along the axes, giving 20 by 10; the far click's distance
    // is then cut to 10 / 2 = 5.
    return {
        {"line with coinciding clicks, a zero vector", DRAW_LINE, {Down(30, 30), Down(30, 30)}, {12302, 12480},
            [] { return boost::make_shared<LinePattern>(Point2D(30, 30), Vector2D(0, 0)); }},
        {"rectangle at angle 0", DRAW_RECT, {Down(10, 10), Move(20, 15), Down(30, 20)}, {12411, 12480},
            [] { return boost::make_shared<RectPattern>(Point2D(10, 10), Point2D(30, 20), 0.0); }},
        {"arc: the third click keeps the last move's sweep", DRAW_ARC,
            {Down(50, 50), Move(55, 50), Down(60, 50), Move(50, 60), Down(30, 45)}, {12471, 12472, 12480},
            [pi] { return boost::make_shared<ArcPattern>(kCentre, 10.0, 0.0, pi / 2); }},
        {"arc swept clockwise", DRAW_ARC, {Down(50, 50), Down(60, 50), Move(50, 40), Down(50, 40)},
            {12471, 12472, 12480}, [pi] { return boost::make_shared<ArcPattern>(kCentre, 10.0, 0.0, -pi / 2); }},
        {"circle", DRAW_CIRCLE, {Down(50, 50), Move(52, 50), Down(53, 54)}, {12464, 12480},
            [] { return boost::make_shared<CirclePattern>(kCentre, 5.0); }},
        {"ellipse at distances 10 and 6: length 20, width 6", DRAW_ELLIPSE, {Down(50, 50), Down(60, 50), Down(50, 56)},
            {12371, 12372, 12480}, [] { return boost::make_shared<EllipsePattern>(kCentre, 0.0, 20.0, 6.0); }},
        {"single-D third click at the radius: width = radius", DRAW_SINGLED, {Down(50, 50), Down(60, 50), Down(50, 40)},
            {12431, 12432, 12480}, [pi] { return boost::make_shared<SingleDPattern>(kCentre, 10.0, 10.0, -pi / 2); }},
        {"double-D", DRAW_DOUBLED, {Down(50, 50), Down(60, 50), Down(50, 54)}, {12361, 12362, 12480},
            [pi] { return boost::make_shared<DoubleDPattern>(kCentre, 10.0, 4.0, pi / 2); }},
        {"obround 10 then 4: length 20, width 4", DRAW_OBROUND, {Down(50, 50), Down(60, 50), Down(50, 54)},
            {12381, 12382, 12480}, [] { return boost::make_shared<OBroundPattern>(kCentre, 0.0, 20.0, 4.0); }},
        {"radius slot, last click on the centre line: width 0", DRAW_RADSLOT,
            {Down(50, 50), Down(60, 50), Move(57, 57), Down(50, 60), Down(40, 50)}, {12391, 12393, 12394, 12480},
            [pi] { return boost::make_shared<RadSlotPattern>(kCentre, 10.0, 0.0, pi / 2, 0.0); }},
        {"radius slot, last click at the centre: twice the radius", DRAW_RADSLOT,
            {Down(50, 50), Down(60, 50), Move(57, 57), Down(50, 60), Down(50, 50)}, {12391, 12393, 12394, 12480},
            [pi] { return boost::make_shared<RadSlotPattern>(kCentre, 10.0, 0.0, pi / 2, 20.0); }},
        {"radius slot, last click beyond twice the radius", DRAW_RADSLOT,
            {Down(50, 50), Down(60, 50), Move(57, 57), Down(50, 60), Down(75, 50)}, {12391, 12393, 12394, 12480},
            [pi] { return boost::make_shared<RadSlotPattern>(kCentre, 10.0, 0.0, pi / 2, 20.0); }},
        {"radius slot, width by the distance from the centre line", DRAW_RADSLOT,
            {Down(50, 50), Down(60, 50), Move(57, 57), Down(50, 60), Down(50, 62)}, {12391, 12393, 12394, 12480},
            [pi] { return boost::make_shared<RadSlotPattern>(kCentre, 10.0, 0.0, pi / 2, 4.0); }},
        {"round corner, far third click: half the smaller side", DRAW_ROUNDCORNER,
            {Down(50, 50), Down(40, 55), Down(90, 90)}, {12401, 12404, 12480},
            [] { return boost::make_shared<RoundCornerPattern>(kCentre, 20.0, 10.0, 5.0, 0.0); }},
        {"round corner, near third click: its distance", DRAW_ROUNDCORNER, {Down(50, 50), Down(60, 55), Down(52, 50)},
            {12401, 12404, 12480}, [] { return boost::make_shared<RoundCornerPattern>(kCentre, 20.0, 10.0, 2.0, 0.0); }},
        {"triangle height = the distance from the base point", DRAW_TRIANGLE,
            {Down(50, 50), Down(60, 50), Down(53, 54)}, {12421, 12423, 12480},
            [] { return boost::make_shared<TrianglePattern>(kCentre, 0.0, 20.0, 5.0); }},
        {"triangle apex below the base line", DRAW_TRIANGLE, {Down(50, 50), Down(50, 60), Down(53, 54)},
            {12421, 12423, 12480}, [pi] { return boost::make_shared<TrianglePattern>(kCentre, pi / 2, 20.0, -5.0); }},
    };
}

class ShapeDrawingTest : public ShapeActionTest {};

TEST_F(ShapeDrawingTest, EachScriptAddsOnePatternWithOneCommand)
{
    // The cases share one editor and one part, so every drawing starts from the state the previous
    // one left behind.
    for (DrawCase const& c : DrawCases()) {
        SCOPED_TRACE(c.name);
        // Taken before the action is set, so a command made by merely choosing the action would
        // also be noticed.
        size_t const commands = UndoCount();
        editor->SetDrawAction(c.id);
        std::vector<int> prompts;
        for (EditorEvent const& e : c.script) {
            // Events go in one at a time, because the prompt has to be read between presses and
            // not just at the end of the script.
            Drive(*editor, {e});
            if (e.kind == EditorEvent::Kind::Down)
                prompts.push_back(Prompt());
        }
        EXPECT_EQ(prompts, c.prompts);
        // An ASSERT, since back() would otherwise compare a pattern of an earlier case. A failure
        // here ends the whole test, including the remaining cases.
        ASSERT_EQ(Added(), 1u);
        EXPECT_EQ(UndoCount(), commands + 1);
        ExpectSameFields(*part.patterns->back(), *c.expected());
        ExpectSelected(part.patterns->back());
        // Moves the base of Added() past this case's pattern, so that the next case again expects
        // exactly 1.
        baseCount = part.patterns->size();
    }
}

TEST_F(ShapeDrawingTest, EscAfterTheFirstClickLeavesNothing)
{
    for (int id : {DRAW_LINE, DRAW_RECT, DRAW_ARC, DRAW_CIRCLE, DRAW_ELLIPSE, DRAW_SINGLED, DRAW_DOUBLED, DRAW_OBROUND,
             DRAW_RADSLOT, DRAW_ROUNDCORNER, DRAW_TRIANGLE}) {
        SCOPED_TRACE(id);
        editor->SetDrawAction(id);
        // The press and the move put the drawing in its second step before key 27, which is Esc.
        // Nothing is stored, so the counts can stay at 0 across all the shapes without resetting a
        // base.
        Drive(*editor, {Down(50, 50), Move(55, 52), Key(27)});
        EXPECT_EQ(Added(), 0u);
        EXPECT_EQ(UndoCount(), 0u);
        // Esc does not restart the drawing: the current action becomes a selection with nothing
        // selected.
        auto select = Current<SelectPatternAction>();
        ASSERT_TRUE(select);
        EXPECT_TRUE(select->GetSelectPats()->empty());
        EXPECT_EQ(Prompt(), 12480);
    }
}

TEST_F(ShapeDrawingTest, UndoAndRedoOfAFinishedShapeAndDuringADrawing)
{
    IPatternPtr const circle = Draw(DRAW_CIRCLE, {Down(50, 50), Down(55, 50)});
    ASSERT_TRUE(circle);
    ASSERT_TRUE(UndoNewest());
    EXPECT_FALSE(part.patterns->GetPatternFromID(circle->GetID()));
    EXPECT_EQ(RedoCount(), 1u);
    ASSERT_TRUE(RedoNewest());
    // Compares pointers: redo must put the same object back, not an equal copy.
    EXPECT_EQ(part.patterns->GetPatternFromID(circle->GetID()), circle);
    EXPECT_EQ(UndoCount(), 1u);

    // A drawing under way is not touched by undo or redo.
    editor->SetDrawAction(DRAW_ELLIPSE);
    // Two of the ellipse's three presses, so the action waits for the width at step 2.
    Drive(*editor, {Down(30, 30), Down(40, 30)});
    auto action = Current<DrawAndEditPatternActionBase>();
    ASSERT_TRUE(action);
    // Both calls work on the finished circle. The half-drawn ellipse must neither be replaced by
    // another action nor lose its step or prompt.
    ASSERT_TRUE(UndoNewest());
    ASSERT_TRUE(RedoNewest());
    EXPECT_FALSE(action->GetNextAction());
    EXPECT_EQ(action->GetDrawStep(), 2);
    EXPECT_EQ(Prompt(), 12372);
    // The drawing can still be completed from the earlier clicks: distance 10 gave length 20, and
    // (30, 34) is 4 from the centre, so the width is 4.
    Drive(*editor, {Down(30, 34)});
    ASSERT_EQ(Added(), 1u);
    ExpectSameFields(*part.patterns->back(), EllipsePattern(Point2D(30, 30), 0.0, 20.0, 4.0));
}

TEST_F(ShapeDrawingTest, SingleDRefusesAThirdClickBeyondTheRadiusWithoutAMessage)
{
    editor->SetDrawAction(DRAW_SINGLED);
    Drive(*editor, {Down(50, 50), Down(60, 50)});
    auto action = Current<DrawAndEditPatternActionBase>();
    ASSERT_TRUE(action);
    // This point is 11 from the centre, just over the radius of 10. LButtonDown is called directly
    // so that its return value can be checked.
    double x = 50, y = 61;
    EXPECT_EQ(action->LButtonDown(x, y), 0);
    EXPECT_EQ(action->GetDrawStep(), 2);
    EXPECT_EQ(Prompt(), 12432);
    EXPECT_EQ(Added(), 0u);
    EXPECT_TRUE(bed.Messages().Messages().empty());
    // The refused click leaves the drawing usable: the next one, at distance 5 and angle -pi/2, is
    // accepted with the radius kept at 10.
    Drive(*editor, {Down(50, 45)});
    ASSERT_EQ(Added(), 1u);
    ExpectSameFields(*part.patterns->back(), SingleDPattern(kCentre, 10.0, 5.0, -M_PI / 2));
}

TEST_F(ShapeDrawingTest, RadiusSlotSweepGrowsPastPiCounterClockwise)
{
    editor->SetDrawAction(DRAW_RADSLOT);
    Drive(*editor, {Down(50, 50), Down(60, 50)});
    // The sweep is followed from move to move, so the cursor goes round in steps of 0.3 up to 3.6.
    // A single jump to 3.9 could as well mean 3.9 - 2 * pi, about -2.38. The bound 3.75 lies
    // between two steps, so rounding in the sum cannot change their number.
    for (double a = 0.3; a < 3.75; a += 0.3)
        Drive(*editor, {Move(Polar(kCentre, 10, a).X(), Polar(kCentre, 10, a).Y())});
    Point2D const last = Polar(kCentre, 10, 3.9);
    // The last press at (60, 50) lies on the centre line and only sets the width; it must not
    // alter the sweep fixed by the press before it.
    Drive(*editor, {Move(last.X(), last.Y()), Down(last.X(), last.Y()), Down(60, 50)});
    ASSERT_EQ(Added(), 1u);
    auto slot = boost::dynamic_pointer_cast<RadSlotPattern>(part.patterns->back());
    ASSERT_TRUE(slot);
    EXPECT_NEAR(slot->GetMoveAngle(), 3.9, 1e-9);
}

TEST_F(ShapeDrawingTest, ObroundKeepsHalfItsLengthAsWidthUntilTheThirdClick)
{
    editor->SetDrawAction(DRAW_OBROUND);
    Drive(*editor, {Down(50, 50), Down(60, 50)});
    // Only two of the three presses have been made, so the width seen here is the provisional one.
    std::vector<Point2D> const pts = PreviewPoints(*editor->GetActionObject(), *viewPort, kCentre, 30);
    ASSERT_FALSE(pts.empty());
    double top = -1e9, right = -1e9;
    for (Point2D const& p : pts) {
        top = std::max(top, p.Y());
        right = std::max(right, p.X());
    }
    // Half the length of 20 is a width of 10, so the upper side lies at 50 + 10 / 2 = 55.
    EXPECT_NEAR(top, 55, 0.05) << "width 10";
    // The length excludes the round ends: the right arc centre is at 60 and the arc adds its
    // radius of 5. If 20 were the overall length, this would be 60.
    EXPECT_NEAR(right, 65, 0.05) << "length 20 between the arc centres";
}

// The flat ends of a D shape come from the arcsine of width / radius. Radius 0 gives 0 / 0 or 3 /
// 0, and width 8 with radius 5 gives 1.6, outside the arcsine's range, so each case needs the
// guard.
TEST_F(ShapeDrawingTest, WidthAboveTheRadiusOrRadiusZeroNeverDrawsOrStoresNaN)
{
    struct Case {
        std::string name;
        int id;
        std::vector<EditorEvent> clicks;
        // Kept apart from the clicks so that the preview can be examined after the move and before
        // the press that stores the shape.
        EditorEvent move;
        EditorEvent last;
    };
    std::vector<Case> const cases{
        {"single-D of radius 0", DRAW_SINGLED, {Down(50, 50), Down(50, 50)}, Move(50, 50), Down(50, 50)},
        {"double-D of radius 0", DRAW_DOUBLED, {Down(50, 50), Down(50, 50)}, Move(53, 50), Down(53, 50)},
        {"double-D with the width above the radius", DRAW_DOUBLED, {Down(50, 50), Down(55, 50)}, Move(50, 58),
            Down(50, 58)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        editor->SetDrawAction(c.id);
        Drive(*editor, c.clicks);
        Drive(*editor, {c.move});
        EXPECT_FALSE(PreviewPoints(*editor->GetActionObject(), *viewPort, kCentre, 30).empty());
        Drive(*editor, {c.last});
        // These presses are accepted, unlike the single-D's click beyond the radius: the double-D
        // takes width 8 with radius 5, and a single-D at distance 0 is not beyond radius 0.
        ASSERT_EQ(Added(), 1u);
        // isfinite rejects infinities as well as NaN, so a plain division by the zero radius would
        // also fail here.
        for (double v : FieldsOf(*part.patterns->back()))
            EXPECT_TRUE(std::isfinite(v));
        baseCount = part.patterns->size();
    }
}

} // namespace
