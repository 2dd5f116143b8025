// Picking start cuts and editing their leads and end cuts: the feature picker's click and
// window picks, Ctrl and Ctrl+A, the lead-editing action handing its selection to the
// start-cut panel, and the lead and end-cut commands with undo and redo.
#include "support/CamFactory.h"

#include "cutfeature/CornerStartCutPt.h"
#include "cutfeature/GeometryStartCutPt.h"
#include "cutfeature/LeadInOutArc.h"
#include "cutfeature/LeadInOutLine.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "cutfeature/editor/CutFeatureEditor.h"
#include "cutfeature/editor/CutFeatureEditorText.h"
#include "cutfeature/editor/EditLeadOfPatternLoopAction.h"
#include "cutfeature/editor/ModifyEndCutPtOfPatternLoopCommand.h"
#include "cutfeature/editor/ModifyLeadOfPatternLoopCommand.h"
#include "geometryfeature/tests/support/EventScript.h"

#include "uilib/ApplicationCore.h"
#include "uilib/ValInputMgr.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace Quorvant {
namespace {

using namespace Testing;

// Drives the lead-editing action with scripted mouse and key events, then runs the lead and
// end-cut commands directly on start cuts of the same generated part. SetUp builds one action over
// the part's patterns, loops and features. Events change the selection in its picker, and the
// tests read the outcome back from the picker, the prompt number and the displays recorded by the
// panel. Ctrl is simulated by the ctrl flag, which stays set until a test clears it. The command
// tests bypass the action: they wrap start cuts in a list, call Do and UnDo, and compare values or
// pointers.
class LeadEditing : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lambda reads the flag at each query, so a test presses or releases Ctrl just by
        // assigning ctrl.
        ValInputMgr::GetInstance()->SetKeyStateProvider([this] { return ctrl; });
        action = boost::make_shared<EditLeadOfPatternLoopAction>(cam.Patterns(), cam.Loops(), cam.Features(),
                                                                 bed.ViewPort(), LeadAssignmentRulePtr(),
                                                                 ConditionTypeListPtr());
    }
    // The provider captures this fixture but is held by a singleton that outlives it, so it must
    // be removed before the fixture is destroyed.
    void TearDown() override { ValInputMgr::GetInstance()->SetKeyStateProvider(nullptr); }

    std::vector<std::pair<PatternLoopStartCutPtr, Point2D>> AllPairs() const
    {
        return cam.Features()->GetLoopStartCutDataList()->GetAllStaEndPtPair();
    }
    // Reduces the selection to a set of raw pointers, which hides order and duplicates. A test
    // that cares about duplicates must also compare the size of GetSelection().
    std::set<PatternLoopStartCut*> Selected() const
    {
        std::set<PatternLoopStartCut*> out;
        for (auto const& pair : action->GetPicker().GetSelection())
            out.insert(pair.first.get());
        return out;
    }
    // Computes the expected result of a window pick independently of the picker, by testing each
    // start point against the rectangle.
    std::set<PatternLoopStartCut*> Inside(Rect2D const& r) const
    {
        std::set<PatternLoopStartCut*> out;
        for (auto const& pair : AllPairs())
            if (r.ContainPt(pair.second))
                out.insert(pair.first.get());
        return out;
    }
    int Prompt() const
    {
        int id = 0;
        action->GetPromptMessage(id);
        return id;
    }
    RecordingCutFeaturePanel& Panel() { return bed.Panel(CutFeaturePanelKind::StartCut); }

    bool ctrl = false;
    // The declaration order matters: appScope takes the address of app, so app must be built first
    // and destroyed after it. The action comes last, so the fixture lets go of it before the bed
    // and the part it was built from.
    ApplicationCore app;
    ScopedApplicationCore appScope{&app};
    CutFeatureBed bed;
    CamFactory cam;
    boost::shared_ptr<EditLeadOfPatternLoopAction> action;
};

TEST_F(LeadEditing, PickerClicksWindowsCtrlAndCtrlA)
{
    auto const all = AllPairs();
    // The search below starts from all[0] without checking, so the list must not be empty.
    ASSERT_GE(all.size(), 5u);
    EXPECT_EQ(Prompt(), 13280);

    // A far click picks the nearest start point.
    Point2D const far(500, 500);
    // A linear scan finds the expected start cut; the strict comparison keeps the earlier one when
    // two are equally far.
    size_t nearest = 0;
    for (size_t i = 1; i < all.size(); ++i)
        if (all[i].second.DistanceTo(far) < all[nearest].second.DistanceTo(far))
            nearest = i;
    // Press and release are sent separately so that the prompt can be read while the button is
    // down: 13280 before the press, 12481 during it, 13285 once something is selected.
    Drive(*action, {Down(500, 500)});
    EXPECT_EQ(Prompt(), 12481);
    Drive(*action, {Up(500, 500)});
    EXPECT_EQ(Selected(), std::set<PatternLoopStartCut*>{all[nearest].first.get()});
    EXPECT_EQ(Prompt(), 13285);
    ASSERT_EQ(Panel().LeadDisplays().size(), 1u) << "the selection goes to the panel";
    EXPECT_EQ(Panel().LeadDisplays()[0].startCuts->size(), 1u);
    EXPECT_EQ(Panel().LeadDisplays()[0].data.GetEditorName(), action->GetEditorData().GetEditorName());

    // A window gives the same set in all four drag directions, and replaces the selection.
    Rect2D const window(-1, 60, -1, 60);
    std::set<PatternLoopStartCut*> const inside = Inside(window);
    // With an empty expected set the comparisons below would prove nothing about the window.
    ASSERT_FALSE(inside.empty());
    std::pair<Point2D, Point2D> const drags[] = {{Point2D(-1, -1), Point2D(60, 60)}, {Point2D(60, 60), Point2D(-1, -1)},
                                                 {Point2D(-1, 60), Point2D(60, -1)}, {Point2D(60, -1), Point2D(-1, 60)}};
    // The drags follow one another without Ctrl and without clearing, so each has to replace what
    // the one before it left, starting with the far click's pick.
    for (auto const& [a, b] : drags) {
        Drive(*action, {Down(a.X(), a.Y()), Move(b.X(), b.Y()), Up(b.X(), b.Y())});
        EXPECT_EQ(Selected(), inside);
    }

    // An empty window keeps the selection, and the prompt says it is selected.
    Drive(*action, {Down(300, 300), Up(310, 310)});
    EXPECT_EQ(Selected(), inside);
    EXPECT_EQ(Prompt(), 13285);

    // Ctrl adds; Ctrl on a selected point keeps it once.
    Drive(*action, {Down(500, 500), Up(500, 500)});
    // The plain click just before has reduced the selection to the nearest start cut. The first
    // window then has to add to it, and the identical second window has to change nothing.
    ctrl = true;
    Drive(*action, {Down(-1, -1), Up(60, 60)});
    Drive(*action, {Down(-1, -1), Up(60, 60)});
    std::set<PatternLoopStartCut*> both = inside;
    both.insert(all[nearest].first.get());
    EXPECT_EQ(Selected(), both);
    // Selected() would hide a start cut held twice, so the size of the picker's own list is
    // compared as well.
    EXPECT_EQ(action->GetPicker().GetSelection().size(), both.size()) << "each start cut once";

    // Ctrl+A selects every start cut and shows them.
    Panel().Clear();
    // The ctrl flag is still set from the window picks, which is what turns this plain A key into
    // Ctrl+A.
    Drive(*action, {Key(kKeyA)});
    EXPECT_EQ(action->GetPicker().GetSelection().size(), all.size());
    ASSERT_EQ(Panel().LeadDisplays().size(), 1u);
    EXPECT_EQ(Panel().LeadDisplays()[0].startCuts->size(), all.size());
    ctrl = false;

    // An undo or a redo hides the panel.
    Panel().Clear();
    action->UpdateForUndoRedo();
    // A single false means one hide and no show in between.
    EXPECT_EQ(Panel().Calls(), std::vector<bool>{false});
}

// Uses a second action with an empty feature list on the same bed, so anything it displayed would
// reach the panel checked here. The prompt ends at 13284 instead of the 13285 seen with a
// selection.
TEST_F(LeadEditing, APartWithoutStartCutsSelectsNothing)
{
    auto empty = boost::make_shared<PatternLoopCutFeatureList>();
    auto none = boost::make_shared<EditLeadOfPatternLoopAction>(cam.Patterns(), cam.Loops(), empty, bed.ViewPort(),
                                                                LeadAssignmentRulePtr(), ConditionTypeListPtr());
    Drive(*none, {Move(10, 10), Down(10, 10), Up(10, 10)});
    int prompt = 0;
    none->GetPromptMessage(prompt);
    EXPECT_EQ(prompt, 13284);
    EXPECT_TRUE(none->GetPicker().GetSelection().empty());
    EXPECT_TRUE(Panel().LeadDisplays().empty());
}

// Puts the given pointers into the list in order, without cloning. A command therefore edits the
// part's own start cuts, and index i in the list matches index i in the caller's vectors.
PatternLoopStartCutListPtr ListOfCuts(std::vector<PatternLoopStartCutPtr> const& cuts)
{
    auto list = boost::make_shared<PatternLoopStartCutList>();
    for (auto const& c : cuts)
        list->push_back(c);
    return list;
}

// The leads are compared by pointer: Do has to install the very objects passed in, one per start
// cut by index, and undo has to bring back the original objects rather than equal copies. The
// lead-outs must stay the same objects throughout.
TEST_F(LeadEditing, ALeadCommandReplacesOneKindOfLeadOnEveryStartCutAndUndoes)
{
    std::vector<PatternLoopStartCutPtr> cuts{cam.StartCutOf(cam.Loop(CamFactory::Rect)),
                                             cam.StartCutOf(cam.Loop(CamFactory::Circle)),
                                             cam.StartCutOf(cam.Loop(CamFactory::Rounded))};
    std::vector<ILeadInOutPtr> oldIns, outs;
    auto fresh = boost::make_shared<std::vector<ILeadInOutPtr>>();
    for (auto const& c : cuts) {
        oldIns.push_back(c->GetLeadIn());
        outs.push_back(c->GetLeadOut());
        fresh->push_back(boost::make_shared<LeadInOutArc>(LEAD_TYPE_IN, 1.0, 1.5));
    }
    auto command = boost::make_shared<ModifyLeadOfPatternLoopCommand>(bed.GetEditorData(), LEAD_TYPE_IN,
                                                                      ListOfCuts(cuts), fresh);
    EXPECT_EQ(command->GetCommandName(), "Modify Lead In/Out Data");
    // Do is called by hand before the command is registered; the undo then goes through the
    // command manager instead of calling UnDo directly.
    command->Do();
    bed.Commands().AddCommand(command);
    for (size_t i = 0; i < cuts.size(); ++i) {
        EXPECT_EQ(cuts[i]->GetLeadIn(), (*fresh)[i]);
        EXPECT_EQ(cuts[i]->GetLeadOut(), outs[i]);
    }
    ASSERT_TRUE(bed.Commands().Undo(command));
    for (size_t i = 0; i < cuts.size(); ++i) {
        EXPECT_EQ(cuts[i]->GetLeadIn(), oldIns[i]);
        EXPECT_EQ(cuts[i]->GetLeadOut(), outs[i]);
    }
}

TEST_F(LeadEditing, EndCutEditsUndoEachLoopToItsOwnValueAndTakeCornerLeadOutsAway)
{
    // Geometry starts with different over-cuts, and a corner start of the rectangle.
    PatternLoopStartCutPtr const circle = cam.StartCutOf(cam.Loop(CamFactory::Circle));
    PatternLoopStartCutPtr const rounded = cam.StartCutOf(cam.Loop(CamFactory::Rounded));
    auto g1 = boost::dynamic_pointer_cast<GeometryStartCutPt>(circle->GetLoopStartCutPt());
    auto g2 = boost::dynamic_pointer_cast<GeometryStartCutPt>(rounded->GetLoopStartCutPt());
    // A start cut of another kind would make the cast null, and the lines below dereference both
    // pointers.
    ASSERT_TRUE(g1 && g2);
    // The two values differ from each other and from the new 1.0, so an undo that restored one
    // common value to both loops would fail.
    g1->SetOverCut(0.25);
    g2->SetOverCut(-0.5);
    ModifyEndCutPtOfPatternLoopCommand geometry(bed.GetEditorData(), ListOfCuts({circle, rounded}), 1.0);
    EXPECT_EQ(geometry.GetCommandName(), "Modify End Point");
    geometry.Do();
    EXPECT_DOUBLE_EQ(g1->GetOverCut(), 1.0);
    EXPECT_DOUBLE_EQ(g2->GetOverCut(), 1.0);
    geometry.UnDo();
    EXPECT_DOUBLE_EQ(g1->GetOverCut(), 0.25);
    EXPECT_DOUBLE_EQ(g2->GetOverCut(), -0.5);

    // A corner start whose lead-out is a line of length 5: 0, undo 5, redo 0.
    PatternLoopStartCutPtr const rect = cam.StartCutOf(cam.Loop(CamFactory::Rect));
    auto corner = boost::make_shared<CornerStartCutPt>();
    rect->SetLoopStartCutPt(corner);
    // The test keeps its own pointer to this lead, so the checks hold only if the command changes
    // the length in place rather than installing another lead.
    auto line = boost::make_shared<LeadInOutLine>(LEAD_TYPE_OUT, 5.0, 1.0);
    rect->SetLeadOut(line);
    ModifyEndCutPtOfPatternLoopCommand atCorner(bed.GetEditorData(), ListOfCuts({rect}), 0.0);
    atCorner.Do();
    EXPECT_DOUBLE_EQ(line->GetLength(), 0.0);
    atCorner.UnDo();
    EXPECT_DOUBLE_EQ(line->GetLength(), 5.0);
    // Calling Do again after UnDo stands for a redo, so the command has to be repeatable on the
    // same object.
    atCorner.Do();
    EXPECT_DOUBLE_EQ(line->GetLength(), 0.0);

    // A length not above 0.0001 is not recorded: undo leaves it.
    auto tiny = boost::make_shared<LeadInOutLine>(LEAD_TYPE_OUT, 0.00005, 1.0);
    // 0.00005 is half the limit, so Do has to leave the length alone as well, even though the
    // command carries 0.3.
    rect->SetLeadOut(tiny);
    ModifyEndCutPtOfPatternLoopCommand small(bed.GetEditorData(), ListOfCuts({rect}), 0.3);
    small.Do();
    EXPECT_DOUBLE_EQ(tiny->GetLength(), 0.00005);
    small.UnDo();
    EXPECT_DOUBLE_EQ(tiny->GetLength(), 0.00005);

    // A list that mixes kinds undoes each loop to its own value.
    corner->SetOverCut(0.4);
    // The corner start comes first with 0.4 and the geometry start second with 0.1, so values
    // recorded for one kind must not be handed back to the other.
    g1->SetOverCut(0.1);
    ModifyEndCutPtOfPatternLoopCommand mixed(bed.GetEditorData(), ListOfCuts({rect, circle}), 2.0);
    mixed.Do();
    mixed.UnDo();
    EXPECT_DOUBLE_EQ(corner->GetOverCut(), 0.4);
    EXPECT_DOUBLE_EQ(g1->GetOverCut(), 0.1);
}

} // namespace
} // namespace Quorvant
