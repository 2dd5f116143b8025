#pragma once

#include "geometrybase/Point2D.h"
#include "geometrybase/Rect2D.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class Matrix2D;
class Point2DList;

// The kind of a curve element. Its underlying type is fixed, so that a kind beyond these two
// (which consumers pass over) is a valid value.
enum LineArc2DType : int { LINE_2D = 0, ARC_2D = 1 };

// The one interface of the two curve kinds, Line2D and Arc2D. Lists, loops, polygon building
// and the drawers hold elements as shared pointers to it; an element is always created as its
// concrete class straight into a shared pointer.
//
// Percent positions run from 0 at the start to 1 at the end and snap to 0 or 1 within 1e-4 of
// an end; GetPercentByPoint gives -1 for a point off the element (callers compare with -1
// exactly). Crossing results are a new list, never null; when the exact computation finds no
// point, the end points within tol of the other element are listed instead (this element's
// start and end, then the other's ends not yet listed within 1e-4), except where an operation
// gives up early because the elements are too far apart.
class ILineArc2D {
public:
    ILineArc2D() = default;
    ILineArc2D(ILineArc2D const&) = default;
    ILineArc2D& operator=(ILineArc2D const&) = default;
    virtual ~ILineArc2D() = default;

    virtual Point2D const& GetStartPoint() const = 0;
    virtual void SetStartPoint(Point2D const& p) = 0;
    virtual Point2D const& GetEndPoint() const = 0;
    virtual void SetEndPoint(Point2D const& p) = 0;
    // The nearest point of the element to p.
    virtual Point2D GetClosestPt(Point2D const& p) const = 0;
    // Crossing points with other. Two lines always use the fixed tolerance 1e-4.
    virtual boost::shared_ptr<Point2DList> GetCrossPt(ILineArc2D const* other, double tol) const = 0;
    // The point at percent t; values outside [0, 1] extend the element.
    virtual Point2D GetPointByPercent(double t) const = 0;
    // From p (on the element) along it by |dist|: towards the end for dist > 0, towards the
    // start otherwise, stopping at the ends (a full circle turns without stopping).
    virtual Point2D MoveForward(Point2D const& p, double dist) const = 0;
    virtual void Transform(Matrix2D const& m) = 0;
    // Exchanges start and end.
    virtual void Reverse() = 0;
    virtual double GetPercentByPoint(Point2D const& p) const = 0;
    virtual double Distance(Point2D const& p) const = 0;
    virtual LineArc2DType GetType() const = 0;
    virtual Rect2D GetRectBox() const = 0;
    virtual boost::shared_ptr<ILineArc2D> Clone() const = 0;
    // Recomputes the cached points from the stored fields.
    virtual void UpdateCache() = 0;
};

} // namespace Quorvant
