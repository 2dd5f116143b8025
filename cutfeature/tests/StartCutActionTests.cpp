// The start-cut actions of the cut-feature editor and their commands, driven on the
// cut-feature bed with the real command manager: moving the start point (every kind of move,
// refusals, cancel, array loops), switching the cut side through its three offsets and back
// with undo, and reversing the cut direction.
#include "support/CamFactory.h"
#include "support/CountingObserver.h"

#include "cutfeature/CornerStartCutPt.h"
#include "cutfeature/GeometryStartCutPt.h"
#include "cutfeature/LeadInOutLine.h"
#include "cutfeature/LeadInOutNone.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "cutfeature/editor/ChangeCutDirectionOfPatternLoopAction.h"
#include "cutfeature/editor/ChangeCutSideOfPatternLoopAction.h"
#include "cutfeature/editor/ChangeDirectionOfPatternLoopCommand.h"
#include "cutfeature/editor/ChangeStartCutPtOfPatternLoopAction.h"
#include "cutfeature/editor/CutFeatureEditorText.h"
#include "cutfeature/editor/ModifyStartCutPtOfPatternLoopCommand.h"
#include "cutfeature/editor/ModifyStartCutPtOfPatternLoopCommand_2.h"
#include "expertlib/ParamConfigItemType.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/tests/support/EventScript.h"
#include "geometryfeature/tests/support/LoopBuilders.h"
#include "geometryfeature/tests/support/PatternLists.h"

#include "basedata/IObserver.h"
#include "basedata/QvData.h"
#include "geometrybase/LineArc2DList.h"
#include "testsupport/EventLogCapture.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace Quorvant {
namespace {

using namespace Testing;

// The length comes from the cached lead geometry, not from the lead object, so it shows what the
// cut would really run after its last cache update. A cut whose lead has no geometry counts as
// length 0 instead of failing on a null pointer.
double StartCutLeadLength(PatternLoopStartCut const& cut, bool in)
{
    LineArc2DListPtr const g = in ? cut.GetCacheData()->GetLeadInGeom() : cut.GetCacheData()->GetLeadOutGeom();
    return g ? g->GetTotalLength() : 0.0;
}

// One bed serves a whole test, while the test may build several factories and actions on it. The
// actions get the bed's viewport, and the commands they build turn up in the bed's command
// manager. Counts and messages therefore add up across the blocks of a test, which is why the
// tests compare with a count taken beforehand.
class StartCutActions : public ::testing::Test {
protected:
    // The cast shares the item held in the factory's configuration and makes no copy, so a value
    // set through the result is also what an action built with this rule sees. It gives null if
    // the configured item is of another type.
    LeadAssignmentRulePtr Rule(CamFactory const& cam)
    {
        return boost::dynamic_pointer_cast<LeadAssignmentRule>(cam.Config()->GetItemByType(PARAMCONFIG_ITEM_LEAD));
    }
    // The action works on the factory's own lists, so the start cuts a test holds from the same
    // factory are the ones that get changed.
    boost::shared_ptr<ChangeStartCutPtOfPatternLoopAction> StartPointAction(CamFactory const& cam)
    {
        return boost::make_shared<ChangeStartCutPtOfPatternLoopAction>(cam.Patterns(), cam.Loops(), cam.Features(),
                                                                       bed.ViewPort(), Rule(cam));
    }
    // Picks the loop at `at`, then the position `to`; what the second press returned.
    int MoveStart(ChangeStartCutPtOfPatternLoopAction& action, Point2D const& at, Point2D const& to)
    {
        // The first press picks the loop and takes the action from state 0 to 1, the second one
        // places the start. Each press follows a move to the same position, because the hovered
        // loop and the candidate point are found on moves. Only the last result is returned; a
        // refused first press has to be tested with Drive directly.
        std::vector<int> const results = Drive(action, {Move(at.X(), at.Y()), Down(at.X(), at.Y()), Move(to.X(), to.Y()),
                                                        Down(to.X(), to.Y())});
        return results.back();
    }
    // Only commands that can still be undone are counted, so an undo lowers the number and a
    // refused click leaves it as it was.
    size_t Commands() { return bed.Commands().GetUndoCommands()->size(); }
    // The list must not be empty. The tests assert the new count first, which also makes sure that
    // the command looked at is the new one and not one from an earlier move.
    boost::shared_ptr<ICommand> LastCommand() { return bed.Commands().GetUndoCommands()->back(); }

    CutFeatureBed bed;
};

TEST_F(StartCutActions, MovingTheStartPointBuildsTheCommandOfTheMove)
{
    CamFactory cam(LoopListOf({CutLoopFactory().RectPolygon()}));
    IPatternLoopPtr const loop = cam.Loop(0);
    PatternLoopStartCutPtr const cut = cam.StartCutOf(loop);
    ASSERT_TRUE(cut);
    // The value is set so that the over-cut found on the corner start further down can be traced
    // back to the rule.
    Rule(cam)->SetOverCutAtCorner(0.7);
    auto action = StartPointAction(cam);

    // Onto a plain point of the bottom edge (from whatever the assignment chose): a geometry start.
    EXPECT_EQ(MoveStart(*action, Point2D(10, 0.2), Point2D(10, 0)), 1);
    // The second press ends the move and the action is ready for the next loop, so the same action
    // object can be used for all the moves of this test.
    EXPECT_EQ(action->GetPickState(), 0);
    // The number of the prompt comes back through the reference; starting from 0 shows that it was
    // written.
    int prompt = 0;
    action->GetPromptMessage(prompt);
    EXPECT_EQ(prompt, 13286);
    ASSERT_EQ(cut->GetLoopStartCutPt()->GetStartCutPtType(), START_CUT_PT_GEOMETRY);
    EXPECT_TRUE(cut->GetCacheData()->GetStartCutPt().IsEqual(Point2D(10, 0), 1e-6));

    // Geometry to geometry: the point moves, the lead objects stay and follow.
    ILeadInOutPtr const leadIn = cut->GetLeadIn();
    // The lead and the point are kept as pointers, because the checks below are about identity:
    // this kind of move must change the existing point object in place, not put an equal one in
    // its position.
    IPatternLoopStartCutPtPtr const point = cut->GetLoopStartCutPt();
    size_t const before = Commands();
    // The pick lies 0.2 outside the right edge x = 20, near enough to find the loop. The target is
    // the middle of that edge, well away from both corners.
    MoveStart(*action, Point2D(20.2, 5), Point2D(20, 5));
    ASSERT_EQ(Commands(), before + 1);
    EXPECT_TRUE(boost::dynamic_pointer_cast<ModifyStartCutPtOfPatternLoopCommand>(LastCommand()));
    EXPECT_EQ(LastCommand()->GetCommandName(), "Modify Start Point");
    EXPECT_EQ(cut->GetLeadIn(), leadIn);
    EXPECT_EQ(cut->GetLoopStartCutPt(), point);
    EXPECT_TRUE(cut->GetCacheData()->GetStartCutPt().IsEqual(Point2D(20, 5), 1e-6));
    // The lead-in runs towards the contour, so the end of its last element is the start point. If
    // only the point were moved and the cache left alone, this end would still have x = 10.
    EXPECT_NEAR(cut->GetCacheData()->GetLeadInGeom()->back()->GetEndPoint().X(), 20, 1e-6) << "the lead follows";

    // A click on the present start point builds nothing and returns to state 0.
    MoveStart(*action, Point2D(20.2, 5), Point2D(20, 5));
    EXPECT_EQ(Commands(), before + 1);
    EXPECT_EQ(action->GetPickState(), 0);

    // Onto the 90-degree corner (20, 0): a corner start with the rule's over-cut and leads of
    // the old lengths.
    double const inLength = StartCutLeadLength(*cut, true);
    double const outLength = StartCutLeadLength(*cut, false);
    // The target is about 0.07 away from the corner, 0.05 in each direction. It must snap, which
    // the tight tolerance of 1e-9 on (20, 0) confirms below.
    MoveStart(*action, Point2D(20.2, 5), Point2D(20.05, -0.05));
    ASSERT_EQ(Commands(), before + 2);
    // A change of the kind of start needs the other command class, the one that exchanges the
    // start point object together with the leads.
    EXPECT_TRUE(boost::dynamic_pointer_cast<ModifyStartCutPtOfPatternLoopCommand_2>(LastCommand()));
    auto const corner = boost::dynamic_pointer_cast<CornerStartCutPt>(cut->GetLoopStartCutPt());
    ASSERT_TRUE(corner);
    EXPECT_DOUBLE_EQ(corner->GetOverCut(), 0.7);
    EXPECT_NEAR(StartCutLeadLength(*cut, true), inLength, 1e-6);
    auto const leadOut = boost::dynamic_pointer_cast<LeadInOutLine>(cut->GetLeadOut());
    ASSERT_TRUE(leadOut);
    EXPECT_NEAR(leadOut->GetLength(), outLength, 1e-6) << "the lead-out object keeps the old length";
    EXPECT_TRUE(cut->GetCacheData()->GetStartCutPt().IsEqual(Point2D(20, 0), 1e-9));

    // From the corner to a plain point: a geometry start with the rule's leads.
    MoveStart(*action, Point2D(20.2, 5), Point2D(10, 10));
    ASSERT_EQ(Commands(), before + 3);
    EXPECT_TRUE(boost::dynamic_pointer_cast<GeometryStartCutPt>(cut->GetLoopStartCutPt()));
    EXPECT_NEAR(StartCutLeadLength(*cut, true), 3, 1e-6) << "the rule's inner lead-in";

    // One undo puts the corner start back with its leads; a redo takes it away again.
    bed.Commands().Undo(LastCommand());
    // The comparison is by pointer: the command keeps the replaced start point and puts that very
    // object back, so anyone still holding it sees the live one again.
    EXPECT_EQ(cut->GetLoopStartCutPt(), corner);
    // The command just undone is the last entry of the redo list.
    bed.Commands().Redo(bed.Commands().GetRedoCommands()->back());
    EXPECT_TRUE(boost::dynamic_pointer_cast<GeometryStartCutPt>(cut->GetLoopStartCutPt()));
}

TEST_F(StartCutActions, OnTheContourTheNewLeadsAreNone)
{
    CamFactory cam(LoopListOf({CutLoopFactory().RectPolygon()}));
    PatternLoopStartCutPtr const cut = cam.StartCutOf(cam.Loop(0));
    // The side is set directly on the cut and not through a command, so the cache has to be
    // brought up to date by hand before the action works with it.
    cut->SetLoopCutSide(LOOP_CUT_SIDE_ON);
    PatternLoopStartCutDataProcessor::UpdateCache(cut);
    auto action = StartPointAction(cam);
    // The target (20, 10) is a corner, so the start changes its kind and new leads have to be
    // made. A move that keeps the geometry start would keep the old leads and prove nothing here.
    MoveStart(*action, Point2D(10, 0.2), Point2D(20, 10));
    ASSERT_TRUE(boost::dynamic_pointer_cast<CornerStartCutPt>(cut->GetLoopStartCutPt()));
    EXPECT_TRUE(boost::dynamic_pointer_cast<LeadInOutNone>(cut->GetLeadIn()));
    EXPECT_TRUE(boost::dynamic_pointer_cast<LeadInOutNone>(cut->GetLeadOut()));
}

TEST_F(StartCutActions, RefusalsStraightJointsArraysAndCancel)
{
    // A straight joint at (10, 0) between two collinear lines: nothing, the state stays 1.
    IPatternLoopPtr const flat = PointLoop({Point2D(0, 0), Point2D(10, 0), Point2D(20, 0), Point2D(20, 10), Point2D(0, 10)});
    // The loop is put together by hand from points, so its cached data must be filled before the
    // factory assigns a start cut to it.
    PatternLoopProcessor::UpdateCacheEx(flat);
    {
        CamFactory cam(LoopListOf({flat}));
        auto action = StartPointAction(cam);
        size_t const before = Commands();
        // The first press succeeds and the second returns 0. The picked loop stays picked, so the
        // user can choose another position without starting again.
        EXPECT_EQ(MoveStart(*action, Point2D(5, 0.2), Point2D(10, 0)), 0);
        EXPECT_EQ(action->GetPickState(), 1);
        EXPECT_EQ(Commands(), before);
        // Cancel acts in state 1 only.
        EXPECT_EQ(Drive(*action, {Key(27)}).back(), 1);
        EXPECT_EQ(action->GetPickState(), 0);
        // In state 0 the same key must change nothing; the action does not fall below its first
        // state.
        Drive(*action, {Key(27)});
        EXPECT_EQ(action->GetPickState(), 0);
    }
    // An open loop is refused with 13288.
    {
        CamFactory cam(LoopListOf({CutLoopFactory().OpenPolyline()}));
        auto action = StartPointAction(cam);
        // The refusal comes at the first press, before a position is asked for, so state 1 is
        // never entered.
        EXPECT_EQ(Drive(*action, {Move(5, 0.1), Down(5, 0.1)}).back(), 0);
        EXPECT_EQ(action->GetPickState(), 0);
        // The bed collects messages for the whole test. Exactly one entry therefore also shows
        // that the straight joint and the cancel above reported nothing.
        ASSERT_EQ(bed.Messages().Messages().size(), 1u);
        EXPECT_EQ(bed.Messages().Messages()[0].text, CutFeatureEditorText::English(13288));
        EXPECT_EQ(bed.Messages().Messages()[0].caption, CutFeatureEditorText::TranslateString(11501));
    }
    // An array loop: the candidate lies on the first instance, node 0.
    {
        CutLoopFactory loops;
        CamFactory cam(LoopListOf({loops.CircleGrid()}));
        auto action = StartPointAction(cam);
        // The last move is needed because the press only picks the loop; the candidate is worked
        // out on the next move. The cursor is about 47.7 from the origin, so a candidate at
        // distance 5 from it can only come from mapping the position back to the first instance.
        Drive(*action, {Move(40, 26), Down(40, 26), Move(40, 26)});
        ASSERT_EQ(action->GetPickState(), 1);
        EXPECT_EQ(action->GetCandidateNode(), 0);
        EXPECT_NEAR(action->GetCandidate().DistanceTo(Point2D(0, 0)), 5, 1e-6) << "on the circle about the origin";
    }
}

TEST_F(StartCutActions, ThreeCutSideClicksPassTheThreeOffsetsAndUndoRestoresEach)
{
    CamFactory cam(LoopListOf({CutLoopFactory().RectPolygon()}));
    PatternLoopStartCutPtr const cut = cam.StartCutOf(cam.Loop(0));
    auto action = boost::make_shared<ChangeCutSideOfPatternLoopAction>(cam.Patterns(), cam.Loops(), cam.Features(),
                                                                       bed.ViewPort(), Rule(cam));
    // The state holds the leads as shared pointers, so replaced leads stay alive and a new object
    // cannot get the address of an old one and pass as equal.
    struct State {
        int offset;
        ILeadInOutPtr in, out;
    };
    auto now = [&] {
        return State{PatternLoopStartCutDataProcessor::CalculateLoopCutOffset(cut.get()), cut->GetLeadIn(), cut->GetLeadOut()};
    };
    // Entry 0 is the state before any click and entry i the state after i clicks, which makes four
    // entries for three clicks.
    std::vector<State> states{now()};
    std::set<int> offsets{states[0].offset};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Drive(*action, {Move(10, 0.2), Down(10, 0.2)}).back(), 1);
        states.push_back(now());
        offsets.insert(states.back().offset);
    }
    // Four states with three different offsets mean exactly one repeat, and the next check shows
    // that the last equals the first: the offsets run a, b, c, a.
    EXPECT_EQ(offsets.size(), 3u) << "the three cut offsets";
    EXPECT_EQ(states[3].offset, states[0].offset);
    EXPECT_EQ(states[3].in, states[0].in) << "its first leads back";
    EXPECT_EQ(states[3].out, states[0].out);
    EXPECT_EQ(bed.Commands().GetUndoCommands()->back()->GetCommandName(), "Switch Cut Side");
    // Each undo must land on the state before its click: the first on entry 2, then 1, then 0. The
    // leads are compared by pointer again, so the commands have to bring back the former objects,
    // not equal new ones.
    for (int i = 2; i >= 0; --i) {
        bed.Commands().Undo(bed.Commands().GetUndoCommands()->back());
        State const s = now();
        EXPECT_EQ(s.offset, states[i].offset) << i;
        EXPECT_EQ(s.in, states[i].in) << i;
        EXPECT_EQ(s.out, states[i].out) << i;
    }

    // An open loop is refused with 13282.
    CamFactory open(LoopListOf({CutLoopFactory().OpenPolyline()}));
    auto onOpen = boost::make_shared<ChangeCutSideOfPatternLoopAction>(open.Patterns(), open.Loops(), open.Features(),
                                                                       bed.ViewPort(), Rule(open));
    EXPECT_EQ(Drive(*onOpen, {Move(5, 0.1), Down(5, 0.1)}).back(), 0);
    // The list is checked before its last entry is read, and the test stops here if no message was
    // written.
    ASSERT_FALSE(bed.Messages().Texts().empty());
    EXPECT_EQ(bed.Messages().Texts().back(), CutFeatureEditorText::English(13282));
}

TEST_F(StartCutActions, WithoutALeadRuleNothingIsBuiltAndAWarningIsWritten)
{
    CamFactory cam(LoopListOf({CutLoopFactory().RectPolygon()}));
    // The capture is set up before the actions are built and driven, so it sees the warnings they
    // write.
    EventLogCapture log;
    auto side = boost::make_shared<ChangeCutSideOfPatternLoopAction>(cam.Patterns(), cam.Loops(), cam.Features(),
                                                                     bed.ViewPort(), LeadAssignmentRulePtr());
    auto start = boost::make_shared<ChangeStartCutPtOfPatternLoopAction>(cam.Patterns(), cam.Loops(), cam.Features(),
                                                                         bed.ViewPort(), LeadAssignmentRulePtr());
    size_t const before = Commands();
    Drive(*side, {Move(10, 0.2), Down(10, 0.2)});
    MoveStart(*start, Point2D(10, 0.2), Point2D(7, 10));
    EXPECT_EQ(Commands(), before);
    // One line is expected from each of the two actions. The failure text reads the first line
    // only if there is one, since indexing an empty list would be undefined.
    EXPECT_EQ(log.lines.size(), 2u) << (log.lines.empty() ? std::string() : log.lines[0]);
    // The second press ends the move even though no command could be built, so the action does not
    // hang in state 1.
    EXPECT_EQ(start->GetPickState(), 0);

    // A loop without a feature set is ignored.
    auto bare = boost::make_shared<PatternLoopCutFeatureList>();
    // The feature list is empty, so the loop can be hovered but has no start cut to reverse. The
    // click still returns 1, yet the command count stays the same.
    auto onBare = boost::make_shared<ChangeCutDirectionOfPatternLoopAction>(cam.Patterns(), cam.Loops(), bare,
                                                                            bed.ViewPort());
    EXPECT_EQ(Drive(*onBare, {Move(10, 0.2), Down(10, 0.2)}).back(), 1);
    EXPECT_EQ(Commands(), before);
}

TEST_F(StartCutActions, ReversingTheDirectionTwiceIsTheIdentityAndNotifies)
{
    CamFactory cam(LoopListOf({CutLoopFactory().RectPolygon(), CutLoopFactory().OpenPolyline()}));
    // The closed and the open loop go through the same steps, because reversing may show up as a
    // changed direction flag or as a moved start point, and the check below accepts either.
    for (IPatternLoopPtr const& loop : *cam.Loops()) {
        PatternLoopStartCutPtr const cut = cam.StartCutOf(loop);
        auto observer = boost::make_shared<CountingObserver>();
        // The cut gets a raw pointer, so the observer must stay alive while it is registered; it
        // is removed by its id at the end of each pass.
        cut->AddObserver(observer.get());
        Point2D const start = cut->GetCacheData()->GetStartCutPt();
        int const follow = cut->SameDirectionWithPatternLoop();
        ChangeDirectionOfPatternLoopCommand command(bed.GetEditorData(), cut);
        EXPECT_EQ(command.GetCommandName(), "Change Cut Direction");
        command.Do();
        // The flag and the question whether the start stayed are packed into one number, and the
        // unchanged state is follow * 10 + 1. With follow = 1 that is 11; a flipped flag with the
        // same start gives 1, a kept flag with a moved start gives 10, so either change passes.
        EXPECT_NE(cut->SameDirectionWithPatternLoop() * 10 + (cut->GetCacheData()->GetStartCutPt() == start),
                  follow * 10 + 1)
            << "something changed";
        command.UnDo();
        EXPECT_EQ(cut->SameDirectionWithPatternLoop(), follow);
        EXPECT_TRUE(cut->GetCacheData()->GetStartCutPt().IsEqual(start, 1e-9));
        // One event with the value -1 is expected for the Do and one for the UnDo, so views learn
        // of both directions of the change.
        EXPECT_EQ(observer->events, (std::vector<int>{-1, -1}));
        cut->RemoveObserver(observer->GetID());
    }
    // The action accepts open loops: a click builds the command.
    CamFactory open(LoopListOf({CutLoopFactory().OpenPolyline()}));
    auto action = boost::make_shared<ChangeCutDirectionOfPatternLoopAction>(open.Patterns(), open.Loops(),
                                                                            open.Features(), bed.ViewPort());
    size_t const before = Commands();
    // The key press returns 1 like the mouse events but must not build anything; the count below
    // rises by one, for the click alone.
    EXPECT_EQ(Drive(*action, {Move(5, 0.1), Down(5, 0.1), Key(65)}), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(Commands(), before + 1);
}

} // namespace
} // namespace Quorvant
