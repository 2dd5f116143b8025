#pragma once

#include "geometrybase/Poly2DList.h"
#include "geometrybase/Polygon2D.h"

#include <boost/shared_ptr.hpp>

#include <atomic>

namespace Quorvant {

// Static operations on polygons: offsets and outline simplification. Offsets assume a
// counter-clockwise polygon; a clockwise one is turned counter-clockwise first (in place
// where the operation changes its polygon anyway, on a copy where the input stays).
//
// The two sleek settings are process-wide and set once at start-up (InitPolygonProcessor);
// every other function keeps no state, so calls on different polygons may run on different
// threads.
class PolygonProcessor {
public:
    PolygonProcessor() = delete;

    // Sets the sleek control (0: every vertex may be removed; otherwise only vertices whose
    // two edges are both shorter than rate x the larger side of the polygon's box).
    static void InitPolygonProcessor(int sleekCtrl, double sleekRate);
    static int SleekCtrl() { return m_bSleekCtrl.load(std::memory_order_relaxed); }
    static double SleekRate() { return m_dSleekRate.load(std::memory_order_relaxed); }

    // Replaces the polygon by its outward offset at distance d: convex corners whose gap is
    // below g are mitred, larger ones rounded with arc tolerance g; the crossings of the
    // offset edges are cut away, and the outline is then optimised with rate r. d < 1e-9
    // changes nothing.
    static void EnlargePolygon(boost::shared_ptr<Polygon2D> const& poly, double d, double g, double r);
    // The inward offset at distance d as a new list, which may hold several pieces; the input
    // is unchanged. Fewer than 3 vertices give an empty list; d < 1e-4 gives a list holding
    // the input object itself. A traced piece larger than the input stays as an empty
    // polygon.
    static boost::shared_ptr<Poly2DList> CompressPolygon(boost::shared_ptr<Polygon2D> const& poly, double d);
    // Each polygon is first sleeked in place (rate s, shrinking), then compressed; the pieces
    // of more than two vertices form the new list.
    static boost::shared_ptr<Poly2DList> CompressPolygon(boost::shared_ptr<Poly2DList> const& polys, double d, double s);
    // Removes vertices in place. s < 1e-9: collinear vertices only (area below 1e-9). Else
    // vertices whose triangle is at most s x the hull area, shrinking (the result lies inside)
    // or, with grow set, growing (the result contains the input); then the outline is
    // rebuilt without self-crossings.
    static void SleekPolygon(boost::shared_ptr<Polygon2D> const& poly, double s, int grow);
    // Growing sleeks at rates s, 2s, ... 64s until at most 180 vertices remain; s = 0 makes
    // one collinear pass.
    static void OptimizePolygon(boost::shared_ptr<Polygon2D> const& poly, double s);
    // Removes vertices where the outline turns back (below 1 degree) or runs straight on
    // (above 179 degrees) within 1e-4 of the neighbouring edge's line.
    static void RemoveSpike_of_polygon(Polygon2D& poly);
    // Moves the first vertex that the outline touches again (equal within 1e-9, not the next
    // vertex) right by d, or left by d when its edges would then cross the other copy's.
    static void SeperateStickPt(Polygon2D& poly, double d);

private:
    static int CanSleek(Point2D const& a, Point2D const& b, Point2D const& c, double size);

    static std::atomic<int> m_bSleekCtrl;
    static std::atomic<double> m_dSleekRate;
};

} // namespace Quorvant
