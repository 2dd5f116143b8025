// The copy, move and rotate actions driven through the editor on the factory part: prompts,
// the preview of the working copies, the second click, the rotate refusal, snapping, and the
// cases of the target step (right click, Esc, an undo that removes a selected pattern).
#include "EditActionTestEnv.h"
#include "EditorTestActions.h"
#include "support/PartSnapshot.h"

#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/GeometryText.h"
#include "geometryfeature/editor/AddPatternCommand.h"
#include "geometryfeature/editor/CopyPatternAction.h"
#include "geometryfeature/editor/EditActionText.h"
#include "geometryfeature/editor/EditorText.h"
#include "geometryfeature/editor/GeometryActionTypes.h"
#include "geometryfeature/editor/MovePatternAction.h"
#include "geometryfeature/editor/RotatePatternAction.h"
#include "geometryfeature/editor/SelectPatternAction.h"
#include "uilib/CommandList.h"

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Slack for coordinates that went through floating-point shifts and turns.
constexpr double kEps = 1e-9;

// Common ground for the copy, move and rotate tests. A test starts an action, sends it mouse and
// key events through the editor, and then reads the prompts, the working copies, the undo list and
// the part itself.
class TwoClickActionTest : public EditorFixture {
protected:
    EditActionTestEnv env;

    // The edit action started from the selection action holding `selected`.
    template <class A>
    boost::shared_ptr<A> Start(int id, std::vector<IPatternPtr> const& selected)
    {
        // The order matters: the edit action takes its preselection from the selection action that
        // is current when it starts. With an empty list it begins by picking instead.
        editor->SetEditAction(EDIT_SELECT);
        Current<SelectPatternAction>()->SelectPats(0, ListOf(selected));
        editor->SetEditAction(id);
        editor->DisplayPromptMessage();
        return Current<A>();
    }

    // Picks the patterns inside the rectangle and confirms with the right button.
    void PickAndConfirm(Point2D const& a, Point2D const& b)
    {
        // The left button drags the rectangle from a to b; releasing the right button is what
        // confirms, no right press is needed.
        Drive(*editor, {Down(a.X(), a.Y()), Move(b.X(), b.Y()), Up(b.X(), b.Y()), RUp(b.X(), b.Y())});
    }

    // Zero means that no command has been recorded, so whatever was shown up to then was preview
    // only.
    size_t UndoCount() { return bed.Commands().GetUndoCommands()->size(); }

    // Needs at least one command on the undo list. A failed ASSERT in here leaves only this
    // helper, and the calling test runs on.
    void Undo()
    {
        // Held as a pointer of its own because undoing takes the command off the list that back()
        // refers to.
        boost::shared_ptr<ICommand> const last = bed.Commands().GetUndoCommands()->back();
        ASSERT_TRUE(bed.Commands().Undo(last));
        // The running action has to hear of the change, since it may hold patterns that the undo
        // took out of the part.
        editor->UpdateActionForUndoRedo();
    }
    void Redo()
    {
        boost::shared_ptr<ICommand> const last = bed.Commands().GetRedoCommands()->back();
        ASSERT_TRUE(bed.Commands().Redo(last));
        editor->UpdateActionForUndoRedo();
    }
};

// The base point serves as the centre; for the factory part's hole it is (20, 20) at the start.
Point2D CentreOf(IPatternPtr const& p)
{
    return p->GetBasePoint();
}

TEST_F(TwoClickActionTest, MoveWithAPreselectionPromptsAndFollowsTheCursor)
{
    auto move = Start<MovePatternAction>(EDIT_MOVE, {part.hole});
    ASSERT_TRUE(move);
    EXPECT_EQ(TakePrompts(), std::vector<int>{EditorText::SelectGeometry}) << "12480 until the first move";
    // With a preselection there is nothing to pick, so the action is confirmed before any mouse
    // event.
    EXPECT_EQ(move->GetPickState(), PatternPreviewActionBase::kConfirmed);
    EXPECT_EQ(move->IsDrawAssistorEnabled(), 1);

    Drive(*editor, {Move(30, 30)});
    EXPECT_EQ(TakePrompts(), std::vector<int>{EditActionText::MoveBasePoint});
    // This click fixes the base point (30, 30); from here on there is one working copy per
    // selected pattern.
    Drive(*editor, {Down(30, 30)});
    EXPECT_EQ(TakePrompts(), std::vector<int>{EditActionText::MoveNewLocation});
    ASSERT_EQ(move->GetCopies()->size(), 1u);
    IPatternPtr const copy = move->GetCopies()->front();
    EXPECT_NE(copy, part.hole);

    // After any number of moves the copy has moved by cursor - base.
    for (Point2D const p : {Point2D(31, 30), Point2D(45, 12), Point2D(27.5, 61), Point2D(40, 40)}) {
        Drive(*editor, {Move(p.X(), p.Y())});
        // The shift is taken from the base point each time and does not add up over the moves:
        // cursor (45, 12) puts the centre at (35, 2), wherever the copy was before.
        EXPECT_NEAR(CentreOf(copy).X(), 20 + p.X() - 30, kEps);
        EXPECT_NEAR(CentreOf(copy).Y(), 20 + p.Y() - 30, kEps);
    }
    EXPECT_NEAR(CentreOf(part.hole).X(), 20, kEps) << "the part is untouched before the command";
    EXPECT_EQ(UndoCount(), 0u);
    Drive(*editor, {Up(40, 40)});

    // The click comes where no move event came: the copy stays where the last move put it.
    TakePrompts();
    // The last move was to (40, 40), a shift of (10, 10), so the hole goes from (20, 20) to (30,
    // 30). Had the click's own position counted, it would be at (50, 50).
    Drive(*editor, {Down(60, 60)});
    ASSERT_EQ(UndoCount(), 1u);
    EXPECT_EQ(bed.Commands().GetUndoCommands()->back()->GetCommandName(),
        IdAsText::Of(GeometryText::MovePatternName));
    EXPECT_NEAR(CentreOf(part.hole).X(), 30, kEps);
    EXPECT_NEAR(CentreOf(part.hole).Y(), 30, kEps);
    // The editor has already gone back to selection; the test's pointer keeps the finished action
    // alive so that its step can still be read.
    EXPECT_EQ(move->GetStep(), 2);
    auto select = Current<SelectPatternAction>();
    ASSERT_TRUE(select);
    EXPECT_EQ(IdsOf(*select->GetSelectPats()), IdsOf(*ListOf({part.hole})));
    EXPECT_TRUE(PartInvariantsHold(*part.patterns, *part.loops));

    Undo();
    EXPECT_NEAR(CentreOf(part.hole).X(), 20, kEps);
    Redo();
    EXPECT_NEAR(CentreOf(part.hole).Y(), 30, kEps);
}

TEST_F(TwoClickActionTest, RotationFollowsTheDirectionOfTheCursorFromTheBasePoint)
{
    IPatternPtr const line = part.chain[0]; // (20, 70) - (40, 70)
    auto rotate = Start<RotatePatternAction>(EDIT_ROTATE, {line});
    ASSERT_TRUE(rotate);
    TakePrompts();
    Drive(*editor, {Move(20, 70)});
    EXPECT_EQ(TakePrompts(), std::vector<int>{EditActionText::RotateBasePoint});
    // The base point is the line's own start, so a turn leaves the start where it is and only the
    // end moves.
    Drive(*editor, {Down(20, 70)});
    EXPECT_EQ(TakePrompts(), std::vector<int>{EditActionText::RotateAngle});
    IPatternPtr const copy = rotate->GetCopies()->front();

    struct Case {
        Point2D cursor;
        Point2D end;
    };
    // Cursor along +x: no turn; along +y: a quarter turn counter-clockwise about the base.
    for (Case const c : {Case{{30, 70}, {40, 70}}, Case{{20, 85}, {20, 90}}, Case{{10, 70}, {0, 70}},
             Case{{25, 70}, {40, 70}}, Case{{20, 80}, {20, 90}}}) {
        // Only the direction from (20, 70) counts, not the distance: cursor (20, 85) is straight
        // up, so the end 20 units to the right goes to (20, 90). The fourth case returns to +x and
        // must give the unturned line again, which shows that turns are not piled on one another.
        Drive(*editor, {Move(c.cursor.X(), c.cursor.Y())});
        EXPECT_NEAR(copy->GetEndPoint().X(), c.end.X(), 1e-9);
        EXPECT_NEAR(copy->GetEndPoint().Y(), c.end.Y(), 1e-9);
        EXPECT_NEAR(copy->GetStartPoint().X(), 20, 1e-9);
    }
    Drive(*editor, {Down(20, 80)});
    int prompt = 0;
    // Asked of the finished action directly: it is back at its base point prompt.
    rotate->GetPromptMessage(prompt);
    EXPECT_EQ(prompt, EditActionText::RotateBasePoint);
    // The part's own line has turned; it was not replaced by the working copy.
    EXPECT_NEAR(line->GetEndPoint().X(), 20, 1e-9);
    EXPECT_NEAR(line->GetEndPoint().Y(), 90, 1e-9);
    ASSERT_EQ(UndoCount(), 1u);
    EXPECT_EQ(bed.Commands().GetUndoCommands()->back()->GetCommandName(),
        IdAsText::Of(GeometryText::RotatePatternName));
    EXPECT_TRUE(PartInvariantsHold(*part.patterns, *part.loops));
}

TEST_F(TwoClickActionTest, RotatePickingThatHoldsAnArrayIsRefusedAndPickingGoesOn)
{
    auto rotate = Start<RotatePatternAction>(EDIT_ROTATE, {});
    ASSERT_TRUE(rotate);
    EXPECT_EQ(rotate->IsDrawAssistorEnabled(), 0);
    PickAndConfirm({14, 14}, {64, 26}); // the hole and the array
    // The refusal leaves both patterns selected and the action current, so that the user can
    // simply pick again.
    ASSERT_EQ(rotate->GetSelectPats()->size(), 2u);
    std::vector<MessageRequest> const boxes = bed.Messages().Messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, IdAsText::Of(EditorText::CannotRotateArray));
    EXPECT_EQ(boxes[0].caption, IdAsText::Of(GeometryText::ProductTitle));
    EXPECT_EQ(boxes[0].icon, MessageIcon::Warning);
    EXPECT_EQ(rotate->GetPickState(), 2);
    EXPECT_EQ(editor->GetActionObject(), rotate);

    // Picking the hole alone is accepted.
    PickAndConfirm({14, 14}, {26, 26});
    EXPECT_EQ(rotate->GetPickState(), PatternPreviewActionBase::kConfirmed);
    // The count is still one, so the second confirmation raised no warning: the new rectangle
    // replaced the refused selection instead of adding to it.
    EXPECT_EQ(bed.Messages().Messages().size(), 1u);
}

TEST_F(TwoClickActionTest, AnEmptyConfirmationReturnsToSelection)
{
    for (int id : {EDIT_COPY, EDIT_MOVE, EDIT_ROTATE}) {
        SCOPED_TRACE(id);
        // The common base type lets one loop cover the three actions.
        auto action = Start<PatternPreviewActionBase>(id, {});
        ASSERT_TRUE(action);
        // A right button release with nothing picked ends the action, and selection starts with
        // nothing selected.
        Drive(*editor, {RUp(50, 50)});
        auto select = Current<SelectPatternAction>();
        ASSERT_TRUE(select);
        EXPECT_TRUE(select->GetSelectPats()->empty());
    }
}

TEST_F(TwoClickActionTest, OnlyAnActionStartedWithAPreselectionSnaps)
{
    // The hole's control point (25, 20) lies 0.1 from the cursor (5 px are 0.5 units).
    auto with = Start<MovePatternAction>(EDIT_MOVE, {part.hole});
    Drive(*editor, {Move(25.1, 20)});
    ASSERT_TRUE(assistor->GetSnapPt());
    EXPECT_NEAR(assistor->GetSnapPt()->X(), 25, kEps);

    auto without = Start<MovePatternAction>(EDIT_MOVE, {});
    // The same cursor position as above, so the difference can only come from how the action was
    // started.
    Drive(*editor, {Move(25.1, 20)});
    EXPECT_FALSE(assistor->GetSnapPt());
    PickAndConfirm({14, 14}, {26, 26});
    ASSERT_EQ(without->GetPickState(), PatternPreviewActionBase::kConfirmed);
    // Goes on through the base point click into the target step, to show that snapping stays off
    // there too.
    Drive(*editor, {Move(25.1, 20), Down(25.1, 20), Move(25.1, 20.05)});
    EXPECT_EQ(without->IsDrawAssistorEnabled(), 0);
    EXPECT_FALSE(assistor->GetSnapPt()) << "no snapping even after the confirmation";
}

TEST_F(TwoClickActionTest, CopyingAnArrayAddsOnlyTheArrayOverTheSameControlPattern)
{
    auto copy = Start<CopyPatternAction>(EDIT_COPY, {part.array});
    ASSERT_TRUE(copy);
    // Copy asks for the base point straight away, whereas move shows the selection prompt until
    // the cursor first moves.
    EXPECT_EQ(TakePrompts(), std::vector<int>{EditActionText::CopyBasePoint});
    size_t const before = part.patterns->size();
    Drive(*editor, {Move(40, 20)});
    EXPECT_EQ(TakePrompts(), std::vector<int>{EditActionText::CopyBasePoint}) << "copy keeps its prompt";
    Drive(*editor, {Down(40, 20)});
    EXPECT_EQ(TakePrompts(), std::vector<int>{EditActionText::CopyNewLocation});
    // From (40, 20) to (40, 45) is a shift of (0, 25), so the new array's base point has y = 20 +
    // 25 = 45.
    Drive(*editor, {Move(40, 45), Down(40, 45)});
    // Prompts from both events: the target prompt once more, then the selection prompt when the
    // edit is over.
    EXPECT_EQ(TakePrompts(), (std::vector<int>{EditActionText::CopyNewLocation, EditorText::SelectGeometry}));

    // Exactly one more pattern: the control pattern is shared by pointer and must not be added a
    // second time.
    ASSERT_EQ(part.patterns->size(), before + 1);
    auto added = boost::dynamic_pointer_cast<IArrayPattern>(part.patterns->back());
    ASSERT_TRUE(added);
    EXPECT_NE(part.patterns->back(), part.array);
    EXPECT_EQ(added->GetControlPat(), part.control);
    EXPECT_NEAR(part.patterns->back()->GetBasePoint().Y(), part.array->GetBasePoint().Y() + 25, kEps);
    EXPECT_NEAR(part.array->GetBasePoint().Y(), 20, kEps) << "the source stays";
    auto select = Current<SelectPatternAction>();
    ASSERT_TRUE(select);
    EXPECT_EQ(IdsOf(*select->GetSelectPats()), IdsOf(*ListOf({part.patterns->back()})));
    EXPECT_TRUE(PartInvariantsHold(*part.patterns, *part.loops));
    // Taken before the undo, so that the redo can be compared with the whole part and not just
    // with the pattern count.
    PartSnapshot const copied = PartSnapshot::Take(*part.patterns, *part.loops);

    // Whatever is selected in between, undo and redo act on the copy alone.
    select->SelectPats(0, ListOf({part.hole, part.chain[1]}));
    Undo();
    EXPECT_EQ(part.patterns->size(), before);
    // The test still holds the removed array, so its id can be looked up after the undo.
    EXPECT_FALSE(part.patterns->GetPatternFromID(added->GetID()));
    EXPECT_TRUE(PartInvariantsHold(*part.patterns, *part.loops));
    Redo();
    EXPECT_EQ(PartSnapshot::Take(*part.patterns, *part.loops), copied);
}

TEST_F(TwoClickActionTest, ASecondClickWithoutAMoveEventKeepsTheLastPreviewOfACopyOrARotation)
{
    // The hole (centre (20, 20)) from the base point (10, 20): the last move puts the copy
    // where the test expects it; the click comes where no move came.
    struct Case {
        int id;
        Point2D lastMove;
        Point2D click;
        Point2D centre;
    };
    // Copy: the last move (20, 25) is (10, 5) from the base, so the centre (20, 20) becomes (30,
    // 25). Rotate: (10, 40) lies straight above the base, a quarter turn, so the centre's offset
    // (10, 0) becomes (0, 10) and it lands at (10, 30). The clicks are chosen to give other
    // results if they were used: (70, 60) for the copy and no turn at all for the rotation.
    for (Case const& c : {Case{EDIT_COPY, {20, 25}, {60, 60}, {30, 25}}, Case{EDIT_ROTATE, {10, 40}, {30, 20}, {10, 30}}}) {
        SCOPED_TRACE(c.id);
        Start<GeometryFeatureActionBase>(c.id, {part.hole});
        size_t const count = part.patterns->size();
        Drive(*editor, {Move(10, 20), Down(10, 20), Move(c.lastMove.X(), c.lastMove.Y())});
        Drive(*editor, {Down(c.click.X(), c.click.Y())});
        ASSERT_EQ(UndoCount(), 1u);
        // A copy is appended to the part's patterns; a rotation changes the hole in place.
        IPatternPtr const result = c.id == EDIT_COPY ? part.patterns->back() : part.hole;
        EXPECT_EQ(part.patterns->size(), count + (c.id == EDIT_COPY ? 1 : 0));
        EXPECT_NEAR(CentreOf(result).X(), c.centre.X(), kEps);
        EXPECT_NEAR(CentreOf(result).Y(), c.centre.Y(), kEps);
        // Brings the hole back to (20, 20) for the next case; emptying the command lists lets the
        // next case expect a count of one again.
        Undo();
        bed.Commands().ClearAll();
    }
}

TEST_F(TwoClickActionTest, UndoAndRedoActOnTheMovedOrCopiedPatternsAfterTheSelectionIsPickedAgain)
{
    PartSnapshot const before = PartSnapshot::Take(*part.patterns, *part.loops);
    for (int id : {EDIT_MOVE, EDIT_COPY}) {
        SCOPED_TRACE(id);
        Start<GeometryFeatureActionBase>(id, {part.hole});
        // Base (20, 20) and target (30, 25): the hole, or its copy, ends up shifted by (10, 5).
        Drive(*editor, {Move(20, 20), Down(20, 20), Move(30, 25), Down(30, 25)});
        ASSERT_EQ(UndoCount(), 1u);
        PartSnapshot const after = PartSnapshot::Take(*part.patterns, *part.loops);
        auto select = Current<SelectPatternAction>();
        ASSERT_TRUE(select);

        // The user picks other patterns in the selection the edit ended with: a plain click
        // replaces it, a Ctrl click adds to it.
        Drive(*editor, {Move(30, 70.2), Down(30, 70.2), Up(30, 70.2)});
        {
            // Ctrl counts as held while this object lives, so the braces release it before the
            // undo.
            CtrlHeld ctrl;
            Drive(*editor, {Move(40.2, 80), Down(40.2, 80), Up(40.2, 80)});
        }
        // The pattern the edit had left selected is gone from the selection, so undo and redo
        // below cannot be relying on it.
        EXPECT_EQ(IdsOf(*select->GetSelectPats()), IdsOf(*ListOf({part.chain[0], part.chain[1]})));

        Undo();
        EXPECT_EQ(PartSnapshot::Take(*part.patterns, *part.loops), before);
        Redo();
        EXPECT_EQ(PartSnapshot::Take(*part.patterns, *part.loops), after);
        // Leaves the part as in `before`, which the next action is compared with as well.
        Undo();
        EXPECT_TRUE(PartInvariantsHold(*part.patterns, *part.loops));
        bed.Commands().ClearAll();
    }
}

TEST_F(TwoClickActionTest, TheTargetStepIgnoresTheRightButtonAndEscLeavesThePartAsItWas)
{
    PartSnapshot const before = PartSnapshot::Take(*part.patterns, *part.loops);
    for (int id : {EDIT_COPY, EDIT_MOVE, EDIT_ROTATE}) {
        SCOPED_TRACE(id);
        auto action = Start<PatternPreviewActionBase>(id, {part.hole, part.chain[0]});
        ASSERT_TRUE(action);
        // The base point is set and the preview is under way when the right button is released.
        // During picking that would confirm; here the action, its step and both copies have to
        // stay.
        Drive(*editor, {Move(30, 30), Down(30, 30), Move(50, 40), RUp(50, 40)});
        EXPECT_EQ(editor->GetActionObject(), action);
        EXPECT_EQ(action->GetStep(), 1);
        EXPECT_EQ(action->GetCopies()->size(), 2u);
        // Key 27 is Esc. It drops the selection along with the preview and records no command.
        Drive(*editor, {Key(27)});
        auto select = Current<SelectPatternAction>();
        ASSERT_TRUE(select);
        EXPECT_TRUE(select->GetSelectPats()->empty());
        EXPECT_EQ(UndoCount(), 0u);
        // The whole part is compared, which would show a working copy left behind as well as a
        // changed source.
        EXPECT_EQ(PartSnapshot::Take(*part.patterns, *part.loops), before);
    }
}

TEST_F(TwoClickActionTest, AnUndoThatRemovesASelectedPatternRestartsPicking)
{
    auto circle = boost::make_shared<CirclePattern>(Point2D(70, 40), 4.0);
    circle->UpdateCache();
    // The circle enters the part through a recorded command, so that the Undo() below takes a
    // selected pattern away from the running action.
    auto add = boost::make_shared<AddPatternCommand>(bed.GetEditorData(), part.patterns, part.loops, circle);
    add->Do();
    bed.Commands().AddCommand(add);

    for (int id : {EDIT_COPY, EDIT_MOVE, EDIT_ROTATE}) {
        SCOPED_TRACE(id);
        auto action = Start<PatternPreviewActionBase>(id, {part.hole, circle});
        // Stops in the target step, with the base point set and copies on show, where the action
        // holds the most state to be cleared.
        Drive(*editor, {Move(70, 40), Down(70, 40), Move(80, 40)});
        ASSERT_EQ(action->GetCopies()->size(), 2u);
        // Throws away the prompts so far, so that the check further down sees only the one shown
        // after the undo.
        TakePrompts();
        Undo();
        // Everything is dropped, the hole included, although the hole is still in the part: the
        // action starts over instead of going on with what is left.
        EXPECT_TRUE(action->GetCopies()->empty());
        EXPECT_TRUE(action->GetSelectPats()->empty());
        EXPECT_FALSE(action->GetActivePat());
        EXPECT_EQ(action->GetPickState(), 0);
        EXPECT_EQ(action->GetStep(), 0);
        editor->DisplayPromptMessage();
        EXPECT_EQ(TakePrompts(), std::vector<int>{EditorText::SelectGeometry});
        // Puts the circle back under the same id, as the next action in the loop selects it again.
        Redo();
        ASSERT_TRUE(part.patterns->GetPatternFromID(circle->GetID()));
    }
}

} // namespace
