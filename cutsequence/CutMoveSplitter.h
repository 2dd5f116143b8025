#pragma once
// Cuts the cutting moves of a path (cut lines and cut arcs) at points lying on them: the
// shared step of the bridge pieces and of the chain's reset instructions.
#include "cutsequence/CutNodeList.h"
#include "geometrybase/Point2DList.h"

namespace Quorvant {

class CutMoveSplitter {
public:
    // The points within 1e-4 of a cut line or cut arc, in its direction; empty for other kinds.
    static boost::shared_ptr<Point2DList> PointsOnMove(const ICutNodePtr& node, const boost::shared_ptr<Point2DList>& points);
    // The clones of a cut line or cut arc between consecutive points of `sorted` (points on it,
    // in its direction): start to the first point, ..., the last point to the end. An arc's
    // first clone keeps its start and sweeps to the point; each later clone starts at the
    // previous point and sweeps along the arc from there.
    static CutNodeList Stretches(const ICutNodePtr& node, const Point2DList& sorted);
    // The length of a cut line or cut arc, 0 for other kinds.
    static double MoveLength(const ICutNodePtr& node);
    // The distance from p to a cut line or cut arc; infinite for other kinds.
    static double MoveDistance(const ICutNodePtr& node, const Point2D& p);
    // The start and end point of a cut line or cut arc, (0, 0) for other kinds.
    static Point2D MoveStart(const ICutNodePtr& node);
    static Point2D MoveEnd(const ICutNodePtr& node);
    // Moves the start (the end stays) or the end (the start stays) of a cut line or cut arc in
    // place; an arc keeps its centre and radius and turns its sweep by the angle moved. Other
    // kinds are untouched.
    static void MoveStartTo(const ICutNodePtr& node, const Point2D& p);
    static void MoveEndTo(const ICutNodePtr& node, const Point2D& p);
};

} // namespace Quorvant
