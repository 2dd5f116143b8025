#pragma once
// One drawing element of the small rule previews (corner, lead and pierce pictures): a line,
// an arc or a round point in world coordinates (y upwards), with its colour (COLORREF,
// 0x00BBGGRR), pen width in pixels and end caps (the viewport's cap numbers, 0 flat).
// Previews build lists of these as pure functions, so that what they draw can be checked
// without a window.
#include "utility/ColorRef.h"

namespace Quorvant {

struct PreviewPrimitive {
    enum Kind { LINE, ARC, POINT };
    Kind kind = LINE;
    COLORREF colour = 0;
    int width = 1;
    // A line from (x1, y1) to (x2, y2); a point at (x1, y1).
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // An arc about (cx, cy) of the radius, from start sweeping counter-clockwise (radians,
    // clockwise when negative). A point's radius is in pixels.
    double cx = 0, cy = 0, radius = 0, start = 0, sweep = 0;
    int startCap = 0;
    int endCap = 0;

    static PreviewPrimitive Line(COLORREF colour, int width, double x1, double y1, double x2, double y2)
    {
        PreviewPrimitive p;
        p.kind = LINE;
        p.colour = colour;
        p.width = width;
        p.x1 = x1;
        p.y1 = y1;
        p.x2 = x2;
        p.y2 = y2;
        return p;
    }
    static PreviewPrimitive Arc(COLORREF colour, int width, double cx, double cy, double radius, double start,
                                double sweep)
    {
        PreviewPrimitive p;
        p.kind = ARC;
        p.colour = colour;
        p.width = width;
        p.cx = cx;
        p.cy = cy;
        p.radius = radius;
        p.start = start;
        p.sweep = sweep;
        return p;
    }
    static PreviewPrimitive Point(COLORREF colour, double x, double y, double pixelRadius)
    {
        PreviewPrimitive p;
        p.kind = POINT;
        p.colour = colour;
        p.x1 = x;
        p.y1 = y;
        p.radius = pixelRadius;
        return p;
    }
};

} // namespace Quorvant
