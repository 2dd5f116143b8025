#pragma once

#include "geometrybase/Point2D.h"

#include <vector>

namespace Quorvant {

class Matrix2D;

// A set of points held by value in one contiguous array; the vector's own interface is part
// of the list's.
//
// The extreme-point searches start with point 0 as the best and let a later point replace it
// when comparator(later, best) holds. For points equal within 1e-9 the "Lower" and "Lefter"
// searches therefore keep the first of them and the "Higher" and "Righter" searches move to
// the last. An empty list gives index 0.
class Point2DList : public std::vector<Point2D> {
public:
    using std::vector<Point2D>::vector;

    // A copy of point (i mod count): indexes wrap forwards. A negative index, or any index on
    // an empty list, raises std::out_of_range.
    Point2D at(int i) const;
    // The point at i without any check (0 <= i < count).
    Point2D const& at_with_safe_index(int i) const { return (*this)[static_cast<size_type>(i)]; }

    // 1 when some point lies within |dx| + |dy| < tol of p.
    int IsExist(Point2D const& p, double tol) const;
    // The first index within |dx| + |dy| < 1e-4 of p; -1 when none.
    int GetPtIndex(Point2D const& p) const;
    // The nearest point, the last of equally near ones; (0, 0) for an empty list.
    Point2D GetPtClosestTo(Point2D const& p) const;
    // Its index; -1 for an empty list.
    int GetPtIdxClosestTo(Point2D const& p) const;

    int GetLeftPtIndex() const;
    int GetLeftLowerPtIdx() const;
    int GetLeftHigherPtIdx() const;
    int GetRightLowerPtIdx() const;
    int GetRightHigherPtIdx() const;
    int GetLowLefterPtIdx() const;
    int GetLowRighterPtIdx() const;
    int GetHighLefterPtIdx() const;
    int GetHighRighterPtIdx() const;

    // Appends (0, 0) points until the list holds n.
    void Fill(int n);
    // Transforms every point as a point.
    void Transform(Matrix2D const& m);
    // Removes the first point within a distance below 1e-4 of p (only that one).
    void DeletePt(Point2D const& p);

private:
    template <typename Better>
    int ExtremeIndex(Better better) const;
};

} // namespace Quorvant
