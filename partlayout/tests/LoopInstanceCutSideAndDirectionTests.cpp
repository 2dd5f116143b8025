// Cut side (222) and cut direction (223) of loop instances on the editor harness: a 2 x 2 grid
// of P, two single P, an R and an open contour; spread read at the click; each shared start
// cut reversed once; undo equals redo; the open-contour warning; one selected loop instance
// switched at once with the current action kept; undo back to the very lead objects.
#include "partlayout/editor/EditSheetActionType.h"
#include "partlayout/loopedit/AdjustCutDirectionOfLoopInstanceAction.h"
#include "partlayout/loopedit/AdjustCutSideOfLoopInstanceAction.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/model/LoopInstanceCache.h"
#include "partlayout/tests/support/StartCutSides.h"
#include "partlayout/tests/support/editor/EditorHarness.h"

#include "basedata/DataText.h"
#include "cutfeature/PatternLoopStartCut.h"

#include <gtest/gtest.h>

#include <map>

namespace Quorvant {
namespace {

using namespace Testing;

class LoopInstanceCutDirection : public ::testing::Test {
protected:
    LoopInstanceCutDirection()
    {
        h.Sheet().PlaceGrid(SheetPart::P, Point2D(50, 50), 2, 2, 20, 20);
        h.Sheet().Place(SheetPart::P, Point2D(600, 50));
        h.Sheet().Place(SheetPart::P, Point2D(600, 300));
        r = h.Sheet().Place(SheetPart::R, Point2D(800, 50));
        open = h.Sheet().Place(SheetPart::Open, Point2D(800, 300));
        h.ResetSheetData();
        h.SheetEdit().IsCheckIntersection(0);
        loopInsts = LoopInstManager::GetLoopInstList(h.Instances());
    }

    std::map<PatternLoopStartCut*, tagLoopCutSide> Sides() const { return StartCutSides(*loopInsts); }
    LoopInstancePtr FirstOf(const PartPlacementPtr& placement) const
    {
        for (const LoopInstancePtr& li : *loopInsts)
            if (li->GetPartInstance()->GetPartPlacement() == placement)
                return li;
        return {};
    }
    PatternLoopStartCut* StartCutOf(const LoopInstancePtr& li) const
    {
        return li->GetCacheData()->GetLoopStartCutData().get();
    }
    // Clicks on the start point of the loop instance.
    void ClickOn(const LoopInstancePtr& li)
    {
        Point2D const at = li->GetStartCutPt();
        h.Move(at.X(), at.Y());
        h.Click(at.X(), at.Y());
    }

    EditorHarness h;
    PartPlacementPtr r, open;
    LoopInstanceListPtr loopInsts;
};

TEST_F(LoopInstanceCutDirection, SpreadIsReadAtTheClickAndReversesEachStartCutOnce)
{
    h.Editor().SetEditAction(ADJUST_LOOPINST_CUT_DIR);
    ASSERT_EQ(h.Editor().GetActionObject()->GetActionType(), ADJUST_LOOPINST_CUT_DIR);
    h.Move(10, 10);
    EXPECT_EQ(h.LastPrompt(), AdjustCutDirectionOfLoopInstanceAction::Prompt);
    h.Bar(SheetBarKind::SpreadSamePart)->spread = 1; // after the action was built
    auto const before = Sides();
    int const invalidates = h.Messenger().Invalidates();
    LoopInstancePtr const picked = loopInsts->front(); // a grid copy of P
    ClickOn(picked);

    ASSERT_EQ(h.Undos().size(), 1u);
    EXPECT_GT(h.Messenger().Invalidates(), invalidates);
    auto const after = Sides();
    // Six loop instances share P's start cut: it is reversed (an even count applied per
    // loop instance would leave it as it was); R keeps its direction.
    EXPECT_NE(after.at(StartCutOf(picked)), before.at(StartCutOf(picked)));
    EXPECT_EQ(after.at(StartCutOf(FirstOf(r))), before.at(StartCutOf(FirstOf(r))));
    h.Undo();
    EXPECT_EQ(Sides(), before);
    h.Redo();
    EXPECT_EQ(Sides(), after);
}

TEST_F(LoopInstanceCutDirection, WithoutSpreadThePatternLoopCommandReversesThePickedStartCut)
{
    h.Editor().SetEditAction(ADJUST_LOOPINST_CUT_DIR);
    auto const before = Sides();
    ClickOn(FirstOf(r));
    ASSERT_EQ(h.Undos().size(), 1u);
    EXPECT_EQ(h.Undos().back()->GetCommandName(), "Change Cut Direction");
    auto const after = Sides();
    for (const auto& [sc, side] : before)
        EXPECT_EQ(after.at(sc) != side, sc == StartCutOf(FirstOf(r)));
    h.Undo();
    EXPECT_EQ(Sides(), before);
}

TEST_F(LoopInstanceCutDirection, AnOpenContourKeepsItsCutSideWithAWarning)
{
    h.Editor().SetEditAction(ADJUST_LOOPINST_CUT_SIDE);
    h.Move(10, 10);
    EXPECT_EQ(h.LastPrompt(), AdjustCutSideOfLoopInstanceAction::Prompt);
    auto const before = Sides();
    h.Move(815, 300); // on the open contour's first line
    LoopInstancePtr const active =
        boost::dynamic_pointer_cast<AdjustCutSideOfLoopInstanceAction>(h.Editor().GetActionObject())->GetActiveLoopInst();
    ASSERT_TRUE(active && active->SameLoopAs(*FirstOf(open)));
    h.Click(815, 300);
    EXPECT_TRUE(h.Undos().empty());
    EXPECT_EQ(Sides(), before);
    ASSERT_EQ(h.Messages().Texts().size(), 1u);
    EXPECT_EQ(h.Messages().Texts().back(), DataText::TranslateString(AdjustCutSideOfLoopInstanceAction::OpenLoopWarning));
}

TEST_F(LoopInstanceCutDirection, OneSelectedLoopIsSwitchedAtOnceAndUndoneToItsLeadObjects)
{
    h.Editor().SetEditAction(SELECT_LOOPINST);
    LoopInstancePtr const picked = FirstOf(r);
    ClickOn(picked);
    ASSERT_EQ(h.Editor().GetSelectedLoopInstances()->size(), 1u);
    PatternLoopStartCutPtr const startCut = picked->GetCacheData()->GetLoopStartCutData();
    tagLoopCutSide const side = startCut->GetLoopCutSide();
    ILeadInOutPtr const in = startCut->GetLeadIn(), out = startCut->GetLeadOut();

    h.Editor().SetEditAction(ADJUST_LOOPINST_CUT_SIDE);
    EXPECT_EQ(h.Editor().GetActionObject()->GetActionType(), SELECT_LOOPINST);
    ASSERT_EQ(h.Undos().size(), 1u);
    EXPECT_EQ(h.Undos().back()->GetCommandName(), "Switch Cut Side");
    EXPECT_NE(startCut->GetLoopCutSide(), side);
    h.Undo();
    EXPECT_EQ(startCut->GetLoopCutSide(), side);
    EXPECT_EQ(startCut->GetLeadIn(), in);
    EXPECT_EQ(startCut->GetLeadOut(), out);
    h.Redo();
    EXPECT_NE(startCut->GetLoopCutSide(), side);
}

} // namespace
} // namespace Quorvant
