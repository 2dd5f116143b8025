/*
 * Holds an arc as centre, radius, start angle and signed sweep in radians. Clicks, cursor moves
 * and grip drags edit these four values; MakePattern builds a pattern from them, LoadPattern reads
 * them back and DrawShape previews them. The sweep is changed by increments, so each move builds
 * on the state the previous one left. The two table rows offer the action both for drawing a new
 * arc and for dragging a grip of an existing one.
 */
#include "geometryfeature/editor/DrawAndEditArcPatternAction.h"

#include "drawwrapper/GlViewPort.h"
#include "geometryfeature/ArcPattern.h"
#include "geometryfeature/editor/GeometryActionTable.h"
#include "geometryfeature/editor/GeometryActionTypes.h"
#include "geometryfeature/editor/ShapeActionText.h"

#include <cmath>

namespace Quorvant {

namespace {
const GeometryActionTable::DrawRow kDrawAndEditArcPatternDraw(DRAW_ARC, GeometryActionTable::Construct<DrawAndEditArcPatternAction>());
const GeometryActionTable::GripRow kDrawAndEditArcPatternGrip(PATTERN_ARC, GeometryActionTable::Construct<DrawAndEditArcPatternAction>());
constexpr double kTurn = 2 * M_PI;
} // namespace

using namespace ShapeActionText;

DrawAndEditArcPatternAction::DrawAndEditArcPatternAction(PatternListPtr patterns, PatternLoopListPtr loops,
    boost::shared_ptr<GlViewPort> viewPort)
    : DrawAndEditPatternActionBase(std::move(patterns), std::move(loops), std::move(viewPort),
          Steps{DRAW_ARC, {ArcCentre, ArcRadiusStart, ArcMoveAngle}})
{
}

DrawAndEditArcPatternAction::~DrawAndEditArcPatternAction() = default;

bool DrawAndEditArcPatternAction::TakeClick(int step, Point2D const& p)
{
    if (step == 0) {
        m_centre = p;
        // The sweep has to start from zero, because FollowSweep only adds to it and a value left
        // from an earlier arc would carry over.
        m_radius = m_startAngle = m_sweep = 0;
    } else if (step == 1) {
        FollowCursor(1, p);
    }
    // The third click reads nothing: the sweep is the one the last move left.
    return true;
}

void DrawAndEditArcPatternAction::FollowCursor(int step, Point2D const& p)
{
    if (step == 1) {
        m_radius = m_centre.DistanceTo(p);
        m_startAngle = PolarAngle(m_centre, p);
    } else {
        FollowSweep(p);
    }
}

void DrawAndEditArcPatternAction::FollowSweep(Point2D const& p)
{
    // Measures from where the arc ends now. With start 0.5 and sweep 1.0 the end lies at 1.5; a
    // cursor at polar angle 1.7 adds 0.2 and gives a sweep of 1.2. A cursor behind the start makes
    // the sweep negative.
    Point2D const end = PointAt(m_centre, m_radius, m_startAngle + m_sweep);
    m_sweep += PolarAngle(m_centre, p) - PolarAngle(m_centre, end);
}

void DrawAndEditArcPatternAction::ThroughPoint(Point2D const& p)
{
    Point2D const s = PointAt(m_centre, m_radius, m_startAngle);
    Point2D const e = PointAt(m_centre, m_radius, m_startAngle + m_sweep);
    // The signed area of the triangle s, e, p. It is zero when the three lie on one line and no
    // circle passes through them; d below is four times this area in size, so the return also
    // avoids a division by zero.
    double const area = ((e.Y() - s.Y()) * (s.X() - p.X()) + (s.X() - e.X()) * (s.Y() - p.Y())) / 2;
    if (area == 0)
        return;
    // The centre of the circle through s, p and e.
    double const ax = s.X(), ay = s.Y(), bx = p.X(), by = p.Y(), cx = e.X(), cy = e.Y();
    double const d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
    double const a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    Point2D const centre((a2 * (by - cy) + b2 * (cy - ay) + c2 * (ay - by)) / d,
        (a2 * (cx - bx) + b2 * (ax - cx) + c2 * (bx - ax)) / d);
    double const sa = PolarAngle(centre, s), pa = PolarAngle(centre, p), ea = PolarAngle(centre, e);
    // The direct way from start to end is right only if p lies on it; otherwise the arc must run
    // the other way round, a full turn apart. With sa 0, ea 1 and pa 2 the direct sweep of 1
    // misses p, so it becomes 1 - 2π, about -5.28.
    double sweep = ea - sa;
    if (ea > sa && !(pa > sa && pa < ea))
        sweep -= kTurn;
    else if (ea <= sa && !(pa > ea && pa < sa))
        sweep += kTurn;
    m_centre = centre;
    m_radius = centre.DistanceTo(s);
    m_startAngle = sa;
    m_sweep = sweep;
}

void DrawAndEditArcPatternAction::DragGrip(Point2D const& p)
{
    switch (m_iGrip) {
    // Radius and angles stay, so the whole arc shifts without changing shape.
    case 1:
        m_centre = p;
        break;
    // What the start angle gains the sweep loses, which keeps their sum, the end angle. Start 0.2,
    // sweep 1.0 and t 0.3 give start 0.5 and sweep 0.7, with the end still at 1.2. The radius
    // stays, so the start slides along the circle.
    case 2: {
        double const t = PolarAngle(m_centre, p) - PolarAngle(m_centre, PointAt(m_centre, m_radius, m_startAngle));
        m_startAngle += t;
        m_sweep -= t;
        break;
    }
    case 3:
        ThroughPoint(p);
        break;
    case 4:
        FollowSweep(p);
        break;
    default:
        break;
    }
}

IPatternPtr DrawAndEditArcPatternAction::MakePattern() const
{
    return boost::make_shared<ArcPattern>(m_centre, m_radius, m_startAngle, m_sweep);
}

void DrawAndEditArcPatternAction::LoadPattern(IPatternPtr const& pattern)
{
    // The cast result is used directly, so the pattern must be one that IsOwnKind accepts.
    auto const arc = boost::dynamic_pointer_cast<ArcPattern>(pattern);
    m_centre = arc->GetBasePoint();
    // The base vector runs from the centre to the start point, so it yields both the radius and
    // the start angle.
    m_radius = arc->GetBaseVector().Length();
    m_startAngle = arc->GetBaseVector().Angle();
    m_sweep = arc->GetMoveAngle();
}

bool DrawAndEditArcPatternAction::IsOwnKind(IPatternPtr const& pattern) const
{
    return bool(boost::dynamic_pointer_cast<ArcPattern>(pattern));
}

void DrawAndEditArcPatternAction::DrawShape()
{
    // While the radius is being set there is no sweep yet, so the full circle is shown with a line
    // to the start. A drag shows the arc itself with a line to its end, whatever the draw step.
    if (m_iDrawStep == 1 && !IsDragging()) {
        Point2D const start = PointAt(m_centre, m_radius, m_startAngle);
        m_pDrawer->DrawCircle2D(m_centre.X(), m_centre.Y(), m_radius);
        m_pDrawer->DrawLinePoint2D(start.X(), start.Y(), m_centre.X(), m_centre.Y());
    } else if (m_iDrawStep == 2 || IsDragging()) {
        Point2D const end = PointAt(m_centre, m_radius, m_startAngle + m_sweep);
        m_pDrawer->DrawArc2D(m_centre.X(), m_centre.Y(), m_radius, m_startAngle, m_sweep);
        m_pDrawer->DrawLinePoint2D(end.X(), end.Y(), m_centre.X(), m_centre.Y());
    }
}

std::vector<DrawAndEditPatternActionBase::GripRow> DrawAndEditArcPatternAction::SnapGrips() const
{
    return {{1, ArcCentre}, {2, ArcStartAngle}, {3, ArcThroughPoint}, {4, ArcMoveAngle}};
}

} // namespace Quorvant
