// Micro-joints of loop instances (224, 225, 226) on the editor harness over the loop-feature
// sheet: adding with and without spread, the refusals, deleting by click, window, spread and
// Ctrl+A, showing and moving in the edit action, and the editor's hand-over from 225 to 226;
// every edit undone to exactly the joints before.
#include "partlayout/editor/EditSheetActionType.h"
#include "partlayout/loopedit/AddMicroJointOnLoopInstanceAction.h"
#include "partlayout/loopedit/DeleteMicroJointOnLoopInstanceAction.h"
#include "partlayout/loopedit/EditMicroJointOnLoopInstanceAction.h"
#include "partlayout/tests/support/editor/LoopFeatureSheet.h"

#include "basedata/DataText.h"
#include "cutfeature/tests/support/CutRules.h"
#include "expertlib/MicroJointAssignmentRule.h"
#include "expertlib/ParamConfigItemType.h"
#include "utility/DebugWarner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace Quorvant {
namespace {

using namespace Testing;

// Drives the add, delete and edit actions through simulated mouse, key and bar input, then checks
// the joints on the sheet, the undo list, the prompts and the panel. The constructor sets a joint
// width and takes a snapshot of all joints, which is the reference for the undo checks. Joints are
// looked up by a sheet position, but they belong to sets that several placements may share, so
// tests tell the joints seen on a copy from the joints counted in the snapshot. An action must be
// current before input is sent, and spread is ticked after the action has been entered.
class LoopInstanceMicroJoints : public ::testing::Test {
protected:
    LoopInstanceMicroJoints()
    {
        Rule()->SetManualWidth(1.0);
        before = sheet.JointSnapshot();
    }
    // The constructor dereferences the result, so the harness configuration must hold a
    // micro-joint item of this type; the cast gives an empty pointer for anything else.
    MicroJointAssignmentRulePtr Rule() const
    {
        return boost::dynamic_pointer_cast<MicroJointAssignmentRule>(
            h.Config()->GetItemByType(PARAMCONFIG_ITEM_MICROJOINT));
    }
    RecordingCutFeaturePanel& Panel() { return h.Panel(CutFeaturePanelKind::MicroJoint); }
    void Spread(int on) { h.Bar(SheetBarKind::SpreadSamePart)->TickSpread(on); }
    // The reference points into the action the editor holds at this moment, so it has to be
    // fetched again after each SetEditAction.
    template <class Action>
    Action& Current()
    {
        auto* action = dynamic_cast<Action*>(h.Editor().GetActionObject().get());
        EXPECT_NE(action, nullptr);
        return *action;
    }
    // The joint points of the loop instance nearest to (x, y), on the sheet.
    std::vector<std::pair<MicroJointPtr, Point2D>> JointsAt(double x, double y) const
    {
        return sheet.At(x, y)->GetAllMJPtPair();
    }
    // Counts the joints of one loop instance only. Copies that share a set each report the same
    // joints, so adding up these counts over grid copies would exceed the snapshot's count.
    size_t JointCount(double x, double y) const { return JointsAt(x, y).size(); }
    // Compares sheet positions with a tolerance of 1e-6, as the points come out of projection and
    // placement arithmetic and need not match to the last bit.
    bool HasJointAt(double x, double y, Point2D const& point) const
    {
        for (auto const& [joint, at] : JointsAt(x, y))
            if (at.DistanceTo(point) < 1e-6)
                return true;
        return false;
    }

    EditorHarness h;
    // Members are initialised in the order they are declared, so the harness has to stay above the
    // sheet that is built from it.
    LoopFeatureSheet sheet{h};
    // Keyed by the address of each joint set, so comparing with it proves that undo brought the
    // joints back into the same set objects, not just the same number of them.
    LoopFeatureSheet::Snapshot before;
};

TEST_F(LoopInstanceMicroJoints, TheFirstClickChoosesAndEachNextOneAddsAtTheNearestLoopPoint)
{
    h.Editor().SetEditAction(ADD_LOOPINST_MICROJOINT);
    h.Move(995, 495); // far from every part: the nearest loop instance is still active
    h.Move(70, 12);
    h.Click(70, 12);
    auto& action = Current<AddMicroJointOnLoopInstanceAction>();
    EXPECT_EQ(action.GetState(), 1);
    EXPECT_TRUE(action.GetChosenLoopInst()->SameLoopAs(*sheet.At(70, 20)));
    // The first click only chooses the loop, so no command may exist yet.
    EXPECT_TRUE(h.Undos().empty());
    // The click lies 3 below the side at y = 20 and lands on it at (75, 20); the next one, 5 above
    // that side, lands at (95, 20).
    h.Move(75, 17);
    h.Click(75, 17);
    h.Move(95, 25);
    h.Click(95, 25);
    ASSERT_EQ(h.Undos().size(), 2u);
    EXPECT_EQ(h.Undos().back()->GetCommandName(), "Add Micro Joint");
    EXPECT_TRUE(HasJointAt(70, 20, Point2D(75, 20)));
    EXPECT_TRUE(HasJointAt(70, 20, Point2D(95, 20)));
    // The old size is looked up by the set's address, which works because adding changes the set
    // in place.
    EXPECT_EQ(JointCount(70, 20), before.at(LoopFeatureSheet::Joints(sheet.At(70, 20)).get()).size() + 2);
    EXPECT_EQ(JointCount(190, 20), 4u); // another placement of R: its own joints
    h.Undo();
    h.Undo();
    EXPECT_EQ(sheet.JointSnapshot(), before);
    h.Key(27); // no way back to choosing: Esc leaves the action
    EXPECT_EQ(action.GetState(), 1);
    ASSERT_EQ(h.Messenger().Pending().size(), 1u);
    EXPECT_EQ(h.Messenger().Pending().front().wParam, 3);
}

TEST_F(LoopInstanceMicroJoints, OneSelectedLoopIsChosenAtOnce)
{
    // The selection has to exist before the add action is entered, since it is on entry that a
    // single selected loop is taken over and the choosing click is skipped.
    h.Editor().SetEditAction(SELECT_LOOPINST);
    h.Pick(Point2D(190, 20));
    h.Editor().SetEditAction(ADD_LOOPINST_MICROJOINT);
    auto& action = Current<AddMicroJointOnLoopInstanceAction>();
    EXPECT_EQ(action.GetState(), 1);
    EXPECT_TRUE(action.GetChosenLoopInst()->SameLoopAs(*sheet.At(190, 20)));
    h.Move(200, 17);
    h.Click(200, 17); // the first click adds
    EXPECT_TRUE(HasJointAt(190, 20, Point2D(200, 20)));
}

TEST_F(LoopInstanceMicroJoints, FarFromEveryPartTheNearestLoopIsChosen)
{
    h.Editor().SetEditAction(ADD_LOOPINST_MICROJOINT);
    h.Move(995, 495);
    h.Click(995, 495);
    EXPECT_TRUE(Current<AddMicroJointOnLoopInstanceAction>().GetChosenLoopInst()->SameLoopAs(*sheet.At(920, 420)));
}

TEST_F(LoopInstanceMicroJoints, AnArrayLoopGetsItsJointOnTheFirstInstance)
{
    h.Editor().SetEditAction(ADD_LOOPINST_MICROJOINT);
    h.Move(95, 466); // by the third hole of A
    h.Click(95, 466);
    LoopInstancePtr const holes = Current<AddMicroJointOnLoopInstanceAction>().GetChosenLoopInst();
    ASSERT_EQ(holes->CachedLoop()->GetLoopType(), LOOP_ARRAY);
    // Moves again at the same spot now that the loop is chosen, so that the position read below
    // belongs to the adding step.
    h.Move(95, 466);
    std::optional<Point2D> const position = Current<AddMicroJointOnLoopInstanceAction>().GetJointPosition();
    ASSERT_TRUE(position);
    EXPECT_NEAR(position->DistanceTo(Point2D(15, 20)), 4.0, 1e-6); // in part coordinates, on the first hole
    h.Click(95, 466);
    ASSERT_EQ(h.Undos().size(), 1u);
    auto const placed = holes->GetAllMJPtPair();
    ASSERT_FALSE(placed.empty());
    // The first hole's centre (15, 20) in the part lies at (35, 460) on the sheet. The click was
    // made at x = 95, so a joint on the clicked hole would fail here. Reading the last pair relies
    // on the new joint coming at the end.
    EXPECT_NEAR(placed.back().second.DistanceTo(Point2D(35, 460)), 4.0, 1e-6);
}

TEST_F(LoopInstanceMicroJoints, AJointThatDoesNotFitIsRefusedWithoutACommand)
{
    Rule()->SetManualWidth(150.0); // longer than every side of R
    h.Editor().SetEditAction(ADD_LOOPINST_MICROJOINT);
    h.Move(70, 12);
    h.Click(70, 12);
    // The second click at the same place is the one that tries to add; exactly one message
    // afterwards shows that choosing the loop gave no warning.
    h.Move(70, 12);
    h.Click(70, 12);
    EXPECT_TRUE(h.Undos().empty());
    ASSERT_EQ(h.Messages().Texts().size(), 1u);
    EXPECT_EQ(h.Messages().Texts().back(), DataText::TranslateString(13262));
    EXPECT_EQ(sheet.JointSnapshot(), before);
}

TEST_F(LoopInstanceMicroJoints, WithoutAMicroJointRuleNothingIsAdded)
{
    auto config = CutRules::Config();
    // remove_if only moves the items to keep to the front; erase then cuts off the rest, without
    // which the list would keep its old length.
    config->erase(std::remove_if(config->begin(), config->end(),
                                 [](auto const& item) { return item->GetParamConfigItemType() == PARAMCONFIG_ITEM_MICROJOINT; }),
                  config->end());
    ASSERT_FALSE(config->GetItemByType(PARAMCONFIG_ITEM_MICROJOINT));
    h.Editor().SetParamConfig(config);
    h.Editor().SetEditAction(ADD_LOOPINST_MICROJOINT);
    h.Move(70, 12);
    h.Click(70, 12);
    // Choosing needs no rule, so the first click passes and the missing rule is reported once,
    // when this click tries to add.
    h.Click(70, 12);
    EXPECT_TRUE(h.Undos().empty());
    ASSERT_EQ(h.Messages().Texts().size(), 1u);
    EXPECT_EQ(h.Messages().Texts().back(), DebugWarner::Text(AddMicroJointOnLoopInstanceAction::NoMicroJointRuleCode));
    EXPECT_EQ(sheet.JointSnapshot(), before);
}

TEST_F(LoopInstanceMicroJoints, SpreadAddsOneJointToEachSetOfThePartAndOneUndoRemovesThem)
{
    h.Editor().SetEditAction(ADD_LOOPINST_MICROJOINT);
    Spread(1);
    h.Move(70, 12);
    h.Click(70, 12);
    h.Move(60, 18);
    h.Click(60, 18);
    ASSERT_EQ(h.Undos().size(), 1u);
    // Three single R and the grid: four sets, four new joints, one on each.
    EXPECT_EQ(LoopFeatureSheet::Count(sheet.JointSnapshot()), LoopFeatureSheet::Count(before) + 4);
    // The click at (60, 18) lands at (60, 20), 20 from the first R's corner at x = 40, so each
    // copy must show its joint at x + 20. The last two positions are grid copies that show the
    // same joint of one shared set.
    for (double x : {40.0, 160.0, 280.0, 420.0, 540.0})
        EXPECT_TRUE(HasJointAt(x, 20, Point2D(x + 20, 20))) << x;
    EXPECT_TRUE(HasJointAt(420, 80, Point2D(440, 80)));
    // Four joints from the start and one new one; a joint added once per grid copy would show up
    // as a higher total in the count above.
    EXPECT_EQ(JointCount(70, 20), 5u);
    EXPECT_EQ(JointCount(620, 250), 4u); // P: untouched
    h.Undo();
    EXPECT_EQ(sheet.JointSnapshot(), before);
    h.Redo();
    EXPECT_EQ(LoopFeatureSheet::Count(sheet.JointSnapshot()), LoopFeatureSheet::Count(before) + 4);
}

TEST_F(LoopInstanceMicroJoints, DeletingByClickAndWindow)
{
    h.Editor().SetEditAction(DELETE_LOOPINST_MICROJOINT);
    h.Move(1, 1);
    EXPECT_EQ(h.LastPrompt(), 13261);
    // The pair is copied, because the vector returned by JointsAt is gone after this statement and
    // the joint itself is about to be deleted.
    auto const [joint, point] = JointsAt(70, 20).front();
    h.Pick(Point2D(point.X() + 0.5, point.Y() + 0.5));
    EXPECT_EQ(h.LastPrompt(), 13265); // the pick, then the deletion
    ASSERT_EQ(h.Undos().size(), 1u);
    EXPECT_EQ(JointCount(70, 20), 3u);
    EXPECT_FALSE(HasJointAt(70, 20, point));
    // The picker must let go of deleted joints, or a later pick would still carry them.
    EXPECT_TRUE(Current<DeleteMicroJointOnLoopInstanceAction>().GetPicker().GetSelection().empty());

    // The window takes all four joints of this R in a single command, and the third R keeps its
    // four.
    h.Pick(Point2D(130, 10), Point2D(250, 70)); // round the second R
    ASSERT_EQ(h.Undos().size(), 2u);
    EXPECT_EQ(JointCount(190, 20), 0u);
    EXPECT_EQ(JointCount(310, 20), 4u);
    h.Undo();
    h.Undo();
    EXPECT_EQ(sheet.JointSnapshot(), before);
}

TEST_F(LoopInstanceMicroJoints, SpreadDeletesTheJointOnEveryCopyAndUndoPutsEachBackOnce)
{
    h.Editor().SetEditAction(DELETE_LOOPINST_MICROJOINT);
    Spread(1);
    auto const [joint, point] = JointsAt(70, 20).front();
    h.Pick(point);
    ASSERT_EQ(h.Undos().size(), 1u);
    auto const deleted = sheet.JointSnapshot();
    // Three single sets and the grid's shared set lose one joint each, which makes four, although
    // seven copies of R show one joint less.
    EXPECT_EQ(LoopFeatureSheet::Count(deleted), LoopFeatureSheet::Count(before) - 4);
    for (double x : {70.0, 190.0, 310.0, 450.0, 570.0})
        EXPECT_EQ(JointCount(x, 20), 3u) << x;
    h.Undo();
    // A joint put back once per grid copy would stand several times in the shared set and make the
    // snapshots differ.
    EXPECT_EQ(sheet.JointSnapshot(), before);
    h.Redo();
    EXPECT_EQ(sheet.JointSnapshot(), deleted);
}

TEST_F(LoopInstanceMicroJoints, CtrlADeletesEveryJointInOneCommandAndUndoRestoresExactlyThem)
{
    h.Editor().SetEditAction(DELETE_LOOPINST_MICROJOINT);
    // The selection is deleted as soon as it is made, with no further key or click.
    h.Key('A', true);
    ASSERT_EQ(h.Undos().size(), 1u);
    EXPECT_EQ(LoopFeatureSheet::Count(sheet.JointSnapshot()), 0u);
    h.Undo();
    EXPECT_EQ(sheet.JointSnapshot(), before);
}

TEST_F(LoopInstanceMicroJoints, EditShowsAPickAndTheCopiesWithSpread)
{
    h.Editor().SetEditAction(EDIT_LOOPINST_MICROJOINT);
    auto const [joint, point] = JointsAt(570, 80).front(); // on a grid copy of R
    h.Pick(point);
    ASSERT_EQ(Panel().JointDisplays().size(), 1u);
    auto const& shown = Panel().JointDisplays().back();
    ASSERT_EQ(shown.joints->size(), 1u);
    EXPECT_EQ(shown.joints->front(), joint);
    // The panel gets the point on the picked copy, although the joint is shared by all four copies
    // of the grid.
    EXPECT_EQ(shown.points->front(), point);
    EXPECT_TRUE(Current<EditMicroJointOnLoopInstanceAction>().GetJointLoopInst()->SameLoopAs(*sheet.At(570, 80)));
    // Ticking the box refills the panel without a new pick, so a second display is recorded.
    Spread(1);
    ASSERT_EQ(Panel().JointDisplays().size(), 2u);
    EXPECT_EQ(Panel().JointDisplays().back().joints->size(), 4u); // the joint of each set of R
}

TEST_F(LoopInstanceMicroJoints, MovingAJointOnItsLoopAndOnEveryCopyWithSpread)
{
    // Both passes start from the same joints, because each ends with an undo; the size of the undo
    // list is read afresh for each pass.
    for (int spread : {0, 1}) {
        SCOPED_TRACE(spread);
        size_t const undos = h.Undos().size();
        h.Editor().SetEditAction(EDIT_LOOPINST_MICROJOINT);
        Spread(spread);
        auto const [joint, point] = JointsAt(190, 20).front(); // the second single R
        h.Pick(point);
        // From here on a click places the selected joint instead of picking another one.
        Panel().IsChangingMJPt(1);
        size_t const warnings = h.Messages().Texts().size();
        h.Move(140.2, 19); // a width of 1 does not fit 0.2 from the corner
        h.Click(140.2, 19);
        ASSERT_EQ(h.Messages().Texts().size(), warnings + 1);
        EXPECT_EQ(h.Messages().Texts().back(), DataText::TranslateString(13262));
        EXPECT_EQ(h.Undos().size(), undos);
        // A refused position leaves the move mode on, so the user can try another place without
        // picking the joint again.
        EXPECT_EQ(Panel().IsChangingMJPt(), 1);
        h.Move(150, 22); // by the bottom side
        h.Down(150, 22);
        h.Up(150, 22);
        ASSERT_EQ(h.Undos().size(), undos + 1);
        EXPECT_EQ(h.Undos().back()->GetCommandName(), "Modify Microjoint Position");
        EXPECT_EQ(Panel().IsChangingMJPt(), 0);
        EXPECT_TRUE(HasJointAt(190, 20, Point2D(150, 20)));
        // The target (150, 20) is shifted by the distance between the copies: 120 to the left
        // gives (30, 20) on the first R, and 380 right and 60 up gives (530, 80) on the grid copy.
        // Without spread both places must stay empty.
        EXPECT_EQ(HasJointAt(70, 20, Point2D(30, 20)), spread == 1);
        EXPECT_EQ(HasJointAt(570, 80, Point2D(530, 80)), spread == 1);
        // The selection follows the joint to its new point, so it can be moved again from there.
        EXPECT_EQ(Current<EditMicroJointOnLoopInstanceAction>().GetPicker().GetSelection().front().second,
                  Point2D(150, 20));
        h.Undo();
        EXPECT_EQ(sheet.JointSnapshot(), before);
        EXPECT_TRUE(HasJointAt(190, 20, point));
        h.Redo();
        EXPECT_TRUE(HasJointAt(190, 20, Point2D(150, 20)));
        EXPECT_EQ(HasJointAt(570, 80, Point2D(530, 80)), spread == 1);
        h.Undo();
    }
}

TEST_F(LoopInstanceMicroJoints, EscWhileMovingOnlyLeavesTheMode)
{
    h.Editor().SetEditAction(EDIT_LOOPINST_MICROJOINT);
    h.Pick(JointsAt(190, 20).front().second);
    Panel().IsChangingMJPt(1);
    // Drops the messages sent while entering and picking, so that the empty list below speaks for
    // Esc alone.
    h.Messenger().Clear();
    h.Key(27);
    EXPECT_EQ(Panel().IsChangingMJPt(), 0);
    EXPECT_FALSE(Panel().IsPaneVisible());
    // Outside the move mode of this action, Esc in the add action posts a message to leave it;
    // here nothing may be posted and the edit action stays current.
    EXPECT_TRUE(h.Messenger().Pending().empty());
    EXPECT_EQ(h.Editor().GetActionObject()->GetActionType(), EDIT_LOOPINST_MICROJOINT);
}

TEST_F(LoopInstanceMicroJoints, DeleteKeyRemovesTheSelectionAndUndoLeavesItEmpty)
{
    h.Editor().SetEditAction(EDIT_LOOPINST_MICROJOINT);
    h.Pick(Point2D(10, 10), Point2D(250, 70)); // every joint of the first two R
    // Four joints on each of the two single R, which have sets of their own.
    ASSERT_EQ(Panel().JointDisplays().back().joints->size(), 8u);
    h.Key(46);
    ASSERT_EQ(h.Undos().size(), 1u);
    EXPECT_EQ(JointCount(70, 20) + JointCount(190, 20), 0u);
    EXPECT_FALSE(Panel().IsPaneVisible());
    h.Undo();
    EXPECT_EQ(sheet.JointSnapshot(), before);
    // Undo restores the joints but not the selection, so the user has to pick again.
    EXPECT_TRUE(Current<EditMicroJointOnLoopInstanceAction>().GetPicker().GetSelection().empty());
}

TEST_F(LoopInstanceMicroJoints, SwitchingFromEditToDeleteDeletesTheEditSelectionAtOnce)
{
    h.Editor().SetEditAction(EDIT_LOOPINST_MICROJOINT);
    auto const joints = JointsAt(310, 20);
    h.Pick(joints[0].second);
    // With Ctrl the second pick is added to the first instead of replacing it.
    h.Pick(joints[1].second, true);
    ASSERT_EQ(Current<EditMicroJointOnLoopInstanceAction>().GetSelectedMicroJoints()->size(), 2u);
    // The picks have to be handed over during this call, as no input follows it: two of the four
    // joints go in one command, and the delete action stays current with nothing selected.
    h.Editor().SetEditAction(DELETE_LOOPINST_MICROJOINT);
    ASSERT_EQ(h.Undos().size(), 1u);
    EXPECT_EQ(JointCount(310, 20), 2u);
    EXPECT_EQ(h.Editor().GetActionObject()->GetActionType(), DELETE_LOOPINST_MICROJOINT);
    EXPECT_TRUE(Current<DeleteMicroJointOnLoopInstanceAction>().GetPicker().GetSelection().empty());
}

} // namespace
} // namespace Quorvant
