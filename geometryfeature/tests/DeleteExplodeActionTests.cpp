// The delete and explode actions driven through the editor on the factory part: the at-once
// paths from a selection, Ctrl+A with arrays, choosing and exploding, and undo and redo.
#include "EditActionTestEnv.h"
#include "EditorTestActions.h"
#include "support/PartSnapshot.h"

#include "geometryfeature/editor/DeletePatternAction.h"
#include "geometryfeature/editor/EditActionText.h"
#include "geometryfeature/editor/ExplodePatternAction.h"
#include "geometryfeature/editor/GeometryActionTypes.h"
#include "geometryfeature/editor/SelectPatternAction.h"
#include "uilib/CommandList.h"

#include <algorithm>
#include <functional>
#include <set>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// The tests reach the actions through the editor and read the results from the part and the
// command lists. Undo and Redo need a command in their list, so a test calls them after it has
// made one.
class DeleteExplodeTest : public EditorFixture {
protected:
    // The selection action has to be current before the patterns are handed to it, and the action
    // under test is started last, so that it finds them selected. An empty list starts that action
    // with nothing chosen, and it then waits for picks.
    void StartFrom(int id, std::vector<IPatternPtr> const& selected)
    {
        editor->SetEditAction(EDIT_SELECT);
        Current<SelectPatternAction>()->SelectPats(0, ListOf(selected));
        editor->SetEditAction(id);
    }
    size_t UndoCount() { return bed.Commands().GetUndoCommands()->size(); }
    // Takes the newest command. The local pointer keeps it alive while it moves between the lists,
    // and the editor is told afterwards so that the current action can let go of patterns that are
    // no longer in the part.
    void Undo()
    {
        boost::shared_ptr<ICommand> const last = bed.Commands().GetUndoCommands()->back();
        ASSERT_TRUE(bed.Commands().Undo(last));
        editor->UpdateActionForUndoRedo();
    }
    // The counterpart of Undo. The editor has to be told here too, as a redo can remove a pattern
    // the current action still highlights.
    void Redo()
    {
        boost::shared_ptr<ICommand> const last = bed.Commands().GetRedoCommands()->back();
        ASSERT_TRUE(bed.Commands().Redo(last));
        editor->UpdateActionForUndoRedo();
    }
    // The array copied by the copy action, 25 units up: the copy refers to the same control
    // pattern. The undo list is emptied afterwards.
    IArrayPatternPtr CopyTheArray()
    {
        StartFrom(EDIT_COPY, {part.array});
        // The first click sets the base point and the second the target: from (40, 20) to (40, 45)
        // gives the shift of 25 upwards.
        Drive(*editor, {Move(40, 20), Down(40, 20), Move(40, 45), Down(40, 45)});
        auto copy = boost::dynamic_pointer_cast<IArrayPattern>(part.patterns->back());
        // Three ways to fail: the last pattern is no array, it is the old array, or it has a
        // control pattern of its own. The null returned then makes the callers stop at their
        // assertion.
        if (!copy || copy == part.array || copy->GetControlPat() != part.control) {
            ADD_FAILURE() << "no copy of the array over its control pattern";
            return {};
        }
        // Without this the copy command would be counted by the tests, which expect exactly one
        // command after their own step.
        bed.Commands().ClearAll();
        return copy;
    }
    // A set drops repeated ids, so comparing its size with the length of the list reveals a
    // pattern that is in the part twice.
    std::set<int64_t> Ids() const
    {
        std::vector<int64_t> const ids = IdsOf(*part.patterns);
        return {ids.begin(), ids.end()};
    }

    EditActionTestEnv env;
};

TEST_F(DeleteExplodeTest, DeletingASelectedArrayTakesItsControlPatternAlongInOneCommand)
{
    PartSnapshot const before = PartSnapshot::Take(*part.patterns, *part.loops);
    // The control pattern is not selected itself. It must go because its array goes, and in the
    // same command as the hole, so that one undo brings the three back.
    StartFrom(EDIT_DELETE, {part.array, part.hole});
    ASSERT_EQ(UndoCount(), 1u);
    EXPECT_FALSE(part.patterns->GetPatternFromID(part.array->GetID()));
    EXPECT_FALSE(part.patterns->GetPatternFromID(part.control->GetID()));
    EXPECT_FALSE(part.patterns->GetPatternFromID(part.hole->GetID()));
    EXPECT_TRUE(PartInvariantsHold(*part.patterns, *part.loops));
    auto del = Current<DeletePatternAction>();
    ASSERT_TRUE(del) << "the successor takes over at the next event";
    EXPECT_TRUE(del->GetSelectPats()->empty());
    // A plain move is enough as the next event: the selection action then takes over from the
    // delete action.
    Drive(*editor, {Move(50, 50)});
    auto select = Current<SelectPatternAction>();
    ASSERT_TRUE(select);
    EXPECT_TRUE(select->GetSelectPats()->empty());

    Undo();
    PartSnapshot const after = PartSnapshot::Take(*part.patterns, *part.loops);
    // Loops are compared in full, but patterns by number alone, since undo may put them back at
    // other places in the list.
    EXPECT_EQ(after.loops, before.loops);
    EXPECT_EQ(Ids().size(), before.patterns.size());
    EXPECT_TRUE(PartInvariantsHold(*part.patterns, *part.loops));
}

// The part's patterns and loops whatever the list order (a delete and its undo reorder it).
PartSnapshot InAnyOrder(PatternList const& patterns, PatternLoopList const& loops)
{
    PartSnapshot shot = PartSnapshot::Take(patterns, loops);
    // Just the patterns are sorted; the loops stay in the order in which the part holds them.
    std::sort(shot.patterns.begin(), shot.patterns.end());
    return shot;
}

TEST_F(DeleteExplodeTest, AControlPatternSharedWithACopiedArrayStaysUntilItsLastArrayGoes)
{
    IArrayPatternPtr const copy = CopyTheArray();
    ASSERT_TRUE(copy);
    // Taken after the copy was made, so each undo below has to lead back to the part with both
    // arrays.
    PartSnapshot const copied = InAnyOrder(*part.patterns, *part.loops);

    // Deletion can start from two places, and the same checks run for both so that they cannot
    // drift apart.
    struct Case {
        std::string name;
        std::function<void(std::vector<IPatternPtr> const&)> del;
    };
    std::vector<Case> const ways{
        {"the Delete key in the selection",
            [&](std::vector<IPatternPtr> const& selected) {
                editor->SetEditAction(EDIT_SELECT);
                Current<SelectPatternAction>()->SelectPats(0, ListOf(selected));
                // The selection action stays current here and does the deleting itself on the key;
                // the delete action is not started by the test.
                Drive(*editor, {Key(0x2E)});
            }},
        {"the delete action", [&](std::vector<IPatternPtr> const& selected) { StartFrom(EDIT_DELETE, selected); }},
    };
    for (Case const& way : ways) {
        SCOPED_TRACE(way.name);
        // One of the two arrays: the control pattern stays, a control pattern of a live array.
        for (IArrayPatternPtr const& gone : {part.array, copy}) {
            // The array that stays. Both choices are tried because the control pattern names one
            // array: deleting part.array forces it to name the copy, while deleting the copy
            // leaves the name as it was.
            IArrayPatternPtr const kept = gone == part.array ? copy : part.array;
            way.del({gone});
            ASSERT_EQ(UndoCount(), 1u);
            EXPECT_FALSE(part.patterns->GetPatternFromID(gone->GetID()));
            EXPECT_TRUE(part.patterns->GetPatternFromID(part.control->GetID())) << "still the control of the other";
            EXPECT_EQ(kept->GetControlPat(), part.control);
            // IsControlPat gives the array and not a flag, so it is checked for null before its id
            // is read.
            ASSERT_TRUE(part.control->IsControlPat());
            EXPECT_EQ(part.control->IsControlPat()->GetID(), kept->GetID()) << "the control names a live array";
            EXPECT_TRUE(PartInvariantsHold(*part.patterns, *part.loops));
            Undo();
            EXPECT_EQ(InAnyOrder(*part.patterns, *part.loops), copied);
            EXPECT_EQ(part.control->IsControlPat(), part.array) << "the control names its own array again";
            // An empty list for the next pass, which again expects a single command.
            bed.Commands().ClearAll();
        }
        // Both arrays: the control pattern goes with them.
        way.del({part.array, copy});
        // With both arrays gone in one step nothing uses the control pattern any longer, so
        // keeping it for the other array would be wrong here.
        EXPECT_FALSE(part.patterns->GetPatternFromID(part.control->GetID()));
        EXPECT_TRUE(PartInvariantsHold(*part.patterns, *part.loops));
        Undo();
        EXPECT_EQ(InAnyOrder(*part.patterns, *part.loops), copied);
        bed.Commands().ClearAll();
    }
}

TEST_F(DeleteExplodeTest, ExplodingOneOfTwoArraysOverOneControlPatternKeepsItForTheOther)
{
    IArrayPatternPtr const copy = CopyTheArray();
    ASSERT_TRUE(copy);
    PartSnapshot const copied = InAnyOrder(*part.patterns, *part.loops);
    for (IArrayPatternPtr const& exploded : {part.array, copy}) {
        IArrayPatternPtr const kept = exploded == part.array ? copy : part.array;
        SCOPED_TRACE(exploded == part.array ? "the original" : "the copy");
        size_t const count = part.patterns->size();
        StartFrom(EDIT_EXPLODE, {exploded});
        ASSERT_EQ(UndoCount(), 1u);
        EXPECT_FALSE(part.patterns->GetPatternFromID(exploded->GetID()));
        // The array leaves and three circles come, while the control pattern stays for the other
        // array. With a single array it leaves as well, and the count becomes size - 2 + 3.
        EXPECT_EQ(part.patterns->size(), count - 1 + 3) << "three circles in place of the array";
        EXPECT_TRUE(part.patterns->GetPatternFromID(part.control->GetID()));
        EXPECT_EQ(part.control->IsControlPat(), kept);
        EXPECT_TRUE(PartInvariantsHold(*part.patterns, *part.loops));
        Undo();
        EXPECT_EQ(InAnyOrder(*part.patterns, *part.loops), copied);
        EXPECT_EQ(part.control->IsControlPat(), part.array);
        // Redo has to move the control pattern's reference to the remaining array again, as undo
        // has just set it back to part.array.
        Redo();
        EXPECT_EQ(part.control->IsControlPat(), kept);
        // Brings both arrays back, so that the second pass starts from the same part as the first.
        Undo();
        bed.Commands().ClearAll();
    }
}

TEST_F(DeleteExplodeTest, CtrlADeleteAndUndoGiveBackEveryPatternOnce)
{
    StartFrom(EDIT_DELETE, {});
    auto del = Current<DeletePatternAction>();
    ASSERT_TRUE(del);
    EXPECT_EQ(del->IsDrawAssistorEnabled(), 0);
    size_t const count = part.patterns->size();
    {
        // The held Ctrl has a block of its own, so it is gone before the right click that follows.
        CtrlHeld ctrl;
        Drive(*editor, {Key('A')});
    }
    EXPECT_EQ(del->GetSelectPats()->size(), count) << "control patterns included";
    EXPECT_EQ(UndoCount(), 0u);
    // Ctrl+A merely fills the choice; the right click carries out the deletion and makes the one
    // command.
    Drive(*editor, {RUp(50, 50)});
    ASSERT_EQ(UndoCount(), 1u);
    EXPECT_TRUE(part.patterns->empty());
    EXPECT_TRUE(Current<SelectPatternAction>());

    Undo();
    EXPECT_EQ(part.patterns->size(), count);
    // A control pattern is both chosen by Ctrl+A and taken along by its array. Were it recorded
    // twice, undo would put it back twice, and the set of ids would be smaller than the list.
    EXPECT_EQ(Ids().size(), count) << "no id twice";
    EXPECT_TRUE(PartInvariantsHold(*part.patterns, *part.loops));
    // A second round of redo and undo shows that the command can be repeated without losing or
    // doubling patterns.
    Redo();
    EXPECT_TRUE(part.patterns->empty());
    Undo();
    EXPECT_EQ(Ids().size(), count);
    EXPECT_TRUE(PartInvariantsHold(*part.patterns, *part.loops));
}

TEST_F(DeleteExplodeTest, CtrlAIsTheDeleteActionsOnly)
{
    for (int id : {EDIT_COPY, EDIT_MOVE, EDIT_ROTATE}) {
        SCOPED_TRACE(id);
        StartFrom(id, {});
        // The three actions are reached through their common base, so one check of the choice
        // serves them all. It must stay empty, as Ctrl+A means nothing to them.
        auto picking = Current<PreSelectPatternAction>();
        ASSERT_TRUE(picking);
        CtrlHeld ctrl;
        Drive(*editor, {Key('A')});
        EXPECT_TRUE(picking->GetSelectPats()->empty());
    }
}

TEST_F(DeleteExplodeTest, TheChoiceIsReplacedAndOnlyTheLastChosenPatternExplodes)
{
    StartFrom(EDIT_EXPLODE, {});
    auto explode = Current<ExplodePatternAction>();
    ASSERT_TRUE(explode);
    EXPECT_EQ(explode->IsDrawAssistorEnabled(), 0);
    editor->DisplayPromptMessage();
    EXPECT_EQ(TakePrompts(), std::vector<int>{EditActionText::ExplodeSelect});

    Drive(*editor, {Move(20, 25.5), Down(20, 25.5)});
    EXPECT_EQ(explode->GetChosenPat(), part.hole);
    // State 1 means that a pattern is chosen and a right click will explode it; state 0 means that
    // the action still waits for a choice.
    EXPECT_EQ(explode->GetState(), 1);
    EXPECT_EQ(TakePrompts().back(), EditActionText::ExplodeConfirm);

    // At the control pattern's centre the array is the nearest pattern that counts.
    Drive(*editor, {Move(40, 20)});
    // A move changes the highlighted pattern and a click the chosen one. Until the click on the
    // array, the hole is still the choice.
    EXPECT_EQ(explode->GetActivePat(), part.array);
    Drive(*editor, {Down(40, 20)});
    EXPECT_EQ(explode->GetChosenPat(), part.array);

    size_t const count = part.patterns->size();
    // The hole was chosen first and must survive, which shows that the second click replaced the
    // choice instead of adding to it.
    Drive(*editor, {RUp(40, 20)});
    ASSERT_EQ(UndoCount(), 1u);
    EXPECT_TRUE(part.patterns->GetPatternFromID(part.hole->GetID()));
    EXPECT_FALSE(part.patterns->GetPatternFromID(part.array->GetID()));
    EXPECT_FALSE(part.patterns->GetPatternFromID(part.control->GetID()));
    EXPECT_EQ(part.patterns->size(), count - 2 + 3) << "three independent circles";
    EXPECT_TRUE(PartInvariantsHold(*part.patterns, *part.loops));
    auto select = Current<SelectPatternAction>();
    ASSERT_TRUE(select);
    EXPECT_TRUE(select->GetSelectPats()->empty());
    EXPECT_TRUE(bed.Messages().Messages().empty());
}

TEST_F(DeleteExplodeTest, TheNearestShapeOrArrayIsTakenAtAnyDistanceAndNeverAControlPattern)
{
    // The control pattern last in the list: at an equal distance it would win over its array.
    PutControlPatternLast(part);
    ASSERT_TRUE(PartInvariantsHold(*part.patterns, *part.loops));
    std::vector<NearestCase> const cases{
        {"13 units from the hole", {30, 35}, part.hole},
        {"7 units from the array's middle copy", {50, 30}, part.array},
        {"on the control pattern's centre", {40, 20}, part.array},
        {"on the control pattern's outline", {40, 23}, part.array},
    };
    // The action is started afresh for each point, so that a choice made in the pass before cannot
    // pass for the result of this one.
    for (NearestCase const& c : cases) {
        SCOPED_TRACE(c.name);
        StartFrom(EDIT_EXPLODE, {});
        auto explode = Current<ExplodePatternAction>();
        ASSERT_TRUE(explode);
        Drive(*editor, {Move(c.at.X(), c.at.Y())});
        EXPECT_EQ(explode->GetActivePat(), c.pattern);
        Drive(*editor, {Down(c.at.X(), c.at.Y())});
        EXPECT_EQ(explode->GetChosenPat(), c.pattern);
        EXPECT_EQ(explode->GetState(), 1);
    }
    EXPECT_TRUE(bed.Messages().Messages().empty());
    // Choosing alone changes nothing in the part; a command arises with the right click.
    EXPECT_EQ(UndoCount(), 0u);
}

TEST_F(DeleteExplodeTest, ALineIsRefusedAndAnEmptyRightClickDoesNothing)
{
    StartFrom(EDIT_EXPLODE, {});
    auto explode = Current<ExplodePatternAction>();
    // With nothing chosen the right click neither explodes nor ends the action, which is still the
    // same object afterwards.
    Drive(*editor, {RUp(30, 70)});
    EXPECT_EQ(editor->GetActionObject(), explode);
    Drive(*editor, {Move(30, 70.2), Down(30, 70.2)});
    std::vector<MessageRequest> const boxes = bed.Messages().Messages();
    // The move and the click together bring up one box. The fatal check also protects the reading
    // of boxes[0] below.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, IdAsText::Of(EditActionText::ExplodeSelect));
    EXPECT_EQ(boxes[0].icon, MessageIcon::Warning);
    EXPECT_EQ(explode->GetState(), 0);
    EXPECT_FALSE(explode->GetChosenPat());
    EXPECT_EQ(UndoCount(), 0u);
}

TEST_F(DeleteExplodeTest, UndoRestoresTheExplodedPatternAndRedoMakesNewPieces)
{
    struct Case {
        std::string name;
        IPatternPtr pattern;
    };
    for (Case const& c : {Case{"circle", part.hole}, Case{"array", part.array}}) {
        SCOPED_TRACE(c.name);
        PartSnapshot const before = PartSnapshot::Take(*part.patterns, *part.loops);
        std::set<int64_t> const original = Ids();
        StartFrom(EDIT_EXPLODE, {c.pattern});
        ASSERT_EQ(UndoCount(), 1u) << "one preselected shape or array explodes at once";
        std::set<int64_t> pieces;
        // The pieces are the ids present now that were not there before the explosion, so the test
        // needs no knowledge of how many a shape gives.
        for (int64_t id : Ids()) {
            if (!original.count(id))
                pieces.insert(id);
        }
        EXPECT_FALSE(pieces.empty());
        EXPECT_TRUE(PartInvariantsHold(*part.patterns, *part.loops));

        Undo();
        PartSnapshot const undone = PartSnapshot::Take(*part.patterns, *part.loops);
        EXPECT_EQ(undone.loops, before.loops);
        // Undo must return the exploded pattern under its old id and remove the pieces; a new id
        // for it would show here.
        EXPECT_EQ(Ids(), original);
        Redo();
        std::set<int64_t> again;
        for (int64_t id : Ids()) {
            if (!original.count(id))
                again.insert(id);
        }
        // Redo builds the pieces anew: as many as before, but with other ids. Code that keeps a
        // piece's id across undo and redo would therefore look for a pattern that is gone.
        EXPECT_EQ(again.size(), pieces.size());
        for (int64_t id : again)
            EXPECT_FALSE(pieces.count(id)) << "redo gives new piece ids";
        Undo();
        bed.Commands().ClearAll();
    }
}

TEST_F(DeleteExplodeTest, TwoPreselectedPatternsOnlyStartTheExplodeAction)
{
    StartFrom(EDIT_EXPLODE, {part.hole, part.square[0]});
    auto explode = Current<ExplodePatternAction>();
    ASSERT_TRUE(explode);
    // One preselected shape explodes at once, but of two neither is taken over: the state is 0 and
    // the user has to choose.
    EXPECT_EQ(explode->GetState(), 0);
    EXPECT_EQ(UndoCount(), 0u);
}

TEST_F(DeleteExplodeTest, ARedoThatRemovesTheHighlightedPatternClearsOnlyTheHighlight)
{
    StartFrom(EDIT_DELETE, {part.square[0]});
    ASSERT_EQ(UndoCount(), 1u);
    Undo(); // the line is back
    editor->SetEditAction(EDIT_EXPLODE);
    auto explode = Current<ExplodePatternAction>();
    // The click chooses the hole, and the move afterwards highlights the line. Neither makes a
    // command, so the undone deletion is still there to be redone.
    Drive(*editor, {Move(20, 25.5), Down(20, 25.5), Move(50, 5.1)});
    ASSERT_EQ(explode->GetChosenPat(), part.hole);
    EXPECT_EQ(explode->GetActivePat(), part.square[0]);
    Redo(); // deletes the line again: the highlighted pattern goes
    EXPECT_FALSE(explode->GetActivePat());
    // The chosen pattern is still in the part, so the choice and the state must outlive the loss
    // of the highlight.
    EXPECT_EQ(explode->GetChosenPat(), part.hole);
    EXPECT_EQ(explode->GetState(), 1);
}

} // namespace
