#pragma once
// One place a loop's start-cut point may move to: the point where a probe ray met the loop
// (part coordinates), which decides among the candidates, and the start-cut point to install.
#include "cutfeature/IPatternLoopStartCutPt.h"
#include "geometrybase/Point2D.h"

#include <vector>

namespace Quorvant {

struct StartCutPtCandidate {
    Point2D point;
    IPatternLoopStartCutPtPtr startCutPt;
};

using StartCutPtCandidateList = std::vector<StartCutPtCandidate>;

} // namespace Quorvant
