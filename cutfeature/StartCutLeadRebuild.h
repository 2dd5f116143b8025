#pragma once
// Lead helpers shared by the start-cut processor's operations (internal to the deliverable).
#include "cutfeature/PatternLoopStartCut.h"
#include "geometrybase/Point2D.h"

namespace Quorvant::StartCutLeadRebuild {

// The total length of the cached lead-in (LEAD_TYPE_IN) or lead-out geometry; 0 without a
// cache or geometry.
double CachedLeadLength(const PatternLoopStartCut& cut, tagLeadType type);

// Both leads rebuilt as corner leads at the point with the given lengths, for the start
// cut's current cut offset.
void CornerLeadsByLength(const PatternLoopStartCutPtr& cut, int follow, const Point2D& at, double inLength,
                         double outLength);

} // namespace Quorvant::StartCutLeadRebuild
