#pragma once
// Common-cut groups of the cutter's tests and benchmark, placed one tool width (0.2) apart:
// two grids of rectangles and four bars around a square of scrap, with the sum of the parts'
// perimeters and the length of the stretches they share (each counted once).
#include "partlayout/tests/support/SheetFixture.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace Quorvant::Testing {

struct CommonCutGroupFixture {
    const char* name;
    double perimeters;
    double shared;
    std::function<void(SheetFixture&)> place;
};

// "x,y" with four significant digits, rounding-noise zeros shown as 0.
inline std::string PointText(const Point2D& p)
{
    auto const clean = [](double v) { return std::fabs(v) < 1e-9 ? 0.0 : v; };
    char text[64];
    std::snprintf(text, sizeof text, "%.4g,%.4g", clean(p.X()), clean(p.Y()));
    return text;
}

inline std::vector<CommonCutGroupFixture> CommonCutGroupFixtures(double kerf)
{
    return {
        {"a 2 x 2 grid", 4 * 300.0, 2 * 100.0 + 2 * 50.0,
         [kerf](SheetFixture& s) { s.PlaceBlock(SheetFixture::RectanglePart(100, 50), Point2D(0, 0), 2, 2, kerf); }},
        {"a 3 x 3 grid", 9 * 160.0, 6 * 50.0 + 6 * 30.0,
         [kerf](SheetFixture& s) { s.PlaceBlock(SheetFixture::RectanglePart(50, 30), Point2D(10, 10), 3, 3, kerf); }},
        {"four bars around a scrap square", 2 * 240.0 + 2 * 120.0, 4 * 20.0,
         [kerf](SheetFixture& s) {
             PartPtr const across = SheetFixture::RectanglePart(100, 20), side = SheetFixture::RectanglePart(20, 40);
             s.Place(across, Point2D(0, 0));
             s.Place(side, Point2D(0, 20 + kerf));
             s.Place(side, Point2D(80, 20 + kerf));
             s.Place(across, Point2D(0, 60 + 2 * kerf));
         }},
    };
}

// The edge of the loop that starts at the point.
inline IEdgePtr EdgeFrom(const EdgeLoopPtr& loop, const Point2D& start)
{
    return loop->GetEdgeByIndex(loop->GetEdgeIndexByStartPt(start));
}

} // namespace Quorvant::Testing
