// The array actions on the editor: picking the shape to repeat, the parameter clicks of each
// kind of array, grip editing of existing arrays, undo, and the guards that keep counts finite
// and within the cap. Each check reads the part's lists, the undo list and the prompt.
#include "ShapeActionFixture.h"
#include "geometrybase/Line2D.h"

#include "geometryfeature/ArcArrayPattern.h"
#include "geometryfeature/ArcPattern.h"
#include "geometryfeature/CircleArrayPattern.h"
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/GridArrayPattern.h"
#include "geometryfeature/LineArrayPattern.h"
#include "geometryfeature/PolygonPattern.h"
#include "geometryfeature/editor/AddArrayPatternCommand.h"
#include "geometryfeature/editor/EditArcArrayPatternAction.h"
#include "geometryfeature/editor/EditCircleArrayPatternAction.h"
#include "geometryfeature/editor/EditGridArrayPatternAction.h"
#include "geometryfeature/editor/EditLineArrayPatternAction.h"
#include "geometryfeature/editor/GeometryActionTypes.h"
#include "support/PartSnapshot.h"
#include "utility/TextById.h"

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Drives a live editor through the array actions and compares the part afterwards with its state
// before. A drawing test goes through PickHole, which leaves the action at step 1, then sends
// parameter clicks, and hands the undo count it took before the pick to ExpectAddedAroundHole.
// Grip tests skip the drawing: AddLiveArray puts a finished array into the part and GripOn makes
// an edit action on it current. Presses whose return value matters go through Click, the others
// through Drive. The checks share the fixture's part, undo list and baseCount, so an action must
// be finished or cancelled before the next one starts.
class ArrayActionTest : public ShapeActionTest {
protected:
    // Starts the drawing action and picks the factory part's hole (centre (20, 20), radius 5)
    // as the pattern to repeat.
    template <class A>
    boost::shared_ptr<A> PickHole(int id)
    {
        editor->SetDrawAction(id);
        auto action = Current<A>();
        EXPECT_TRUE(action);
        // EXPECT_TRUE lets the test run on and ASSERT_TRUE cannot be used in a function that
        // returns a value, so a null action is handed back for the caller to assert on.
        if (!action)
            return action;
        // The point is 5.2 from the centre, 0.2 outside the outline, so the pick also relies on
        // the hover tolerance. The move comes first because the hover pattern is checked before
        // the press.
        Drive(*editor, {Move(20, 25.2)});
        EXPECT_EQ(action->GetHoverPattern(), part.hole);
        Drive(*editor, {Down(20, 25.2)});
        EXPECT_EQ(action->GetControlPattern(), part.hole);
        EXPECT_EQ(action->GetDrawStep(), 1);
        return action;
    }

    // The array just added around the hole: one command, the hole its control pattern and out
    // of the loops, the array selected; undo gives the hole its loop back.
    template <class T>
    boost::shared_ptr<T> ExpectAddedAroundHole(size_t commandsBefore)
    {
        // The count must be taken before drawing starts; tying the hole and adding the array then
        // have to show up as a single undo step.
        EXPECT_EQ(UndoCount(), commandsBefore + 1);
        // Returns null without a failure of its own, so callers must assert on the result or a
        // missing array would go unnoticed.
        if (Added() != 1)
            return {};
        auto array = boost::dynamic_pointer_cast<T>(part.patterns->back());
        EXPECT_TRUE(array);
        if (!array)
            return array;
        EXPECT_EQ(array->GetControlPat(), part.hole);
        EXPECT_FALSE(part.loops->FindLoopByPat(part.hole));
        ExpectSelected(array);
        EXPECT_TRUE(PartInvariantsHold(*part.patterns, *part.loops));
        return array;
    }

    // Valid only right after ExpectAddedAroundHole, while the array's command is still the newest
    // one. ASSERT_TRUE leaves just this helper, not the calling test.
    void ExpectUndoGivesTheHoleBack()
    {
        ASSERT_TRUE(UndoNewest());
        EXPECT_EQ(Added(), 0u);
        EXPECT_TRUE(part.loops->FindLoopByPat(part.hole));
        EXPECT_TRUE(Current<SelectPatternAction>());
        EXPECT_TRUE(PartInvariantsHold(*part.patterns, *part.loops));
    }

    // Calls the action directly instead of through the editor, so the test can read the return
    // value; the refused presses in these tests give 0.
    static int Click(IAction& action, double x, double y) { return action.LButtonDown(x, y); }

    // An array of the given kind with a new circle of radius 2 at its base point as control
    // pattern, put into the part as the array action would.
    template <class T>
    boost::shared_ptr<T> AddLiveArray(boost::shared_ptr<T> array, Point2D const& controlAt)
    {
        auto control = boost::make_shared<CirclePattern>(controlAt, 2.0);
        // The control pattern has to be in the part before the command ties the array to it. Do is
        // called on the command itself and leaves no entry in the undo list, which later checks
        // for an undo count of 0 depend on.
        AddLive(control);
        AddArrayPatternCommand(bed.GetEditorData(), part.patterns, part.loops, array, control).Do();
        // Makes the array and its control pattern part of the starting state, so that later checks
        // do not take them for newly added ones.
        baseCount = part.patterns->size();
        return array;
    }

    template <class A>
    boost::shared_ptr<A> GripOn(IPatternPtr const& array, Point2D const& point)
    {
        // The table gives a pointer to a factory for the array's pattern type, and null where it
        // has no row. Going through it tests the table as well as the action.
        auto const* row = GeometryActionTable::FindGripRow(array->GetPatternType());
        EXPECT_TRUE(row);
        if (!row)
            return {};
        auto action = boost::dynamic_pointer_cast<A>((*row)(part.patterns, part.loops, viewPort));
        EXPECT_TRUE(action);
        if (!action)
            return action;
        // The action gets its array and its grip point before the editor gets the action, so it is
        // fully set up by the time it becomes current.
        action->SetEditPattern(array);
        action->SetGripPoint(point);
        editor->SetAction(action);
        return action;
    }
};

TEST_F(ArrayActionTest, LineArraySpacingThenCount)
{
    size_t const before = UndoCount();
    auto action = PickHole<EditLineArrayPatternAction>(DRAW_LINEARRAY);
    ASSERT_TRUE(action);
    EXPECT_EQ(Prompt(), 12321);
    // The press point decides, not the last move: (28, 21) would give a spacing of about 8.06 and
    // a slanted line, while (30, 20) gives exactly 10 at angle 0.
    Drive(*editor, {Move(28, 21), Down(30, 20)});
    EXPECT_EQ(Prompt(), 12322);
    EXPECT_DOUBLE_EQ(action->GetSpacing(), 10);
    // The count is the number of whole spacings to the cursor plus one. Here 5 / 10 holds no whole
    // spacing, which leaves one copy, and the step stays at 2 for another try.
    EXPECT_EQ(Click(*action, 25, 20), 0) << "fewer than two copies";
    EXPECT_EQ(action->GetDrawStep(), 2);
    // 25 / 10 holds two whole spacings, so copies stand at x = 20, 30 and 40; the circles of the
    // last two touch at the probed point (35, 20).
    Drive(*editor, {Move(45, 20)});
    std::vector<Point2D> const drawn = PreviewPoints(*action, *viewPort, Point2D(35, 20), 8);
    EXPECT_FALSE(drawn.empty()) << "the copies follow the cursor";
    // The count is taken anew from the press: 35 / 10 holds three whole spacings, which makes 4
    // copies, where the last move had given 3.
    Drive(*editor, {Down(55, 20)});
    auto array = ExpectAddedAroundHole<LineArrayPattern>(before);
    ASSERT_TRUE(array);
    EXPECT_DOUBLE_EQ(array->GetSpace(), 10);
    EXPECT_DOUBLE_EQ(array->GetAngle(), 0);
    EXPECT_EQ(array->GetRepeatNum(), 4);
    ExpectUndoGivesTheHoleBack();
}

TEST_F(ArrayActionTest, GridArraySpacingThenCountsColumnFirst)
{
    size_t const before = UndoCount();
    auto action = PickHole<EditGridArrayPatternAction>(DRAW_GRIDARRAY);
    ASSERT_TRUE(action);
    EXPECT_EQ(Prompt(), 12451);
    // One click sets both spacings from the hole's centre: 10 across for the columns and 20 up for
    // the rows.
    Drive(*editor, {Down(30, 40)});
    EXPECT_EQ(Prompt(), 12452);
    // Across, 5 / 10 gives one column, so the press fails there. Up, 45 / 20 would give 3 rows, so
    // a row count still at 1 shows that the rows were not worked out.
    EXPECT_EQ(Click(*action, 25, 65), 0) << "the column rule fails";
    EXPECT_EQ(action->GetRowCount(), 1) << "the row rule is not tried";
    // Now the columns pass with 25 / 10, giving 3, and the rows fail, as 15 / 20 holds no whole
    // spacing.
    EXPECT_EQ(Click(*action, 45, 35), 0) << "the row rule fails";
    EXPECT_EQ(action->GetDrawStep(), 2);
    Drive(*editor, {Down(45, 65)});
    auto array = ExpectAddedAroundHole<GridArrayPattern>(before);
    ASSERT_TRUE(array);
    EXPECT_EQ(array->GetColumnCount(), 3);
    EXPECT_EQ(array->GetRowCount(), 3);
    EXPECT_DOUBLE_EQ(array->GetColumnSpace(), 10);
    EXPECT_DOUBLE_EQ(array->GetRowSpace(), 20);
    ExpectUndoGivesTheHoleBack();
}

TEST_F(ArrayActionTest, ArcArrayCountFollowsTheCursorPastHalfATurn)
{
    size_t const before = UndoCount();
    auto action = PickHole<EditArcArrayPatternAction>(DRAW_ARCARRAY);
    ASSERT_TRUE(action);
    EXPECT_EQ(Prompt(), 12331);
    Drive(*editor, {Down(30, 20)});
    EXPECT_EQ(Prompt(), 12332);
    Drive(*editor, {Down(20, 30)});
    EXPECT_EQ(Prompt(), 12333);
    EXPECT_NEAR(action->GetRepeatAngle(), M_PI / 2, 1e-12);
    // The cursor is walked round in steps of 0.5 rad so that the action can follow the turn. The
    // point (10, 19.999) then reads as just over pi; taken alone it could as well be an angle just
    // above -pi.
    for (double a = 0.5; a < 3.1; a += 0.5)
        Drive(*editor, {Move(20 + 10 * std::cos(a), 20 + 10 * std::sin(a))});
    Drive(*editor, {Move(10, 19.999)});
    EXPECT_GT(action->GetMoveAngle(), M_PI);
    EXPECT_LT(action->GetMoveAngle(), M_PI + 0.001);
    // Slightly more than pi holds two whole repeat angles of pi / 2, hence 3 copies.
    EXPECT_EQ(action->GetCount(), 3);
    // The press at (50, 50) lies at 45 degrees, less than one repeat angle, yet 3 copies are made:
    // the count comes from the moves and the press only commits it.
    Drive(*editor, {Down(50, 50)});
    auto array = ExpectAddedAroundHole<ArcArrayPattern>(before);
    ASSERT_TRUE(array);
    EXPECT_EQ(array->GetRepeatNum(), 3);
    EXPECT_NEAR(array->GetRadius(), 10, 1e-12);
    EXPECT_NEAR(array->GetRepeatAngle(), M_PI / 2, 1e-12);
}

TEST_F(ArrayActionTest, CircleArrayCountFromTheAngleToTheCursor)
{
    size_t const before = UndoCount();
    auto action = PickHole<EditCircleArrayPatternAction>(DRAW_CIRCLEARRAY);
    ASSERT_TRUE(action);
    EXPECT_EQ(Prompt(), 12461);
    Drive(*editor, {Down(30, 20)});
    EXPECT_EQ(Prompt(), 12462);
    EXPECT_EQ(Click(*action, 40, 20), 0) << "one copy: refused";
    // Too few copies is refused silently; a message box appears only for a wrong pick.
    EXPECT_TRUE(bed.Messages().Messages().empty());
    Drive(*editor, {Move(20 + 10 * std::cos(0.5), 20 + 10 * std::sin(0.5))});
    // 2 pi / 0.5 is about 12.57, which is cut to 12 copies, and the repeat angle is then widened
    // so that the copies close the circle evenly.
    EXPECT_EQ(action->GetCount(), 12);
    EXPECT_NEAR(action->GetRepeatAngle(), 2 * M_PI / 12, 1e-12);
    Drive(*editor, {Move(20 + 10 * std::cos(-0.5), 20 + 10 * std::sin(-0.5))});
    // The same angle on the other side gives 13 instead of 12, and the repeat angle turns
    // negative. The two directions are not mirror images, so a change to the rounding must keep
    // both results.
    EXPECT_EQ(action->GetCount(), 13);
    EXPECT_NEAR(action->GetRepeatAngle(), -2 * M_PI / 13, 1e-12);
    Drive(*editor, {Down(40, 20)}); // in the start direction: the last move's count stays
    auto array = ExpectAddedAroundHole<CircleArrayPattern>(before);
    ASSERT_TRUE(array);
    EXPECT_EQ(array->GetRepeatNum(), 13);
    EXPECT_NEAR(array->GetRadius(), 10, 1e-12);
}

TEST_F(ArrayActionTest, PickRefusesWhatIsNoStandardShape)
{
    // Texts become their ids, so the boxes can be checked without depending on the wording or
    // language.
    TextById::SetProvider([](int id) { return "#" + std::to_string(id); });
    auto arc = AddLive(boost::make_shared<ArcPattern>(Point2D(70, 40), 5.0, 0.0, 1.0));
    editor->SetDrawAction(DRAW_LINEARRAY);
    auto action = Current<EditLineArrayPatternAction>();
    ASSERT_TRUE(action);
    std::vector<Point2D> const places{{50, 5.1}, Polar(Point2D(70, 40), 5.1, 0.5), {50, 23.1}};
    for (Point2D const& p : places) {
        Drive(*editor, {Move(p.X(), p.Y())});
        // A hovered pattern is required first, so the refusal is known to come from its kind and
        // not from a click on empty space.
        ASSERT_TRUE(action->GetHoverPattern());
        EXPECT_FALSE(action->GetHoverPattern()->IsStdPat());
        EXPECT_EQ(Click(*action, p.X(), p.Y()), 0);
    }
    Drive(*editor, {Move(40, 20)});
    EXPECT_NE(action->GetHoverPattern(), part.control) << "a control pattern is never hovered";
    // The provider is static and would carry over into other tests. It is reset before the
    // assertion on the box count, which can leave the test early.
    TextById::SetProvider({});
    std::vector<MessageRequest> const boxes = bed.Messages().Messages();
    ASSERT_EQ(boxes.size(), places.size());
    EXPECT_EQ(boxes[0].text, "#12440");
    EXPECT_EQ(boxes[0].caption, "#11501");
    EXPECT_EQ(boxes[0].icon, MessageIcon::Warning);
    EXPECT_EQ(action->GetDrawStep(), 0);
    EXPECT_EQ(Prompt(), 12320);
}

TEST_F(ArrayActionTest, EveryArrayActionRefusesAPolygonAsThePatternToRepeat)
{
    TextById::SetProvider([](int id) { return "#" + std::to_string(id); });
    PolygonPatternPtr const polygon = boost::make_shared<PolygonPattern>();
    LineArc2DList& edges = *polygon->GetConnectedLineArc2Ds();
    std::vector<Point2D> const corners{{70, 60}, {85, 60}, {78, 75}};
    // The modulo closes the outline: for i = 2 the edge runs from corner 2 back to corner 0.
    for (size_t i = 0; i < corners.size(); ++i)
        edges.push_back(boost::make_shared<Line2D>(corners[i], corners[(i + 1) % corners.size()]));
    // The edges went straight into the list, so the cache is filled by hand before the polygon
    // joins the part.
    polygon->UpdateCache();
    AddLive(polygon);
    PartSnapshot const before = PartSnapshot::Take(*part.patterns, *part.loops);
    for (int id : {DRAW_LINEARRAY, DRAW_ARCARRAY, DRAW_CIRCLEARRAY, DRAW_GRIDARRAY}) {
        SCOPED_TRACE(id);
        // Drops the boxes of the previous kind, so the check for exactly one box holds for each
        // action separately.
        bed.Messages().Clear();
        editor->SetDrawAction(id);
        auto action = boost::dynamic_pointer_cast<EditArrayPatternActionBase>(editor->GetActionObject());
        ASSERT_TRUE(action);
        // 0.2 above the bottom edge, which runs along y = 60 from x = 70 to 85.
        Drive(*editor, {Move(77, 60.2)});
        EXPECT_EQ(action->GetHoverPattern(), polygon);
        Drive(*editor, {Down(77, 60.2)});
        std::vector<MessageRequest> const boxes = bed.Messages().Messages();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "#12440");
        EXPECT_EQ(action->GetDrawStep(), 0);
        EXPECT_FALSE(action->GetControlPattern());
        EXPECT_EQ(editor->GetActionObject(), action);
    }
    TextById::SetProvider({});
    EXPECT_EQ(PartSnapshot::Take(*part.patterns, *part.loops), before);
    EXPECT_EQ(UndoCount(), 0u);
}

TEST_F(ArrayActionTest, ArcArrayGripKeepsCountAndRelation)
{
    Point2D const c(50, 50);
    auto array = AddLiveArray(boost::make_shared<ArcArrayPattern>(c, 10.0, 0.0, 0.3, 5), c);
    IPatternPtr const control = array->GetControlPat();
    ASSERT_TRUE(control);
    // Five copies 0.3 apart put the last one at 4 * 0.3 = 1.2, where the grip for the count sits.
    auto action = GripOn<EditArcArrayPatternAction>(array, Polar(c, 10, 1.2));
    ASSERT_TRUE(action);
    EXPECT_EQ(action->GetGrip(), 4);
    EXPECT_EQ(Prompt(), 12333);
    EXPECT_NEAR(action->GetMoveAngle(), 1.2, 1e-12);
    // 1.25 / 0.3 is about 4.17, so the count stays 5. The point is a little past the last copy,
    // clear of the boundary at 1.2 where rounding could tip the result.
    Drive(*editor, {Move(Polar(c, 10, 1.25).X(), Polar(c, 10, 1.25).Y())});
    EXPECT_EQ(action->GetCount(), 5);
    size_t const before = UndoCount();
    // The press point (0, 0) is far off the arc and has no influence; what the last move set is
    // committed.
    Drive(*editor, {Down(0, 0)});
    EXPECT_EQ(UndoCount(), before + 1);
    EXPECT_EQ(array->GetRepeatNum(), 5);
    EXPECT_EQ(array->GetControlPat(), control) << "the relation to the control pattern stays";
    ExpectSelected(array);
    EXPECT_TRUE(PartInvariantsHold(*part.patterns, *part.loops));

    // The second copy's grip: a repeat angle that would make four of them a full turn is ignored.
    auto repeat = GripOn<EditArcArrayPatternAction>(array, Polar(c, 10, 0.3));
    ASSERT_TRUE(repeat);
    EXPECT_EQ(repeat->GetGrip(), 3);
    // Four steps of 1.6 make 6.4, more than 2 pi (about 6.28), so the old 0.3 stays. Four steps of
    // 1.5 make 6.0 and are accepted below.
    Drive(*editor, {Move(Polar(c, 10, 1.6).X(), Polar(c, 10, 1.6).Y())});
    EXPECT_NEAR(repeat->GetRepeatAngle(), 0.3, 1e-12);
    Drive(*editor, {Move(Polar(c, 10, 1.5).X(), Polar(c, 10, 1.5).Y())});
    EXPECT_NEAR(repeat->GetRepeatAngle(), 1.5, 1e-9);
}

TEST_F(ArrayActionTest, GridGripsOfATwoColumnGrid)
{
    Point2D const b(50, 40);
    auto array = AddLiveArray(boost::make_shared<GridArrayPattern>(b, 10.0, 3, 10.0, 2), b);
    struct Case {
        Point2D at;
        int grip;
        int prompt;
    };
    // The copies stand at x = 50 and 60 and y = 40, 50 and 60. With two columns the second is also
    // the last, and at (60, 40) the spacing grip wins. (70, 40) is on no copy and gives grip 0.
    for (Case const& k : std::vector<Case>{{{50, 40}, 1, 11811}, {{60, 40}, 3, 12451}, {{50, 50}, 4, 12451},
             {{60, 50}, 2, 12451}, {{50, 60}, 7, 12454}, {{60, 60}, 5, 12452}, {{70, 40}, 0, 12450}}) {
        auto action = GripOn<EditGridArrayPatternAction>(array, k.at);
        ASSERT_TRUE(action);
        EXPECT_EQ(action->GetGrip(), k.grip) << k.at.X() << ", " << k.at.Y();
        EXPECT_EQ(Prompt(), k.prompt);
    }
    // The far-corner grip changes both counts; the press commits into the live array.
    auto action = GripOn<EditGridArrayPatternAction>(array, Point2D(60, 60));
    // From the base point (50, 40) the move spans 31 both ways; 31 / 10 holds three whole
    // spacings, so both counts become 4.
    Drive(*editor, {Move(81, 71), Down(0, 0)});
    EXPECT_EQ(array->GetColumnCount(), 4);
    EXPECT_EQ(array->GetRowCount(), 4);
    ASSERT_TRUE(UndoNewest());
    EXPECT_EQ(array->GetColumnCount(), 2);
    EXPECT_EQ(array->GetRowCount(), 3);
}

TEST_F(ArrayActionTest, GripEditEndsWhenUndoTakesTheArrayAway)
{
    size_t const before = UndoCount();
    auto action = PickHole<EditLineArrayPatternAction>(DRAW_LINEARRAY);
    ASSERT_TRUE(action);
    // A spacing of 10 and a cursor 25 away give copies at x = 20, 30 and 40, so the grip below is
    // taken at the last one.
    Drive(*editor, {Down(30, 20), Down(45, 20)});
    auto array = ExpectAddedAroundHole<LineArrayPattern>(before);
    ASSERT_TRUE(array);
    auto grip = GripOn<EditLineArrayPatternAction>(array, Point2D(40, 20));
    ASSERT_TRUE(grip);
    EXPECT_EQ(grip->GetGrip(), 3);
    // The undo runs while the grip action is current and its array leaves the part, so the action
    // has to name the selection as its successor.
    ASSERT_TRUE(UndoNewest());
    EXPECT_TRUE(boost::dynamic_pointer_cast<SelectPatternAction>(grip->GetNextAction()));

    // Drawing: an undo that takes the control pattern away restarts at the pick.
    auto circle = AddLive(boost::make_shared<CirclePattern>(Point2D(70, 40), 3.0));
    editor->SetDrawAction(DRAW_GRIDARRAY);
    auto grid = Current<EditGridArrayPatternAction>();
    Drive(*editor, {Move(73, 40), Down(73, 40)});
    ASSERT_EQ(grid->GetControlPattern(), circle);
    // Taking the circle out of the list and then telling the editor stands in for an undo. The
    // same action object goes on, back at step 0 and without its control pattern.
    part.patterns->RemovePattern(circle);
    editor->UpdateActionForUndoRedo();
    EXPECT_EQ(grid->GetDrawStep(), 0);
    EXPECT_FALSE(grid->GetControlPattern());
    EXPECT_EQ(Prompt(), 12450);
}

TEST_F(ArrayActionTest, GuardsKeepCountsFiniteAndWithinTheCap)
{
    {
        SCOPED_TRACE("zero spacing");
        auto action = PickHole<EditLineArrayPatternAction>(DRAW_LINEARRAY);
        // A spacing click on the centre gives spacing 0. Dividing 70 by it would have no finite
        // result, so the count stays at 1 and the press is refused.
        Drive(*editor, {Down(20, 20), Move(90, 20)});
        EXPECT_EQ(action->GetCount(), 1);
        EXPECT_EQ(Click(*action, 90, 20), 0);
        // The points are not checked; the call is there to run the preview with zero spacing and
        // come back.
        PreviewPoints(*action, *viewPort, Point2D(50, 50), 100);
        // Key 27 is Escape. It ends the action, so the next block can pick the hole afresh.
        Drive(*editor, {Key(27)});
    }
    {
        SCOPED_TRACE("tiny spacing, far cursor");
        auto action = PickHole<EditLineArrayPatternAction>(DRAW_LINEARRAY);
        // The spacing is 0.001, so a cursor 70 away asks for about 70,000 copies. Past the cap the
        // count falls back to 1 instead of stopping at the cap.
        Drive(*editor, {Down(20.001, 20), Move(90, 20)});
        EXPECT_EQ(action->GetCount(), 1);
        EXPECT_EQ(Click(*action, 90, 20), 0);
        // Back within reach, 9.5 / 0.001 gives about 9,500 copies, so the same action recovers
        // without a new spacing click.
        Drive(*editor, {Move(29.5, 20)});
        EXPECT_GT(action->GetCount(), 9000);
        EXPECT_LE(action->GetCount(), EditArrayPatternActionBase::kMaxCopies);
        Drive(*editor, {Key(27)});
    }
    {
        SCOPED_TRACE("zero grid spacing");
        auto action = PickHole<EditGridArrayPatternAction>(DRAW_GRIDARRAY);
        Drive(*editor, {Down(20, 20), Move(90, 90)});
        EXPECT_EQ(Click(*action, 90, 90), 0);
        Drive(*editor, {Key(27)});
    }
    {
        SCOPED_TRACE("zero repeat angle");
        auto action = PickHole<EditArcArrayPatternAction>(DRAW_ARCARRAY);
        // Both clicks lie in the same direction from the centre, which makes the repeat angle 0.
        // The moves then go through a half turn to show that the count does not grow.
        Drive(*editor, {Down(30, 20), Down(40, 20), Move(20, 30), Move(10, 20)});
        EXPECT_EQ(action->GetRepeatAngle(), 0);
        EXPECT_EQ(action->GetCount(), 1);
        EXPECT_EQ(Click(*action, 10, 20), 0) << "a degenerate arc array is not made";
        PreviewPoints(*action, *viewPort, Point2D(50, 50), 100);
        Drive(*editor, {Key(27)});
    }
    {
        SCOPED_TRACE("radius 0");
        auto action = PickHole<EditCircleArrayPatternAction>(DRAW_CIRCLEARRAY);
        // With a real radius a quarter turn would give about 4 copies, so the refusal here comes
        // from the radius.
        Drive(*editor, {Down(20, 20), Move(20, 30)});
        EXPECT_EQ(Click(*action, 20, 30), 0);
        Drive(*editor, {Key(27)});
    }
    EXPECT_EQ(Added(), 0u);
    EXPECT_TRUE(bed.Messages().Messages().empty());
}

TEST_F(ArrayActionTest, ADegenerateArcArrayIsNeverMade)
{
    struct Case {
        std::string name;
        std::vector<EditorEvent> clicks; // after the pick of the hole (centre (20, 20))
        Point2D last;
    };
    // The last case depends on the count coming from moves: its press at (20, 30) is one repeat
    // angle from the start and would make 2 copies if the press itself were counted.
    std::vector<Case> const cases{
        {"radius click on the centre: radius 0", {Down(20, 20), Down(20, 30), Move(10, 20)}, {10, 20}},
        {"repeat click in the start direction: repeat angle 0", {Down(30, 20), Down(40, 20), Move(20, 30)}, {20, 30}},
        {"no move before the count click: one copy", {Down(30, 20), Down(20, 30)}, {20, 30}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        auto action = PickHole<EditArcArrayPatternAction>(DRAW_ARCARRAY);
        ASSERT_TRUE(action);
        Drive(*editor, c.clicks);
        // The faulty clicks are themselves accepted and the refusal comes only at the count click.
        // The action then stays at step 3, so the user can move on and try again.
        EXPECT_EQ(action->GetDrawStep(), 3);
        EXPECT_EQ(Click(*action, c.last.X(), c.last.Y()), 0);
        EXPECT_EQ(action->GetDrawStep(), 3);
        EXPECT_EQ(Prompt(), 12333);
        EXPECT_EQ(Added(), 0u);
        Drive(*editor, {Key(27)});
    }
    EXPECT_EQ(UndoCount(), 0u);
    EXPECT_TRUE(bed.Messages().Messages().empty());

    // A radius grip dragged onto the centre commits nothing either.
    Point2D const c(50, 50);
    auto array = AddLiveArray(boost::make_shared<ArcArrayPattern>(c, 10.0, 0.0, 0.3, 5), c);
    auto grip = GripOn<EditArcArrayPatternAction>(array, Polar(c, 10, 0));
    ASSERT_TRUE(grip);
    ASSERT_EQ(grip->GetGrip(), 2);
    // The drag changes only the action's own values. The live array keeps radius 10 and 5 copies
    // because the refused press never commits them.
    Drive(*editor, {Move(50, 50)});
    EXPECT_EQ(Click(*grip, 50, 50), 0);
    EXPECT_EQ(UndoCount(), 0u);
    EXPECT_DOUBLE_EQ(array->GetRadius(), 10);
    EXPECT_EQ(array->GetRepeatNum(), 5);
}

} // namespace
