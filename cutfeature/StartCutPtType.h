#pragma once

namespace Quorvant {

// The kind of a loop's start-cut point (IPatternLoopStartCutPt::GetStartCutPtType).
enum StartCutPtType : int {
    START_CUT_PT_GEOMETRY = 0,  // on one pattern of a closed loop (GeometryStartCutPt)
    START_CUT_PT_OPEN_LOOP = 1, // at an end of an open loop (OpenLoopStartCutPt)
    START_CUT_PT_CORNER = 2,    // on the joint of two patterns (CornerStartCutPt)
};

} // namespace Quorvant
