// The tool-editing action of the cut-feature editor on three squares side by side: a click
// picks the loop under the cursor, a window the loops wholly inside it, in list order; an
// empty window or a cancel hides the tool panel; an undo clears everything.
#include "support/CamFactory.h"

#include "cutfeature/editor/CutFeatureActionTable.h"
#include "cutfeature/editor/EditToolOfPatternLoopAction.h"
#include "expertlib/ParamConfigItemType.h"
#include "geometryfeature/tests/support/EventScript.h"
#include "geometryfeature/tests/support/LoopBuilders.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace Quorvant {
namespace {

using namespace Testing;

// Drives the tool-editing action with scripted mouse and key events and checks its selection along
// with what a recording panel was told. A press, optional moves and a release make one pick; on
// release the action collects the tools and start cuts of the picked loops and hands them to the
// panel, or hides it when there are none. ThreeSquares places squares of side 10 at x = 0, 20 and
// 40, leaving gaps of 10 between them. Loop index i is therefore the i-th square from the left,
// which the order checks rely on.
PatternLoopListPtr ThreeSquares()
{
    auto list = boost::make_shared<PatternLoopList>();
    for (double x : {0.0, 20.0, 40.0})
        list->push_back(SquareLoop(Point2D(x, 0), 10));
    return list;
}

class LoopToolPicking : public ::testing::Test {
protected:
    // The action takes its lists from cam and its viewport from bed, so both members have to exist
    // before it is made in the body.
    LoopToolPicking() : cam(ThreeSquares())
    {
        action = boost::make_shared<EditToolOfPatternLoopAction>(
            cam.Patterns(), cam.Loops(), cam.Features(), bed.ViewPort(),
            boost::dynamic_pointer_cast<ToolAssignmentRule>(cam.Config()->GetItemByType(PARAMCONFIG_ITEM_TOOL)),
            boost::dynamic_pointer_cast<LeadAssignmentRule>(cam.Config()->GetItemByType(PARAMCONFIG_ITEM_LEAD)),
            boost::make_shared<ConditionTypeList>());
    }
    RecordingCutFeaturePanel& Panel() { return bed.Panel(CutFeaturePanelKind::Tool); }
    // Copies the action's list into a vector so that it can be compared as a whole; the elements
    // compare as pointers, hence by identity.
    std::vector<IPatternLoopPtr> Selected() const
    {
        return {action->GetSelectedLoops()->begin(), action->GetSelectedLoops()->end()};
    }

    CutFeatureBed bed;
    CamFactory cam;
    boost::shared_ptr<EditToolOfPatternLoopAction> action;
};

TEST_F(LoopToolPicking, AClickPicksTheHoveredLoopAndAWindowTheLoopsWhollyInside)
{
    int prompt = 0;
    action->GetPromptMessage(prompt);
    EXPECT_EQ(prompt, 13300);

    // A click on the middle square's edge.
    EXPECT_EQ(Drive(*action, {Move(25, 0.2), Down(25, 0.2), Up(25, 0.2)}), (std::vector<int>{1, 1, 1}));
    // The state is 2 once a pick is finished and 1 while a window is being drawn, as the next drag
    // shows.
    EXPECT_EQ(action->GetPickState(), 2);
    EXPECT_EQ(Selected(), std::vector<IPatternLoopPtr>{cam.Loop(1)});
    // The panel records each hand-over, and the list grows until Clear is called; the window pick
    // below is therefore entry 1.
    ASSERT_EQ(Panel().ToolDisplays().size(), 1u);
    RecordingCutFeaturePanel::ToolDisplay const& shown = Panel().ToolDisplays()[0];
    ASSERT_EQ(shown.tools->size(), 1u);
    EXPECT_EQ((*shown.tools)[0], cam.ToolOf(cam.Loop(1)));
    EXPECT_EQ((*shown.startCuts)[0], cam.StartCutOf(cam.Loop(1)));
    EXPECT_TRUE(shown.toolRule && shown.leadRule && shown.conditionTypes);
    EXPECT_EQ(shown.data.GetEditorName(), action->GetEditorData().GetEditorName());

    // A window from right to left around all three: the tools in loop-list order.
    Drive(*action, {Down(55, 15), Move(-5, -5)});
    EXPECT_EQ(action->GetPickState(), 1);
    EXPECT_EQ(action->GetWindowLoops()->size(), 3u);
    // While the window is open no loop counts as hovered, so the release selects by the window
    // alone.
    EXPECT_FALSE(action->GetHoveredLoop());
    Drive(*action, {Up(-5, -5)});
    ASSERT_EQ(Panel().ToolDisplays().size(), 2u);
    PatternLoopToolListPtr const tools = Panel().ToolDisplays()[1].tools;
    ASSERT_EQ(tools->size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ((*tools)[i], cam.ToolOf(cam.Loop(i)));

    // A drag started on a loop that wholly encloses none selects nothing and hides the panel.
    Panel().Clear();
    // The window from (25, 0.2) to (30, 5) covers only part of the middle square. Crossing a loop
    // is not enough, and the loop under the press is not picked either once the mouse has been
    // dragged.
    Drive(*action, {Move(25, 0.2), Down(25, 0.2), Move(30, 5), Up(30, 5)});
    EXPECT_TRUE(Selected().empty());
    EXPECT_TRUE(Panel().ToolDisplays().empty());
    EXPECT_EQ(Panel().Calls(), std::vector<bool>{false});
    action->GetPromptMessage(prompt);
    EXPECT_EQ(prompt, 13300);
}

TEST_F(LoopToolPicking, CancelAndUndoClearTheSelectionAndHideThePanel)
{
    // Cancel without a selection does nothing.
    Drive(*action, {Key(27)});
    // Key 27 is Escape. With nothing selected it must not even send a hide to the panel.
    EXPECT_TRUE(Panel().Calls().empty());

    Drive(*action, {Move(5, 0.2), Down(5, 0.2), Up(5, 0.2)});
    ASSERT_EQ(Selected().size(), 1u);
    Drive(*action, {Key(27)});
    EXPECT_TRUE(Selected().empty());
    // Only the hide appears here: showing the tools was recorded under ToolDisplays and not among
    // these calls.
    EXPECT_EQ(Panel().Calls(), std::vector<bool>{false});

    // The script leaves the button down on purpose: one square is selected and a second window
    // around all three is still open when the undo arrives, so both lists have content to clear.
    Drive(*action, {Move(5, 0.2), Down(5, 0.2), Up(5, 0.2), Down(-1, -1), Move(60, 11)});
    ASSERT_EQ(action->GetWindowLoops()->size(), 3u);
    action->UpdateForUndoRedo();
    EXPECT_TRUE(Selected().empty());
    EXPECT_TRUE(action->GetWindowLoops()->empty());
    EXPECT_FALSE(action->GetHoveredLoop());
    EXPECT_EQ(action->GetPickState(), 1) << "the state stays";
    EXPECT_FALSE(Panel().IsPaneVisible());
}

TEST_F(LoopToolPicking, LoopsWithoutToolOrStartCutAreNotHandedToThePanel)
{
    // The empty cut feature list gives the loops neither tool nor start cut, while the loops
    // themselves can still be picked.
    auto bare = boost::make_shared<EditToolOfPatternLoopAction>(cam.Patterns(), cam.Loops(),
                                                                boost::make_shared<PatternLoopCutFeatureList>(),
                                                                bed.ViewPort(), ToolAssignmentRulePtr(),
                                                                LeadAssignmentRulePtr(), ConditionTypeListPtr());
    Drive(*bare, {Move(5, 0.2), Down(5, 0.2), Up(5, 0.2)});
    // Picking does not depend on tools: the loop is selected, but with nothing to edit the panel
    // is hidden instead of filled.
    EXPECT_EQ(bare->GetSelectedLoops()->size(), 1u);
    EXPECT_TRUE(Panel().ToolDisplays().empty());
    EXPECT_EQ(Panel().Calls(), std::vector<bool>{false});
}

TEST_F(LoopToolPicking, RowNinetySevenBuildsTheAction)
{
    // The lookup goes by the command id and has to find an entry for it in the table.
    EXPECT_TRUE(CutFeatureActionTable::FindRow(EDIT_LOOP_TOOL));
}

} // namespace
} // namespace Quorvant
