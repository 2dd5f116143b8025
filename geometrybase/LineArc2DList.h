#pragma once

#include "geometrybase/ILineArc2D.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Quorvant {

// The lines and arcs of a pattern, loop, cutting feature or drawing. Copies share the
// elements; only Clone copies the curves.
class LineArc2DList : public std::vector<boost::shared_ptr<ILineArc2D>> {
public:
    using std::vector<boost::shared_ptr<ILineArc2D>>::vector;

    boost::shared_ptr<LineArc2DList> Clone() const;
    // Appends a copy of every curve of from, each transformed by m when given: what Clone and
    // Transform give, without a list of their own.
    void AppendClones(LineArc2DList const& from, Matrix2D const* m = nullptr);
    void Transform(Matrix2D const& m);
    // Reverses every element and then their order, so a chain keeps running end to start.
    void Reverse();
    // (0, 0, 0, 0) for an empty list.
    Rect2D GetRectBox() const;
    double GetTotalLength() const;
    // 4294967295.0 for an empty list.
    double GetClosestDis(Point2D const& p) const;
    // The nearest of the elements' closest points, the first of equally near ones; (0, 0) for
    // an empty list.
    Point2D GetClosestPt(Point2D const& p) const;
    // The elements (shared) within tol of p, in list order.
    boost::shared_ptr<LineArc2DList> GetLineArcsCloseTo(Point2D const& p, double tol) const;
    // Of the crossings of all ordered pairs (each element with itself included, tolerance
    // 1e-4), the one nearest to p (the last of equally near ones); empty with fewer than two
    // elements or no crossing.
    boost::shared_ptr<Point2D> GetCrossClosestTo(Point2D const& p) const;
};

} // namespace Quorvant
