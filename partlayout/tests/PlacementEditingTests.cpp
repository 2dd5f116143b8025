// Picking, deleting and rotating placements on the editor harness: the pre-selection's click
// and box, the delete action and its command, the rotate action on the transform base and the
// transform command, with undo and redo through the program's CommandManager.
#include "partlayout/tests/support/editor/EditorHarness.h"

#include "partlayout/editor/DeletePartPlacementAction.h"
#include "partlayout/editor/DeletePartPlacementCommand.h"
#include "partlayout/editor/EditSheetActionType.h"
#include "partlayout/editor/PreSelectPartPlacementAction.h"
#include "partlayout/editor/RotatePartPlacementAction.h"
#include "partlayout/editor/TransformPartPlacementCommand.h"
#include "uilib/CommandList.h"
#include "uilib/UiMessages.h"
#include "utility/DebugWarner.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Quorvant {
namespace {

using namespace Testing;
using Way = SheetMessage::Way;

// The pre-selection alone, to pick several times in a row.
class PickOnly : public PreSelectPartPlacementAction {
public:
    using PreSelectPartPlacementAction::PreSelectPartPlacementAction;
    int GetActionType() const override { return 9991; }
};

// Three placements that do not overlap, listed in the order r, s, p; the expected ID lists and the
// nearest-placement picks below depend on this order and on the boxes noted beside them.
class PlacementEditing : public ::testing::Test {
protected:
    PlacementEditing()
    {
        r = h.Sheet().Place(SheetPart::R, Point2D(100, 100)); // (100..200, 100..140)
        s = h.Sheet().Place(SheetPart::S, Point2D(300, 100)); // (300..310, 100..110)
        p = h.Sheet().Place(SheetPart::P, Point2D(500, 200)); // (500..700, 200..300)
        h.ResetSheetData();
        h.SheetEdit().IsCheckIntersection(0);
    }

    void Pick(Point2D a, Point2D b, bool ctrl = false) { h.Pick(a, b, ctrl); }
    // Runs the editor on a picker that the test also holds: the table row's function returns the
    // captured object instead of making a new one, so the selection read through the returned
    // pointer is the one the mouse events made.
    boost::shared_ptr<PickOnly> MakePicker()
    {
        auto picker = boost::make_shared<PickOnly>(editor.GetMatSize(), editor.GetPartPmts(), editor.GetPartInsts(),
                                                   editor.GetIntersectingPartPmts(), h.ViewPort(), nullptr);
        // row is a local object, so the switch to 9991 has to come before it goes out of scope at
        // the end of the function.
        PartLayoutActionTable::ScopedRow row(9991, {[picker](SheetActionInputs const&) { return picker; }, {}});
        editor.SetEditAction(9991);
        return picker;
    }
    boost::shared_ptr<RotatePartPlacementAction> Rotate()
    {
        // Leaves the current action before asking for the rotation. A switch to an edit action
        // takes over a selection held by the current one, as the tests with Hold show, and the
        // callers here want a rotation that still has nothing selected.
        editor.SetDummyAction();
        editor.SetEditAction(ROTATE_PARTPMT);
        h.Prompts().Clear();
        auto rotate = boost::dynamic_pointer_cast<RotatePartPlacementAction>(editor.GetActionObject());
        // ASSERT macros need a function that returns void, so a failed cast is only recorded here
        // and the caller gets a null pointer.
        EXPECT_TRUE(rotate);
        return rotate;
    }
    CommandList& Undos() { return h.Undos(); }
    CommandList& Redos() { return h.Redos(); }
    void Undo() { h.Undo(); }
    void Redo() { h.Redo(); }

    EditorHarness h;
    PartLayoutEditor& editor = h.Editor();
    PartPlacementPtr r, s, p;
};

// ---- pre-selection -----------------------------------------------------------------------

TEST_F(PlacementEditing, ABoxSelectsTheSamePlacementsWhicheverWayItIsDragged)
{
    // Both diagonals, each dragged in both directions, of the one rectangle (50..350, 50..180). It
    // encloses r and s, while p begins at x = 500 and stays outside.
    std::vector<std::pair<Point2D, Point2D>> const boxes{{{50, 50}, {350, 180}},
                                                         {{350, 180}, {50, 50}},
                                                         {{50, 180}, {350, 50}},
                                                         {{350, 50}, {50, 180}}};
    for (auto const& [a, b] : boxes) {
        auto rotate = Rotate();
        EXPECT_EQ(h.LastPrompt(), -1) << "no prompt sent by the switch";
        h.Move(a.X(), a.Y());
        EXPECT_EQ(h.LastPrompt(), RotatePartPlacementAction::SelectPrompt);
        h.Down(a.X(), a.Y());
        EXPECT_EQ(h.LastPrompt(), PreSelectPartPlacementAction::SelectBoxCornerPrompt);
        h.Move(b.X(), b.Y());
        h.Up(b.X(), b.Y());
        EXPECT_EQ(IdsInOrder(*rotate->GetSelectedPartPmts()), (std::vector<int64_t>{r->GetID(), s->GetID()}));
        EXPECT_EQ(h.LastPrompt(), RotatePartPlacementAction::BasePointPrompt);
    }
}

TEST_F(PlacementEditing, AClickFarFromEverythingSelectsTheNearest)
{
    auto picker = MakePicker();
    // The pick has no greatest distance. From (990, 490) the nearest corner of p is (700, 300) and
    // that of s (310, 110), so p wins; from (0, 0) the nearest corner is r's (100, 100).
    Pick({990, 490}, {990, 490});
    EXPECT_EQ(IdsInOrder(*picker->GetSelectedPartPmts()), std::vector<int64_t>{p->GetID()});
    Pick({0, 0}, {0, 0});
    EXPECT_EQ(IdsInOrder(*picker->GetSelectedPartPmts()), std::vector<int64_t>{r->GetID()})
        << "without Ctrl it replaces";
}

TEST_F(PlacementEditing, CtrlAddsAndNeverListsAPlacementTwice)
{
    auto picker = MakePicker();
    Pick({150, 120}, {150, 120});
    Pick({305, 105}, {305, 105}, true);
    Pick({150, 120}, {150, 120}, true); // on a selected one: it stays, once
    EXPECT_EQ(IdsInOrder(*picker->GetSelectedPartPmts()), (std::vector<int64_t>{r->GetID(), s->GetID()}));
    Pick({50, 50}, {350, 180}, true); // a box over both adds nothing new
    EXPECT_EQ(picker->GetSelectedPartPmts()->size(), 2u);
}

TEST_F(PlacementEditing, CtrlASelectsAllInListOrderAndEscAsksForTheSelection)
{
    auto picker = MakePicker();
    h.Key('A', true);
    EXPECT_EQ(IdsInOrder(*picker->GetSelectedPartPmts()), (std::vector<int64_t>{r->GetID(), s->GetID(), p->GetID()}));
    h.Key('A'); // without Ctrl nothing
    EXPECT_EQ(picker->GetSelectedPartPmts()->size(), 3u);
    h.Key(27);
    ASSERT_EQ(h.Messenger().Log().size(), 1u);
    EXPECT_EQ(h.Messenger().Log()[0], (SheetMessage{Way::Post, UiMessage::SheetEnterSelectAction, 3, {}}));
}

// ---- delete ------------------------------------------------------------------------------

TEST_F(PlacementEditing, DeletingAHandedOverSelectionIsOneCommandAndKeepsTheSelectionAction)
{
    // The held action is current when the deletion is asked for. Its selection is deleted at once,
    // with no click, and the editor does not change to the delete action.
    auto held = h.Hold({r, s, p});
    editor.SetEditAction(DELETE_PARTPMT);
    EXPECT_EQ(editor.GetActionObject(), held);
    EXPECT_TRUE(held->selection->empty()) << "the handed-over list itself is emptied";
    EXPECT_TRUE(editor.GetPartPmts()->empty());
    EXPECT_TRUE(editor.GetPartInsts()->empty());
    ASSERT_EQ(Undos().size(), 1u);
    EXPECT_EQ(Undos()[0]->GetCommandName(), "Delete Part");
    EXPECT_EQ(Undos()[0]->GetEditorData().GetView(), h.Bed().GetViewKey());

    // The same call again, but the held list is now empty, so there is nothing to delete at once
    // and the delete action itself becomes current to wait for a pick.
    editor.SetEditAction(DELETE_PARTPMT);
    ASSERT_TRUE(boost::dynamic_pointer_cast<DeletePartPlacementAction>(editor.GetActionObject()));
    h.Move(10, 10);
    EXPECT_EQ(h.LastPrompt(), DeletePartPlacementAction::Prompt);
}

TEST_F(PlacementEditing, AClickOnEmptySpaceDeletesTheNearestAndUndoPutsItLast)
{
    editor.SetEditAction(DELETE_PARTPMT);
    size_t const instances = editor.GetPartInsts()->size();
    h.Messenger().Clear();
    // r's top edge at y = 140 is 160 below the click, while s is at least 180 away in x and p 380.
    // The click both picks and deletes.
    Pick({120, 300}, {120, 300}); // nearest: r
    // Removal fills the gap with the last entry: r, s, p becomes p, s. Undo appends and does not
    // rebuild the old order, giving p, s, r, so a list position does not survive a deletion and
    // its undo.
    EXPECT_EQ(IdsInOrder(*editor.GetPartPmts()), (std::vector<int64_t>{p->GetID(), s->GetID()})) << "the last moves in";
    EXPECT_EQ(editor.GetPartInsts()->size(), instances - 1);
    EXPECT_EQ(h.Messenger().Numbers(), (std::vector<int>{14990, 14991, 14993}));
    EXPECT_EQ(h.Messenger().Log()[0].way, Way::SendCurrent);
    EXPECT_EQ(h.Messenger().Log()[1].way, Way::SendDocument);

    Undo();
    EXPECT_EQ(IdsInOrder(*editor.GetPartPmts()), (std::vector<int64_t>{p->GetID(), s->GetID(), r->GetID()}));
    EXPECT_EQ(editor.GetPartPmts()->back(), r) << "the same object";
    EXPECT_EQ(editor.GetPartInsts()->back()->GetPartPlacement(), r) << "its instance at the end";

    h.Key('A', true);
    // No Ctrl here, and r is nearest to (0, 0), yet the click deletes all three: the selection
    // made with Ctrl+A is used as it stands and not replaced by a new pick.
    Pick({0, 0}, {0, 0});
    EXPECT_TRUE(editor.GetPartPmts()->empty()) << "Ctrl+A and a click delete all";
    ASSERT_EQ(Undos().size(), 1u) << "in one command (the undone one was dropped from redo)";
    EXPECT_TRUE(Redos().empty());
    Undo();
    EXPECT_EQ(editor.GetPartPmts()->size(), 3u);
}

TEST_F(PlacementEditing, ARedoThatRemovesASelectedPlacementEmptiesTheSelection)
{
    editor.SetEditAction(DELETE_PARTPMT);
    Pick({305, 105}, {305, 105}); // deletes s
    Undo();
    auto held = h.Hold({s, r});
    editor.SetEditAction(ROTATE_PARTPMT); // a rotate over s and r
    auto rotate = boost::dynamic_pointer_cast<RotatePartPlacementAction>(editor.GetActionObject());
    ASSERT_TRUE(rotate);
    Redo(); // s leaves the sheet again
    // One selected placement leaving the sheet clears the whole selection, r included although it
    // is still there, and puts the rotation back to state 0, so that it does not go on with a
    // placement the sheet no longer has.
    EXPECT_TRUE(rotate->GetSelectedPartPmts()->empty());
    EXPECT_EQ(rotate->GetTransState(), 0);
    h.Move(0, 0);
    EXPECT_EQ(h.LastPrompt(), TransformPartPlacementActionBase::SelectPartPrompt);

    // The delete action's selection: a placement of it gone empties it.
    Undo();
    editor.SetEditAction(DELETE_PARTPMT);
    auto del = boost::dynamic_pointer_cast<DeletePartPlacementAction>(editor.GetActionObject());
    ASSERT_TRUE(del);
    // Pushed into the list directly, because a pick in the delete action would delete s at once
    // and leave no selection to look at.
    del->GetSelectedPartPmts()->push_back(s);
    Redo();
    EXPECT_TRUE(del->GetSelectedPartPmts()->empty());
}

TEST_F(PlacementEditing, TheIntersectionCheckRunsAfterADeletionOnlyWithTheOption)
{
    // a covers (120..220, 110..150) and so overlaps r at both deletions below. Only the option
    // differs between them: the first stays silent, the second finds two placements, r and a.
    PartPlacementPtr const a = h.Sheet().Place(SheetPart::R, Point2D(120, 110)); // over r
    h.ResetSheetData();
    editor.SetEditAction(DELETE_PARTPMT);
    Pick({305, 105}, {305, 105}); // s
    EXPECT_EQ(h.Messenger().Invalidates(), 0);
    EXPECT_EQ(h.Warning().Shown(), 0);
    h.SheetEdit().IsCheckIntersection(1);
    Pick({620, 250}, {620, 250}); // p
    EXPECT_EQ(h.Messenger().Invalidates(), 1);
    EXPECT_EQ(h.Warning().Shown(), 1);
    EXPECT_EQ(editor.GetIntersectingPartPmts()->size(), 2u);
}

TEST_F(PlacementEditing, TheDeleteCommandKeepsEachPlacementOnce)
{
    PartPlacementList twice;
    twice.push_back(r);
    twice.push_back(r);
    // Run directly, without the CommandManager. If the command kept r twice, UnDo would append it
    // twice and the sheet would end with four placements and not three.
    DeletePartPlacementCommand command(EditorData(), editor.GetPartPmts(), editor.GetPartInsts(), twice);
    command.Do();
    command.UnDo();
    EXPECT_EQ(IdsInOrder(*editor.GetPartPmts()), (std::vector<int64_t>{p->GetID(), s->GetID(), r->GetID()}));
    EXPECT_EQ(editor.GetPartInsts()->size(), 3u);
}

// ---- rotate ------------------------------------------------------------------------------

TEST_F(PlacementEditing, ARotationTurnsTheSelectionAboutTheBasePointAndUndoesInTheSameObjects)
{
    h.Hold({r, s});
    editor.SetEditAction(ROTATE_PARTPMT);
    auto rotate = boost::dynamic_pointer_cast<RotatePartPlacementAction>(editor.GetActionObject());
    ASSERT_TRUE(rotate);
    PartInstancePtr const instance = editor.GetPartInsts()->at(0);
    h.Move(0, 0);
    EXPECT_EQ(h.LastPrompt(), RotatePartPlacementAction::BasePointPrompt);
    // With base point (0, 0) and a second point at (0, 10) the turn is 90 degrees, measured from
    // the positive x axis, and takes (x, y) to (-y, x): r's origin (100, 100) goes to (-100, 100),
    // s's (300, 100) to (-100, 300).
    h.Click(0, 0);
    EXPECT_EQ(h.LastPrompt(), RotatePartPlacementAction::AnglePrompt);
    h.Move(0, 10);
    EXPECT_NEAR(Origin(rotate->GetNewPartPmts()->at(0)).X(), -100, 1e-9) << "the copies follow";
    EXPECT_NEAR(Origin(r).X(), 100, 1e-9) << "the sheet's placement waits for the commit";
    h.Messenger().Clear();
    h.Click(0, 10);

    EXPECT_NEAR(Origin(r).X(), -100, 1e-9);
    EXPECT_NEAR(Origin(r).Y(), 100, 1e-9);
    EXPECT_NEAR(Origin(s).X(), -100, 1e-9);
    EXPECT_NEAR(Origin(s).Y(), 300, 1e-9);
    EXPECT_EQ(editor.GetPartPmts()->at(0), r) << "the sheet's objects are kept";
    ASSERT_EQ(Undos().size(), 1u);
    EXPECT_EQ(Undos()[0]->GetCommandName(), "Rotate Part");
    std::vector<SheetMessage> const expected{
        {Way::SendCurrent, 14990, 0, {}},
        {Way::SendDocument, 14991, 0, {}},
        {Way::Post, 14998, 0, {r->GetID(), s->GetID()}},
    };
    EXPECT_EQ(h.Messenger().Log(), expected);

    Undo();
    EXPECT_NEAR(Origin(r).X(), 100, 1e-9);
    EXPECT_NEAR(Origin(s).X(), 300, 1e-9);
    EXPECT_EQ(instance->GetPartPlacement(), r);
    EXPECT_EQ(editor.GetPartPmts()->at(0), r);
    Redo();
    EXPECT_NEAR(Origin(r).X(), -100, 1e-9);
    EXPECT_NEAR(Origin(r).Y(), 100, 1e-9);
    // A second round, because a command that altered its stored placements while running could
    // pass the first redo and fail here.
    Undo();
    Redo();
    EXPECT_NEAR(Origin(s).Y(), 300, 1e-9) << "redo after undo keeps working";
}

TEST_F(PlacementEditing, ASweepOfMoreThanOneTurnEndsAtTheFinalDirection)
{
    h.Hold({r});
    editor.SetEditAction(ROTATE_PARTPMT);
    h.Click(0, 0);
    for (int step = 0; step <= 10; ++step) { // 1.25 turns in eighths, ending at 90 degrees
        double const angle = step * M_PI / 4;
        h.Move(10 * std::cos(angle), 10 * std::sin(angle));
    }
    // Ten steps of 45 degrees make 450, that is one full turn and 90 degrees. The result has to
    // equal that of a single quarter turn, so the moves in between must not add up in r.
    h.Click(0, 10);
    EXPECT_NEAR(Origin(r).X(), -100, 1e-9);
    EXPECT_NEAR(Origin(r).Y(), 100, 1e-9);
}

TEST_F(PlacementEditing, ARotationWithoutSelectionPicksFirst)
{
    auto rotate = Rotate();
    h.Move(150, 120);
    EXPECT_EQ(h.LastPrompt(), RotatePartPlacementAction::SelectPrompt);
    // This click only selects. It is not taken as the base point as well, so the rotation asks for
    // that next, is still in state 0 and has put no command on the undo list.
    h.Click(150, 120);
    EXPECT_EQ(IdsInOrder(*rotate->GetSelectedPartPmts()), std::vector<int64_t>{r->GetID()});
    EXPECT_EQ(h.LastPrompt(), RotatePartPlacementAction::BasePointPrompt);
    EXPECT_EQ(rotate->GetTransState(), 0);
    EXPECT_TRUE(Undos().empty());
}

TEST_F(PlacementEditing, ATransformCommandWithListsOfDifferentLengthsIsRefused)
{
    PartPlacementList first, second;
    first.push_back(r);
    first.push_back(s);
    PartPlacementPtr copy;
    r->CopyTo(copy);
    copy->SetMatrix(SheetFixture::Placed(Point2D(0, 0), 1.0));
    second.push_back(copy);
    // Two placements against one target. The command counts as refused even before Do, and Do and
    // UnDo then leave r where it is; the whole sequence gives a single warning.
    TransformPartPlacementCommand command("Rotate Part", EditorData(), editor.GetPartPmts(), first, second);
    EXPECT_TRUE(command.IsRefused());
    command.Do();
    command.UnDo();
    EXPECT_NEAR(Origin(r).X(), 100, 1e-9);
    EXPECT_EQ(h.Messages().Texts(),
              std::vector<std::string>{DebugWarner::Text(TransformPartPlacementCommand::LengthMismatchCode)});

    // One placement twice is transformed once.
    first.pop_back();
    // The lists are now {r, r} and {copy, copy}, so the length check passes and only the repeated
    // placement is left to deal with. copy stands at (0, 0), hence r's 0 after Do and 100 after
    // UnDo.
    first.push_back(r);
    second.push_back(copy);
    TransformPartPlacementCommand once("Rotate Part", EditorData(), editor.GetPartPmts(), first, second);
    once.Do();
    EXPECT_NEAR(Origin(r).X(), 0, 1e-9);
    once.UnDo();
    EXPECT_NEAR(Origin(r).X(), 100, 1e-9);
}

} // namespace
} // namespace Quorvant
