#pragma once
// The polygon that stands for a loop's cached lines and arcs in comparisons and containment
// tests: the first polygon that PolygonBuilder::BuildPolyListFromLineArc chains from them,
// arcs replaced within 0.0052, turned counter-clockwise. Empty when none closes.
#include "geometrybase/LineArc2DList.h"
#include "geometrybase/PolygonBuilder.h"
#include "geometryfeature/IPatternLoop.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

constexpr double kLoopPolygonTol = 0.0052;

inline boost::shared_ptr<Polygon2D> FirstLoopPolygon(boost::shared_ptr<LineArc2DList> const& curves,
                                                     BuildPolyFromArc_Policy policy)
{
    if (!curves || curves->empty())
        return {};
    boost::shared_ptr<Poly2DList> const polys = PolygonBuilder::BuildPolyListFromLineArc(curves, kLoopPolygonTol, policy);
    if (!polys || polys->empty() || !polys->front())
        return {};
    boost::shared_ptr<Polygon2D> poly = polys->front();
    poly->AdjustToCCW();
    return poly;
}

// The loop's cached lines and arcs; an empty list when it has no cache.
inline boost::shared_ptr<LineArc2DList> LoopCacheCurves(IPatternLoop const& loop)
{
    PatternLoopCachePtr const cache = loop.GetCacheData();
    if (cache && cache->GetLoopLineArc2Ds())
        return cache->GetLoopLineArc2Ds();
    return boost::shared_ptr<LineArc2DList>(new LineArc2DList);
}

inline Rect2D LoopCacheRect(IPatternLoop const& loop)
{
    PatternLoopCachePtr const cache = loop.GetCacheData();
    return cache ? cache->GetLoopRect() : Rect2D();
}

} // namespace Quorvant
