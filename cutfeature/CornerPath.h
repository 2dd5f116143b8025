#pragma once
// What the four corner kinds share when they build their cut path: the two patterns of the
// corner on a polygon loop, each as a line or arc primitive, the corner point, the headings
// there, the pattern the cut arrives on, and the final orientation of the path.
#include "cutfeature/ICorner.h"
#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"
#include "geometryfeature/PolygonPatternLoop.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class CornerPath {
public:
    // False when the loop is no polygon loop, a pattern is missing, or either pattern is
    // neither a line (200) nor an arc (203).
    bool Resolve(IPatternLoopPtr const& loop, ICorner const& corner);
    // The corner at control point k of a closed polygon loop, between the patterns of nodes
    // k - 1 and k, without searching the loop: what a pass over every junction uses.
    bool ResolveAt(PolygonPatternLoopPtr const& loop, int k);

    PolygonPatternLoopPtr loop;
    IPatternPtr pattern1, pattern2;
    // The line start -> end, or the arc of centre, radius, start angle and sweep.
    boost::shared_ptr<ILineArc2D> prim1, prim2;
    // GetPatCrossPt of the two ids.
    Point2D corner;

    static boost::shared_ptr<ILineArc2D> PrimitiveOf(IPatternPtr const& pattern);
    // Heading of a primitive at pt in (-pi, pi]: arriving (the element's run into pt,
    // continued through it) or departing (from pt into the element).
    static double HeadingAt(ILineArc2D const& prim, Point2D const& pt, bool arriving);
    // The piece of length len from pt along the primitive's line or circle: a segment at
    // heading; on an arc the sweep len / r, positive when heading > 0, flipped when its end
    // lies on the pattern arc (wantOnArc false) or off it (wantOnArc true).
    static boost::shared_ptr<ILineArc2D> PieceFrom(ILineArc2D const& prim, Point2D const& pt, double heading,
                                                   double len, bool wantOnArc);
    static bool OnPrimitive(ILineArc2D const& prim, Point2D const& pt) { return prim.GetPercentByPoint(pt) != -1; }

    // True when the cut arrives on pattern 1 (see the direction flag of ICorner).
    bool ArrivesOnFirst(int sameDirection) const;
    // Paths are built for arrival on pattern 1; otherwise every element and the order are
    // reversed. A path holding a non-finite coordinate is emptied.
    LineArc2DListPtr Oriented(LineArc2DListPtr path, int sameDirection) const;
    static bool IsFinite(LineArc2DList const& path);

private:
    bool SetPrimitives();
    // Arrival on pattern 1 for flag 0 and flag 1 when known at resolution; -1 otherwise.
    int m_arrivesOnFirst[2] = {-1, -1};
};

} // namespace Quorvant
