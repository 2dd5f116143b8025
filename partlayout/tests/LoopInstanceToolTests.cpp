// The tools of loop instances (231) on the editor harness: the tool panel filled from the
// pick, the initial pick and the spread bar, each tool once; Esc, undo and the drawing of the
// window over loop instances already picked.
#include "partlayout/editor/EditSheetActionType.h"
#include "partlayout/loopedit/EditToolOfLoopInstanceAction.h"
#include "partlayout/tests/support/editor/LoopFeatureSheet.h"

#include "drawwrapper/tests/support/OffscreenGl.h"
#include "expertlib/ParamConfigItemType.h"
#include "uilib/UiMessages.h"

#include <gtest/gtest.h>

#include <set>

namespace Quorvant {
namespace {

using namespace Testing;

class LoopInstanceTools : public ::testing::Test {
protected:
    RecordingCutFeaturePanel& Panel() { return h.Panel(CutFeaturePanelKind::Tool); }
    // The tools of the last display.
    std::set<PatternLoopTool*> Shown()
    {
        std::set<PatternLoopTool*> tools;
        if (!Panel().ToolDisplays().empty())
            for (PatternLoopToolPtr const& tool : *Panel().ToolDisplays().back().tools)
                tools.insert(tool.get());
        return tools;
    }
    size_t ShownCount() { return Panel().ToolDisplays().empty() ? 0 : Panel().ToolDisplays().back().tools->size(); }
    static PatternLoopTool* ToolOf(LoopInstancePtr const& li) { return li->GetCacheData()->GetLoopTool().get(); }
    EditToolOfLoopInstanceAction& Action()
    {
        auto* action = dynamic_cast<EditToolOfLoopInstanceAction*>(h.Editor().GetActionObject().get());
        EXPECT_NE(action, nullptr);
        return *action;
    }
    size_t Primitives() { return CaptureFeedback([&] { h.Editor().GetActionObject()->DrawBeforeFinish(); }).size(); }

    EditorHarness h;
    LoopFeatureSheet sheet{h};
};

TEST_F(LoopInstanceTools, EnteringWithSelectedLoopsShowsTheirToolsEachOnce)
{
    h.Editor().SetEditAction(SELECT_LOOPINST);
    h.Pick(Point2D(70, 20));                  // R single
    h.Pick(Point2D(450, 20), true);           // a grid copy of R
    h.Pick(Point2D(570, 80), true);           // another copy of the same grid: the same tool
    ASSERT_EQ(h.Editor().GetSelectedLoopInstances()->size(), 3u);

    h.Editor().SetEditAction(EDIT_LOOPINST_TOOL);
    EXPECT_EQ(h.Editor().GetActionObject()->GetActionType(), EDIT_LOOPINST_TOOL);
    h.Move(1, 1);
    EXPECT_EQ(h.LastPrompt(), EditToolOfLoopInstanceAction::Prompt);
    ASSERT_EQ(Panel().ToolDisplays().size(), 1u);
    auto const& shown = Panel().ToolDisplays().back();
    EXPECT_EQ(Shown(), (std::set{ToolOf(sheet.At(70, 20)), ToolOf(sheet.At(450, 20))}));
    EXPECT_EQ(shown.tools->size(), 2u);
    ASSERT_EQ(shown.startCuts->size(), 2u);
    EXPECT_EQ(shown.startCuts->at(0), sheet.At(70, 20)->GetCacheData()->GetLoopStartCutData());
    EXPECT_EQ(shown.toolRule, boost::dynamic_pointer_cast<ToolAssignmentRule>(h.Config()->GetItemByType(PARAMCONFIG_ITEM_TOOL)));
    EXPECT_EQ(shown.leadRule, boost::dynamic_pointer_cast<LeadAssignmentRule>(h.Config()->GetItemByType(PARAMCONFIG_ITEM_LEAD)));
    EXPECT_TRUE(shown.conditionTypes);
    EXPECT_EQ(Action().GetSelectedLoopInsts()->size(), 3u);
}

TEST_F(LoopInstanceTools, ClicksAndWindowsPickAndCtrlAdds)
{
    h.Editor().SetEditAction(EDIT_LOOPINST_TOOL);
    EXPECT_TRUE(Panel().ToolDisplays().empty());

    h.Pick(Point2D(990, 490)); // far from every part: the nearest contour, a grid copy of P
    EXPECT_EQ(Shown(), std::set{ToolOf(sheet.At(920, 420))});

    h.Pick(Point2D(10, 10), Point2D(370, 70)); // a window round the three single R: replaces
    EXPECT_EQ(Shown(), (std::set{ToolOf(sheet.At(70, 20)), ToolOf(sheet.At(190, 20)), ToolOf(sheet.At(310, 20))}));
    EXPECT_EQ(Action().GetSelectedLoopInsts()->size(), 3u);

    h.Pick(Point2D(190, 20), true); // picked again with Ctrl: selected once
    h.Pick(Point2D(920, 420), true);
    EXPECT_EQ(Action().GetSelectedLoopInsts()->size(), 4u);
    EXPECT_EQ(ShownCount(), 4u);

    h.Pick(Point2D(700, 250), Point2D(710, 260)); // a window round nothing: empty, hidden
    EXPECT_TRUE(Action().GetSelectedLoopInsts()->empty());
    EXPECT_FALSE(Panel().IsPaneVisible());
}

TEST_F(LoopInstanceTools, EscClearsAndHidesThenLeaves)
{
    h.Editor().SetEditAction(EDIT_LOOPINST_TOOL);
    h.Pick(Point2D(70, 20));
    ASSERT_TRUE(Panel().IsPaneVisible());
    h.Messenger().Clear();
    h.Key(27);
    EXPECT_TRUE(Action().GetSelectedLoopInsts()->empty());
    EXPECT_FALSE(Panel().IsPaneVisible());
    EXPECT_TRUE(h.Messenger().Pending().empty());
    h.Key(27);
    ASSERT_EQ(h.Messenger().Pending().size(), 1u);
    EXPECT_EQ(h.Messenger().Pending().front().message, 14997);
    EXPECT_EQ(h.Messenger().Pending().front().wParam, 3);
}

TEST_F(LoopInstanceTools, SpreadShowsEveryCopyOfThePartOnceAndTickingRefills)
{
    h.Editor().SetEditAction(EDIT_LOOPINST_TOOL);
    RecordingBar* bar = h.Bar(SheetBarKind::SpreadSamePart);
    ASSERT_NE(bar, nullptr);
    bar->TickSpread(1);
    h.Pick(Point2D(70, 20));
    // Three single R and the grid, whose four copies share one tool.
    EXPECT_EQ(Shown(), (std::set{ToolOf(sheet.At(70, 20)), ToolOf(sheet.At(190, 20)), ToolOf(sheet.At(310, 20)),
                                 ToolOf(sheet.At(450, 20))}));
    EXPECT_EQ(ShownCount(), 4u);
    size_t const displays = Panel().ToolDisplays().size();
    bar->TickSpread(0);
    ASSERT_EQ(Panel().ToolDisplays().size(), displays + 1);
    EXPECT_EQ(Shown(), std::set{ToolOf(sheet.At(70, 20))});

    h.Editor().SetEditAction(SELECT_LOOPINST); // the action is gone and no longer observes the bar
    bar->TickSpread(1);
    EXPECT_EQ(Panel().ToolDisplays().size(), displays + 1);
}

TEST_F(LoopInstanceTools, AnUndoClearsThePickAndHidesThePanel)
{
    h.Editor().SetEditAction(EDIT_LOOPINST_TOOL);
    h.Pick(Point2D(70, 20));
    ASSERT_TRUE(Panel().IsPaneVisible());
    h.Editor().UpdateActionForUndoRedo();
    EXPECT_TRUE(Action().GetSelectedLoopInsts()->empty());
    EXPECT_FALSE(Panel().IsPaneVisible());
}

TEST_F(LoopInstanceTools, AWindowDoesNotDrawPickedLoopsActiveAgain)
{
    h.Editor().SetEditAction(EDIT_LOOPINST_TOOL);
    h.Down(250, 70);
    h.Move(130, 10); // the window round the second R
    size_t const one = Primitives();
    h.Move(10, 10); // and round the first
    size_t const two = Primitives();
    EXPECT_GT(two, one);
    h.Up(10, 10);
    ASSERT_EQ(Action().GetSelectedLoopInsts()->size(), 2u);

    h.Down(370, 70);
    h.Move(250, 10); // round the third R only
    size_t const third = Primitives();
    h.Move(130, 10); // round the second, already picked, too
    EXPECT_EQ(Primitives(), third);
}

} // namespace
} // namespace Quorvant
