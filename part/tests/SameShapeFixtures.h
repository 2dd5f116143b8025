#pragma once
// Test-only: parts described in their own coordinates (an outer loop, closed holes, open
// paths) and placed under a rotation about the origin and a move, each placement with new
// patterns and loops; seeded assemblies of rotated copies of random shapes, shuffled; and the
// check that a matrix carries every loop of one part onto a loop of another.
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/PatternLoopNode.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/StdPatternLoop.h"
#include "geometryfeature/tests/support/LoopBuilders.h"
#include "part/Part.h"
#include "part/PartList.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace Quorvant::Testing {

struct LoopForm {
    enum Kind { Polygon, Circle, Open, Slot };
    Kind kind = Polygon;
    std::vector<Point2D> points; // Polygon, Open; Slot: the centres of its two round ends
    Point2D centre;              // Circle
    double radius = 0;           // Circle, Slot

    static LoopForm Poly(std::vector<Point2D> pts) { return LoopForm{Polygon, std::move(pts), Point2D(), 0}; }
    static LoopForm Round(Point2D c, double r) { return LoopForm{Circle, {}, c, r}; }
    static LoopForm Path(std::vector<Point2D> pts) { return LoopForm{Open, std::move(pts), Point2D(), 0}; }
    // Two lines and two half circles.
    static LoopForm Oblong(Point2D a, Point2D b, double r) { return LoopForm{Slot, {a, b}, Point2D(), r}; }
    static LoopForm Rect(double x, double y, double w, double h)
    {
        return Poly({Point2D(x, y), Point2D(x + w, y), Point2D(x + w, y + h), Point2D(x, y + h)});
    }
};

// The first loop is the outer one.
using ShapeForm = std::vector<LoopForm>;

struct Placement {
    double angle = 0; // radians, about the origin
    double dx = 0;
    double dy = 0;

    Point2D Apply(Point2D const& p) const
    {
        double const c = std::cos(angle), s = std::sin(angle);
        return Point2D(p.X() * c - p.Y() * s + dx, p.X() * s + p.Y() * c + dy);
    }
};

inline IPatternLoopPtr PlaceLoop(LoopForm const& form, Placement const& at)
{
    if (form.kind == LoopForm::Circle) {
        auto circle = boost::make_shared<CirclePattern>(at.Apply(form.centre), form.radius);
        circle->UpdateCache();
        return boost::make_shared<StdPatternLoop>(boost::make_shared<PatternLoopNode>(circle, 1));
    }
    std::vector<Point2D> pts;
    for (Point2D const& p : form.points)
        pts.push_back(at.Apply(p));
    if (form.kind == LoopForm::Slot) {
        Vector2D along(pts[0], pts[1]);
        along.Normalize();
        Vector2D const side = along.Orthogonal() * form.radius;
        Point2D const a1 = pts[0] + side * -1.0, b1 = pts[1] + side * -1.0, b2 = pts[1] + side, a2 = pts[0] + side;
        return LoopOf({Line(a1, b1), ArcOnChord(b1, b2, MathEx::PI), Line(b2, a2), ArcOnChord(a2, a1, MathEx::PI)});
    }
    return PointLoop(pts, form.kind == LoopForm::Polygon);
}

inline PartCadDataPtr PlaceShape(ShapeForm const& shape, Placement const& at = {})
{
    auto loops = boost::make_shared<PatternLoopList>();
    for (LoopForm const& form : shape)
        loops->push_back(PlaceLoop(form, at));
    PatternLoopProcessor::UpdateCacheEx(loops);
    loops->UpdateBoundaryLoop();
    return boost::make_shared<PartCadData>(loops->GetPatList(), loops);
}

inline PartPtr PartOf(PartCadDataPtr const& cad)
{
    auto part = boost::make_shared<Part>();
    part->SetCadData(cad);
    return part;
}

// Every loop of a, moved by m, coincides with a loop of b (closed with closed, open with
// open), the outer loop included.
inline bool CarriesEveryLoop(PartCadData const& a, PartCadData const& b, Matrix2D const& m)
{
    for (IPatternLoopPtr const& x : *a.GetPatternLoopList()) {
        bool const open = x->IsOpenPath(1e-4) != 0;
        bool found = false;
        for (IPatternLoopPtr const& y : *b.GetPatternLoopList()) {
            if ((y->IsOpenPath(1e-4) != 0) != open)
                continue;
            if (open) {
                auto const* px = dynamic_cast<PolygonPatternLoop const*>(x.get());
                auto const* py = dynamic_cast<PolygonPatternLoop const*>(y.get());
                found = px && py && PatternLoopProcessor::TwoOpenLoops_totallyOverlapped(*px, *py, m);
            } else {
                found = PatternLoopProcessor::TwoCloseLoops_totallyOverlapped(*x, *y, m);
            }
            if (found)
                break;
        }
        if (!found)
            return false;
    }
    return true;
}

// A random shape: an irregular polygon, a regular polygon (several outer matrices) or a circle (the
// rotation left to the rays), with up to maxHoles holes (squares, circles of one of two radii,
// triangles, oblongs with round ends) in distinct cells of a grid inside the outer loop, and sometimes open paths.
inline ShapeForm RandomShape(std::mt19937_64& rng, int maxHoles)
{
    std::uniform_int_distribution<int> outerKind(0, 2), holes(0, maxHoles), holeKind(0, 4), corners(8, 12);
    std::uniform_real_distribution<double> unit(0, 1);
    ShapeForm shape;
    switch (outerKind(rng)) {
    case 0: {
        // Irregular, and wide enough around the holes: radii 85 to 100 at nearly even angles.
        int const n = corners(rng);
        std::vector<Point2D> pts;
        for (int i = 0; i < n; ++i) {
            double const a = MathEx::TWO_PI * (i + 0.3 * (unit(rng) - 0.5)) / n, r = 85 + 15 * unit(rng);
            pts.emplace_back(r * std::cos(a), r * std::sin(a));
        }
        shape.push_back(LoopForm::Poly(pts));
        break;
    }
    case 1: shape.push_back(LoopForm::Poly(RoundPoints(corners(rng) % 3 + 4, 90))); break;
    default: shape.push_back(LoopForm::Round(Point2D(), 90)); break;
    }
    std::vector<int> cells(49);
    for (int i = 0; i < 49; ++i)
        cells[static_cast<size_t>(i)] = i;
    std::shuffle(cells.begin(), cells.end(), rng);
    int const count = holes(rng);
    for (int k = 0; k < count; ++k) {
        int const cell = cells[static_cast<size_t>(k)];
        double const x = -36 + 12 * (cell % 7), y = -36 + 12 * (cell / 7);
        switch (holeKind(rng)) {
        case 0: shape.push_back(LoopForm::Rect(x - 2, y - 2, 4, 4)); break;
        case 1: shape.push_back(LoopForm::Round(Point2D(x, y), 2)); break;
        case 2: shape.push_back(LoopForm::Round(Point2D(x, y), 1 + 3 * unit(rng))); break;
        case 3: shape.push_back(LoopForm::Poly({Point2D(x - 3, y - 2), Point2D(x + 3, y - 2), Point2D(x, y + 3)})); break;
        default: shape.push_back(LoopForm::Oblong(Point2D(x - 2, y), Point2D(x + 2, y), 1.5)); break;
        }
    }
    if (unit(rng) < 0.3) {
        int const cell = cells[static_cast<size_t>(count)];
        double const x = -36 + 12 * (cell % 7), y = -36 + 12 * (cell / 7);
        shape.push_back(LoopForm::Path({Point2D(x - 4, y), Point2D(x, y + 3), Point2D(x + 4, y - 1)}));
    }
    return shape;
}

inline Placement RandomPlacement(std::mt19937_64& rng)
{
    std::uniform_real_distribution<double> angle(0, MathEx::TWO_PI), move(-2000, 2000);
    return Placement{angle(rng), move(rng), move(rng)};
}

// copies placed copies of each of `shapes` random shapes, shuffled. shapeOf[i] tells the shape
// of part i when given.
inline PartList RandomAssembly(std::uint64_t seed, int shapes, int copies, int maxHoles,
                               std::vector<int>* shapeOf = nullptr)
{
    std::mt19937_64 rng(seed);
    std::vector<std::pair<PartPtr, int>> parts;
    for (int s = 0; s < shapes; ++s) {
        ShapeForm const shape = RandomShape(rng, maxHoles);
        for (int c = 0; c < copies; ++c)
            parts.emplace_back(PartOf(PlaceShape(shape, RandomPlacement(rng))), s);
    }
    std::shuffle(parts.begin(), parts.end(), rng);
    PartList out;
    for (auto const& [part, s] : parts) {
        out.push_back(part);
        if (shapeOf)
            shapeOf->push_back(s);
    }
    return out;
}

} // namespace Quorvant::Testing
