/*
 * Takes from a part's loops what a same-shape comparison needs, so that one part can be tested
 * against many without sorting its loops again. The constructor fills the loop lists, their
 * rectangles and the outline's figures. OuterMayMatch compares only those figures, and GetRays
 * does the further work on demand from the stored loops.
 */
#include "part/PartShape.h"

#include "geometrybase/Arc2D.h"
#include "geometryfeature/LoopPolygon.h"
#include "part/SameShapeMatcher.h"

#include <cmath>

namespace Quorvant {

PartShape::PartShape(PartCadData const* cadData)
{
    PatternLoopListPtr const loops = cadData ? cadData->GetPatternLoopList() : PatternLoopListPtr();
    if (!loops)
        return;
    m_outer = loops->GetBoundaryLoopEx();
    for (IPatternLoopPtr const& loop : *loops) {
        // A further boundary loop is left out of both lists, so it takes no part in the comparison
        // of inner loops.
        if (!loop || loop->IsBoundaryLoop() != 0)
            continue;
        if (loop->IsOpenPath(SameShapeMatcher::Tolerance)) {
            m_open.push_back(loop);
            m_openRects.push_back(LoopCacheRect(*loop));
        } else {
            m_closed.push_back(loop);
            m_closedRects.push_back(LoopCacheRect(*loop));
        }
    }
    if (!m_outer)
        return;
    boost::shared_ptr<LineArc2DList> const curves = LoopCacheCurves(*m_outer);
    m_outerCurves = curves->size();
    if (m_outerCurves == 1 && curves->front() && curves->front()->GetType() == ARC_2D) {
        if (auto const* arc = dynamic_cast<Arc2D const*>(curves->front().get()))
            m_circleRadius = arc->GetRadius();
    }
    if (boost::shared_ptr<Polygon2D> const polygon = FirstLoopPolygon(curves, POLY_FROM_ARC_CHORD)) {
        m_outerVertices = polygon->size();
        m_outerPerimeter = polygon->GetLength();
    }
}

bool PartShape::OuterMayMatch(PartShape const& other) const
{
    if (!m_outer || !other.m_outer)
        return false;
    if (m_outerCurves == 1) {
        return m_circleRadius && other.m_outerCurves == 1 && other.m_circleRadius &&
               std::fabs(*m_circleRadius - *other.m_circleRadius) < SameShapeMatcher::Tolerance;
    }
    // The perimeter test is a negated > so that a value that is not a number does not reject the
    // pair. A missing polygon leaves 0 vertices and fails the first test.
    return m_outerVertices >= 2 && m_outerVertices == other.m_outerVertices &&
           !(std::fabs(m_outerPerimeter - other.m_outerPerimeter) > SameShapeMatcher::Tolerance);
}

PartShape::Rays const& PartShape::GetRays() const
{
    if (!m_rays) {
        bool valid = true;
        GravityRayList rays = SameShapeMatcher::CalcGravityRayData(m_outer.get(), &m_closed, &m_open, &valid);
        m_rays = SameShapeMatcher::MakeRays(std::move(rays), valid);
    }
    return *m_rays;
}

} // namespace Quorvant
