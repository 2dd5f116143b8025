// Edits on loop instances: which loop instances and start cuts the spread rule reaches on a
// sheet with a 2 x 2 grid of P beside single P and R placements, and the cut direction of
// every distinct start cut reversed exactly once, undone and redone; cut-side switches from
// the records of the first switch, undone to the very lead objects.
#include "partlayout/loopedit/ChangeCutDirectionOfLoopInstanceCommand.h"
#include "partlayout/loopedit/ChangeCutSideOfLoopInstanceCommand.h"
#include "partlayout/loopedit/CutSideOriginals.h"
#include "partlayout/loopedit/LoopInstanceSpread.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/tests/support/StartCutSides.h"
#include "partlayout/tests/support/SheetFixture.h"

#include "cutfeature/PatternLoopStartCutCache.h"
#include "cutfeature/tests/support/CutRules.h"
#include "geometrybase/LineArc2DList.h"
#include "utility/HeadlessMessageSink.h"

#include <gtest/gtest.h>

#include <map>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

class LoopInstanceSpreading : public ::testing::Test {
protected:
    LoopInstanceSpreading() : scoped(sink)
    {
        sink->SetEchoToStderr(false);
        grid = sheet.PlaceGrid(SheetPart::P, Point2D(0, 0), 2, 2, 300, 300);
        single = sheet.Place(SheetPart::P, Point2D(1500, 0));
        sheet.Place(SheetPart::P, Point2D(1500, 500));
        other = sheet.Place(SheetPart::R, Point2D(2200, 0));
        loopInsts = LoopInstManager::GetLoopInstList(sheet.Instances(1));
    }

    // The loop instances on the placement, in the sheet's order.
    std::vector<LoopInstancePtr> On(const PartPlacementPtr& placement) const
    {
        std::vector<LoopInstancePtr> result;
        for (const LoopInstancePtr& li : *loopInsts)
            if (li->GetPartInstance()->GetPartPlacement() == placement)
                result.push_back(li);
        return result;
    }

    std::map<PatternLoopStartCut*, tagLoopCutSide> Sides() const { return StartCutSides(*loopInsts); }

    std::shared_ptr<HeadlessMessageSink> sink = std::make_shared<HeadlessMessageSink>();
    ScopedMessageSink scoped;
    SheetFixture sheet;
    PartPlacementPtr grid, single, other;
    LoopInstanceListPtr loopInsts;
};

TEST_F(LoopInstanceSpreading, SpreadOffTakesThePickedOneAndOnEverySameLoopOfTheSamePart)
{
    LoopInstancePtr const picked = On(grid).at(On(grid).size() - 1);
    LoopInstanceListPtr const off = LoopInstanceSpread::Gather(loopInsts, picked, false);
    ASSERT_EQ(off->size(), 1u);
    EXPECT_EQ(off->front(), picked);

    LoopInstanceListPtr const on = LoopInstanceSpread::Gather(loopInsts, picked, true);
    // Four grid copies and the two single P, in the sheet's order; nothing of R.
    ASSERT_EQ(on->size(), 6u);
    size_t previous = 0;
    for (const LoopInstancePtr& li : *on) {
        EXPECT_EQ(li->GetLoopID(), picked->GetLoopID());
        EXPECT_NE(li->GetPartInstance()->GetPartPlacement(), other);
        size_t const at = std::find(loopInsts->begin(), loopInsts->end(), li) - loopInsts->begin();
        EXPECT_GE(at, previous);
        previous = at;
    }
    EXPECT_EQ(LoopInstanceSpread::Gather(loopInsts, LoopInstancePtr(), true)->size(), 0u);
}

// Placements of one part share its CAM objects: the six loop instances reach one start cut.
TEST_F(LoopInstanceSpreading, SharedStartCutsAreListedOnce)
{
    LoopInstancePtr const picked = On(grid).back();
    LoopInstanceListPtr const on = LoopInstanceSpread::Gather(loopInsts, picked, true);
    std::vector<PatternLoopStartCutPtr> const distinct = LoopInstanceSpread::DistinctStartCuts(*on);
    ASSERT_EQ(distinct.size(), 1u);
    EXPECT_EQ(distinct.front(), picked->GetCacheData()->GetLoopStartCutData());
    EXPECT_EQ(LoopInstanceSpread::DistinctStartCuts(*loopInsts).size(), Sides().size());
}

// With spread on the grid plus two singles, each distinct start cut is reversed once (on a
// list with one entry per loop instance the six would cancel out); undo equals redo.
TEST_F(LoopInstanceSpreading, DirectionIsReversedOncePerStartCutAndUndoes)
{
    LoopInstancePtr const picked = On(grid).front();
    auto const before = Sides();
    for (const auto& [sc, side] : before)
        ASSERT_NE(side, LOOP_CUT_SIDE_ON);
    std::vector<PatternLoopStartCutPtr> const reached =
        LoopInstanceSpread::DistinctStartCuts(*LoopInstanceSpread::Gather(loopInsts, picked, true));
    ChangeCutDirectionOfLoopInstanceCommand command(EditorData(), reached);
    EXPECT_EQ(command.GetCommandName(), "Change Cut Direction");

    command.Do();
    auto const after = Sides();
    for (const auto& [sc, side] : before) {
        bool const isReached = std::any_of(reached.begin(), reached.end(), [&](auto& r) { return r.get() == sc; });
        EXPECT_EQ(after.at(sc) != side, isReached);
        if (isReached) {
            EXPECT_EQ(sc->IsModified(), 1);
        }
    }
    command.UnDo();
    EXPECT_EQ(Sides(), before);
    command.Do();
    EXPECT_EQ(Sides(), after);
}

// One contour switched twice in one action: the second switch gets the first one's record
// (the leads from before it), and undo puts back the side and the very lead objects.
TEST_F(LoopInstanceSpreading, CutSideSwitchesFromTheOriginalsAndUndoesToTheSameObjects)
{
    LeadAssignmentRulePtr const rule = CutRules::LeadRule();
    LoopInstancePtr const picked = On(grid).front();
    PatternLoopStartCutPtr const startCut = picked->GetCacheData()->GetLoopStartCutData();
    tagLoopCutSide const side0 = startCut->GetLoopCutSide();
    ILeadInOutPtr const in0 = startCut->GetLeadIn(), out0 = startCut->GetLeadOut();
    double const inLength = startCut->GetCacheData()->GetLeadInGeom()->GetTotalLength();

    CutSideOriginals originals;
    EXPECT_TRUE(originals.Empty());
    auto switchOnce = [&] {
        LoopInstanceListPtr const reached =
            LoopInstanceSpread::DistinctByStartCut(*LoopInstanceSpread::Gather(loopInsts, picked, true));
        std::vector<CutSideSwitchState> records;
        for (const LoopInstancePtr& li : *reached)
            records.push_back(originals.RecordFor(*li, *picked));
        EXPECT_EQ(reached->size(), 1u);
        auto command = std::make_unique<ChangeCutSideOfLoopInstanceCommand>(EditorData(), reached, records, rule);
        command->Do();
        return command;
    };
    auto const first = switchOnce();
    EXPECT_EQ(first->GetCommandName(), "Switch Cut Side");
    EXPECT_NE(startCut->GetLoopCutSide(), side0);
    tagLoopCutSide const side1 = startCut->GetLoopCutSide();
    ILeadInOutPtr const in1 = startCut->GetLeadIn(), out1 = startCut->GetLeadOut();

    CutSideSwitchState const again = originals.RecordFor(*picked, *picked);
    EXPECT_EQ(std::get<1>(again), in0);
    EXPECT_EQ(std::get<2>(again), out0);
    EXPECT_DOUBLE_EQ(std::get<3>(again), inLength);

    auto const second = switchOnce();
    EXPECT_NE(startCut->GetLoopCutSide(), side1);
    second->UnDo();
    EXPECT_EQ(startCut->GetLoopCutSide(), side1);
    EXPECT_EQ(startCut->GetLeadIn(), in1);
    EXPECT_EQ(startCut->GetLeadOut(), out1);
    first->UnDo();
    EXPECT_EQ(startCut->GetLoopCutSide(), side0);
    EXPECT_EQ(startCut->GetLeadIn(), in0);
    EXPECT_EQ(startCut->GetLeadOut(), out0);
    EXPECT_EQ(Sides().at(startCut.get()), side0);

    ChangeCutSideOfLoopInstanceCommand empty(EditorData(), LoopInstanceListPtr(), {}, rule);
    auto const before = Sides();
    empty.Do();
    empty.UnDo();
    EXPECT_EQ(Sides(), before);
}

} // namespace
