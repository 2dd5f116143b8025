#pragma once
// One drawing entity as the reader keeps it until blocks are expanded: its kind, its numbers
// in its own coordinate system, and its layer and colour as given.
#include <array>
#include <cstddef>
#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

namespace Quorvant {

struct DxfVertex {
    double x = 0;
    double y = 0;
    // The bulge of the segment that leaves a polyline vertex, the weight of a spline's
    // control point.
    double value = 0;
};

// An entity's numbers, at most seven, held in the record itself.
struct DxfNumbers {
    std::array<double, 7> values{};
    std::size_t count = 0;
    DxfNumbers() = default;
    DxfNumbers(std::initializer_list<double> list)
    {
        for (double x : list)
            if (count < values.size())
                values[count++] = x;
    }
    double operator[](std::size_t i) const { return values[i]; }
    double const* begin() const { return values.data(); }
    double const* end() const { return values.data() + count; }
    std::size_t size() const { return count; }
};

struct DxfRecord {
    enum Kind { Line, Arc, Circle, Ellipse, Polyline, Spline, Insert };
    Kind kind = Line;
    std::string layer;
    // ACI colour: 256 BYLAYER, 0 BYBLOCK.
    int color = 256;
    // Extrusion (0, 0, -1): an entity in its own coordinates (arc, circle, polyline, insert)
    // has its x axis along -x; an ellipse, given in drawing coordinates, runs clockwise.
    bool mirrored = false;
    // Line: x1 y1 x2 y2. Arc: cx cy r startDeg endDeg. Circle: cx cy r. Ellipse: cx cy mx my
    // ratio t0 t1. Insert: ipx ipy sx sy angleDeg colSpacing rowSpacing.
    DxfNumbers v;
    // Polyline vertices, spline control points.
    std::vector<DxfVertex> vertices;
    std::vector<double> knots;
    int degree = 0;
    bool closed = false;
    int columns = 1;
    int rows = 1;
    std::string block;
};

// A drawing's records, each kept where it was made: their memory is taken as they come, and
// none is moved as their number grows (a vector of 100,000 of them held its old array and its
// new one together as it grew, and copied every record into the new one).
using DxfRecords = std::deque<DxfRecord>;

struct DxfBlock {
    double baseX = 0;
    double baseY = 0;
    DxfRecords records;
};

} // namespace Quorvant
