#pragma once
// What the same-shape comparison needs of one part, taken once however many parts it is
// compared with: the outer loop, the other loops split into closed and open (in list order)
// with their rectangles,
// the outer loop's first polygon (or its circle) for the quick reject, and the sorted gravity
// rays, computed on first use (their warnings then come once per part).
#include "geometrybase/Rect2D.h"
#include "geometryfeature/PartCadData.h"
#include "geometryfeature/PatternLoopList.h"
#include "part/GravityRay.h"

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <optional>
#include <vector>

namespace Quorvant {

class PartShape {
public:
    explicit PartShape(PartCadData const* cadData);

    IPatternLoopPtr const& Outer() const { return m_outer; }
    PatternLoopList const& Closed() const { return m_closed; }
    PatternLoopList const& Open() const { return m_open; }
    bool HasInnerLoops() const { return !m_closed.empty() || !m_open.empty(); }
    // The cached rectangles of the closed and of the open inner loops, in their order.
    std::vector<Rect2D> const& ClosedRects() const { return m_closedRects; }
    std::vector<Rect2D> const& OpenRects() const { return m_openRects; }

    // False only where PatternLoopProcessor::TwoCloseLoops_sameShape of the two outer loops
    // would certainly answer no: circles of different radius, a circle against another
    // shape, polygons of different vertex count or perimeter, a missing polygon.
    bool OuterMayMatch(PartShape const& other) const;

    // The rays of CalcGravityRayData; valid is false when a loop gave no centre.
    struct Rays {
        GravityRayList rays;
        bool valid = true;
        // For ray i: the unsigned angle to ray i + 1 (the first after the last) and its length.
        std::vector<double> turns;
        std::vector<double> lengths;
    };
    Rays const& GetRays() const;

private:
    IPatternLoopPtr m_outer;
    PatternLoopList m_closed;
    PatternLoopList m_open;
    std::vector<Rect2D> m_closedRects;
    std::vector<Rect2D> m_openRects;

    std::size_t m_outerCurves = 0;
    // The radius of a one-arc outer loop.
    std::optional<double> m_circleRadius;
    // Vertex count and perimeter of the outer loop's first polygon (0 vertices when none).
    std::size_t m_outerVertices = 0;
    double m_outerPerimeter = 0;

    mutable std::optional<Rays> m_rays;
};

} // namespace Quorvant
