#pragma once
// A loop cut inside a run that joins several loops from one pierce (bridge and chain
// sequences). Only polygon and standard-pattern loops are joined into such runs; any other
// loop gives no nodes.
#include "cutsequence/CutNodeList.h"
#include "partlayout/model/LoopInstance.h"
#include "utility/IntegerList.h"

namespace Quorvant {

class RunLoopCutter {
public:
    // The loop cut completely: select tool, loop information, pierce (head dropped), lead-in,
    // contour, lead-out, un-pierce (head raised).
    static CutNodeListPtr CutWholeLoop(const LoopInstancePtr& loopInst);
    // The loop's contour alone, every element whole from its first one: no tool, information,
    // pierce or leads.
    static CutNodeListPtr CutContour(const LoopInstancePtr& loopInst);
    // Gives the loop-information node at index 1 the part ids of the whole run. False, and
    // nothing changed, when node 1 is not a loop-information node.
    static bool SetRunPartIDs(const CutNodeList& loopCut, const IntegerListPtr& partIDs);
};

} // namespace Quorvant
