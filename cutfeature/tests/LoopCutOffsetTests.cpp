// The cut side of a closed loop from its role and cutting direction, and the kerf offset that
// a cut side gives.
#include "support/CutLoopFactory.h"

#include "cutfeature/GeometryStartCutPt.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"

#include <gtest/gtest.h>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

using Processor = PatternLoopStartCutDataProcessor;

// Checks two steps of Processor against each other over a table of closed loops.
// SetLoopCutOffset_4_closedLoop writes a cut side into the start cut, and CalculateLoopCutOffset
// turns that side, the loop and the follow flag back into an offset. CutOn builds a fresh start
// cut for each check, with follow 1 for cutting along the loop's own direction and 0 for against
// it, so no side carries over between cases.
PatternLoopStartCutPtr CutOn(IPatternLoopPtr const& loop, int follow)
{
    PatternLoopStartCutPtr cut = boost::make_shared<PatternLoopStartCut>(loop);
    cut->SetLoopStartCutPt(
        boost::make_shared<GeometryStartCutPt>(CutLoopFactory::PatternIdOf(loop, 0), PatternPosition(0, 0.5), follow));
    return cut;
}

TEST(LoopCutOffset, BoundaryOutsideAndHolesInsideWhicheverWayTheyAreCut)
{
    CutLoopFactory f;
    // The reversal must stay with this one loop, because the first two rows of the table call
    // LBoundary again and expect a counter-clockwise contour.
    PolygonPatternLoopPtr const boundaryCw = f.LBoundary();
    boundaryCw->ReverseDirection();
    struct Case {
        const char* name;
        IPatternLoopPtr loop;
        int follow;
        tagLoopCutSide side;
        LOOP_CUT_OFFSET_TYPE offset;
    };
    // Travelling counter-clockwise, the enclosed area lies on the left. A boundary is cut outside,
    // so a followed ccw boundary gives RIGHT; a hole is cut inside, so a followed ccw hole gives
    // LEFT. Reversing the loop or the cutting swaps the side, and doing both restores it.
    std::vector<Case> const cases{
        {"boundary ccw, followed", f.LBoundary(), 1, LOOP_CUT_SIDE_RIGHT, LOOP_CUT_OFFSET_OUTSIDE},
        {"boundary ccw, against", f.LBoundary(), 0, LOOP_CUT_SIDE_LEFT, LOOP_CUT_OFFSET_OUTSIDE},
        {"boundary cw, followed", boundaryCw, 1, LOOP_CUT_SIDE_LEFT, LOOP_CUT_OFFSET_OUTSIDE},
        {"boundary cw, against", boundaryCw, 0, LOOP_CUT_SIDE_RIGHT, LOOP_CUT_OFFSET_OUTSIDE},
        {"hole ccw, followed", f.RectPolygon(true), 1, LOOP_CUT_SIDE_LEFT, LOOP_CUT_OFFSET_INSIDE},
        {"hole ccw, against", f.RectPolygon(true), 0, LOOP_CUT_SIDE_RIGHT, LOOP_CUT_OFFSET_INSIDE},
        {"hole cw, followed", f.RectPolygon(false), 1, LOOP_CUT_SIDE_RIGHT, LOOP_CUT_OFFSET_INSIDE},
        {"hole cw, against", f.RectPolygon(false), 0, LOOP_CUT_SIDE_LEFT, LOOP_CUT_OFFSET_INSIDE},
        {"standard hole cw, followed", f.RectStd(false), 1, LOOP_CUT_SIDE_RIGHT, LOOP_CUT_OFFSET_INSIDE},
        {"round hole, against", f.Circle(), 0, LOOP_CUT_SIDE_RIGHT, LOOP_CUT_OFFSET_INSIDE},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        PatternLoopStartCutPtr const cut = CutOn(c.loop, c.follow);
        // Starting from ON means that a left or right side found below must have been written by
        // the next call.
        cut->SetLoopCutSide(LOOP_CUT_SIDE_ON);
        Processor::SetLoopCutOffset_4_closedLoop(cut);
        EXPECT_EQ(cut->GetLoopCutSide(), c.side);
        EXPECT_EQ(Processor::CalculateLoopCutOffset(cut.get()), c.offset);

        // Reversing the cutting direction alone moves the kerf to the other side of the
        // loop; reversing it and swapping the sides, as a cut reversal does, keeps it.
        PatternLoopStartCutPtr const flipped = CutOn(c.loop, c.follow ? 0 : 1);
        // Example with the ccw boundary followed: its side is RIGHT, but with follow 0 the cut
        // runs clockwise, where right is the inside, so the offset is no longer OUTSIDE. With LEFT
        // it is OUTSIDE again.
        flipped->SetLoopCutSide(c.side);
        EXPECT_NE(Processor::CalculateLoopCutOffset(flipped.get()), c.offset);
        flipped->SetLoopCutSide(c.side == LOOP_CUT_SIDE_LEFT ? LOOP_CUT_SIDE_RIGHT : LOOP_CUT_SIDE_LEFT);
        EXPECT_EQ(Processor::CalculateLoopCutOffset(flipped.get()), c.offset);

        // On the contour there is no offset, whatever the direction.
        cut->SetLoopCutSide(LOOP_CUT_SIDE_ON);
        EXPECT_EQ(Processor::CalculateLoopCutOffset(cut.get()), LOOP_CUT_OFFSET_NONE);
        // A value that is neither left nor right falls to no offset instead of being taken as one
        // of the two sides.
        cut->SetLoopCutSide(static_cast<tagLoopCutSide>(7));
        EXPECT_EQ(Processor::CalculateLoopCutOffset(cut.get()), LOOP_CUT_OFFSET_NONE);
    }
}

TEST(LoopCutOffset, CounterClockwiseCutting)
{
    EXPECT_TRUE(Processor::IsCutCounterClockwise(1, DIRECTION_CCW));
    EXPECT_TRUE(Processor::IsCutCounterClockwise(0, DIRECTION_CW));
    EXPECT_FALSE(Processor::IsCutCounterClockwise(1, DIRECTION_CW));
    EXPECT_FALSE(Processor::IsCutCounterClockwise(0, DIRECTION_CCW));
    EXPECT_EQ(Processor::CalculateLoopCutOffset(nullptr), LOOP_CUT_OFFSET_NONE);
    // Nothing is compared here: the call passes by returning from an empty pointer without
    // dereferencing it.
    Processor::SetLoopCutOffset_4_closedLoop(PatternLoopStartCutPtr());
}

} // namespace
