/*
 * Captures, duplicates and installs the point and leads of start cuts. Of shares the objects held,
 * Clone makes separate ones, and Put hands set i to start cut i.
 */
#include "partlayout/loopedit/StartCutObjects.h"

#include "cutfeature/PatternLoopStartCutDataProcessor.h"

namespace Quorvant {

StartCutObjects StartCutObjects::Of(const PatternLoopStartCut& startCut)
{
    return {startCut.GetLoopStartCutPt(), startCut.GetLeadIn(), startCut.GetLeadOut()};
}

StartCutObjects StartCutObjects::Clone() const
{
    // All three pointers must be non-null. A clone that is not of the expected type would become
    // null in the cast.
    return {boost::dynamic_pointer_cast<IPatternLoopStartCutPt>(point->Clone()),
            boost::dynamic_pointer_cast<ILeadInOut>(leadIn->Clone()),
            boost::dynamic_pointer_cast<ILeadInOut>(leadOut->Clone())};
}

void StartCutObjects::Put(const PatternLoopStartCutList& startCuts, const std::vector<StartCutObjects>& objects)
{
    // Stops at the shorter list: with three start cuts and two entries the third keeps its
    // objects, though its cache is still updated below.
    for (size_t i = 0; i < startCuts.size() && i < objects.size(); ++i) {
        const PatternLoopStartCutPtr& startCut = startCuts[i];
        startCut->SetLoopStartCutPt(objects[i].point);
        startCut->SetLeadIn(objects[i].leadIn);
        startCut->SetLeadOut(objects[i].leadOut);
        startCut->SetModified(1);
    }
    for (const PatternLoopStartCutPtr& startCut : startCuts)
        PatternLoopStartCutDataProcessor::UpdateCache(startCut);
}

} // namespace Quorvant
