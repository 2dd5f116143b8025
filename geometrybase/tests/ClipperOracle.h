#pragma once
// Clipper as an oracle of the polygon operations (tests and benchmarks only): coordinates are
// scaled by 1e6 into integers.

#include "geometrybase/Polygon2D.h"

#include <polyclipping/clipper.hpp>

#include <cmath>

namespace Quorvant::Testing {

constexpr double ClipperScale = 1e6;

inline ClipperLib::Path ToClipper(Polygon2D const& p)
{
    ClipperLib::Path out;
    for (Point2D const& v : p)
        out.push_back(ClipperLib::IntPoint(static_cast<ClipperLib::cInt>(std::llround(v.X() * ClipperScale)),
                                           static_cast<ClipperLib::cInt>(std::llround(v.Y() * ClipperScale))));
    return out;
}

inline double ClipperArea(ClipperLib::Path const& p)
{
    return ClipperLib::Area(p) / (ClipperScale * ClipperScale);
}

// The summed area of the outer (positive) rings.
inline double OuterArea(ClipperLib::Paths const& paths)
{
    double a = 0;
    for (ClipperLib::Path const& p : paths)
        if (ClipperLib::Orientation(p))
            a += ClipperArea(p);
    return a;
}

// The outer area of Clipper's result of a (subject) op b (clip).
inline double ClipperOuterArea(Polygon2D const& a, Polygon2D const& b, ClipperLib::ClipType op)
{
    ClipperLib::Clipper c;
    c.AddPath(ToClipper(a), ClipperLib::ptSubject, true);
    c.AddPath(ToClipper(b), ClipperLib::ptClip, true);
    ClipperLib::Paths out;
    c.Execute(op, out);
    return OuterArea(out);
}

// The area of Clipper's mitred inward offset of p by d.
inline double ClipperInwardArea(Polygon2D const& p, double d)
{
    ClipperLib::ClipperOffset offset(1e9);
    offset.AddPath(ToClipper(p), ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
    ClipperLib::Paths out;
    offset.Execute(out, -d * ClipperScale);
    double area = 0;
    for (ClipperLib::Path const& q : out)
        area += ClipperArea(q);
    return area;
}

} // namespace Quorvant::Testing
