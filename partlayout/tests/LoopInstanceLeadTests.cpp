// Picking start-cut points of loop instances and editing their leads (219) on the editor
// harness: a 2 x 2 grid of R (the four copies share one start cut), two single R with CAM sets
// of their own and a P. The click and window pick with Ctrl and Ctrl+A; what the start-cut
// panel is given (each start cut once), widened by spread when the bar tells the action; the
// first pick from the selected loop instances; undo and redo hide the panel.
#include "part/PartItem.h"
#include "partlayout/calc/PartPmtManager.h"
#include "partlayout/editor/EditSheetActionType.h"
#include "partlayout/loopedit/EditLeadOfLoopInstanceAction.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/tests/support/editor/EditorHarness.h"

#include "cutfeature/editor/ChangeDirectionOfPatternLoopCommand.h"
#include "expertlib/LeadAssignmentRule.h"
#include "uilib/CommandManager.h"
#include "utility/DebugWarner.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Quorvant {
namespace {

using namespace Testing;

constexpr unsigned kEsc = 27;
constexpr unsigned kA = 'A';

class LoopInstanceLead : public ::testing::Test {
protected:
    using Pairs = std::vector<std::pair<PatternLoopStartCutPtr, Point2D>>;

    LoopInstanceLead()
    {
        grid = h.Sheet().PlaceGrid(SheetPart::R, Point2D(50, 50), 2, 2, 120, 60);
        PartItem const r(h.Sheet().GetPart(SheetPart::R), h.Sheet().GetCamData(SheetPart::R));
        for (double y : {50.0, 200.0}) {
            singles.push_back(PartPmtManager::BuildPartPmt_byPartItem(&r, SheetFixture::Placed(Point2D(400, y), 0), true));
            h.Sheet().Placements()->push_back(singles.back());
        }
        h.Sheet().Place(SheetPart::P, Point2D(650, 300));
        h.ResetSheetData();
        h.SheetEdit().IsCheckIntersection(0);
        loopInsts = LoopInstManager::GetLoopInstList(h.Instances());
    }

    LoopInstancePtr FirstOf(const PartPlacementPtr& placement, size_t copy = 0) const
    {
        for (const LoopInstancePtr& li : *loopInsts)
            if (li->GetPartInstance()->GetPartPlacement() == placement && copy-- == 0)
                return li;
        return {};
    }
    EditLeadOfLoopInstanceAction& Action()
    {
        auto action = boost::dynamic_pointer_cast<EditLeadOfLoopInstanceAction>(h.Editor().GetActionObject());
        EXPECT_TRUE(action);
        return *action;
    }
    Pairs Selection() { return Action().GetSelectedPairs(); }
    static std::pair<PatternLoopStartCutPtr, Point2D> PairOf(const LoopInstancePtr& li)
    {
        return {li->CachedStartCut(), li->GetStartCutPt()};
    }
    void PickStartOf(const LoopInstancePtr& li, bool ctrl = false) { h.Pick(li->GetStartCutPt(), ctrl); }
    RecordingCutFeaturePanel& Panel() { return h.Panel(CutFeaturePanelKind::StartCut); }
    // What the panel was shown last, as pairs.
    Pairs Shown()
    {
        if (Panel().LeadDisplays().empty())
            return {};
        auto const& last = Panel().LeadDisplays().back();
        EXPECT_EQ(last.startCuts->size(), last.points.size());
        Pairs pairs;
        for (size_t i = 0; i < last.startCuts->size(); ++i)
            pairs.emplace_back(last.startCuts->at(i), last.points.at(i));
        return pairs;
    }
    RecordingBar& SpreadBar() { return *h.Bar(SheetBarKind::SpreadSamePart); }

    EditorHarness h;
    PartPlacementPtr grid;
    std::vector<PartPlacementPtr> singles;
    LoopInstanceListPtr loopInsts;
};

// The singles' start points (on their right sides, beside the joints there, 150 apart) are
// equally near to the point halfway between them.
TEST_F(LoopInstanceLead, AClickPicksTheNearestStartPointAndAWindowOverNoneKeepsTheSelection)
{
    h.Editor().SetEditAction(EDIT_LOOPINST_LEAD);
    ASSERT_EQ(h.Editor().GetActionObject()->GetActionType(), EDIT_LOOPINST_LEAD);
    h.Move(10, 10);
    EXPECT_EQ(h.LastPrompt(), PreSelectStartCutPtOfLoopInstanceAction::Prompt);
    h.Pick(Point2D(300, 300), Point2D(350, 350)); // over no start point
    EXPECT_TRUE(Selection().empty());
    EXPECT_EQ(h.LastPrompt(), PreSelectStartCutPtOfLoopInstanceAction::NonePrompt);
    EXPECT_TRUE(Panel().LeadDisplays().empty()) << "an empty pick leaves the panel";

    const Point2D a = FirstOf(singles[0])->GetStartCutPt(), b = FirstOf(singles[1])->GetStartCutPt();
    h.Pick(Point2D((a.X() + b.X()) / 2, (a.Y() + b.Y()) / 2));
    EXPECT_EQ(Selection(), Pairs{PairOf(FirstOf(singles[0]))}) << "the earlier of equally near ones";
    EXPECT_EQ(h.LastPrompt(), PreSelectStartCutPtOfLoopInstanceAction::SelectedPrompt);
    h.Pick(Point2D(300, 300), Point2D(350, 350));
    EXPECT_EQ(Selection(), Pairs{PairOf(FirstOf(singles[0]))});
    EXPECT_EQ(h.LastPrompt(), PreSelectStartCutPtOfLoopInstanceAction::SelectedPrompt);
    // A window over the grid's four start points, in the sheet's order; the pick replaces.
    h.Pick(Point2D(100, 40), Point2D(300, 160));
    Pairs const gridPairs = {PairOf(FirstOf(grid, 0)), PairOf(FirstOf(grid, 1)), PairOf(FirstOf(grid, 2)),
                             PairOf(FirstOf(grid, 3))};
    EXPECT_EQ(Selection(), gridPairs);

    // While the window is dragged the prompt asks for its other corner and the window is drawn.
    h.Move(10, 10);
    h.Down(10, 10);
    h.Move(20, 20);
    EXPECT_EQ(h.LastPrompt(), 12481);
    h.Editor().GetActionObject()->DrawBeforeFinish();
    h.Up(20, 20);
}

// The grid's copies share one start cut: two copies are two picks, the same copy once; the
// panel is given the start cut once, with the first copy's point.
TEST_F(LoopInstanceLead, CtrlAddsEachPickOnceAndThePanelEachStartCutOnce)
{
    h.Editor().SetEditAction(EDIT_LOOPINST_LEAD);
    PickStartOf(FirstOf(grid, 0));
    PickStartOf(FirstOf(grid, 0), true);
    EXPECT_EQ(Selection(), Pairs{PairOf(FirstOf(grid, 0))});
    PickStartOf(FirstOf(grid, 1), true);
    EXPECT_EQ(Selection(), (Pairs{PairOf(FirstOf(grid, 0)), PairOf(FirstOf(grid, 1))}));
    EXPECT_EQ(Shown(), Pairs{PairOf(FirstOf(grid, 0))});
    PickStartOf(FirstOf(singles[1]));
    EXPECT_EQ(Selection(), Pairs{PairOf(FirstOf(singles[1]))}) << "without Ctrl the pick replaces";

    // Ctrl+A: every start point of the sheet picked; the panel every start cut once.
    h.Key(kA, true);
    ASSERT_EQ(Selection().size(), loopInsts->size());
    Pairs distinct;
    for (const LoopInstancePtr& li : *loopInsts)
        if (std::none_of(distinct.begin(), distinct.end(), [&](auto const& p) { return p.first == li->CachedStartCut(); }))
            distinct.push_back(PairOf(li));
    EXPECT_EQ(distinct.size(), 6u); // the grid's, the two singles', P's three
    EXPECT_EQ(Shown(), distinct);
    EXPECT_EQ(Panel().LeadDisplays().back().data.GetEditorName(), "Part Layout");

    h.Messenger().Clear();
    h.Key(kEsc);
    EXPECT_EQ(h.Messenger().Log(), (std::vector<SheetMessage>{{SheetMessage::Way::Post, 14997, 3, {}}}));
}

TEST_F(LoopInstanceLead, EnteringWithTwoSelectedLoopInstancesShowsBoth)
{
    h.Editor().SetEditAction(SELECT_LOOPINST);
    for (bool ctrl : {false, true}) {
        Point2D const at = FirstOf(singles[ctrl ? 1 : 0])->GetStartCutPt();
        h.Move(at.X(), at.Y());
        h.SetCtrl(ctrl);
        h.Click(at.X(), at.Y());
    }
    h.SetCtrl(false);
    ASSERT_EQ(h.Editor().GetSelectedLoopInstances()->size(), 2u);
    h.Editor().SetEditAction(EDIT_LOOPINST_LEAD);
    EXPECT_EQ(Selection(), (Pairs{PairOf(FirstOf(singles[0])), PairOf(FirstOf(singles[1]))}));
    EXPECT_EQ(Shown(), Selection());
    EXPECT_EQ(Panel().LeadDisplays().back().leadRule,
              boost::dynamic_pointer_cast<LeadAssignmentRule>(h.Config()->GetItemByType(PARAMCONFIG_ITEM_LEAD)));

    h.Messages().Clear();
    size_t const shown = Panel().LeadDisplays().size();
    Action().PickLoopInstances(nullptr);
    EXPECT_EQ(h.Messages().Texts(), std::vector<std::string>{DebugWarner::Text(EditLeadOfLoopInstanceAction::NoListCode)});
    EXPECT_EQ(Panel().LeadDisplays().size(), shown);
}

// Two grid copies picked; the spread box ticked and the bar's notice refill the panel with the
// same contour of every R, each start cut once; until the box is unticked, and after the action
// has gone the notice reaches nothing.
TEST_F(LoopInstanceLead, TheSpreadBarsNoticeRefillsThePanelWithEachStartCutOnce)
{
    h.Editor().SetEditAction(EDIT_LOOPINST_LEAD);
    PickStartOf(FirstOf(grid, 2));
    PickStartOf(FirstOf(grid, 3), true);
    EXPECT_EQ(Shown(), Pairs{PairOf(FirstOf(grid, 2))});

    SpreadBar().spread = 1;
    SpreadBar().NotifyAllObserver(-1);
    EXPECT_EQ(Shown(), (Pairs{PairOf(FirstOf(grid, 0)), PairOf(FirstOf(singles[0])), PairOf(FirstOf(singles[1]))}));
    SpreadBar().spread = 0;
    SpreadBar().NotifyAllObserver(-1);
    EXPECT_EQ(Shown(), Pairs{PairOf(FirstOf(grid, 2))});

    h.Editor().SetEditAction(SELECT_LOOPINST);
    size_t const shown = Panel().LeadDisplays().size();
    SpreadBar().NotifyAllObserver(-1);
    EXPECT_EQ(Panel().LeadDisplays().size(), shown);
}

TEST_F(LoopInstanceLead, UndoAndRedoHideThePanel)
{
    h.Editor().SetEditAction(EDIT_LOOPINST_LEAD);
    PickStartOf(FirstOf(singles[0]));
    ASSERT_TRUE(Panel().IsPaneVisible());
    auto command = boost::make_shared<ChangeDirectionOfPatternLoopCommand>(Action().GetEditorData(),
                                                                           FirstOf(singles[0])->CachedStartCut());
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
    h.Undo();
    EXPECT_FALSE(Panel().IsPaneVisible());
    PickStartOf(FirstOf(singles[0]));
    ASSERT_TRUE(Panel().IsPaneVisible());
    h.Redo();
    EXPECT_FALSE(Panel().IsPaneVisible());
}

} // namespace
} // namespace Quorvant
