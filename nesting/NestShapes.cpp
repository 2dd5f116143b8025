#include "nesting/NestShapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quorvant::NestInternal {

IBox BoxOf(const Paths& paths)
{
    IBox b;
    bool first = true;
    for (const Path& p : paths)
        for (const IntPoint& q : p) {
            if (first) {
                b = {q.X, q.Y, q.X, q.Y};
                first = false;
                continue;
            }
            b.x0 = std::min(b.x0, q.X);
            b.y0 = std::min(b.y0, q.Y);
            b.x1 = std::max(b.x1, q.X);
            b.y1 = std::max(b.y1, q.Y);
        }
    return b;
}

Paths Translated(const Paths& paths, cInt dx, cInt dy)
{
    Paths out(paths);
    for (Path& p : out)
        for (IntPoint& q : p) {
            q.X += dx;
            q.Y += dy;
        }
    return out;
}

Paths Offset(const Paths& paths, double delta)
{
    if (delta == 0.0)
        return UnionOf(paths);
    ClipperLib::ClipperOffset offset(2.0);
    offset.AddPaths(paths, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
    Paths out;
    offset.Execute(out, delta);
    return out;
}

Paths UnionOf(const Paths& paths)
{
    ClipperLib::Clipper c;
    c.AddPaths(paths, ClipperLib::ptSubject, true);
    Paths out;
    c.Execute(ClipperLib::ctUnion, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return out;
}

Paths Difference(const Paths& subject, const Paths& clip)
{
    ClipperLib::Clipper c;
    c.AddPaths(subject, ClipperLib::ptSubject, true);
    c.AddPaths(clip, ClipperLib::ptClip, true);
    Paths out;
    c.Execute(ClipperLib::ctDifference, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return out;
}

double AreaOf(const Paths& paths)
{
    double a = 0.0;
    for (const Path& p : paths)
        a += ClipperLib::Area(p);
    return a;
}

Path RectPath(cInt x0, cInt y0, cInt x1, cInt y1)
{
    return Path{IntPoint(x0, y0), IntPoint(x1, y0), IntPoint(x1, y1), IntPoint(x0, y1)};
}

Paths NoFitPolygon(const Paths& fixed, const Paths& moving)
{
    Paths negated(moving);
    for (Path& p : negated)
        for (IntPoint& q : p) {
            q.X = -q.X;
            q.Y = -q.Y;
        }
    ClipperLib::Clipper c;
    // The sweeps of every ring of one along every ring of the other cover the boundary of the
    // sum; one copy of each shape moved by a vertex of every ring of the other fills the rest.
    for (const Path& ring : negated) {
        if (ring.empty())
            continue;
        for (const Path& f : fixed) {
            if (f.empty())
                continue;
            Paths sweep;
            ClipperLib::MinkowskiSum(ring, f, sweep, true);
            c.AddPaths(sweep, ClipperLib::ptSubject, true);
        }
        c.AddPaths(Translated(fixed, ring.front().X, ring.front().Y), ClipperLib::ptSubject, true);
    }
    for (const Path& f : fixed) {
        if (f.empty())
            continue;
        c.AddPaths(Translated(negated, f.front().X, f.front().Y), ClipperLib::ptSubject, true);
    }
    Paths out;
    c.Execute(ClipperLib::ctUnion, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    // The union of the sweeps can leave slivers of a grid unit across as holes: they are no
    // positions at all, and a copy put on one would sit inside its neighbour. A hole counts
    // when it is wider than a few units (twice its area over its perimeter).
    Paths kept;
    for (Path& p : out) {
        if (!ClipperLib::Orientation(p)) {
            double perimeter = 0.0;
            for (size_t i = 0; i < p.size(); ++i) {
                const IntPoint& a = p[i];
                const IntPoint& b = p[(i + 1) % p.size()];
                perimeter += std::hypot(double(b.X - a.X), double(b.Y - a.Y));
            }
            if (perimeter <= 0.0 || 2.0 * std::fabs(ClipperLib::Area(p)) / perimeter < 4.0)
                continue;
        }
        kept.push_back(std::move(p));
    }
    return kept;
}

bool IsConvex(const Path& ring)
{
    const size_t n = ring.size();
    if (n < 3)
        return false;
    int sign = 0;
    for (size_t i = 0; i < n; ++i) {
        const IntPoint& a = ring[i];
        const IntPoint& b = ring[(i + 1) % n];
        const IntPoint& c = ring[(i + 2) % n];
        const double cross = double(b.X - a.X) * double(c.Y - b.Y) - double(b.Y - a.Y) * double(c.X - b.X);
        if (cross == 0.0)
            continue;
        const int s = cross > 0 ? 1 : -1;
        if (sign == 0)
            sign = s;
        else if (s != sign)
            return false;
    }
    return sign != 0;
}

} // namespace Quorvant::NestInternal
