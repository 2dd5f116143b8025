#pragma once
// The obstacles of a search region as the documented walk builds them, the oracle and the
// anchor of the prefiltered GetGeomLoops_inRect: every loop's contour (each copy of an array
// loop) built on the sheet, then its box tested against the region.
#include "geometrybase/GeomLoopMgr.h"
#include "geometrybase/LineArc2DList.h"
#include "geometryfeature/IPatternLoop.h"
#include "geometryfeature/PatternLoopCache.h"
#include "partlayout/model/LoopInstance.h"
#include "partlayout/model/LoopInstanceList.h"

namespace Quorvant::Testing {

inline boost::shared_ptr<GeomLoopList> LiteralObstacles(LoopInstanceListPtr const& loops, Rect2D const& region)
{
    boost::shared_ptr<GeomLoopList> out(new GeomLoopList);
    for (LoopInstancePtr const& l : *loops) {
        IPatternLoopPtr const loop = l->GetCacheData()->GetPatternLoop();
        if (loop->IsOpenPath(0.0001))
            continue;
        boost::shared_ptr<LineArc2DList> lines = loop->GetCacheData()->GetLoopLineArc2Ds()->Clone();
        lines->Transform(l->GetTransformMat());
        // Every copy of an array loop is a contour of its own.
        boost::shared_ptr<GeomLoopList> const built = GeomLoopMgr::BuildGeomLoop(lines, 0.0001);
        size_t const contours = loop->GetLoopType() == LOOP_ARRAY ? built->size() : 1;
        for (size_t k = 0; k < contours; ++k)
            if ((*built)[k]->GetLineArc2Ds()->GetRectBox() & region)
                out->push_back((*built)[k]);
    }
    return out;
}

} // namespace Quorvant::Testing
