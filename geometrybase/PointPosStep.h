#pragma once
// The two tests of one edge that decide where a point lies against a polygon: within 1e-4
// of the edge (squared distance <= 1e-8), and whether the edge crosses the ray from the point
// towards +x (its lower end included, its upper end excluded). Shared by the polygon's own
// point test and by its edge index, so that both answer alike.
#include "geometrybase/Point2D.h"

namespace Quorvant::PointPosStep {

// The squared distance from p to the segment a-b.
inline double SquareDistanceToSegment(Point2D const& p, Point2D const& a, Point2D const& b)
{
    double abx = a.X() - b.X(), aby = a.Y() - b.Y();
    double px = p.X() - b.X(), py = p.Y() - b.Y();
    if (abx * px + aby * py <= 0)
        return px * px + py * py;
    double qx = p.X() - a.X(), qy = p.Y() - a.Y();
    if (qx * -abx + qy * -aby <= 0)
        return qx * qx + qy * qy;
    double c = px * -aby - py * -abx;
    return c * c / (abx * abx + aby * aby);
}

inline bool OnEdge(Point2D const& p, Point2D const& prev, Point2D const& cur)
{
    return SquareDistanceToSegment(p, prev, cur) <= 1e-8;
}

// Whether the edge prev-cur flips the parity of the ray from p towards +x.
inline bool CrossesRay(Point2D const& p, Point2D const& prev, Point2D const& cur)
{
    double const px = p.X(), py = p.Y();
    double dx = prev.X() - cur.X(), dy = prev.Y() - cur.Y();
    if (prev.Y() > py && py >= cur.Y())
        return dx * (py - cur.Y()) > dy * (px - cur.X());
    if (prev.Y() <= py && py < cur.Y())
        return dy * (px - cur.X()) > dx * (py - cur.Y());
    return false;
}

} // namespace Quorvant::PointPosStep
