#pragma once
// Test-only: the loops on which the cut-feature tests and benchmarks run, caches filled.
//  - RectPolygon / RectStd: the 20 x 10 rectangle hole with corners (0, 0), (20, 0),
//    (20, 10), (0, 10), as a polygon loop of four lines and as the standard shape, either
//    counter-clockwise from (0, 0) or clockwise;
//  - Circle: the round hole of radius 5 about (0, 0);
//  - LBoundary: the L-shaped boundary loop (0, 0), (100, 0), (100, 40), (40, 40), (40, 100),
//    (0, 100), counter-clockwise;
//  - ObroundPolygon: the 30 x 10 slot as a polygon loop, line, half circle, line, half
//    circle, joined smoothly (line-arc junctions, no corner);
//  - RoundedRect: the 30 x 20 rectangle with corners of radius 3 about (0, 0);
//  - OpenPolyline: the open loop (0, 0), (10, 0), (10, 10), (20, 10);
//  - CircleGrid: circles of a radius on a grid (by default 3 columns by 2 rows, 20 apart),
//    as one array loop;
//  - Part: the loops of one part, the L-shaped boundary first, then the rectangle hole
//    (polygon), the circle, the obround slot, the rounded rectangle, the 3 x 2 circle grid and
//    the open polyline.
//  - RoundLoop: the regular polygon of n lines as a polygon loop (benchmarks).
// The factory owns what it made: an array and its control pattern hold each other, and the
// factory drops those links when it goes.
//
// StartPointOf gives the point that the start-cut cache update puts in the cache for a start
// point (the point at the start position on its pattern); WithStart makes a start cut on a
// loop with that point in its cache.
#include "cutfeature/PatternLoopStartCut.h"
#include "geometrybase/Line2D.h"
#include "geometryfeature/ArrayPatternLoop.h"
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/GridArrayPattern.h"
#include "geometryfeature/PatternLoopList.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/PolygonPattern.h"
#include "geometryfeature/RectPattern.h"
#include "geometryfeature/RoundCornerPattern.h"
#include "geometryfeature/StdPatternLoop.h"
#include "geometryfeature/tests/support/LoopBuilders.h"
#include "utility/MathEx.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <vector>

namespace Quorvant::Testing {

class CutLoopFactory {
public:
    CutLoopFactory() = default;
    CutLoopFactory(const CutLoopFactory&) = delete;
    CutLoopFactory& operator=(const CutLoopFactory&) = delete;
    ~CutLoopFactory() = default;

    PolygonPatternLoopPtr RectPolygon(bool ccw = true)
    {
        return Cached(SquareLoopOf({Point2D(0, 0), Point2D(20, 0), Point2D(20, 10), Point2D(0, 10)}, ccw));
    }

    StdPatternLoopPtr RectStd(bool ccw = true)
    {
        IPatternPtr rect = boost::make_shared<RectPattern>(Point2D(0, 0), Vector2D(20, 0), 0.5);
        return Cached(boost::make_shared<StdPatternLoop>(boost::make_shared<PatternLoopNode>(rect, ccw ? 1 : 0)));
    }

    StdPatternLoopPtr Circle(Point2D const& centre = Point2D(), double radius = 5)
    {
        IPatternPtr circle = boost::make_shared<CirclePattern>(centre, radius);
        return Cached(boost::make_shared<StdPatternLoop>(boost::make_shared<PatternLoopNode>(circle, 1)));
    }

    PolygonPatternLoopPtr LBoundary()
    {
        PolygonPatternLoopPtr loop = PointLoop({Point2D(0, 0), Point2D(100, 0), Point2D(100, 40), Point2D(40, 40),
                                                Point2D(40, 100), Point2D(0, 100)});
        loop->IsBoundaryLoop(1);
        return Cached(loop);
    }

    PolygonPatternLoopPtr ObroundPolygon()
    {
        double const pi = MathEx::PI;
        PatternVector chain{Line(Point2D(0, 0), Point2D(30, 0)), Arc(Point2D(30, 5), 5, -pi / 2, pi),
                            Line(Point2D(30, 10), Point2D(0, 10)), Arc(Point2D(0, 5), 5, pi / 2, pi)};
        return Cached(LoopOf(chain));
    }

    StdPatternLoopPtr RoundedRect()
    {
        IPatternPtr shape = boost::make_shared<RoundCornerPattern>(Point2D(0, 0), 30.0, 20.0, 3.0, 0.0);
        return Cached(boost::make_shared<StdPatternLoop>(boost::make_shared<PatternLoopNode>(shape, 1)));
    }

    PolygonPatternLoopPtr OpenPolyline()
    {
        return Cached(PointLoop({Point2D(0, 0), Point2D(10, 0), Point2D(10, 10), Point2D(20, 10)}, false));
    }

    // Instance (column i, row j) at (i * spacing, j * spacing); in the grid's serpentine
    // order the last instance of the default 3 x 2 grid sits at (40, 20).
    boost::shared_ptr<ArrayPatternLoop> CircleGrid(double radius = 5, int columns = 3, int rows = 2,
                                                   double spacing = 20)
    {
        auto array = boost::make_shared<GridArrayPattern>(Point2D(0, 0), spacing, rows, spacing, columns);
        IPatternPtr circle = boost::make_shared<CirclePattern>(Point2D(0, 0), radius);
        array->SetControlPat(circle);
        circle->SetBeControlPat(array);
        return Cached(boost::make_shared<ArrayPatternLoop>(boost::make_shared<PatternLoopNode>(array, 1)));
    }

    static PolygonPatternLoopPtr RoundLoop(int nodes, double radius, Point2D const& centre = Point2D())
    {
        return Cached(PointLoop(RoundPoints(nodes, radius, centre)));
    }

    // Every loop of the factory once, the boundary first.
    std::vector<IPatternLoopPtr> All()
    {
        return {LBoundary(), RectPolygon(true), RectPolygon(false), RectStd(true), RectStd(false), Circle(),
                ObroundPolygon(), RoundedRect(), OpenPolyline(), CircleGrid()};
    }

    PatternLoopListPtr Part()
    {
        auto loops = boost::make_shared<PatternLoopList>();
        for (IPatternLoopPtr const& loop : std::vector<IPatternLoopPtr>{LBoundary(), RectPolygon(), Circle(),
                                                                        ObroundPolygon(), RoundedRect(), CircleGrid(),
                                                                        OpenPolyline()})
            loops->push_back(loop);
        return loops;
    }

    static Point2D StartPointOf(IPatternLoopPtr const& loop, IPatternLoopStartCutPt const& point)
    {
        IPatternPtr const pattern = loop->GetPatByPatID(point.GetStartPatternID());
        return pattern ? pattern->GetPointByPatPos(point.GetPatternPosition()) : Point2D();
    }

    static PatternLoopStartCutPtr WithStart(IPatternLoopPtr const& loop, IPatternLoopStartCutPtPtr const& point)
    {
        PatternLoopStartCutPtr cut = boost::make_shared<PatternLoopStartCut>(loop);
        cut->SetLoopStartCutPt(point);
        cut->GetCacheData()->SetStartCutPt(StartPointOf(loop, *point));
        return cut;
    }

    // One polyline pattern of lines through the points, in their order.
    static boost::shared_ptr<PolygonPattern> Polyline(std::vector<Point2D> const& pts)
    {
        LineArc2DListPtr elements(new LineArc2DList);
        for (size_t i = 0; i + 1 < pts.size(); ++i)
            elements->push_back(boost::make_shared<Line2D>(pts[i], pts[i + 1]));
        return boost::make_shared<PolygonPattern>(elements);
    }

    // The pattern of node k.
    static int64_t PatternIdOf(IPatternLoopPtr const& loop, int node)
    {
        return loop->GetPatByNodeIdx(node)->GetID();
    }

private:
    template <typename Loop>
    static boost::shared_ptr<Loop> Cached(boost::shared_ptr<Loop> loop)
    {
        PatternLoopProcessor::UpdateCacheEx(loop);
        return loop;
    }

    // The polygon through the corners in their order, or in reverse from the first corner.
    static PolygonPatternLoopPtr SquareLoopOf(std::vector<Point2D> pts, bool ccw)
    {
        if (!ccw)
            std::reverse(pts.begin() + 1, pts.end());
        return PointLoop(pts);
    }
};

inline void ExpectAt(Point2D const& actual, Point2D const& expected, double tol = 1e-9)
{
    EXPECT_NEAR(actual.X(), expected.X(), tol);
    EXPECT_NEAR(actual.Y(), expected.Y(), tol);
}

} // namespace Quorvant::Testing
