// The micro-joint actions of the cut-feature editor and their commands, driven on the
// cut-feature bed with the real command manager: adding joints on closed, array and open
// loops, picking joints, moving one in moving mode, deleting by key, by pick and by hand-over,
// undo and redo, and the value commands of the panel.
#include "support/CamFactory.h"
#include "support/CountingObserver.h"

#include "cutfeature/editor/AddMicroJointOnPatternLoopAction.h"
#include "cutfeature/editor/AddMicroJointOnPatternLoopCommand.h"
#include "cutfeature/editor/CutFeatureEditorText.h"
#include "cutfeature/editor/DeleteMicroJointOnPatternLoopAction.h"
#include "cutfeature/editor/DeleteMicroJointOnPatternLoopCommand.h"
#include "cutfeature/editor/EditMicroJointOnPatternLoopAction.h"
#include "cutfeature/editor/ModifyMicroJointLeadAngleCommand.h"
#include "cutfeature/editor/ModifyMicroJointLeadCommand.h"
#include "cutfeature/editor/ModifyMicroJointLeadLengthCommand.h"
#include "cutfeature/editor/ModifyMicroJointPtCommand.h"
#include "cutfeature/editor/ModifyMicroJointWidthCommand.h"
#include "expertlib/MicroJointAssignmentRule.h"
#include "expertlib/ParamConfigItemType.h"
#include "geometryfeature/IArrayPattern.h"
#include "geometryfeature/tests/support/EventScript.h"
#include "geometryfeature/tests/support/PatternLists.h"

#include "basedata/IObserver.h"
#include "basedata/QvData.h"
#include "testsupport/EventLogCapture.h"
#include "uilib/ApplicationCore.h"
#include "uilib/ValInputMgr.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace Quorvant {
namespace {

using namespace Testing;

// The point of a joint on its loop.
Point2D PointOf(IPatternLoopPtr const& loop, MicroJoint const& joint)
{
    // A joint refers to its pattern by ID and keeps a position on it, so the point is worked out
    // afresh on each call and follows the joint when a command moves it.
    return joint.GetBMJPt(loop->GetPatByPatID(joint.GetPatternID()), Matrix2D());
}

// Fixture with one editor bed and one factory part. The actions get their events through Drive(),
// and the Ctrl key is simulated by a flag, so no real keyboard is needed.
class MicroJointEditing : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lambda reads the fixture's flag at the time of the query, so a test switches Ctrl on
        // and off by setting ctrl.
        ValInputMgr::GetInstance()->SetKeyStateProvider([this] { return ctrl; });
        rule = Rule(cam);
        // Lead-in and lead-out get different lengths and angles (2 and 30 against 3 and 45), so
        // that a mix-up of the two sides in a new joint would show.
        rule->SetManualWidth(1.0);
        rule->IsLeadIn(1);
        rule->SetLeadInLen(2.0);
        rule->SetLeadInAng(30.0);
        rule->IsLeadOut(1);
        rule->SetLeadOutLen(3.0);
        rule->SetLeadOutAng(45.0);
    }
    // The input manager is reached through GetInstance() and the provider captures this fixture,
    // so it must be taken out before the fixture is destroyed.
    void TearDown() override { ValInputMgr::GetInstance()->SetKeyStateProvider(nullptr); }

    // Takes the factory as an argument because each part has its own configuration; a test with a
    // second part must set up that part's rule itself.
    static MicroJointAssignmentRulePtr Rule(CamFactory const& c)
    {
        return boost::dynamic_pointer_cast<MicroJointAssignmentRule>(c.Config()->GetItemByType(PARAMCONFIG_ITEM_MICROJOINT));
    }
    boost::shared_ptr<AddMicroJointOnPatternLoopAction> AddAction(CamFactory const& c)
    {
        return boost::make_shared<AddMicroJointOnPatternLoopAction>(c.Patterns(), c.Loops(), c.Features(), bed.ViewPort(),
                                                                    c.Config());
    }
    boost::shared_ptr<EditMicroJointOnPatternLoopAction> EditAction(CamFactory const& c)
    {
        return boost::make_shared<EditMicroJointOnPatternLoopAction>(c.Patterns(), c.Loops(), c.Features(),
                                                                     bed.ViewPort());
    }
    boost::shared_ptr<DeleteMicroJointOnPatternLoopAction> DeleteAction(CamFactory const& c)
    {
        return boost::make_shared<DeleteMicroJointOnPatternLoopAction>(c.Patterns(), c.Loops(), c.Features(),
                                                                       bed.ViewPort());
    }
    // Counts the commands of the whole bed. Actions on a second factory part file into the same
    // manager, so their commands add to this number.
    size_t Commands() { return bed.Commands().GetUndoCommands()->size(); }
    // Needs at least one command on the undo list, since back() on an empty list is undefined.
    boost::shared_ptr<ICommand> LastCommand() { return bed.Commands().GetUndoCommands()->back(); }
    void UndoLast() { bed.Commands().Undo(LastCommand()); }
    // The action hands the prompt over through the reference parameter; 0 remains if it sets none.
    static int Prompt(IAction const& action)
    {
        int id = 0;
        action.GetPromptMessage(id);
        return id;
    }
    RecordingCutFeaturePanel& Panel() { return bed.Panel(CutFeaturePanelKind::MicroJoint); }
    // Clicks at a point (press and release), with Ctrl as given.
    void Click(IInteract& action, Point2D const& at, bool withCtrl = false)
    {
        // The flag is held only while the events run and is then cleared, so that a later plain
        // click is not taken for a Ctrl click. The move comes first to put the cursor over the
        // target before the press.
        ctrl = withCtrl;
        Drive(action, {Move(at.X(), at.Y()), Down(at.X(), at.Y()), Up(at.X(), at.Y())});
        ctrl = false;
    }
    void CtrlA(IInteract& action)
    {
        ctrl = true;
        Drive(action, {Key(kKeyA)});
        ctrl = false;
    }
    // Reduces a list to its addresses in order, so two lists compare equal only if they hold the
    // same joint objects in the same order, not merely equal ones.
    std::vector<MicroJoint*> Ids(MicroJointList const& list)
    {
        std::vector<MicroJoint*> out;
        for (MicroJointPtr const& joint : list)
            out.push_back(joint.get());
        return out;
    }

    bool ctrl = false;
    ApplicationCore app;
    // Takes the address of app, so app has to be declared before it; destruction runs in reverse
    // and ends the scope first.
    ScopedApplicationCore appScope{&app};
    CutFeatureBed bed;
    CamFactory cam;
    MicroJointAssignmentRulePtr rule;
};

TEST_F(MicroJointEditing, ClicksOnAClosedLoopAddJointsWhereTheyFitAndUndoTakesThemAway)
{
    IPatternLoopPtr const boundary = cam.Loop(CamFactory::Boundary);
    MicroJointListPtr const joints = cam.JointsOf(boundary);
    size_t const before = joints->size();
    CountingObserver observer;
    // The set is given a plain pointer to a local object, which is why the test removes the
    // observer again before it ends.
    cam.FeatureOf(boundary)->GetLoopMicroJoint()->AddObserver(&observer);
    auto action = AddAction(cam);

    // The first click chooses the loop, the second adds a joint there.
    Drive(*action, {Move(70, 1), Down(70, 1)});
    EXPECT_EQ(action->GetStep(), 1);
    EXPECT_EQ(action->GetChosenLoop(), boundary);
    EXPECT_EQ(Prompt(*action), CutFeatureEditorText::PlaceMicroJoint);
    // Choosing the loop files no command; only the second click does.
    EXPECT_EQ(Commands(), 0u);
    Drive(*action, {Move(70, -1), Down(70, -1)});
    ASSERT_EQ(Commands(), 1u);
    ASSERT_EQ(joints->size(), before + 1);
    MicroJoint const& added = *joints->back();
    // The click at (70, -1) lies just outside the part; the joint goes to the nearest point of the
    // loop, (70, 0).
    EXPECT_EQ(PointOf(boundary, added), Point2D(70, 0));
    // The joint must name the pattern at the node the action reports, or its point would be worked
    // out on the wrong pattern.
    EXPECT_EQ(added.GetPatternID(), boundary->GetPatByNodeIdx(action->GetNodeIndex())->GetID());
    EXPECT_DOUBLE_EQ(added.GetWidth(), 1.0);
    EXPECT_EQ(added.EnableLeadIn(), 1);
    EXPECT_DOUBLE_EQ(added.GetLeadInLen(), 2.0);
    EXPECT_DOUBLE_EQ(added.GetLeadInAng(), 30.0);
    EXPECT_EQ(added.EnableLeadOut(), 1);
    EXPECT_DOUBLE_EQ(added.GetLeadOutLen(), 3.0);
    EXPECT_DOUBLE_EQ(added.GetLeadOutAng(), 45.0);
    // The joint carries the ID of the set that owns it. The delete command depends on this ID and
    // passes over joints whose set it doesn't know.
    EXPECT_EQ(added.GetParentID(), cam.FeatureOf(boundary)->GetLoopMicroJoint()->GetID());
    EXPECT_EQ(observer.events, std::vector<int>{-1});
    EXPECT_EQ(LastCommand()->GetCommandName(), CutFeatureEditorText::English(13220));

    // Still step 1 on the same loop: every click adds one more.
    Drive(*action, {Move(80, 0), Down(80, 0), Move(100, 20), Down(100, 20)});
    EXPECT_EQ(Commands(), 3u);
    EXPECT_EQ(joints->size(), before + 3);
    EXPECT_EQ(PointOf(boundary, *joints->back()), Point2D(100, 20));

    // A place too short for the width: 0.2 to the corner, half a width needed.
    Drive(*action, {Move(99.8, 0), Down(99.8, 0)});
    // The refused place leaves the undo list as it was and gives a message in its stead. With a
    // width of 1.0, half a width is 0.5, more than the 0.2 available.
    EXPECT_EQ(Commands(), 3u);
    ASSERT_FALSE(bed.Messages().Messages().empty());
    EXPECT_EQ(bed.Messages().Messages().back().text, CutFeatureEditorText::English(13262));
    EXPECT_EQ(bed.Messages().Messages().back().caption, CutFeatureEditorText::TranslateString(11501));

    for (int i = 0; i < 3; ++i)
        UndoLast();
    EXPECT_EQ(joints->size(), before);
    // Three adds and three undos make six events. The refused click between them adds none.
    EXPECT_EQ(observer.events, std::vector<int>(6, -1)) << "each add and each undo tell the observers";
    // Redoing a single entry of the redo list brings back one of the three joints.
    bed.Commands().Redo(bed.Commands().GetRedoCommands()->back());
    EXPECT_EQ(joints->size(), before + 1);
    cam.FeatureOf(boundary)->GetLoopMicroJoint()->RemoveObserver(observer.GetID());

    // Cancel returns to choosing a loop.
    Drive(*action, {Key(kEsc)});
    EXPECT_EQ(action->GetStep(), 0);
    EXPECT_FALSE(action->GetChosenLoop());
    EXPECT_EQ(Prompt(*action), CutFeatureEditorText::PlaceMicroJoint);
}

TEST_F(MicroJointEditing, OnAnArrayLoopTheJointGoesOnTheFirstInstanceAndAnOpenLoopGetsNoLeads)
{
    IPatternLoopPtr const grid = cam.Loop(CamFactory::Grid);
    auto action = AddAction(cam);
    // Both clicks are at the same point: the first chooses the grid loop, the second places the
    // joint.
    Drive(*action, {Move(45, 20), Down(45, 20), Move(45, 20), Down(45, 20)});
    ASSERT_EQ(action->GetChosenLoop(), grid);
    EXPECT_EQ(action->GetNodeIndex(), 0);
    auto const array = boost::dynamic_pointer_cast<IArrayPattern>(grid->GetPatByNodeIdx(0));
    ASSERT_TRUE(array);
    // The expected point is worked out from the first instance alone, so a joint put on another
    // instance of the array would fail here.
    Point2D const expected = array->GetFirstInst()->GetClosestPt(Point2D(45, 20), Matrix2D());
    // The position is optional and is tested before it is dereferenced below.
    ASSERT_TRUE(action->GetNewPosition());
    EXPECT_EQ(*action->GetNewPosition(), expected);
    ASSERT_EQ(Commands(), 1u);
    EXPECT_EQ(cam.JointsOf(grid)->back()->GetPatternID(), grid->GetPatByNodeIdx(0)->GetID());

    CutLoopFactory loops;
    // A second part with one open polyline. Its rule is separate from the one prepared in SetUp(),
    // so width and leads are set again.
    CamFactory open(LoopListOf({loops.OpenPolyline()}));
    Rule(open)->SetManualWidth(1.0);
    // Both leads are switched on in the rule on purpose: the zeros expected below then come from
    // the loop being open and not from the rule.
    Rule(open)->IsLeadIn(1);
    Rule(open)->IsLeadOut(1);
    auto onOpen = AddAction(open);
    // One move is enough for both presses, because the cursor stays where it is: the first chooses
    // the loop and the second adds.
    Drive(*onOpen, {Move(15, 10), Down(15, 10), Down(15, 10)});
    // The second command is the one for the open loop; the first is the grid's, filed on the same
    // bed.
    ASSERT_EQ(Commands(), 2u);
    MicroJoint const& joint = *open.JointsOf(open.Loop(0))->back();
    EXPECT_EQ(joint.EnableLeadIn(), 0);
    EXPECT_EQ(joint.EnableLeadOut(), 0);
}

TEST_F(MicroJointEditing, WithoutALoopARuleOrAFeatureSetNothingIsAdded)
{
    // A press with no loop under the cursor yet.
    CamFactory empty(boost::make_shared<PatternLoopList>());
    auto none = AddAction(empty);
    double x = 1, y = 1;
    EXPECT_EQ(none->LButtonDown(x, y), 0);
    // Without a loop the action stays at step 0, so a later press still chooses a loop.
    EXPECT_EQ(none->GetStep(), 0);

    // No micro-joint rule: nothing built, a line in the event log.
    auto noRule = boost::make_shared<AddMicroJointOnPatternLoopAction>(cam.Patterns(), cam.Loops(), cam.Features(),
                                                                       bed.ViewPort(), boost::make_shared<ParamConfig>());
    // Must exist before the events are driven in order to catch the line.
    EventLogCapture log;
    Drive(*noRule, {Move(70, 0), Down(70, 0), Down(70, 0)});
    EXPECT_EQ(Commands(), 0u);
    EXPECT_EQ(log.lines.size(), 1u);

    // A loop whose feature set has no joint set is passed over.
    cam.FeatureOf(cam.Loop(CamFactory::Boundary))->SetLoopMicroJoint(nullptr);
    // The action is a temporary that lives until the end of this statement, long enough for all
    // the events.
    Drive(*AddAction(cam), {Move(70, 0), Down(70, 0), Down(70, 0)});
    EXPECT_EQ(Commands(), 0u);
}

TEST_F(MicroJointEditing, PickingJointsGivesTheirPromptsAndAPartWithoutJointsOffersNothing)
{
    // The pick table itself runs on plain features (FeaturePicker.PicksFromAGivenSelection);
    // here the joint pairs, the prompts and the panel.
    auto action = EditAction(cam);
    EXPECT_EQ(Prompt(*action), CutFeatureEditorText::SelectMicroJoint);
    // Pairs of a joint and its point. The order matters: the window check further down expects its
    // joints in the order of this list.
    auto const pairs = cam.Features()->GetLoopMicroJointList()->GetAllMJPtPair();
    ASSERT_GE(pairs.size(), 4u);
    Click(*action, pairs[1].second);
    ASSERT_EQ(action->GetPicker().GetSelection().size(), 1u);
    EXPECT_EQ(action->GetPicker().GetSelection()[0].first, pairs[1].first);
    EXPECT_EQ(Prompt(*action), CutFeatureEditorText::MicroJointsSelected);
    // The panel keeps one entry for each time joints are shown, so this is the entry of the click
    // and later ones are read with back().
    ASSERT_EQ(Panel().JointDisplays().size(), 1u);
    EXPECT_EQ(Panel().JointDisplays()[0].joints->size(), 1u);
    EXPECT_EQ(Panel().JointDisplays()[0].points->at(0), pairs[1].second);
    CtrlA(*action);
    EXPECT_EQ(action->GetPicker().GetSelection().size(), pairs.size());
    EXPECT_EQ(Panel().JointDisplays().back().joints->size(), pairs.size());

    // A window over the boundary's far side takes the joints inside, in list order.
    Rect2D const window(50, 110, -5, 110);
    std::vector<MicroJoint*> inside;
    for (auto const& pair : pairs)
        if (window.ContainPt(pair.second))
            inside.push_back(pair.first.get());
    // These two checks keep the window test meaningful: it must take some joints and leave some
    // out, or selecting none or all would pass as well.
    ASSERT_FALSE(inside.empty());
    ASSERT_LT(inside.size(), pairs.size());
    // The drag runs from the top right corner to the bottom left one, so the window has to be put
    // in order before points are tested against it.
    Drive(*action, {Down(110, 110), Move(50, -5), Up(50, -5)});
    EXPECT_EQ(Ids(*action->GetSelectMicroJointList()), inside);
    EXPECT_EQ(Ids(*Panel().JointDisplays().back().joints), inside);
    EXPECT_EQ(Prompt(*action), CutFeatureEditorText::MicroJointsSelected);

    // A part whose joint sets are all present but empty, which differs from a feature set without
    // a joint set.
    CamFactory bare;
    // The list is held by name so that it lives through the loop; a temporary in the range
    // expression could be destroyed before the first pass.
    PatternLoopMicroJointListPtr const bareSets = bare.Features()->GetLoopMicroJointList();
    for (auto const& set : *bareSets)
        set->GetMicroJointList()->clear();
    auto empty = EditAction(bare);
    Drive(*empty, {Move(70, 0)});
    EXPECT_FALSE(empty->GetPicker().GetHovered());
    Click(*empty, Point2D(70, 0));
    EXPECT_EQ(Prompt(*empty), CutFeatureEditorText::NoMicroJointSelected);
    Drive(*empty, {Key(kDelete)});
    CtrlA(*empty);
    EXPECT_TRUE(empty->GetPicker().GetSelection().empty());
    // Neither Delete nor Ctrl+A files a command when there is nothing to select.
    EXPECT_EQ(Commands(), 0u);
    // The three entries are the click, Ctrl+A and the window on the first part; both actions share
    // this panel.
    EXPECT_EQ(Panel().JointDisplays().size(), 3u) << "nothing shown for the part without joints";
}

TEST_F(MicroJointEditing, DeleteTakesThreeJointsOfTwoLoopsInOneCommandAndUndoAppendsEachOnce)
{
    IPatternLoopPtr const boundary = cam.Loop(CamFactory::Boundary);
    IPatternLoopPtr const rect = cam.Loop(CamFactory::Rect);
    MicroJointListPtr const onBoundary = cam.JointsOf(boundary);
    MicroJointListPtr const onRect = cam.JointsOf(rect);
    ASSERT_GE(onBoundary->size(), 3u);
    ASSERT_GE(onRect->size(), 2u);
    // The joints are held here so that they can be compared by identity after the undo, when their
    // places in the lists have changed.
    MicroJointPtr const b0 = onBoundary->at(0), b1 = onBoundary->at(1), r0 = onRect->at(0);
    size_t const boundaryCount = onBoundary->size(), rectCount = onRect->size();

    auto action = EditAction(cam);
    // The first click is without Ctrl and starts the selection; the Ctrl clicks extend it, across
    // loops as well.
    Click(*action, PointOf(boundary, *b0));
    Click(*action, PointOf(rect, *r0), true);
    Click(*action, PointOf(boundary, *b1), true);
    // A Ctrl click on a selected joint does not drop it: the count stays at 3.
    Click(*action, PointOf(boundary, *b0), true); // selected again: kept once
    ASSERT_EQ(action->GetPicker().GetSelection().size(), 3u);
    // Shown first, so that the check after the delete proves the panel was hidden by it.
    Panel().SetVisible(true);
    Drive(*action, {Key(kDelete)});
    ASSERT_EQ(Commands(), 1u);
    EXPECT_EQ(LastCommand()->GetCommandName(), CutFeatureEditorText::English(13221));
    EXPECT_EQ(onBoundary->size(), boundaryCount - 2);
    EXPECT_EQ(onRect->size(), rectCount - 1);
    // Selection and hover must both be emptied, since they would otherwise refer to joints no
    // longer on the part.
    EXPECT_TRUE(action->GetPicker().GetSelection().empty());
    EXPECT_FALSE(action->GetPicker().GetHovered());
    EXPECT_FALSE(Panel().IsPaneVisible());

    UndoLast();
    ASSERT_EQ(onBoundary->size(), boundaryCount);
    ASSERT_EQ(onRect->size(), rectCount);
    // Each comes back once, at the end of its own loop's list, in the order deleted.
    EXPECT_EQ(onBoundary->at(boundaryCount - 2), b0);
    EXPECT_EQ(onBoundary->at(boundaryCount - 1), b1);
    EXPECT_EQ(onRect->back(), r0);
    bed.Commands().Redo(bed.Commands().GetRedoCommands()->back());
    EXPECT_EQ(onBoundary->size(), boundaryCount - 2);
}

TEST_F(MicroJointEditing, TheDeleteCommandPassesOverJointsOfUnknownSetsAndTakesEachJointOnce)
{
    IPatternLoopPtr const rect = cam.Loop(CamFactory::Rect);
    MicroJointListPtr const onRect = cam.JointsOf(rect);
    size_t const count = onRect->size();
    // A copy of a real joint whose parent ID belongs to no set in the list, so the command has no
    // list to take it from.
    auto stray = boost::make_shared<MicroJoint>(*onRect->at(0));
    stray->SetParentID(987654321);
    auto list = boost::make_shared<MicroJointList>();
    // The same joint is entered twice on purpose. Taken twice, it would come back twice on undo
    // and the list would end one longer than it began.
    list->push_back(onRect->at(0));
    list->push_back(onRect->at(0));
    list->push_back(stray);
    DeleteMicroJointOnPatternLoopCommand command(EditorData(), cam.Features()->GetLoopMicroJointList(), list);
    // The command is run directly and not through the manager, so the undo list is not involved.
    command.Do();
    EXPECT_EQ(onRect->size(), count - 1);
    command.UnDo();
    EXPECT_EQ(onRect->size(), count);
}

TEST_F(MicroJointEditing, MovingModeMovesTheSelectedJointToTheProjectedPoint)
{
    IPatternLoopPtr const boundary = cam.Loop(CamFactory::Boundary);
    MicroJointPtr const joint = cam.JointsOf(boundary)->at(0);
    // Set before the action is built, to show that building it resets the mode.
    Panel().IsChangingMJPt(1);
    auto action = EditAction(cam);
    EXPECT_EQ(Panel().IsChangingMJPt(), 0) << "the edit action starts out of moving mode";

    // The joint has to be selected before moving mode is switched on, because in that mode a press
    // places the selected joint.
    Click(*action, PointOf(boundary, *joint));
    EXPECT_EQ(action->GetCurrentLoop(), boundary);
    Panel().IsChangingMJPt(1);
    // The press is 3 above the edge and is projected onto it, so the joint lands at (70, 0).
    Drive(*action, {Move(70, 3), Down(70, 3)});
    ASSERT_EQ(Commands(), 1u);
    EXPECT_EQ(LastCommand()->GetCommandName(), CutFeatureEditorText::English(13224));
    EXPECT_EQ(PointOf(boundary, *joint), Point2D(70, 0));
    // Moving mode ends after one successful move; the next one needs the mode switched on again.
    EXPECT_EQ(Panel().IsChangingMJPt(), 0);
    // The picker keeps its own copy of each point. Selection, hover and panel must all take the
    // new one, or they would go on showing the joint at its old place.
    EXPECT_EQ(action->GetPicker().GetSelection()[0].second, Point2D(70, 0));
    EXPECT_EQ(*action->GetPicker().GetHovered(), Point2D(70, 0));
    ASSERT_FALSE(Panel().JointDisplays().empty());
    EXPECT_EQ(Panel().JointDisplays().back().points->at(0), Point2D(70, 0));
    EXPECT_EQ(Panel().JointDisplays().back().joints->at(0), joint);

    // Too close to a corner for the width: refused, the mode kept.
    Panel().IsChangingMJPt(1);
    // The point is only 0.1 from the corner at (100, 0).
    Drive(*action, {Move(99.9, 0), Down(99.9, 0)});
    EXPECT_EQ(Commands(), 1u);
    EXPECT_EQ(bed.Messages().Messages().back().text, CutFeatureEditorText::English(13262));
    // After a refusal the user can try another place at once, without switching the mode on again.
    EXPECT_EQ(Panel().IsChangingMJPt(), 1);

    // Cancel leaves moving mode and hides the panel.
    Drive(*action, {Key(kEsc)});
    EXPECT_EQ(Panel().IsChangingMJPt(), 0);
    EXPECT_FALSE(Panel().IsPaneVisible());

    // The refused move filed nothing, so the last command is still the successful move.
    UndoLast();
    EXPECT_NE(PointOf(boundary, *joint), Point2D(70, 0));

    // With nothing selected a click only leaves moving mode.
    auto fresh = EditAction(cam);
    Panel().IsChangingMJPt(1);
    Drive(*fresh, {Move(70, 0), Down(70, 0)});
    EXPECT_EQ(Panel().IsChangingMJPt(), 0);
    // The undo above took the only command off the list and the click added none.
    EXPECT_EQ(Commands(), 0u);
}

TEST_F(MicroJointEditing, AnUndoWhileEditingClearsTheSelectionAndHidesThePanel)
{
    auto action = EditAction(cam);
    CtrlA(*action);
    ASSERT_FALSE(action->GetPicker().GetSelection().empty());
    Panel().SetVisible(true);
    // Called directly, without a command having been undone. An undo can take away joints that are
    // still selected, so the action drops selection and hover whatever they hold.
    action->UpdateForUndoRedo();
    EXPECT_TRUE(action->GetPicker().GetSelection().empty());
    EXPECT_FALSE(action->GetPicker().GetHovered());
    EXPECT_FALSE(Panel().IsPaneVisible());
}

TEST_F(MicroJointEditing, TheDeleteActionDeletesEachPickAndCtrlADeletesEveryJointInOneCommand)
{
    IPatternLoopPtr const rect = cam.Loop(CamFactory::Rect);
    MicroJointListPtr const onRect = cam.JointsOf(rect);
    size_t const count = onRect->size();
    auto action = DeleteAction(cam);
    EXPECT_EQ(Prompt(*action), CutFeatureEditorText::SelectMicroJoint);
    // The point is worked out before the click, while the joint is still in the list. One click is
    // enough; no Delete key follows.
    Click(*action, PointOf(rect, *onRect->at(0)));
    EXPECT_EQ(Commands(), 1u);
    EXPECT_EQ(onRect->size(), count - 1);
    EXPECT_TRUE(action->GetPicker().GetSelection().empty());

    // Counted after the first deletion, so the undo at the end has to restore this number and not
    // the original one.
    size_t const total = cam.Features()->GetLoopMicroJointList()->GetAllMJPt()->size();
    ASSERT_GT(total, 0u);
    CtrlA(*action);
    EXPECT_EQ(Commands(), 2u);
    EXPECT_TRUE(cam.Features()->GetLoopMicroJointList()->GetAllMJPt()->empty());
    // Undoes the Ctrl+A command alone; the joint deleted by the single click stays deleted.
    UndoLast();
    EXPECT_EQ(cam.Features()->GetLoopMicroJointList()->GetAllMJPt()->size(), total);
}

TEST_F(MicroJointEditing, WidthChangesUndoInOrderAndLeadCommandsTouchOnlyTheirSide)
{
    MicroJointListPtr const joints = cam.JointsOf(cam.Loop(CamFactory::Boundary));
    ASSERT_GE(joints->size(), 2u);
    // The widths differ so that the undo has to remember one old value for each joint and not one
    // for the whole list.
    joints->at(1)->SetWidth(1.5);
    auto list = boost::make_shared<MicroJointList>();
    list->push_back(joints->at(0));
    list->push_back(joints->at(1));
    double const w0 = joints->at(0)->GetWidth();

    ModifyMicroJointWidthCommand first(EditorData(), list, 2.0);
    first.Do();
    // Built and run after the first command, so the widths it has to restore are 2.0 for both
    // joints.
    ModifyMicroJointWidthCommand second(EditorData(), list, 3.0);
    second.Do();
    EXPECT_DOUBLE_EQ(joints->at(1)->GetWidth(), 3.0);
    second.UnDo();
    EXPECT_DOUBLE_EQ(joints->at(0)->GetWidth(), 2.0);
    EXPECT_DOUBLE_EQ(joints->at(1)->GetWidth(), 2.0);
    // Undone in reverse order, the commands go back through 2.0 to the separate starting widths,
    // 1.5 for the second joint.
    first.UnDo();
    EXPECT_DOUBLE_EQ(joints->at(0)->GetWidth(), w0);
    EXPECT_DOUBLE_EQ(joints->at(1)->GetWidth(), 1.5);
    EXPECT_EQ(first.GetCommandName(), CutFeatureEditorText::English(13222));

    // A snapshot of the lead values of both sides, used to compare the joint before, during and
    // after the commands.
    struct Side {
        int in, out;
        double inLen, outLen, inAng, outAng;
    };
    auto sideOf = [](MicroJoint const& j) {
        return Side{j.EnableLeadIn(), j.EnableLeadOut(), j.GetLeadInLen(), j.GetLeadOutLen(), j.GetLeadInAng(),
                    j.GetLeadOutAng()};
    };
    MicroJoint& j = *joints->at(0);
    // All six values are set and differ between the sides where they can, so that a change to the
    // wrong side is seen.
    j.EnableLeadIn(1);
    j.EnableLeadOut(1);
    j.SetLeadInLen(1);
    j.SetLeadOutLen(2);
    j.SetLeadInAng(10);
    j.SetLeadOutAng(20);
    Side const start = sideOf(j);
    // 1 addresses the lead-in and 0 the lead-out. Both passes can compare with the same start
    // because each one undoes everything it did.
    for (int leadIn : {1, 0}) {
        // The last argument is the new enable value, so this switches off the chosen side, which
        // was on.
        ModifyMicroJointLeadCommand enable(EditorData(), list, leadIn, 0);
        ModifyMicroJointLeadLengthCommand length(EditorData(), list, leadIn, 7.0);
        ModifyMicroJointLeadAngleCommand angle(EditorData(), list, leadIn, 60.0);
        EXPECT_EQ(enable.GetCommandName(), CutFeatureEditorText::English(13223));
        enable.Do();
        length.Do();
        angle.Do();
        Side const s = sideOf(j);
        EXPECT_EQ(leadIn ? s.in : s.out, 0);
        EXPECT_EQ(leadIn ? s.out : s.in, 1) << "the other side keeps its enable";
        EXPECT_DOUBLE_EQ(leadIn ? s.inLen : s.outLen, 7.0);
        // The untouched side keeps its starting length: 2.0 for the lead-out when the lead-in is
        // changed, 1.0 the other way round.
        EXPECT_DOUBLE_EQ(leadIn ? s.outLen : s.inLen, leadIn ? 2.0 : 1.0);
        EXPECT_DOUBLE_EQ(leadIn ? s.inAng : s.outAng, 60.0) << "degrees as entered";
        EXPECT_DOUBLE_EQ(leadIn ? s.outAng : s.inAng, leadIn ? 20.0 : 10.0);
        // The three are undone in the reverse order of Do(), as the undo list would do it.
        angle.UnDo();
        length.UnDo();
        enable.UnDo();
        Side const back = sideOf(j);
        EXPECT_EQ(back.in, start.in);
        EXPECT_EQ(back.out, start.out);
        EXPECT_DOUBLE_EQ(back.inLen, start.inLen);
        EXPECT_DOUBLE_EQ(back.outLen, start.outLen);
        EXPECT_DOUBLE_EQ(back.inAng, start.inAng);
        EXPECT_DOUBLE_EQ(back.outAng, start.outAng);
    }
}

TEST_F(MicroJointEditing, OnlyTheAddCommandTellsTheObservers)
{
    IPatternLoopPtr const rect = cam.Loop(CamFactory::Rect);
    PatternLoopMicroJointPtr const set = cam.FeatureOf(rect)->GetLoopMicroJoint();
    CountingObserver observer;
    set->AddObserver(&observer);
    auto list = boost::make_shared<MicroJointList>();
    list->push_back(set->GetMicroJointList()->at(0));
    // Kept apart from the set's list: undoing the delete puts the joint back at the end, so index
    // 0 may then be another joint.
    MicroJointPtr const joint = list->at(0);
    std::vector<boost::shared_ptr<ICommand>> const commands{
        boost::make_shared<DeleteMicroJointOnPatternLoopCommand>(EditorData(), cam.Features()->GetLoopMicroJointList(),
                                                                 list),
        boost::make_shared<ModifyMicroJointPtCommand>(EditorData(), joint, joint->GetPatternID(),
                                                      joint->GetPatternPosition()),
        boost::make_shared<ModifyMicroJointWidthCommand>(EditorData(), list, 0.5),
        boost::make_shared<ModifyMicroJointLeadCommand>(EditorData(), list, 1, 1)};
    // Each command is undone before the next is run, so the joint is back in its set when the
    // others change it.
    for (auto const& command : commands) {
        command->Do();
        command->UnDo();
    }
    EXPECT_TRUE(observer.events.empty());
    // Adds a copy, so that the set does not hold the same joint object twice.
    AddMicroJointOnPatternLoopCommand add(EditorData(), set, boost::make_shared<MicroJoint>(*joint));
    add.Do();
    EXPECT_EQ(observer.events, std::vector<int>{-1});
    // The observer is a local object while the set belongs to the fixture and outlives it, so it
    // must be removed first.
    set->RemoveObserver(observer.GetID());
}

} // namespace
} // namespace Quorvant
