/*
 * Builds and reshapes a circle cut by two parallel flats, held as a centre, a radius, the distance
 * from the centre to a flat and the direction the flats run in. The base class calls in here for
 * clicks, moves, grips and the preview, all of which work on those four members. Three clicks fill
 * them and MakePattern turns them into a pattern. For a grip edit LoadPattern has to fill them
 * first, because the grip positions are computed from them.
 */
#include "geometryfeature/editor/DrawAndEditDoubleDPatternAction.h"

#include "drawwrapper/GlViewPort.h"
#include "geometryfeature/DoubleDPattern.h"
#include "geometryfeature/editor/GeometryActionTable.h"
#include "geometryfeature/editor/GeometryActionTypes.h"
#include "geometryfeature/editor/ShapeActionText.h"
#include "utility/MathEx.h"

#include <cmath>

namespace Quorvant {

namespace {
// Nothing in this file reads these two constants; their construction during static initialisation
// is what ties the class to its draw type and its pattern type.
const GeometryActionTable::DrawRow kDrawAndEditDoubleDPatternDraw(DRAW_DOUBLED, GeometryActionTable::Construct<DrawAndEditDoubleDPatternAction>());
const GeometryActionTable::GripRow kDrawAndEditDoubleDPatternGrip(PATTERN_DOUBLED,
    GeometryActionTable::Construct<DrawAndEditDoubleDPatternAction>());

Point2D Middle(Point2D const& a, Point2D const& b)
{
    return Point2D((a.X() + b.X()) / 2, (a.Y() + b.Y()) / 2);
}
} // namespace

using namespace ShapeActionText;

DrawAndEditDoubleDPatternAction::DrawAndEditDoubleDPatternAction(PatternListPtr patterns, PatternLoopListPtr loops,
    boost::shared_ptr<GlViewPort> viewPort)
    : DrawAndEditPatternActionBase(std::move(patterns), std::move(loops), std::move(viewPort),
          Steps{DRAW_DOUBLED, {DoubleDCentre, DoubleDRadius, DoubleDWidthAngle}})
{
}

DrawAndEditDoubleDPatternAction::~DrawAndEditDoubleDPatternAction() = default;

double DrawAndEditDoubleDPatternAction::HalfArcAngle() const
{
    // With radius 10 and width 5 the ratio is 0.5 and the half angle 30 degrees, so each corner
    // lies 5 from the axis. A width at or above the radius gives 90 degrees, and the flats shrink
    // to points.
    return std::asin(ClampedRatio(m_width, m_radius));
}

bool DrawAndEditDoubleDPatternAction::TakeClick(int step, Point2D const& p)
{
    if (step == 0) {
        m_centre = p;
        // The same action can draw several shapes in a row, so the values left by the last one are
        // cleared here.
        m_radius = m_width = m_angle = 0;
    } else {
        FollowCursor(step, p);
    }
    return true;
}

void DrawAndEditDoubleDPatternAction::FollowCursor(int step, Point2D const& p)
{
    double const dist = m_centre.DistanceTo(p);
    if (step == 1) {
        m_radius = dist;
    } else {
        m_width = dist;
        m_angle = MathEx::GetSignedAng(PolarAngle(m_centre, p), 1e-9);
    }
}

void DrawAndEditDoubleDPatternAction::DragGrip(Point2D const& p)
{
    if (m_iGrip == 1)
        m_centre = p;
    else if (m_iGrip == 2 || m_iGrip == 5)
        m_width = m_centre.DistanceTo(p);
    else if (m_iGrip == 4)
        m_radius = m_centre.DistanceTo(p);
}

void DrawAndEditDoubleDPatternAction::ReleaseGrip(Point2D const& p)
{
    // A radius drag is committed with the radius of the last move; for the other grips the press
    // itself counts.
    if (m_iGrip != 4)
        DragGrip(p);
}

IPatternPtr DrawAndEditDoubleDPatternAction::MakePattern() const
{
    return boost::make_shared<DoubleDPattern>(m_centre, m_radius, m_width, m_angle);
}

void DrawAndEditDoubleDPatternAction::LoadPattern(IPatternPtr const& pattern)
{
    auto const shape = boost::dynamic_pointer_cast<DoubleDPattern>(pattern);
    m_centre = shape->GetBasePoint();
    m_radius = shape->GetBaseVector().Length();
    // The stored ratio is relative to the radius, so the radius must be read before this line.
    m_width = shape->GetOrthoRatio() * m_radius;
    m_angle = shape->GetBaseVector().Angle();
}

bool DrawAndEditDoubleDPatternAction::IsOwnKind(IPatternPtr const& pattern) const
{
    return bool(boost::dynamic_pointer_cast<DoubleDPattern>(pattern));
}

void DrawAndEditDoubleDPatternAction::DrawShape()
{
    if (m_iDrawStep == 1 && !IsDragging()) {
        m_pDrawer->DrawCircle2D(m_centre.X(), m_centre.Y(), m_radius);
        return;
    }
    if (m_iDrawStep != 2 && !IsDragging())
        return;
    double const alpha = HalfArcAngle();
    double const cx = m_centre.X(), cy = m_centre.Y();
    Point2D const a = PointAt(m_centre, m_radius, m_angle + alpha);
    Point2D const b = PointAt(m_centre, m_radius, m_angle - alpha + M_PI);
    Point2D const c = PointAt(m_centre, m_radius, m_angle + alpha + M_PI);
    Point2D const d = PointAt(m_centre, m_radius, m_angle - alpha);
    // The outline is closed in order: arc from d to a, flat from a to b, arc from b to c, flat
    // from c back to d. Each arc sweeps twice the half angle from its start.
    m_pDrawer->DrawArc2D(cx, cy, m_radius, m_angle - alpha, 2 * alpha);
    m_pDrawer->DrawLinePoint2D(a.X(), a.Y(), b.X(), b.Y());
    m_pDrawer->DrawArc2D(cx, cy, m_radius, m_angle - alpha + M_PI, 2 * alpha);
    m_pDrawer->DrawLinePoint2D(c.X(), c.Y(), d.X(), d.Y());
}

std::vector<DrawAndEditPatternActionBase::GripSpot> DrawAndEditDoubleDPatternAction::ComputedGrips() const
{
    double const alpha = HalfArcAngle();
    Point2D const a = PointAt(m_centre, m_radius, m_angle + alpha);
    Point2D const b = PointAt(m_centre, m_radius, m_angle - alpha + M_PI);
    Point2D const c = PointAt(m_centre, m_radius, m_angle + alpha + M_PI);
    Point2D const d = PointAt(m_centre, m_radius, m_angle - alpha);
    GripRow const radius{4, DoubleDRadius};
    // The order decides ties, since the first match wins: once the width reaches the radius, a, b
    // and the middle between them coincide, and the radius grip is taken.
    return {{a, radius}, {b, radius}, {c, radius}, {d, radius}, {PointAt(m_centre, m_radius, m_angle), radius},
        {PointAt(m_centre, m_radius, m_angle + M_PI), radius}, {Middle(a, b), {2, DoubleDWidth}},
        {Middle(d, c), {5, DoubleDWidth}}, {m_centre, {1, DoubleDCentre}}};
}

} // namespace Quorvant
