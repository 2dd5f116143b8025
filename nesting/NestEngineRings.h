#pragma once
// Inside the nesting library only: a part's rings turned and put on the engine's integer grid,
// for the engine's preparation and for its check.
#include "nesting/NestEngineData.h"

#include <cmath>

namespace Quorvant::NestInternal {

inline constexpr double kEnginePi = 3.14159265358979323846;

inline Path EngineRing(const NestRing& ring, double angleDeg, double scale)
{
    const double a = angleDeg * kEnginePi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    Path p;
    p.reserve(ring.size());
    for (const NestPoint& q : ring) {
        const double x = q.x * c - q.y * s, y = q.x * s + q.y * c;
        p.emplace_back(static_cast<cInt>(std::llround(x * scale)), static_cast<cInt>(std::llround(y * scale)));
    }
    return p;
}

// The part's outer ring and its further pieces turned, moved and counter-clockwise.
inline Paths EngineOutlines(const NestPart& part, double angleDeg, double scale, IntPoint by)
{
    Paths out;
    auto add = [&](const NestRing& r) {
        Path p = EngineRing(r, angleDeg, scale);
        for (IntPoint& q : p) {
            q.X += by.X;
            q.Y += by.Y;
        }
        if (!ClipperLib::Orientation(p))
            ClipperLib::ReversePath(p);
        out.push_back(std::move(p));
    };
    add(part.outer);
    for (const NestRing& r : part.pieces)
        add(r);
    return out;
}

} // namespace Quorvant::NestInternal
