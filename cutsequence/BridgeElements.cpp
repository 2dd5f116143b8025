/*
 * Fetches single curves of a pattern in sheet position and finds where two curves meet, reporting
 * failure through an empty pointer or false.
 */
#include "cutsequence/BridgeElements.h"

#include "geometryfeature/PatternCache.h"

namespace Quorvant {

boost::shared_ptr<ILineArc2D> BridgeElements::Placed(const LoopInstancePtr& loop, const IPatternPtr& pattern, int index)
{
    const PatternCachePtr cache = pattern ? pattern->GetCacheData() : PatternCachePtr();
    const boost::shared_ptr<LineArc2DList> elements = cache ? cache->GetLineArc2DList() : boost::shared_ptr<LineArc2DList>();
    if (!loop || !elements || index < 0 || index >= static_cast<int>(elements->size()) || !(*elements)[index])
        return boost::shared_ptr<ILineArc2D>();
    // The cached element belongs to the pattern, so the transform is applied to a clone; moving
    // the original would shift it for later callers.
    boost::shared_ptr<ILineArc2D> element = (*elements)[index]->Clone();
    element->Transform(loop->GetTransformMat());
    return element;
}

bool BridgeElements::Crosses(const ILineArc2D& a, const ILineArc2D& b, Point2D* at)
{
    const boost::shared_ptr<Point2DList> points = a.GetCrossPt(&b, CrossTol);
    if (!points || points->empty())
        return false;
    // Without a crossing the caller's point is left unchanged.
    if (at)
        *at = points->front();
    return true;
}

} // namespace Quorvant
