#pragma once
// The end of every command that changes a start cut (internal to the deliverable): the start
// cut marked modified, its cache brought up to date and, where the change concerns its point,
// direction or side, its observers told (-1).
#include "cutfeature/PatternLoopStartCut.h"

namespace Quorvant::StartCutCommandSteps {

void Finish(PatternLoopStartCutPtr const& startCut, bool updateCache, bool notify);

} // namespace Quorvant::StartCutCommandSteps
