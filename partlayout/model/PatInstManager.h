#pragma once
// Static builders of pattern instances, in loop order or in cutting order, and the position
// of a sheet point on one pattern of a loop instance. They read the loop instance's cache:
// an unfilled one gives empty lists and a default position.
#include "cutfeature/PatternLoopStartCut.h"
#include "geometryfeature/PatternPosition.h"
#include "partlayout/model/LoopInstanceList.h"
#include "partlayout/model/PatternInstanceList.h"

namespace Quorvant {

class PatInstManager {
public:
    PatInstManager() = delete;

    // One per node, in node order, caches filled.
    static PatternInstanceListPtr GetPatInstList(LoopInstancePtr loopInst);
    static PatternInstanceListPtr GetPatInstList(LoopInstanceListPtr loopInsts);
    // In cutting order from the pattern holding the start point: a start cut against the
    // loop's direction walks a reversed copy of the loop (the part's loop never changes),
    // whose nodes keep the follow flags of the part's loop; a closed loop starts at the start
    // pattern, an open one at its first node, as does a start pattern the loop lacks.
    static PatternInstanceListPtr GetSortPatInstList(LoopInstancePtr loopInst, const PatternLoopStartCut* startCut);
    static PatternPosition GetPatPosition(LoopInstancePtr loopInst, int nodeIndex, const Point2D& pt);
};

} // namespace Quorvant
