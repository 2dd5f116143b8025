#pragma once

#include "geometrybase/ILineArc2D.h"
#include "geometrybase/Vector2D.h"

namespace Quorvant {

class Point2DList;

// The storage common to lines and arcs. For a line the base point is the start and the base
// vector runs to the end; for an arc the base point is the centre and the base vector runs
// from it to the start. The end point is a cache, correct after UpdateCache. A default element
// has base vector (1, 0) but reports the end point (0, 0) until its first setter.
class LineArc2DBase : public ILineArc2D {
public:
    Point2D const& GetBasePoint() const { return m_basePoint; }
    void SetBasePoint(Point2D const& p) { m_basePoint = p; UpdateCache(); }
    Vector2D const& GetBaseVector() const { return m_baseVector; }
    void SetBaseVector(Vector2D const& v) { m_baseVector = v; UpdateCache(); }

protected:
    LineArc2DBase() = default;
    LineArc2DBase(LineArc2DBase const&) = default;
    LineArc2DBase& operator=(LineArc2DBase const&) = default;

    // The end-point fallback of a crossing that found nothing: this element's start and end
    // when nearer than tol to other, then other's start and end when nearer than tol to this
    // element and no listed point lies within 1e-4.
    void AddEndPointFallback(ILineArc2D const& other, double tol, Point2DList& list) const;

    Point2D m_basePoint;
    Vector2D m_baseVector;
    Point2D m_endPoint;
};

} // namespace Quorvant
