#pragma once
// The start-cut point and both leads of a start cut, as the start-point commands of the sheet
// keep them: the objects a start cut holds, or clones of new ones for each start cut.
#include "cutfeature/ILeadInOut.h"
#include "cutfeature/IPatternLoopStartCutPt.h"
#include "cutfeature/PatternLoopStartCutList.h"

#include <vector>

namespace Quorvant {

struct StartCutObjects {
    IPatternLoopStartCutPtPtr point;
    ILeadInOutPtr leadIn;
    ILeadInOutPtr leadOut;

    // The very objects the start cut holds.
    static StartCutObjects Of(const PatternLoopStartCut& startCut);
    // New clones of the three.
    StartCutObjects Clone() const;
    // Each start cut of the list gets its entry and is marked modified; then the caches of
    // the list are updated.
    static void Put(const PatternLoopStartCutList& startCuts, const std::vector<StartCutObjects>& objects);
};

} // namespace Quorvant
