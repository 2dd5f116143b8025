// LeadManager: the lines and arcs of leads.
//
// Notation: P the cached start-cut point, E the end-cut point, v the unit cutting direction
// at P, e the one with which the cut arrives at E, sigma +1 for the kerf on the left and -1
// on the right, nv and ne the unit normals toward the kerf side.
#include "cutfeature/LeadManager.h"

#include "cutfeature/CornerStartCutPt.h"
#include "cutfeature/LeadInOutArc.h"
#include "cutfeature/LeadInOutHook.h"
#include "cutfeature/LeadInOutLine.h"
#include "cutfeature/LeadInOutLineArc.h"
#include "cutfeature/LeadInOutTwoLine.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "cutfeature/PatternLoopStartCutPtProcessor.h"
#include "geometryfeature/PatternLoopBuilder.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"
#include "utility/MathEx.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace Quorvant {

namespace {

constexpr double kPi = MathEx::PI;
// Used for lengths, for the over-cut and for how near to pi, in radians, a corner counts as
// straight.
constexpr double kLeadManagerGeometryTol = 0.0001;

using GeomList = boost::shared_ptr<LineArc2DList>;

// Takes the vector by value, so the caller's stays unturned. A positive angle turns to the left,
// which is why sigma can serve as the sign of each turn.
Vector2D Turned(Vector2D v, double angle)
{
    v.Rotate(angle);
    return v;
}

Vector2D Unit(const Vector2D& v)
{
    double const length = v.Length();
    // A vector of no length stays zero instead of dividing by 0; points placed along it fall on
    // their base point, and AddLine then drops the line.
    return length > 0.0 ? v / length : Vector2D(0.0, 0.0);
}

double AngleOf(const Point2D& pt, const Point2D& centre)
{
    return std::atan2(pt.Y() - centre.Y(), pt.X() - centre.X());
}

bool Finite(const Point2D& pt)
{
    return std::isfinite(pt.X()) && std::isfinite(pt.Y());
}

// The lead's frame at the start cut.
struct Frame {
    const PatternLoopStartCut* cut = nullptr;
    Point2D P, E;
    Vector2D v, e, nv, ne;
    double sigma = 1.0;
    bool corner = false;
    double overCut = 0.0;

    // Reads P from the cache but has E calculated, so the cached start-cut point must be up to
    // date before any geometry is built; without a cache P is a default point.
    explicit Frame(const PatternLoopStartCut& startCut) : cut(&startCut)
    {
        P = startCut.GetCacheData() ? startCut.GetCacheData()->GetStartCutPt() : Point2D();
        E = startCut.CalculateEndCutPt(0);
        v = Unit(PatternLoopStartCutPtProcessor::CalcStartCutVect(&startCut));
        e = Unit(PatternLoopStartCutPtProcessor::CalcEndCutVect(&startCut));
        sigma = startCut.GetLoopCutSide() == LOOP_CUT_SIDE_LEFT ? 1.0 : -1.0;
        // With v = (1, 0) and the kerf on the left this gives (0, 1), on the right (0, -1).
        nv = Turned(v, sigma * kPi / 2);
        ne = Turned(e, sigma * kPi / 2);
        // The class of the start point decides whether this is a corner start; for others the
        // over-cut stays 0.
        if (auto const point = boost::dynamic_pointer_cast<CornerStartCutPt>(startCut.GetLoopStartCutPt())) {
            corner = true;
            overCut = point->GetOverCut();
        }
    }

    // The corner's angle on the kerf side at pt.
    double KerfAngle(const Point2D& pt) const
    {
        double a = PatternLoopProcessor::GetAngAtLoopCorner(cut->GetPatternLoop(), pt);
        // The same turn to the kerf side as in CornerLead. The two must agree, or a lead chosen
        // for a reflex corner would be drawn as for a convex one.
        if (PatternLoopStartCutDataProcessor::CalculateLoopCutOffset(cut) == LOOP_CUT_OFFSET_OUTSIDE)
            a = MathEx::TWO_PI - a;
        return a;
    }

    // The halfway direction between the pattern leaving the corner and the one arriving.
    Vector2D Bisector() const { return v.AngleBisector(-e); }
};

void AddLine(const GeomList& list, const Point2D& from, const Point2D& to)
{
    // Very short lines are left out, so a list can hold fewer elements than its kind suggests: a
    // two-line lead with a split of 100 keeps one line.
    if (Finite(from) && Finite(to) && from.DistanceTo(to) > kLeadManagerGeometryTol)
        list->push_back(boost::make_shared<Line2D>(from, to));
}

// Arc(C, r, phi, s), or reversed so that it ends where it would start.
void AddArc(const GeomList& list, const Point2D& centre, double radius, double startAngle, double sweep,
            bool reversed = false)
{
    // Sweep times radius is the arc's length. The negated test also drops an arc with a negative
    // radius.
    if (!Finite(centre) || !std::isfinite(radius) || !std::isfinite(startAngle) || !std::isfinite(sweep) ||
        !(std::fabs(sweep) * radius > kLeadManagerGeometryTol))
        return;
    auto arc = boost::make_shared<Arc2D>(centre, radius, startAngle, sweep);
    // Lets a lead-in be worked out backwards from the contour point, which is known, and still run
    // toward it.
    if (reversed)
        arc->Reverse();
    list->push_back(arc);
}

Point2D Plus(const Point2D& pt, const Vector2D& v, double length)
{
    return pt + v * length;
}

// The end point of Arc(C, r, phi, s).
Point2D ArcEnd(const Point2D& centre, double radius, double startAngle, double sweep)
{
    double const end = startAngle + sweep;
    return Point2D(centre.X() + radius * std::cos(end), centre.Y() + radius * std::sin(end));
}

// The element of the loop in cutting direction that leaves (leaving) or arrives at the
// control point pt, as an arc; empty when pt is no control point or the element no arc.
boost::shared_ptr<Arc2D> LoopArcAt(const PatternLoopStartCut& cut, const Point2D& pt, bool leaving)
{
    // The loop is taken in cutting direction first; that makes entry 0 below the arriving element
    // and entry 1 the leaving one, whichever way the loop itself runs.
    IPatternLoopPtr const loop = PatternLoopStartCutPtProcessor::LoopInCutDirection(cut);
    boost::shared_ptr<const PolygonPatternLoop> const polygon = PatternLoopBuilder::PolygonPatternLoopToRead(loop);
    if (!polygon || polygon->GetLoopNodes()->empty() || polygon->GetCtrlPtIndex(pt) < 0)
        return boost::shared_ptr<Arc2D>();
    LineArc2DListPtr const two = polygon->GetTwoGeomAtConPt(pt);
    if (!two || two->size() < 2)
        return boost::shared_ptr<Arc2D>();
    return boost::dynamic_pointer_cast<Arc2D>(two->at(leaving ? 1 : 0));
}

} // namespace

GeomList LeadManager::CalcLeadBaseGeom(const PatternLoopStartCut* startCut, tagLeadType type)
{
    ILeadInOutPtr const lead = startCut ? startCut->GetLeadByType(type) : ILeadInOutPtr();
    // Checked ahead of the steps, as they test for the lead's class but not for the loop, its
    // being closed or the start point.
    if (!lead || !startCut->GetPatternLoop() || !startCut->GetLoopStartCutPt() ||
        startCut->GetPatternLoop()->IsOpenPath(kLeadManagerGeometryTol))
        return boost::make_shared<LineArc2DList>();
    switch (lead->GetLeadInOutType()) {
    case LEAD_LINE: return CalcLineLeadGeom(startCut, type);
    case LEAD_TWO_LINES: return CalcTwoLineLeadGeom(startCut, type);
    case LEAD_ARC: return CalcArcLeadGeom(startCut, type);
    case LEAD_LINE_ARC: return CalcLineArcLeadGeom(startCut, type);
    case LEAD_HOOK: return CalcHookLeadGeom(startCut, type);
    default: return boost::make_shared<LineArc2DList>();
    }
}

GeomList LeadManager::CalcLineLeadGeom(const PatternLoopStartCut* startCut, tagLeadType type)
{
    GeomList list = boost::make_shared<LineArc2DList>();
    auto const lead = startCut ? boost::dynamic_pointer_cast<LeadInOutLine>(startCut->GetLeadByType(type))
                               : boost::shared_ptr<LeadInOutLine>();
    if (!lead)
        return list;
    Frame const f(*startCut);
    double const length = lead->GetLength(), alpha = lead->GetAngle();
    bool const in = type == LEAD_TYPE_IN;
    if (!f.corner) {
        // The angle is measured from the tangent behind P toward the kerf side. With v = (1, 0),
        // the kerf on the left and 30 degrees, the line starts at P + length * (-0.866, 0.5).
        if (in)
            AddLine(list, Plus(f.P, Turned(f.v, f.sigma * (kPi - alpha)), length), f.P);
        else
            AddLine(list, f.E, Plus(f.E, Turned(f.e, f.sigma * (kPi - alpha)), length));
        return list;
    }
    // A corner lead-out is drawn without an over-cut only, be it positive or negative;
    // CalcArcLeadGeom keeps the same rule.
    if (!in && std::fabs(f.overCut) > kLeadManagerGeometryTol)
        return list;
    double const a = f.KerfAngle(in ? f.P : f.E);
    if (std::fabs(a - kPi) <= kLeadManagerGeometryTol)
        return list;
    if (in)
        AddLine(list, a > kPi ? Plus(f.P, f.v, -length) : Plus(f.P, f.Bisector(), length), f.P);
    else
        AddLine(list, f.E, a > kPi ? Plus(f.E, f.e, length) : Plus(f.E, f.Bisector(), length));
    return list;
}

GeomList LeadManager::CalcTwoLineLeadGeom(const PatternLoopStartCut* startCut, tagLeadType type)
{
    GeomList list = boost::make_shared<LineArc2DList>();
    auto const lead = startCut ? boost::dynamic_pointer_cast<LeadInOutTwoLine>(startCut->GetLeadByType(type))
                               : boost::shared_ptr<LeadInOutTwoLine>();
    if (!lead || type != LEAD_TYPE_IN)
        return list;
    Frame const f(*startCut);
    double const length = lead->GetLength(), alpha = lead->GetAngle();
    if (!lead->HasGeometry())
        return list;
    Point2D const m = Plus(f.P, f.nv, length);
    // The split sets the joint's height above the tangent: a length of 10 and a split of 40 leave
    // 6.
    double const l2 = (1 - lead->GetSplit() / 100) * length;
    // Turns that height into a distance along the second line, so 6 at 30 degrees becomes 12.
    // HasGeometry above has already ruled out a sine near 0.
    double const d = std::fabs(alpha - kPi / 2) <= 1e-9 ? l2 : l2 / std::sin(alpha);
    Point2D const q = Plus(f.P, Turned(f.v, f.sigma * (kPi - alpha)), d);
    AddLine(list, m, q);
    AddLine(list, q, f.P);
    return list;
}

GeomList LeadManager::CalcArcLeadGeom(const PatternLoopStartCut* startCut, tagLeadType type)
{
    GeomList list = boost::make_shared<LineArc2DList>();
    auto const lead = startCut ? boost::dynamic_pointer_cast<LeadInOutArc>(startCut->GetLeadByType(type))
                               : boost::shared_ptr<LeadInOutArc>();
    if (!lead)
        return list;
    Frame const f(*startCut);
    double const psi = lead->GetSweepAngle();
    bool const in = type == LEAD_TYPE_IN;
    if (f.corner) {
        if (!in && std::fabs(f.overCut) > kLeadManagerGeometryTol)
            return list;
        // Along the circle of the loop's own arc at the corner: back before P, on past E.
        Point2D const at = in ? f.P : f.E;
        // A lead-in needs the arc that leaves the corner, a lead-out the one that arrives. If that
        // element is no arc, there is no circle to follow and the list stays empty.
        boost::shared_ptr<Arc2D> const loopArc = LoopArcAt(*startCut, at, in);
        if (!loopArc)
            return list;
        double const s0 = loopArc->GetSweepAngle();
        Point2D const c = loopArc->GetCenterPoint();
        if (in)
            AddArc(list, c, loopArc->GetRadius(), AngleOf(at, c), s0 > 0 ? -psi : psi, true);
        else
            AddArc(list, c, loopArc->GetRadius(), AngleOf(at, c), s0 > 0 ? psi : -psi);
        return list;
    }
    // Away from a corner an arc is drawn for a lead-out and not for a lead-in.
    if (in)
        return list;
    double const r = lead->GetRadius();
    // With the centre on the normal the circle touches the cut at E, and the sign of sigma makes
    // the arc leave in direction e.
    Point2D const c = Plus(f.E, f.ne, r);
    AddArc(list, c, r, AngleOf(f.E, c), f.sigma * psi);
    return list;
}

GeomList LeadManager::CalcLineArcLeadGeom(const PatternLoopStartCut* startCut, tagLeadType type)
{
    GeomList list = boost::make_shared<LineArc2DList>();
    auto const lead = startCut ? boost::dynamic_pointer_cast<LeadInOutLineArc>(startCut->GetLeadByType(type))
                               : boost::shared_ptr<LeadInOutLineArc>();
    if (!lead)
        return list;
    Frame const f(*startCut);
    double const length = lead->GetLength(), alpha = lead->GetArcAngle();
    // The arc's radius L tan(a) tan((pi/2 - a)/2) in the form that stays finite at a = pi/2.
    if (!lead->HasGeometry())
        return list;
    // This radius makes the line from m touch the circle: a length of 10 at 30 degrees gives 10 *
    // 0.5 / 1.5 = 3.33, and 3.33 / 6.67 is again the sine of 30 degrees.
    double const rho = length * std::sin(alpha) / (1 + std::sin(alpha));
    // The turn from the contour point to the touching point, 120 degrees for an arc angle of 30.
    double const sweep = f.sigma * (alpha + kPi / 2);
    if (type == LEAD_TYPE_IN) {
        Point2D const c = Plus(f.P, f.nv, rho), m = Plus(f.P, f.nv, length);
        double const start = AngleOf(f.P, c);
        // The line goes in before the arc to keep the cutting order; the lead-out below has them
        // the other way round.
        AddLine(list, m, ArcEnd(c, rho, start, -sweep));
        AddArc(list, c, rho, start, -sweep, true);
    } else {
        Point2D const c = Plus(f.E, f.ne, rho), m = Plus(f.E, f.ne, length);
        double const start = AngleOf(f.E, c);
        AddArc(list, c, rho, start, sweep);
        AddLine(list, ArcEnd(c, rho, start, sweep), m);
    }
    return list;
}

GeomList LeadManager::CalcHookLeadGeom(const PatternLoopStartCut* startCut, tagLeadType type)
{
    GeomList list = boost::make_shared<LineArc2DList>();
    auto const lead = startCut ? boost::dynamic_pointer_cast<LeadInOutHook>(startCut->GetLeadByType(type))
                               : boost::shared_ptr<LeadInOutHook>();
    if (!lead || type != LEAD_TYPE_IN)
        return list;
    Frame const f(*startCut);
    double const length = lead->GetLength(), r = lead->GetRadius();
    Point2D const c = Plus(f.P, f.nv, r);
    double const start = AngleOf(f.P, c), sweep = -f.sigma * kPi / 2;
    Point2D const q = ArcEnd(c, r, start, sweep);
    // The line stands off the contour and ends where the quarter circle begins. With v = (1, 0),
    // the kerf on the left, length 10 and radius 4, it runs from P + (-4, 10) to P + (-4, 4), and
    // the arc then reaches P in direction v.
    AddLine(list, Plus(q, f.nv, length - r), q);
    AddArc(list, c, r, start, sweep, true);
    return list;
}

} // namespace Quorvant
