#pragma once
// Test-only helpers of the loop optimisation tests: polylines from points, the points of a
// node list in loop direction, and the access to the run splitter.
#include "geometrybase/Line2D.h"
#include "geometryfeature/LoopFitForms.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/PolygonPattern.h"
#include "geometryfeature/PolygonPatternLoop.h"
#include "utility/MathEx.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <vector>

namespace Quorvant {

struct PatternLoopRunsProbe {
    static std::vector<size_t> NodeRuns(PolygonPatternLoopPtr const& loop, int sameTurn)
    {
        std::vector<size_t> sizes;
        for (auto const& run : PatternLoopProcessor::SeparateLoop_1(loop, sameTurn))
            sizes.push_back(run->size());
        return sizes;
    }
    static std::vector<size_t> ElementRuns(PolygonPatternPtr const& pattern, int sameTurn)
    {
        std::vector<size_t> sizes;
        for (auto const& run : PatternLoopProcessor::SeparateLoop_2(pattern, sameTurn))
            sizes.push_back(run->size());
        return sizes;
    }
};

namespace Testing {

// A polyline of lines through consecutive points.
inline PolygonPatternPtr PolylineOf(std::vector<Point2D> const& pts)
{
    LineArc2DListPtr elems(new LineArc2DList);
    for (size_t i = 0; i + 1 < pts.size(); ++i)
        elems->push_back(boost::make_shared<Line2D>(pts[i], pts[i + 1]));
    return boost::make_shared<PolygonPattern>(elems);
}

// Points from a start, each step of the given length turned by the given angle (radians)
// from the one before; the first step runs at angle0.
inline std::vector<Point2D> Turning(std::vector<double> const& turns, double angle0 = 0, double step = 1)
{
    std::vector<Point2D> pts{Point2D(0, 0)};
    double a = angle0;
    pts.push_back(Point2D(step * std::cos(a), step * std::sin(a)));
    for (double t : turns) {
        a += t;
        Point2D const& p = pts.back();
        pts.push_back(Point2D(p.X() + step * std::cos(a), p.Y() + step * std::sin(a)));
    }
    return pts;
}

// The loop-start point of every node and the loop's end point.
inline std::vector<Point2D> NodePoints(PolygonPatternLoop const& loop)
{
    std::vector<Point2D> pts;
    for (PatternLoopNodePtr const& n : *loop.GetLoopNodes())
        pts.push_back(LoopFit::NodeForm::Start(n));
    if (!loop.GetLoopNodes()->empty())
        pts.push_back(LoopFit::NodeForm::End(loop.GetLoopNodes()->back()));
    return pts;
}

// n points on a circle, counter-clockwise from startAngle by step.
inline std::vector<Point2D> OnCircle(Point2D const& centre, double radius, double startAngle, double step, int n)
{
    std::vector<Point2D> pts;
    for (int i = 0; i < n; ++i)
        pts.push_back(Point2D(centre.X() + radius * std::cos(startAngle + i * step),
                              centre.Y() + radius * std::sin(startAngle + i * step)));
    return pts;
}

inline double Deg(double degrees)
{
    return degrees * MathEx::PI / 180;
}

} // namespace Testing
} // namespace Quorvant
