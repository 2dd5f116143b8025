/*
 * Turns part instances into plain geometry in sheet coordinates with NestCutCopies, then measures
 * that geometry against the sheet and against itself in NestCutFaults, which hands back texts
 * instead of failing a test. Curves go through NestCutSample on the way, so what is measured are
 * polylines. NestCutSharedArea settles the pairs of parts whose distance is 0. Nothing is kept
 * between calls, but NestCutCopies raises a gtest expectation and so belongs inside a running
 * test.
 */
#pragma once
// Test-only: an independent check of a nested sheet as it will be cut, from the part instances
// themselves (their loops and the leads and pierce points of their CAM data sets, placed by the
// loop instances' transforms and sampled here): every outline, lead and pierce point inside the
// sheet less its margins, and no copy's material, lead or pierce point nearer another copy's
// material than the part distance. Boost.Geometry does the measuring.
#include "geometrybase/Arc2D.h"
#include "geometrybase/ILineArc2D.h"
#include "geometrybase/LineArc2DList.h"
#include "geometryfeature/IPatternLoop.h"
#include "geometryfeature/PatternLoopCache.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/model/LoopInstance.h"
#include "partlayout/model/PartInstanceList.h"

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <sstream>
#include <vector>

namespace Quorvant::Testing {

namespace cutcheck {
namespace bg = boost::geometry;
using Point = bg::model::d2::point_xy<double>;
using Polygon = bg::model::polygon<Point>; // clockwise outer, closed
using Line = bg::model::linestring<Point>;
using Box = bg::model::box<Point>;
} // namespace cutcheck

// One copy on the sheet as the machine will cut it.
struct NestCutCopy {
    std::string name;
    cutcheck::Polygon material;          // the outline less the holes
    std::vector<cutcheck::Line> leads;   // every lead-in and lead-out
    std::vector<cutcheck::Point> pierces;
    // Spans the material and also the leads and pierce points, so the quick box test in
    // NestCutFaults cannot skip a copy whose lead reaches out towards another.
    cutcheck::Box box;
};

// A chain of lines and arcs (each element taken the way the chain runs) as points, arcs every
// degree and at most 0.25 mm apart.
inline cutcheck::Line NestCutSample(const LineArc2DList& curves)
{
    cutcheck::Line line;
    for (size_t k = 0; k < curves.size(); ++k) {
        const boost::shared_ptr<ILineArc2D>& element = curves[k];
        if (!element)
            continue;
        // Stays the caller's own element unless it has to be turned round; then a clone is
        // reversed, so the list passed in is never changed.
        boost::shared_ptr<ILineArc2D> e = element;
        // The chain's way: towards the next element, or on from the point reached.
        const Point2D& s = e->GetStartPoint();
        const Point2D& t = e->GetEndPoint();
        bool reversed = false;
        // After the first element, the end nearer the last point laid is where this one starts.
        // The first element looks ahead: it ends where it comes closer to the next. From (10,0) to
        // (0,0) followed by (10,0) to (10,5), the start is 0 away and the end 10, so it is
        // reversed and the chain begins at (0,0). A tie or a lone element keeps its stored
        // direction.
        if (!line.empty())
            reversed = Point2D(line.back().x(), line.back().y()).DistanceTo(t) < Point2D(line.back().x(), line.back().y()).DistanceTo(s);
        else if (k + 1 < curves.size() && curves[k + 1])
            reversed = std::min(s.DistanceTo(curves[k + 1]->GetStartPoint()), s.DistanceTo(curves[k + 1]->GetEndPoint())) <
                       std::min(t.DistanceTo(curves[k + 1]->GetStartPoint()), t.DistanceTo(curves[k + 1]->GetEndPoint()));
        if (reversed) {
            e = element->Clone();
            e->Reverse();
        }
        // Only the first element adds its start point; for later ones the previous end stands in,
        // which avoids doubled points.
        if (line.empty())
            line.emplace_back(e->GetStartPoint().X(), e->GetStartPoint().Y());
        int pieces = 1;
        if (e->GetType() == ARC_2D) {
            const auto& arc = static_cast<const Arc2D&>(*e);
            // The finer of the two steps wins: a quarter arc of radius 100 is about 157.08 long,
            // giving 628 pieces by length against 90 by angle. At least 2 pieces keep a tiny arc
            // from collapsing into its chord; the cap takes effect on arcs longer than 5000.
            pieces = std::clamp(static_cast<int>(std::max(std::fabs(arc.GetSweepAngle()) / (3.14159265358979323846 / 180),
                                                          arc.GetArcLen() / 0.25)),
                                2, 20000);
        }
        for (int k = 1; k <= pieces; ++k) {
            const Point2D p = e->GetPointByPercent(static_cast<double>(k) / pieces);
            line.emplace_back(p.X(), p.Y());
        }
    }
    return line;
}

// Gives one copy per instance, in list order. The closed boundary loop becomes the outline and
// other closed loops become holes, while leads and pierce points are gathered from open loops too.
inline std::vector<NestCutCopy> NestCutCopies(const PartInstanceList& instances)
{
    namespace bg = cutcheck::bg;
    std::vector<NestCutCopy> copies;
    for (const PartInstancePtr& instance : instances) {
        NestCutCopy copy;
        copy.name = "instance " + std::to_string(instance->GetID());
        std::vector<cutcheck::Polygon::ring_type> holes;
        bool outer = false;
        const LoopInstanceListPtr loopInstances = LoopInstManager::GetLoopInstList(instance);
        for (const LoopInstancePtr& li : *loopInstances) {
            const IPatternLoopPtr loop = li->CachedLoop();
            // A loop without cached geometry adds nothing, not even its leads. If it was the
            // boundary loop, the expectation after the loop reports it.
            if (!loop || !loop->GetCacheData() || !loop->GetCacheData()->GetLoopLineArc2Ds())
                continue;
            const Matrix2D m = li->GetTransformMat();
            // The cached contour is cloned before it is moved; transforming it in place would
            // shift it for every later user of the cache.
            const boost::shared_ptr<LineArc2DList> contour = loop->GetCacheData()->GetLoopLineArc2Ds()->Clone();
            contour->Transform(m);
            if (!loop->IsOpenPath(1e-4)) {
                const cutcheck::Line points = NestCutSample(*contour);
                cutcheck::Polygon::ring_type ring(points.begin(), points.end());
                // Closes the ring and makes it clockwise whichever way the loop was drawn, so the
                // reversal of the holes further down can rely on one direction.
                bg::correct(ring);
                if (loop->IsBoundaryLoop()) {
                    copy.material.outer() = ring;
                    outer = true;
                } else {
                    holes.push_back(ring);
                }
            }
            const PatternLoopStartCutPtr startCut = li->CachedStartCut();
            const PatternLoopStartCutCachePtr cache = startCut ? startCut->GetCacheData() : PatternLoopStartCutCachePtr();
            if (!cache)
                continue;
            for (const boost::shared_ptr<LineArc2DList>& lead : {cache->GetLeadInGeom(), cache->GetLeadOutGeom()})
                if (lead && !lead->empty()) {
                    const boost::shared_ptr<LineArc2DList> placed = lead->Clone();
                    // Leads get the same matrix as their contour, which keeps them attached to it
                    // on the sheet.
                    placed->Transform(m);
                    copy.leads.push_back(NestCutSample(*placed));
                }
            // Used without applying m: the call receives the loop instance itself, and its result
            // is taken as sheet coordinates already.
            const Point2D pierce = LoopInstManager::GetPiercePt(li.get());
            copy.pierces.emplace_back(pierce.X(), pierce.Y());
        }
        EXPECT_TRUE(outer) << copy.name << " has a boundary loop";
        for (auto& h : holes) {
            std::reverse(h.begin(), h.end()); // inner rings run the other way
            copy.material.inners().push_back(h);
        }
        bg::correct(copy.material);
        // The envelope has to come first because it overwrites the box; the leads and pierce
        // points then only widen it.
        bg::envelope(copy.material, copy.box);
        for (const cutcheck::Line& l : copy.leads)
            bg::expand(copy.box, bg::return_envelope<cutcheck::Box>(l));
        for (const cutcheck::Point& p : copy.pierces)
            bg::expand(copy.box, p);
        copies.push_back(std::move(copy));
    }
    return copies;
}

// The area two copies share. Copies that only touch can make the floating-point intersection
// report much; a share is only believed when the copies pulled in by the tolerance share too.
inline double NestCutSharedArea(const cutcheck::Polygon& a, const cutcheck::Polygon& b, double tol)
{
    namespace bg = cutcheck::bg;
    using Multi = bg::model::multi_polygon<cutcheck::Polygon>;
    Multi common;
    bg::intersection(a, b, common);
    const double shared = bg::area(common);
    // Such a small share is under the caller's own threshold of 1e-3, so the costlier second look
    // is not needed.
    if (shared <= 1e-3)
        return shared;
    // A negative distance shrinks. With a tolerance of 0.001, two 10 x 10 squares overlapping by 2
    // share 20 and still 1.998 x 9.998, about 19.98, once shrunk. Two that merely touch end up
    // 0.002 apart and share nothing.
    const bg::strategy::buffer::distance_symmetric<double> in(-tol);
    const bg::strategy::buffer::join_miter join;
    const bg::strategy::buffer::end_flat end;
    const bg::strategy::buffer::point_square point;
    const bg::strategy::buffer::side_straight side;
    // Multi-polygons, because shrinking can split a part at a narrow neck or make it vanish.
    Multi pa, pb, again;
    bg::buffer(a, pa, in, side, join, end, point);
    bg::buffer(b, pb, in, side, join, end, point);
    bg::intersection(pa, pb, again);
    return std::min(shared, bg::area(again));
}

// Describes a rectangular sheet with its lower left corner at the origin. Width and height have to
// be set, since the zero defaults leave no usable region.
struct NestCutLimits {
    double width = 0, height = 0;
    double left = 0, right = 0, top = 0, bottom = 0;
    double distance = 0;
    // Used three ways: it widens the usable region, lowers the distance demanded and sets how far
    // parts are shrunk in NestCutSharedArea.
    double tolerance = 1e-3;
};

// The faults found, one text each (empty: the sheet cuts cleanly).
inline std::vector<std::string> NestCutFaults(const std::vector<NestCutCopy>& copies, const NestCutLimits& limits)
{
    namespace bg = cutcheck::bg;
    std::vector<std::string> faults;
    const double tol = limits.tolerance;
    // For a width of 1000, margins of 10 and a tolerance of 0.001, x may run from 9.999 to
    // 990.001.
    const cutcheck::Box usable({limits.left - tol, limits.bottom - tol},
                               {limits.width - limits.right + tol, limits.height - limits.top + tol});
    // Points on the border count as inside, so a part lying right on the margin passes.
    auto inside = [&](const cutcheck::Point& p) { return bg::covered_by(p, usable); };
    auto where = [](const cutcheck::Point& p) { return " at (" + std::to_string(p.x()) + ", " + std::to_string(p.y()) + ")"; };
    for (const NestCutCopy& c : copies) {
        // Checking the corners is enough: the region is a rectangle, so an edge between two inside
        // points cannot leave it. One fault per outline is reported.
        for (const cutcheck::Point& p : c.material.outer())
            if (!inside(p)) {
                faults.push_back(c.name + ": its outline leaves the sheet's usable region" + where(p));
                break;
            }
        for (const cutcheck::Line& l : c.leads)
            for (const cutcheck::Point& p : l)
                if (!inside(p)) {
                    faults.push_back(c.name + ": a lead leaves the sheet's usable region" + where(p));
                    break;
                }
        for (const cutcheck::Point& p : c.pierces)
            if (!inside(p))
                faults.push_back(c.name + ": a pierce lies off the sheet's usable region" + where(p));
    }
    // A distance of 5 becomes 4.999. A distance no larger than the tolerance becomes 0, which
    // switches the tests below from nearness to overlap.
    const double reach = std::max(0.0, limits.distance - tol);
    // Every ordered pair is visited, because the leads and pierces of a are held against the
    // material of b and the other way round.
    for (size_t a = 0; a < copies.size(); ++a)
        for (size_t b = 0; b < copies.size(); ++b) {
            if (a == b)
                continue;
            const NestCutCopy& mine = copies[a];
            const NestCutCopy& other = copies[b];
            // Grown by the distance plus 1, so rounding cannot drop a pair that is close enough to
            // matter.
            cutcheck::Box near = other.box;
            near.min_corner() = {near.min_corner().x() - limits.distance - 1, near.min_corner().y() - limits.distance - 1};
            near.max_corner() = {near.max_corner().x() + limits.distance + 1, near.max_corner().y() + limits.distance + 1};
            if (!bg::intersects(mine.box, near))
                continue;
            // Too near; at distance 0, a point strictly inside the other's material.
            auto pointTooNear = [&](const cutcheck::Point& p) {
                // The distance to a polygon is 0 inside it, so a point in the material is caught
                // as well; in a hole it is measured to the hole's edge.
                return reach > 0 ? bg::distance(p, other.material) < reach : bg::within(p, other.material);
            };
            auto lineTooNear = [&](const cutcheck::Line& l) {
                // At distance 0 the points decide instead, because a lead that only touches the
                // other part also measures 0.
                if (reach > 0)
                    return bg::distance(l, other.material) < reach;
                return std::any_of(l.begin(), l.end(), pointTooNear);
            };
            // Part against part is symmetric, so it is measured once per pair.
            if (a < b) {
                const double d = bg::distance(mine.material, other.material);
                bool fault = reach > 0 && d < reach;
                // A distance of 0 means either touching or overlapping, and only the shared area
                // tells them apart.
                if (!fault && d == 0)
                    fault = NestCutSharedArea(mine.material, other.material, tol) > 1e-3;
                if (fault)
                    faults.push_back(mine.name + " and " + other.name + ": the parts are " + std::to_string(d) + " apart: " + [&] { std::ostringstream o; o << bg::wkt(mine.material) << " " << bg::wkt(other.material); return o.str(); }());
            }
            // The first offending lead ends the search, giving at most one lead fault per ordered
            // pair; pierces are all reported.
            for (const cutcheck::Line& l : mine.leads)
                if (lineTooNear(l)) {
                    faults.push_back(mine.name + ": a lead runs " + std::to_string(bg::distance(l, other.material)) +
                                     " from " + other.name + "'s material");
                    break;
                }
            for (const cutcheck::Point& p : mine.pierces)
                if (pointTooNear(p))
                    faults.push_back(mine.name + ": a pierce lies " + std::to_string(bg::distance(p, other.material)) + " from " +
                                     other.name + "'s material" + where(p));
        }
    return faults;
}

} // namespace Quorvant::Testing
