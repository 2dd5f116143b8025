#pragma once
// The running sums of the algebraic least-squares circle fit over a growing list of points,
// and the arc they give from the first to the last point in the direction the second shows.
// Points are added at the end, so the sums are those a loop over the list from its first
// point makes, bit for bit.
#include "geometrybase/Arc2D.h"
#include "geometrybase/Point2D.h"

#include <boost/shared_ptr.hpp>

#include <cstddef>

namespace Quorvant {

class CircleFitSums {
public:
    void Add(Point2D const& q);
    void Clear() { *this = CircleFitSums(); }
    std::size_t Count() const { return m_count; }
    // The arc of the fit from first to last, or null when none fits (fewer than 3 points,
    // points on one line, no cyclic order of first, second and last).
    boost::shared_ptr<Arc2D> Arc(Point2D const& first, Point2D const& second, Point2D const& last) const;

private:
    std::size_t m_count = 0;
    double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0, sxxx = 0, syyy = 0, sxxy = 0, sxyy = 0;
};

} // namespace Quorvant
