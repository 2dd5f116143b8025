#pragma once

#include "geometrybase/Point2D.h"
#include "geometrybase/RectTypes.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class LineArc2DList;
class Matrix2D;
class Point2DList;

// An axis-aligned rectangle. The bounds are kept as given: nothing reorders them, so a width
// or height may be negative, and an "empty" rectangle is the caller's convention.
class Rect2D {
public:
    constexpr Rect2D() = default;
    constexpr Rect2D(double xMin, double xMax, double yMin, double yMax)
        : XMin(xMin), XMax(xMax), YMin(yMin), YMax(yMax) {}
    // XMin = p1.x, XMax = p2.x, YMin = p1.y, YMax = p2.y.
    constexpr Rect2D(Point2D const& p1, Point2D const& p2)
        : XMin(p1.X()), XMax(p2.X()), YMin(p1.Y()), YMax(p2.Y()) {}

    double GetXMin() const { return XMin; }
    double GetXMax() const { return XMax; }
    double GetYMin() const { return YMin; }
    double GetYMax() const { return YMax; }
    void SetXMin(double v) { XMin = v; }
    void SetXMax(double v) { XMax = v; }
    void SetYMin(double v) { YMin = v; }
    void SetYMax(double v) { YMax = v; }

    double GetWidth() const { return XMax - XMin; }
    double GetHeight() const { return YMax - YMin; }
    double GetLongEdge() const { return GetHeight() > GetWidth() ? GetHeight() : GetWidth(); }
    Point2D GetCenterPt() const { return Point2D((XMin + XMax) / 2, (YMin + YMax) / 2); }
    Point2D GetLeftBottomPt() const { return Point2D(XMin, YMin); }
    Point2D GetRightBottomPt() const { return Point2D(XMax, YMin); }
    Point2D GetLeftTopPt() const { return Point2D(XMin, YMax); }
    Point2D GetRightTopPt() const { return Point2D(XMax, YMax); }
    // The named corner; any other value gives (0, 0).
    Point2D GetCornerPt(tagRectCorner corner) const;
    // The corners in the order left-bottom, right-bottom, right-top, left-top.
    boost::shared_ptr<Point2DList> GetAllCornerPoint() const;

    // The four sides as lines, counter-clockwise from the left-bottom corner.
    boost::shared_ptr<LineArc2DList> GetLineS() const;
    // The smallest distance from p to the four sides.
    double DistanceToPt_1(Point2D const& p) const;
    // 0 when ContainPt holds, else the smaller of the distances to the sides and the corners.
    double DistanceToPt_3(Point2D const& p) const;
    // The side through which a ray from the centre at angle leaves the rectangle, with the
    // crossing in pt. The sides are tried left, right, bottom, top, so a corner reports left
    // or right; with no crossing the result is the top and pt is unchanged.
    tagRectSide GetPosInfoByAngle(double angle, Point2D& pt) const;

    // Grows to include (x, y).
    void Extend(double x, double y);
    void Expand(double d);
    // The bounding rectangle of both (no tolerance).
    void Unite(Rect2D const& r);
    void Transform(double dx, double dy);
    // The bounding rectangle of the four corners transformed by m.
    void Transform(Matrix2D const& m);
    // -1 mirrors that axis about the origin; any other value leaves it.
    void Mirror(double sx, double sy);
    // Keeps the w x h rectangle anchored at the corner.
    void CutRect(tagRectCorner corner, double w, double h);

    // 1 when the closed rectangles overlap or touch (exact).
    int operator&(Rect2D const& r) const
    {
        return r.XMin > XMax || XMin > r.XMax || r.YMin > YMax || YMin > r.YMax ? 0 : 1;
    }
    // Inside or on the border, allowing 1e-4 (strict) on every side.
    int ContainPt(Point2D const& p) const
    {
        return XMin - p.X() < 1e-4 && p.X() - XMax < 1e-4 && YMin - p.Y() < 1e-4 && p.Y() - YMax < 1e-4 ? 1 : 0;
    }
    // r inside this, allowing 1e-4 (strict) on each of the four bounds.
    int IncludeRect(Rect2D const& r) const
    {
        return XMin - r.XMin < 1e-4 && r.XMax - XMax < 1e-4 && YMin - r.YMin < 1e-4 && r.YMax - YMax < 1e-4 ? 1 : 0;
    }
    // This encloses r within 1e-9.
    int SmallerThan(Rect2D const& r) const
    {
        return XMin < r.XMin + 1e-9 && XMax > r.XMax - 1e-9 && YMin < r.YMin + 1e-9 && YMax > r.YMax - 1e-9 ? 1 : 0;
    }
    // The rectangle fits in a w x h box.
    int InRange(double w, double h) const { return w >= GetWidth() && h >= GetHeight() ? 1 : 0; }
    // Whether r shares a range with this across dir and does not lie wholly behind it.
    int CommonAtDir(Rect2D const& r, tagPosition dir) const;
    // 0 when separated (out untouched); else 1 with out = r when r is included in this,
    // this when this is included in r, the overlap otherwise.
    int Intersect(Rect2D const& r, Rect2D& out) const;
    // 0 when overlapping or touching; the corner-to-corner distance when r lies diagonally
    // off; the gap otherwise.
    double DistanceTo(Rect2D const& r) const;
    // The smallest distance from p to the four corners.
    double DistanceToPt_2(Point2D const& p) const;
    // The corner nearest to p; of equally near corners the last in the order left-bottom,
    // right-bottom, right-top, left-top.
    tagRectCorner GetClosestCorner(Point2D p) const;

    // Orders by two bounds, each deciding when it differs by more than 1e-9; when both tie,
    // the centres decide by the Point2D comparator of the same name. True when this comes first.
    bool LeftLower(Rect2D const& r) const;   // XMin smaller, then YMin smaller
    bool LeftHigher(Rect2D const& r) const;  // XMin smaller, then YMax larger
    bool RightLower(Rect2D const& r) const;  // XMax larger, then YMin smaller
    bool RightHigher(Rect2D const& r) const; // XMax larger, then YMax larger
    bool LowLefter(Rect2D const& r) const;   // YMin smaller, then XMin smaller
    bool LowRighter(Rect2D const& r) const;  // YMin smaller, then XMax larger
    bool HighLefter(Rect2D const& r) const;  // YMax larger, then XMin smaller
    bool HighRighter(Rect2D const& r) const; // YMax larger, then XMax larger

private:
    double XMin = 0.0;
    double XMax = 0.0;
    double YMin = 0.0;
    double YMax = 0.0;
};

} // namespace Quorvant
