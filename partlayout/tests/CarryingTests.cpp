// Carrying placements with the pointer on the editor harness: moving and copying (the box that
// starts carrying, the commands with undo, the notices), the rotation keys, and distance
// detection (sticking at the part distance, sliding, the release, the border margin) with the
// bar bound to the running action.
#include "partlayout/tests/support/editor/EditorHarness.h"

#include "partlayout/editor/CopyPartPlacementAction.h"
#include "partlayout/editor/CopyPartPlacementCommand.h"
#include "partlayout/editor/EditSheetActionType.h"
#include "partlayout/editor/MovePartPlacementAction.h"
#include "uilib/CommandList.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <vector>

namespace Quorvant {
namespace {

using namespace Testing;
using Way = SheetMessage::Way;

// Three placements far enough apart that a test can carry one and meet the others only where it
// moves to them. The boxes noted in the constructor are the base of the numbers in the tests.
class Carrying : public ::testing::Test {
protected:
    Carrying()
    {
        r = h.Sheet().Place(SheetPart::R, Point2D(100, 100)); // (100..200, 100..140)
        s = h.Sheet().Place(SheetPart::S, Point2D(300, 100)); // (300..310, 100..110)
        p = h.Sheet().Place(SheetPart::P, Point2D(500, 200)); // (500..700, 200..300)
        // Has to follow the last placement, so that the sheet's data covers all three.
        h.ResetSheetData();
        h.SheetEdit().IsCheckIntersection(0);
        h.SheetEdit().IsEnableDistDetect(0);
    }

    // Starts an edit action with the given placements selected. An empty list first ends the
    // running action, so that the new one begins without a selection. An action of another type
    // records a failure and gives null.
    template <typename Action>
    boost::shared_ptr<Action> Start(int type, std::vector<PartPlacementPtr> const& held)
    {
        if (held.empty())
            editor.SetDummyAction();
        else
            h.Hold(held);
        editor.SetEditAction(type);
        auto action = boost::dynamic_pointer_cast<Action>(editor.GetActionObject());
        EXPECT_TRUE(action);
        return action;
    }
    // Sets a stick distance of 10 and a larger escape distance of 20, so a part is caught near a
    // stop and let go only farther away. The tests call this before Start, so that the action has
    // its regions from the beginning.
    void Detect(double partDistance, double sheetMargin)
    {
        h.SheetEdit().IsEnableDistDetect(1);
        h.SheetEdit().SetPartDistance(partDistance);
        h.SheetEdit().SetSheetMargin(sheetMargin);
        h.SheetEdit().SetStickDistance(10);
        h.SheetEdit().SetEscapeDistance(20);
    }
    CommandList& Undos() { return *h.Bed().Commands().GetUndoCommands(); }
    void Undo()
    {
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_FALSE(Undos().empty());
        h.Bed().Commands().Undo(Undos().back());
        editor.UpdateActionForUndoRedo();
    }
    void Redo()
    {
        CommandList& redos = *h.Bed().Commands().GetRedoCommands();
        ASSERT_FALSE(redos.empty());
        h.Bed().Commands().Redo(redos.back());
        editor.UpdateActionForUndoRedo();
    }

    EditorHarness h;
    // Taken from the harness, which therefore has to be declared first.
    PartLayoutEditor& editor = h.Editor();
    PartPlacementPtr r, s, p;
};

// With nothing selected the move first asks for a part. The box drawn around s then selects it and
// starts the carrying in one step, with the centre of the selection, (305, 105), as the reference
// point.
TEST_F(Carrying, AMoveWithoutSelectionAsksForOneAndTheBoxStartsCarryingThatFollowsThePointerExactly)
{
    auto move = Start<MovePartPlacementAction>(MOVE_PARTPMT, {});
    h.Move(0, 0);
    EXPECT_EQ(h.LastPrompt(), MovePartPlacementAction::SelectPartPrompt);
    EXPECT_FALSE(move->IsCarrying());

    h.Pick(Point2D(290, 90), Point2D(320, 120));
    ASSERT_TRUE(move->IsCarrying());
    h.Move(0, 0);
    EXPECT_EQ(h.LastPrompt(), MovePartPlacementAction::LocationPrompt);
    EXPECT_NEAR(move->GetStartPt().X(), 305, 1e-9);
    h.Move(400, 300);
    h.Move(405.5, 301.25);
    PartPlacementPtr const carried = move->GetMovPartPmts()->at(0);
    // The square has sides of 10, so its origin lies 5 left of and 5 below the pointer: 405.5 - 5
    // = 400.5 and 301.25 - 5 = 296.25.
    EXPECT_NEAR(Origin(carried).X(), 400.5, 1e-9) << "the reference point is the selection's centre";
    EXPECT_NEAR(Origin(carried).Y(), 296.25, 1e-9);
    EXPECT_NEAR(Origin(s).X(), 300, 1e-9) << "the sheet's placement waits for the click";
    EXPECT_FALSE(move->GetRemnantRegions()) << "no region without detection";

    h.Messenger().Clear();
    h.Click(405.5, 301.25);
    EXPECT_NEAR(Origin(s).X(), 400.5, 1e-9);
    EXPECT_NEAR(Origin(s).Y(), 296.25, 1e-9);
    ASSERT_EQ(Undos().size(), 1u);
    EXPECT_EQ(Undos()[0]->GetCommandName(), "Move Part");
    std::vector<SheetMessage> const expected{
        {Way::SendCurrent, 14990, 0, {}},
        {Way::SendDocument, 14991, 0, {}},
        {Way::Post, 14998, 0, {s->GetID()}},
    };
    EXPECT_EQ(h.Messenger().Log(), expected) << "a move sends no 14993";
    Undo();
    EXPECT_NEAR(Origin(s).X(), 300, 1e-9);
}



// The copies are new objects with instances of their own. Undo must remove just these and keep the
// old placements in their order, and redo must bring the counts back.
TEST_F(Carrying, ACopyAddsNewPlacementsWithTheirInstancesAndItsUndoRemovesExactlyThose)
{
    size_t const instances = editor.GetPartInsts()->size();
    auto copy = Start<CopyPartPlacementAction>(COPY_PARTPMT, {r, s});
    ASSERT_TRUE(copy->IsCarrying());
    PartPlacementListPtr const carried = copy->GetMovPartPmts();
    ASSERT_EQ(carried->size(), 2u);
    EXPECT_NE(carried->at(0), r);
    // The selection's box is (100..310, 100..140), its centre (205, 120).
    h.Move(205, 320);
    h.Messenger().Clear();
    h.Click(205, 320);

    ASSERT_EQ(editor.GetPartPmts()->size(), 5u);
    // The carried objects themselves go onto the sheet, behind the three already there, so the
    // first of them has index 3.
    EXPECT_EQ(editor.GetPartPmts()->at(3), carried->at(0));
    // The pointer went from the centre's y of 120 to 320, so the copy of r rises by 200, from 100
    // to 300.
    EXPECT_NEAR(Origin(carried->at(0)).Y(), 300, 1e-9);
    EXPECT_NEAR(Origin(r).Y(), 100, 1e-9) << "the copied placement stays";
    EXPECT_EQ(editor.GetPartInsts()->size(), instances + 2);
    ASSERT_EQ(Undos().size(), 1u);
    EXPECT_EQ(Undos()[0]->GetCommandName(), "Copy Part");
    std::vector<SheetMessage> const expected{
        {Way::SendCurrent, 14990, 0, {}},
        {Way::SendDocument, 14991, 0, {}},
        {Way::SendDocument, 14993, 0, {}},
        {Way::Post, 14998, 0, {carried->at(0)->GetID(), carried->at(1)->GetID()}},
    };
    EXPECT_EQ(h.Messenger().Log(), expected);

    Undo();
    ASSERT_EQ(editor.GetPartPmts()->size(), 3u);
    EXPECT_EQ(editor.GetPartPmts()->at(0), r);
    EXPECT_EQ(editor.GetPartPmts()->at(1), s);
    EXPECT_EQ(editor.GetPartInsts()->size(), instances);
    // For a placement that is no longer on the sheet the lookup gives an empty list.
    EXPECT_FALSE(editor.GetPartInsts()->GetPartInstanceByPartPlacement(carried->at(0))->size());
    Redo();
    EXPECT_EQ(editor.GetPartPmts()->size(), 5u);
    EXPECT_EQ(editor.GetPartInsts()->size(), instances + 2);
}

// Key 187 turns by the step of 90 and key 189 turns back. The part turns about its centre, so the
// centre stays under the pointer while the origin moves.
TEST_F(Carrying, PlusTurnsClockwiseByTheStepAndKeepsTheReferencePointUnderThePointer)
{
    h.SheetEdit().SetRotateStep(90);
    auto move = Start<MovePartPlacementAction>(MOVE_PARTPMT, {r});
    h.Move(160, 130);
    h.Key(187);
    PartPlacementPtr const carried = move->GetMovPartPmts()->at(0);
    // Local (0, 0) lies at (-50, -20) from the centre; clockwise it goes to (-20, 50).
    EXPECT_NEAR(Origin(carried).X(), 140, 1e-6);
    EXPECT_NEAR(Origin(carried).Y(), 180, 1e-6);
    EXPECT_NEAR(carried->GetRectBox().GetCenterPt().X(), 160, 1e-6);
    EXPECT_NEAR(carried->GetRectBox().GetCenterPt().Y(), 130, 1e-6);
    h.Key(189);
    // Back at the first angle the origin is again 50 left of and 20 below the pointer: 160 - 50 =
    // 110 and 130 - 20 = 110.
    EXPECT_NEAR(Origin(carried).X(), 110, 1e-6) << "minus turns back";
    EXPECT_NEAR(Origin(carried).Y(), 110, 1e-6);
}

// Follows one part through catching, sliding, release by distance and release by rotation.
TEST_F(Carrying, WithDetectionThePartSticksAtThePartDistanceSlidesAndIsReleased)
{
    Detect(5, 8);
    auto move = Start<MovePartPlacementAction>(MOVE_PARTPMT, {s});
    ASSERT_TRUE(move->GetRemnantRegions());
    EXPECT_FALSE(move->GetRemnantRegions()->empty());
    PartPlacementPtr const carried = move->GetMovPartPmts()->at(0);

    // The square's centre 2 beyond the position with a gap of 5 to R's right side (x 200).
    h.Move(212, 120);
    // The stop for the centre is x 210: R's right side at 200, the distance 5 and half the square,
    // 5. Only x is pulled there; y keeps the pointer's value.
    ASSERT_TRUE(move->IsStuck());
    EXPECT_NEAR(carried->GetRectBox().GetXMin() - 200, 5, 1e-3);
    EXPECT_NEAR(move->GetBasePt().Y(), 120, 1e-3);
    h.Move(213, 130);
    EXPECT_TRUE(move->IsStuck()) << "sliding along R";
    EXPECT_NEAR(carried->GetRectBox().GetXMin() - 200, 5, 1e-3);
    EXPECT_NEAR(move->GetBasePt().Y(), 130, 1e-3);
    // Now 50 away from the stop at 210, more than the escape distance of 20, so the centre returns
    // to the pointer.
    h.Move(260, 130);
    EXPECT_FALSE(move->IsStuck()) << "beyond the escape distance";
    EXPECT_NEAR(carried->GetRectBox().GetCenterPt().X(), 260, 1e-9);

    // Sticks once more, so that the rotation below has something to free.
    h.Move(212, 120);
    ASSERT_TRUE(move->IsStuck());
    h.SheetEdit().SetRotateStep(90);
    h.Key(187);
    EXPECT_FALSE(move->IsStuck()) << "a rotation frees the parts";
    EXPECT_EQ(move->InnerStickCacheSize() + move->OuterStickCacheSize(), 0u);
    EXPECT_FALSE(move->GetRemnantRegions()->empty()) << "the regions are kept";
}

// Common cut replaces the part distance of 5 by half a tool width of each part. The setting comes
// from the bar, so the bar must exist and hold it before the action starts.
TEST_F(Carrying, WithCommonCutTheGapIsTheTwoHalfToolWidths)
{
    Detect(5, 8);
    editor.GetOrCreate_DisDetectDlg();
    RecordingBar* const bar = h.Bar(SheetBarKind::DisDetect);
    ASSERT_TRUE(bar);
    bar->attach = PartAttachConfig{true, 5, 8};
    auto move = Start<MovePartPlacementAction>(MOVE_PARTPMT, {s});
    EXPECT_TRUE(move->GetAttachConfig().bComCut) << "the distances come from the bar";
    // The centre's stop is 200 + 0.2 + 5 = 205.2.
    h.Move(207.2, 120); // 2 beyond the stop with a gap of 0.1 + 0.1
    ASSERT_TRUE(move->IsStuck());
    EXPECT_NEAR(move->GetMovPartPmts()->at(0)->GetRectBox().GetXMin() - 200, 0.2, 1e-3);
}

TEST_F(Carrying, AtTheSheetBorderTheGapIsTheSheetMargin)
{
    Detect(5, 8);
    auto move = Start<MovePartPlacementAction>(MOVE_PARTPMT, {s});
    // The margin of 8, not the part distance of 5, counts here: with half the square's width the
    // centre stops at 13, and 15 is near enough to stick.
    h.Move(15, 300); // the square's left side 2 beyond x = 8
    ASSERT_TRUE(move->IsStuck());
    EXPECT_NEAR(move->GetMovPartPmts()->at(0)->GetRectBox().GetXMin(), 8, 1e-3);
}

// With detection on, starting the action binds the bar to it. Ending the action has to undo this,
// or the bar would go on referring to an action that is over.
TEST_F(Carrying, TheBarBoundToAnEndedActionIsUnbound)
{
    Detect(5, 8);
    Start<MovePartPlacementAction>(MOVE_PARTPMT, {s});
    RecordingBar* const bar = h.Bar(SheetBarKind::DisDetect);
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->carrier);
    editor.SetDummyAction();
    EXPECT_FALSE(bar->carrier);
}

} // namespace
} // namespace Quorvant
