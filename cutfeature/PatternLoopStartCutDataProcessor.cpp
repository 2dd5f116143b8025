#include "cutfeature/PatternLoopStartCutDataProcessor.h"

namespace Quorvant {

bool PatternLoopStartCutDataProcessor::IsCutCounterClockwise(int follow, tagDirection direction)
{
    return (follow && direction == DIRECTION_CCW) || (!follow && direction == DIRECTION_CW);
}

void PatternLoopStartCutDataProcessor::SetLoopCutOffset_4_closedLoop(const PatternLoopStartCutPtr& startCut)
{
    if (!startCut || !startCut->GetPatternLoop())
        return;
    IPatternLoopPtr const loop = startCut->GetPatternLoop();
    tagDirection const direction = loop->GetDirection();
    if (direction != DIRECTION_CW && direction != DIRECTION_CCW)
        return;
    bool const ccw = IsCutCounterClockwise(startCut->SameDirectionWithPatternLoop(), direction);
    // The kerf goes to the scrap side: outside a loop whose material lies inside it (the
    // outline, an island in a hole), inside a hole. Counter-clockwise the loop's inside is on
    // the left of the cutting direction.
    bool const kerfLeft = loop->IsMaterialInside() ? !ccw : ccw;
    startCut->SetLoopCutSide(kerfLeft ? LOOP_CUT_SIDE_LEFT : LOOP_CUT_SIDE_RIGHT);
}

LOOP_CUT_OFFSET_TYPE PatternLoopStartCutDataProcessor::CalculateLoopCutOffset(const PatternLoopStartCut* startCut)
{
    if (!startCut || !startCut->GetPatternLoop())
        return LOOP_CUT_OFFSET_NONE;
    tagLoopCutSide const side = startCut->GetLoopCutSide();
    if (side != LOOP_CUT_SIDE_LEFT && side != LOOP_CUT_SIDE_RIGHT)
        return LOOP_CUT_OFFSET_NONE;
    bool const ccw = IsCutCounterClockwise(PatternLoopStartCut::FollowFlagOf(startCut->GetLoopStartCutPt().get()),
                                           startCut->GetPatternLoop()->GetDirection());
    bool const left = side == LOOP_CUT_SIDE_LEFT;
    return left == ccw ? LOOP_CUT_OFFSET_INSIDE : LOOP_CUT_OFFSET_OUTSIDE;
}

} // namespace Quorvant
