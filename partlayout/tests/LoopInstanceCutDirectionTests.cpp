// Reversing cut directions of loop instances on the editor harness (223): a 2 x 2 grid of P,
// two single P and an R; spread read at the click; each shared start cut reversed once; undo
// equals redo; the view repainted; one selected loop instance reversed at once.
#include "partlayout/editor/EditSheetActionType.h"
#include "partlayout/loopedit/AdjustCutDirectionOfLoopInstanceAction.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/model/LoopInstanceCache.h"
#include "partlayout/tests/support/StartCutSides.h"
#include "partlayout/tests/support/editor/EditorHarness.h"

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
    PartPlacementPtr r;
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

} // namespace
} // namespace Quorvant
