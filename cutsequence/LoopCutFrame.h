#pragma once
// What every cut of one loop (or of one array instance) has around its contour: the select
// tool and loop-information nodes and the entry (pierce, lead-in) before it, and the exit
// (lead-out, un-pierce) after it, in sheet coordinates.
#include "cutsequence/CutNodeList.h"
#include "partlayout/model/LoopInstance.h"

namespace Quorvant {

class LoopCutFrame {
public:
    // The tool, the loop information (the part's id, the sequence type, no group name) and the
    // lead-in (its pierce dropping the head as given; one that begins with an arc given a
    // straight start, LeadCutter::StraightOntoArc), or a bare pierce at the cached pierce point
    // with the loop's side when there is no lead-in.
    static CutNodeListPtr Head(const LoopInstance& loopInst, int dropHead, int sequenceType = 0);
    // The lead-out and its un-pierce, or, when the loop has no lead-out or its lead-out is off,
    // a bare un-pierce where the contour cut ends: the lead-out's end without a lead-out (as the
    // start cut gives it), the end-cut point when the lead-out is off.
    static CutNodeListPtr Tail(const LoopInstance& loopInst, int leadOutOff, int raiseHead);
};

} // namespace Quorvant
