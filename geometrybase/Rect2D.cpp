/*
 * Changes, compares and measures axis-aligned rectangles held as four bounds. The modifying
 * methods write the bounds in place without checking their order, so callers must keep each
 * minimum at or below its maximum where that matters. Intersection and distance first apply the
 * exact overlap test and rely on its outcome in their later branches. The eight ordering methods
 * share two helpers: one compares a single bound with a tolerance, the other combines two such
 * results with a comparison of the centres.
 */
#include "geometrybase/Rect2D.h"

#include "geometrybase/Matrix2D.h"
#include "geometrybase/Point2DList.h"

#include <algorithm>
#include <type_traits>

namespace Quorvant {

// A member with its own copy logic, such as a shared pointer, would stop the build here.
static_assert(std::is_trivially_copyable_v<Rect2D>);

Point2D Rect2D::GetCornerPt(tagRectCorner corner) const
{
    switch (corner) {
    case RECT_LEFT_BOTTOM: return GetLeftBottomPt();
    case RECT_RIGHT_BOTTOM: return GetRightBottomPt();
    case RECT_LEFT_TOP: return GetLeftTopPt();
    case RECT_RIGHT_TOP: return GetRightTopPt();
    }
    return Point2D();
}

boost::shared_ptr<Point2DList> Rect2D::GetAllCornerPoint() const
{
    return boost::shared_ptr<Point2DList>(
        new Point2DList{GetLeftBottomPt(), GetRightBottomPt(), GetRightTopPt(), GetLeftTopPt()});
}

// Moves at most one bound per axis, so the bounds must already be ordered: with XMin = 10 and XMax
// = 0, x = 5 sets XMin to 5 and leaves XMax at 0.
void Rect2D::Extend(double x, double y)
{
    if (x < XMin)
        XMin = x;
    else if (x > XMax)
        XMax = x;
    if (y < YMin)
        YMin = y;
    else if (y > YMax)
        YMax = y;
}

// Width and height each change by 2 * d. A negative d shrinks, and can invert the bounds: width 4
// with d = -3 becomes -2.
void Rect2D::Expand(double d)
{
    XMin -= d;
    YMin -= d;
    XMax += d;
    YMax += d;
}

void Rect2D::Unite(Rect2D const& r)
{
    XMin = std::min(XMin, r.XMin);
    XMax = std::max(XMax, r.XMax);
    YMin = std::min(YMin, r.YMin);
    YMax = std::max(YMax, r.YMax);
}

void Rect2D::Transform(double dx, double dy)
{
    XMin += dx;
    XMax += dx;
    YMin += dy;
    YMax += dy;
}

// Under a rotation any corner can become the extreme one, so all four are transformed, and they
// are copied before the bounds are overwritten.
void Rect2D::Transform(Matrix2D const& m)
{
    Point2D corners[4] = {GetLeftBottomPt(), GetRightBottomPt(), GetRightTopPt(), GetLeftTopPt()};
    for (Point2D& p : corners)
        p *= m;
    XMin = XMax = corners[0].X();
    YMin = YMax = corners[0].Y();
    for (Point2D const& p : corners) {
        XMin = std::min(XMin, p.X());
        XMax = std::max(XMax, p.X());
        YMin = std::min(YMin, p.Y());
        YMax = std::max(YMax, p.Y());
    }
}

// Negating a range also swaps its ends: 2 to 5 becomes -5 to -2. The temporary keeps the new
// minimum until the old one has been used.
void Rect2D::Mirror(double sx, double sy)
{
    if (sx == -1.0) {
        double xMin = -XMax;
        XMax = -XMin;
        XMin = xMin;
    }
    if (sy == -1.0) {
        double yMin = -YMax;
        YMax = -YMin;
        YMin = yMin;
    }
}

// The size is not limited to the current one, so a larger w or h grows the rectangle. For a right
// corner with XMax = 10, w = 3 gives XMin = 7.
void Rect2D::CutRect(tagRectCorner corner, double w, double h)
{
    if (corner == RECT_LEFT_BOTTOM || corner == RECT_LEFT_TOP)
        XMax = XMin + w;
    else
        XMin = XMax - w;
    if (corner == RECT_LEFT_TOP || corner == RECT_RIGHT_TOP)
        YMin = YMax - h;
    else
        YMax = YMin + h;
}

// Touching ranges count as shared. With this spanning x 0 to 10, r spanning 12 to 20 and a common
// y range, the left gives 0 and the right gives 1. An unknown dir gives 1.
int Rect2D::CommonAtDir(Rect2D const& r, tagPosition dir) const
{
    switch (dir) {
    case POSITION_LEFT:
    case POSITION_RIGHT:
        if (r.YMin > YMax || YMin > r.YMax)
            return 0;
        if (dir == POSITION_LEFT ? r.XMin > XMax : XMin > r.XMax)
            return 0;
        return 1;
    case POSITION_TOP:
    case POSITION_BOTTOM:
        if (r.XMin > XMax || XMin > r.XMax)
            return 0;
        if (dir == POSITION_TOP ? YMin > r.YMax : r.YMin > YMax)
            return 0;
        return 1;
    }
    return 1;
}

int Rect2D::Intersect(Rect2D const& r, Rect2D& out) const
{
    if (!(*this & r))
        return 0;
    // Inclusion allows 1e-4, so out may reach slightly past the other rectangle instead of being
    // clipped to it.
    if (IncludeRect(r))
        out = r;
    else if (r.IncludeRect(*this))
        out = *this;
    else
        out = Rect2D(std::max(XMin, r.XMin), std::min(XMax, r.XMax), std::max(YMin, r.YMin), std::min(YMax, r.YMax));
    return 1;
}

double Rect2D::DistanceTo(Rect2D const& r) const
{
    if (*this & r)
        return 0.0;
    bool above = r.YMin > YMax, below = YMin > r.YMax;
    bool left = XMin > r.XMax, right = r.XMin > XMax;
    if (above || below) {
        if (above && left)
            return GetLeftTopPt().DistanceTo(r.GetRightBottomPt());
        if (above && right)
            return GetRightTopPt().DistanceTo(r.GetLeftBottomPt());
        if (below && left)
            return GetLeftBottomPt().DistanceTo(r.GetRightTopPt());
        if (below && right)
            return GetRightBottomPt().DistanceTo(r.GetLeftTopPt());
        return above ? r.YMin - YMax : YMin - r.YMax;
    }
    // The overlap test has failed and r is neither above nor below, so exactly one of left and
    // right remains for ordered bounds.
    return left ? XMin - r.XMax : r.XMin - XMax;
}

// Measures to corners even for a point inside: the centre of a 2 x 2 square gives about 1.414, not
// 0.
double Rect2D::DistanceToPt_2(Point2D const& p) const
{
    return std::min({p.DistanceTo(GetLeftBottomPt()), p.DistanceTo(GetRightBottomPt()),
                     p.DistanceTo(GetRightTopPt()), p.DistanceTo(GetLeftTopPt())});
}

tagRectCorner Rect2D::GetClosestCorner(Point2D p) const
{
    Point2D nearest = GetAllCornerPoint()->GetPtClosestTo(p);
    // Turns the nearest point back into a corner name; the first corner within 1e-4 wins.
    for (tagRectCorner c : {RECT_LEFT_BOTTOM, RECT_RIGHT_BOTTOM, RECT_RIGHT_TOP, RECT_LEFT_TOP})
        if (nearest.IsEqual(GetCornerPt(c), 1e-4))
            return c;
    return RECT_LEFT_BOTTOM;
}

namespace {

// One bound of a corner comparator: decides when a and b differ by more than 1e-9.
// Returns 1 when this comes first, -1 when r does, 0 on a tie.
int Decide(double a, double b, bool smallerFirst)
{
    if (std::fabs(a - b) <= 1e-9)
        return 0;
    return (smallerFirst ? a < b : a > b) ? 1 : -1;
}

// The second bound matters only when the first ties, and centres only when both do; (0, -1) gives
// false whatever centres is.
bool Order(int first, int second, bool centres)
{
    if (first != 0)
        return first > 0;
    if (second != 0)
        return second > 0;
    return centres;
}

} // namespace

// The centres decide between rectangles that share a left-bottom corner but differ in size.
bool Rect2D::LeftLower(Rect2D const& r) const
{
    return Order(Decide(XMin, r.XMin, true), Decide(YMin, r.YMin, true),
                 Point2D::LeftLower(GetCenterPt(), r.GetCenterPt()));
}

bool Rect2D::LeftHigher(Rect2D const& r) const
{
    return Order(Decide(XMin, r.XMin, true), Decide(YMax, r.YMax, false),
                 Point2D::LeftHigher(GetCenterPt(), r.GetCenterPt()));
}

bool Rect2D::RightLower(Rect2D const& r) const
{
    return Order(Decide(XMax, r.XMax, false), Decide(YMin, r.YMin, true),
                 Point2D::RightLower(GetCenterPt(), r.GetCenterPt()));
}

// Compares the maximum bounds, larger first, so the sizes matter only through the centres on a
// tie.
bool Rect2D::RightHigher(Rect2D const& r) const
{
    return Order(Decide(XMax, r.XMax, false), Decide(YMax, r.YMax, false),
                 Point2D::RightHigher(GetCenterPt(), r.GetCenterPt()));
}

bool Rect2D::LowLefter(Rect2D const& r) const
{
    return Order(Decide(YMin, r.YMin, true), Decide(XMin, r.XMin, true),
                 Point2D::LowLefter(GetCenterPt(), r.GetCenterPt()));
}

bool Rect2D::LowRighter(Rect2D const& r) const
{
    return Order(Decide(YMin, r.YMin, true), Decide(XMax, r.XMax, false),
                 Point2D::LowRighter(GetCenterPt(), r.GetCenterPt()));
}

bool Rect2D::HighLefter(Rect2D const& r) const
{
    return Order(Decide(YMax, r.YMax, false), Decide(XMin, r.XMin, true),
                 Point2D::HighLefter(GetCenterPt(), r.GetCenterPt()));
}

bool Rect2D::HighRighter(Rect2D const& r) const
{
    return Order(Decide(YMax, r.YMax, false), Decide(XMax, r.XMax, false),
                 Point2D::HighRighter(GetCenterPt(), r.GetCenterPt()));
}

} // namespace Quorvant
