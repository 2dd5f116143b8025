/*
 * Measures and edits a vertex list in place. Directions, normals and bounds are worked out from
 * the current points on each call, so an edit leaves nothing to refresh. The closed-path test
 * rests on the bounding box, and removal of a repeated end point rests on that test.
 */
#include "geometrybase/Path2D.h"

#include "geometrybase/Matrix2D.h"
#include "utility/MathEx.h"

#include <algorithm>

namespace Quorvant {

double Path2D::GetAngleToNext(int i) const
{
    Point2D a = at(i), b = at(i + 1);
    return MathEx::GetUnsignedAng(std::atan2(b.Y() - a.Y(), b.X() - a.X()), 1e-9);
}

double Path2D::GetAngleToPre(int i) const
{
    Point2D b = at(i);
    Point2D a = i == 0 ? back() : at(i - 1);
    return MathEx::GetUnsignedAng(std::atan2(b.Y() - a.Y(), b.X() - a.X()), 1e-9);
}

void Path2D::GetNormalLine(int i, double& nx, double& ny) const
{
    Point2D a = at(i), b = at(i + 1);
    // Segment (0, 0) to (2, 0) gives (0, -2), a normal as long as the segment.
    nx = b.Y() - a.Y();
    ny = -(b.X() - a.X());
}

void Path2D::Rotate(Point2D const& c, double cosA, double sinA)
{
    if (std::fabs(cosA) < 1e-9)
        cosA = 0.0;
    if (std::fabs(sinA) < 1e-9)
        sinA = 0.0;
    for (Point2D& p : *this)
        p.RotateBasedPt(c, cosA, sinA);
}

void Path2D::Reverse()
{
    std::reverse(begin(), end());
}

Rect2D Path2D::GetBoundaryRect() const
{
    if (empty())
        return Rect2D();
    Point2D const& first = front();
    // Starting from the first point keeps the origin out: x values 5 and 7 give 5 to 7, not 0 to
    // 7.
    Rect2D r(first.X(), first.X(), first.Y(), first.Y());
    for (Point2D const& p : *this)
        r.Unite(Rect2D(p.X(), p.X(), p.Y(), p.Y()));
    return r;
}

int Path2D::IsClosedPath() const
{
    if (size() < 3)
        return 0;
    Rect2D box = GetBoundaryRect();
    // A path running 10 along x and back has area 0, so it counts as open although its ends meet.
    if (!(box.GetWidth() * box.GetHeight() > 1e-4))
        return 0;
    return front().DistanceTo(back()) < 1e-4 ? 1 : 0;
}

int Path2D::AmendClosePath()
{
    if (!IsClosedPath())
        return 0;
    pop_back();
    return 1;
}

double Path2D::GetPathDiameter() const
{
    double best = 0.0;
    for (size_type i = 0; i < size(); ++i)
        for (size_type j = i + 1; j < size(); ++j)
            best = std::max(best, (*this)[i].DistanceTo((*this)[j]));
    return best;
}

void Path2D::Transfer(Point2D const& d)
{
    for (Point2D& p : *this)
        p += d;
}

void Path2D::Transfer(Vector2D const& v)
{
    for (Point2D& p : *this)
        p += v;
}

void Path2D::Transfer(Matrix2D const& m)
{
    Transform(m);
}

} // namespace Quorvant
