/*
 * Turns the grid of a fly-cut sequence into an ordered list of cut nodes by walking one point,
 * current, through it. The sequence supplies the first cut point, the two directions and the
 * count, size and spacing along each, and the first hole's element count picks the rectangle or
 * the circle path. Each step begins where the one before left current, so the order of the calls
 * is the path itself. Later rows work out their start afresh from the start of the pass, so that
 * rounding does not add up.
 */
#include "cutsequence/FlyCutSequenceCutter.h"

#include "cutsequence/CutArcNode.h"
#include "cutsequence/CutLineNode.h"
#include "cutsequence/PartSeqCutNodes.h"
#include "cutsequence/PierceCutter.h"
#include "geometrybase/GeomLoop.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quorvant {

namespace {

// Serves both as a length and as an angle in radians.
constexpr double kTol = 1e-4;

// 1 when w lies a quarter turn counter-clockwise of v.
bool QuarterTurnCCW(const Vector2D& v, const Vector2D& w)
{
    return std::fabs(v.AngleTo(w) - std::numbers::pi / 2) <= kTol;
}

// A straight move from current to the point, which becomes current.
void Line(CutNodeList& nodes, Point2D& current, const Point2D& to, bool beamOff)
{
    nodes.push_back(boost::make_shared<CutLineNode>(current, to, LINE_SIDE_ON, beamOff ? 1 : 0, 0, beamOff ? 0 : 1));
    current = to;
}

// An arc about the centre from current, sweeping by sweep; current becomes its end.
void Arc(CutNodeList& nodes, Point2D& current, const Point2D& centre, double radius, double sweep, bool beamOff)
{
    // The start angle comes from current but the radius from the caller, so current must already
    // lie at that distance from the centre, or the node would begin away from the end of the
    // previous one.
    const double start = std::atan2(current.Y() - centre.Y(), current.X() - centre.X());
    auto node = boost::make_shared<CutArcNode>(centre, radius, start, sweep, ARC_SIDE_ON, beamOff ? 1 : 0, 0, beamOff ? 0 : 1);
    current = node->GetArc()->GetEndPoint();
    nodes.push_back(node);
}

// An arc about the centre through current (a hole's circle or a quarter of it).
void ArcAbout(CutNodeList& nodes, Point2D& current, const Point2D& centre, double sweep, bool beamOff)
{
    Arc(nodes, current, centre, current.DistanceTo(centre), sweep, beamOff);
}

size_t ElementCount(const FlyCutGrid& grid)
{
    // The first loop stands for the whole grid; a missing list, loop or element list counts as 0,
    // which selects neither path.
    if (!grid.geomLoops || grid.geomLoops->empty() || !grid.geomLoops->front())
        return 0;
    const auto elements = grid.geomLoops->front()->GetLineArc2Ds();
    return elements ? elements->size() : 0;
}

} // namespace

CutNodeListPtr FlyCutSequenceCutter::FlyCutSeq2CutNodes(Point2D startPoint, const LoopInstanceListPtr& cutLoops) const
{
    const LoopInstanceListPtr holes = m_sequence->GetLoopInstList();
    // Leaves cutLoops untouched, also when just the first entry is null.
    if (!holes || holes->empty() || !holes->front())
        return boost::make_shared<CutNodeList>();
    Point2D current = m_sequence->GetFirstCutPt();
    CutNodeListPtr nodes = GenPartSeqOpenNodes(*m_sequence, startPoint, current, holes);
    const FlyCutGrid grid = m_sequence->Build_FlyCutGrid();
    switch (ElementCount(grid)) {
    case 4:
        CutRectHoles(grid, current, *nodes);
        break;
    case 1:
        CutRoundHoles(grid, current, *nodes);
        break;
    default:
        break;
    }
    // Stands after the switch so that holes of another shape, which get opening nodes but no path,
    // are finished the same way.
    FinishPartSeqNodes(*nodes, *m_sequence, holes, cutLoops);
    return nodes;
}

// Expects t and step to be perpendicular unit vectors. With radius 3 and d 10 the head swings 3
// outward, goes 4 straight along step and swings back in; with d 4 it takes a half circle of
// radius 2 about the midpoint.
void FlyCutSequenceCutter::GenTurnNodes(const Vector2D& t, const Vector2D& step, double d, Point2D& current,
                                        CutNodeList& nodes) const
{
    const Point2D p = current;
    const Point2D q = p + step * d;
    const double radius = m_sequence->GetMax_turing_radius();
    if (radius <= kTol) {
        // No room to turn on: straight across to the next run.
        Line(nodes, current, q, true);
        return;
    }
    const Point2D mid((p.X() + q.X()) / 2, (p.Y() + q.Y()) / 2);
    // The arc leaves p in the direction t when t is the tangent there: a quarter turn
    // counter-clockwise of the radius from mid to p means a positive sweep, otherwise a negative
    // one.
    const double sense = std::fabs(Vector2D(mid, p).AngleTo(t) - std::numbers::pi / 2) <= kTol ? 1.0 : -1.0;
    if (d >= 2 * radius - kTol) {
        Arc(nodes, current, p + step * radius, radius, sense * std::numbers::pi / 2, true);
        const Point2D straight = current + step * (d - 2 * radius);
        // When d is just two radii the quarter arcs meet, and a line of no length is left out.
        if (straight.DistanceTo(current) > kTol)
            Line(nodes, current, straight, true);
        // The head is now one radius outside the line from p to q, so a centre straight back
        // against t brings the arc down on q.
        Arc(nodes, current, current + t * (-radius), radius, sense * std::numbers::pi / 2, true);
    } else {
        Arc(nodes, current, mid, d / 2, sense * std::numbers::pi, true);
    }
    current = q;
}

// The first pass ends on the start side at the far edge of the last row. The second therefore runs
// back against s and steps along u, which ends it at the corner diagonally opposite the start.
void FlyCutSequenceCutter::CutRectHoles(const FlyCutGrid& grid, Point2D& current, CutNodeList& nodes) const
{
    nodes.Append(PierceCutter::GenDoPierceCutNodes(current, LOOP_CUT_SIDE_ON, 1, 1, 1));
    const auto [u, s] = m_sequence->GetDirection_U_and_Snake(grid);
    GenRectPassNodes(grid, u, s, current, nodes);
    GenPassLinkNodes(grid, u, s, current, nodes);
    GenRectPassNodes(grid, -s, u, current, nodes);
    nodes.Append(PierceCutter::GenUnPierceCutNodes(current, 1, 1));
}

// Each row takes two runs, out along its near edge and back along its far one, so it starts and
// ends on the same side. With size 10, spacing 15 and two rows the runs lie at 0, 10, 15 and 25
// along step.
void FlyCutSequenceCutter::GenRectPassNodes(const FlyCutGrid& grid, const Vector2D& along, const Vector2D& step,
                                            Point2D& current, CutNodeList& nodes) const
{
    const auto [nA, infoA] = m_sequence->GetHoleInfo_byDir(grid, along);
    const auto [sA, pA] = infoA;
    const auto [nB, infoB] = m_sequence->GetHoleInfo_byDir(grid, step);
    const auto [sB, pB] = infoB;
    const Point2D p0 = current;
    // nA hole edges along dir, beam off between them.
    auto run = [&](const Vector2D& dir) {
        for (int i = 0; i < nA; ++i) {
            if (i > 0)
                Line(nodes, current, current + dir * (pA - sA), true);
            Line(nodes, current, current + dir * sA, false);
        }
    };
    for (int k = 0; k < nB; ++k) {
        if (k > 0) {
            GenTurnNodes(-along, step, pB - sB, current, nodes);
            current = p0 + step * (k * pB);
        }
        run(along);
        GenTurnNodes(along, step, sB, current, nodes);
        run(-along);
    }
}

// Turns the head from travelling against u to travelling against s, ending where it began. With u
// = (1, 0), s = (0, 1), r = 2 and current (0, 25) it goes to (-2, 25), clockwise about (-2, 27) to
// (0, 27), then down to (0, 25).
void FlyCutSequenceCutter::GenPassLinkNodes(const FlyCutGrid& grid, const Vector2D& u, const Vector2D& s,
                                            const Point2D& current, CutNodeList& nodes) const
{
    const auto [nU, infoU] = m_sequence->GetHoleInfo_byDir(grid, u);
    const auto [nS, infoS] = m_sequence->GetHoleInfo_byDir(grid, s);
    // The loop is held to the narrower gap between neighbouring holes as well as to the turning
    // radius.
    const double r = std::min({infoU.second - infoU.first, infoS.second - infoS.first, m_sequence->GetMax_turing_radius()});
    if (r <= kTol)
        return; // the head turns where it stands
    Point2D at = current;
    Line(nodes, at, current + u * (-r), true);
    Arc(nodes, at, at + s * r, r, QuarterTurnCCW(u, s) ? -3 * std::numbers::pi / 2 : 3 * std::numbers::pi / 2, true);
    Line(nodes, at, current, true);
}

void FlyCutSequenceCutter::CutRoundHoles(const FlyCutGrid& grid, Point2D& current, CutNodeList& nodes) const
{
    nodes.Append(PierceCutter::GenDoPierceCutNodes(current, LOOP_CUT_SIDE_ON, 1, 1, 1));
    const auto [u, s] = m_sequence->GetDirection_U_and_Snake(grid);
    GenRoundPassNodes(grid, u, s, current, nodes);
    nodes.Append(PierceCutter::GenUnPierceCutNodes(current, 1, 1));
}

void FlyCutSequenceCutter::GenRoundPassNodes(const FlyCutGrid& grid, const Vector2D& along, const Vector2D& step,
                                             Point2D& current, CutNodeList& nodes) const
{
    const auto [nA, infoA] = m_sequence->GetHoleInfo_byDir(grid, along);
    const double pA = infoA.second;
    const auto [nB, infoB] = m_sequence->GetHoleInfo_byDir(grid, step);
    const auto [rB, pB] = infoB;
    // Each circle must set off in the direction of the run. The return row enters at the opposite
    // point travelling the other way, so the same sense fits both.
    const double circle = QuarterTurnCCW(-step, along) ? 2 * std::numbers::pi : -2 * std::numbers::pi;
    const Point2D p0 = current;
    // nA circles, each about the point side rB away from current, beam off between them.
    auto row = [&](const Vector2D& dir, const Vector2D& side) {
        for (int i = 0; i < nA; ++i) {
            if (i > 0)
                Line(nodes, current, current + dir * pA, true);
            ArcAbout(nodes, current, current + side * rB, circle, false);
        }
    };
    // Rounded up: three rows make two pairs, the second without a return row.
    const int pairs = (nB + 1) / 2;
    for (int q = 0; q < pairs; ++q) {
        if (q > 0) {
            // The return row leaves the head on the far side of its circles. With spacing 20 and
            // radius 5 that is 30 from p0, and a turn of 10 reaches the third row at 40.
            GenTurnNodes(-along, step, pB - 2 * rB, current, nodes);
            current = p0 + step * (2 * q * pB);
        }
        row(along, step);
        if (q + 1 < pairs || nB % 2 == 0) {
            // A quarter arc round this hole, a straight piece of one spacing and a quarter arc
            // round its neighbour in the next row bring the head to that row's far side, already
            // travelling back.
            const Point2D centre = current + step * rB;
            ArcAbout(nodes, current, centre, circle / 4, true);
            Line(nodes, current, current + step * pB, true);
            ArcAbout(nodes, current, centre + step * pB, circle / 4, true);
            row(-along, -step);
        }
    }
}

} // namespace Quorvant
