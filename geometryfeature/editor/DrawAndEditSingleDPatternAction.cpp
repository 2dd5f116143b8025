/*
 * Builds and reshapes a circle cut off by one straight flat. The field m_width holds the distance
 * from the centre to the flat, not the flat's length, and m_angle gives a direction parallel to
 * the flat. HalfFlatAngle turns that distance and the radius into the angle from which both the
 * preview and the grip spots find the flat's ends. While drawing, the radius must be set before
 * the flat, as the flat's distance is checked against it.
 */
#include "geometryfeature/editor/DrawAndEditSingleDPatternAction.h"

#include "drawwrapper/GlViewPort.h"
#include "geometryfeature/SingleDPattern.h"
#include "geometryfeature/editor/GeometryActionTable.h"
#include "geometryfeature/editor/GeometryActionTypes.h"
#include "geometryfeature/editor/ShapeActionText.h"
#include "utility/MathEx.h"

#include <algorithm>
#include <cmath>

namespace Quorvant {

namespace {
const GeometryActionTable::DrawRow kDrawAndEditSingleDPatternDraw(DRAW_SINGLED, GeometryActionTable::Construct<DrawAndEditSingleDPatternAction>());
const GeometryActionTable::GripRow kDrawAndEditSingleDPatternGrip(PATTERN_SINGLED,
    GeometryActionTable::Construct<DrawAndEditSingleDPatternAction>());
} // namespace

using namespace ShapeActionText;

DrawAndEditSingleDPatternAction::DrawAndEditSingleDPatternAction(PatternListPtr patterns, PatternLoopListPtr loops,
    boost::shared_ptr<GlViewPort> viewPort)
    : DrawAndEditPatternActionBase(std::move(patterns), std::move(loops), std::move(viewPort),
          Steps{DRAW_SINGLED, {SingleDCentre, SingleDRadius, SingleDWidthAngle}})
{
}

DrawAndEditSingleDPatternAction::~DrawAndEditSingleDPatternAction() = default;

// A distance equal to the radius gives 0 and leaves a full circle; a distance of 0 gives pi/2 and
// leaves a half circle. The clamp keeps acos within its domain when a grip drag makes the distance
// larger than the radius.
double DrawAndEditSingleDPatternAction::HalfFlatAngle() const
{
    return std::acos(ClampedRatio(m_width, m_radius));
}

bool DrawAndEditSingleDPatternAction::TakeClick(int step, Point2D const& p)
{
    double const dist = m_centre.DistanceTo(p);
    if (step == 0) {
        m_centre = p;
        m_radius = m_width = m_angle = 0;
    } else if (step == 1) {
        m_radius = dist;
    } else {
        // A point exactly on the circle is accepted and gives a flat of zero length. With radius
        // 10, a click at 12 sets the distance to 10, keeps the angle from before and returns
        // false.
        if (dist > m_radius) {
            // The flat would miss the circle: the click is refused.
            m_width = m_radius;
            return false;
        }
        m_width = dist;
        m_angle = MathEx::GetSignedAng(PolarAngle(m_centre, p), 1e-9);
    }
    return true;
}

void DrawAndEditSingleDPatternAction::FollowCursor(int step, Point2D const& p)
{
    double const dist = m_centre.DistanceTo(p);
    if (step == 1) {
        m_radius = dist;
    } else {
        // Unlike a click, a move beyond the circle is not refused but held at the radius, so the
        // preview follows the angle all the way round.
        m_width = std::min(dist, m_radius);
        m_angle = MathEx::GetSignedAng(PolarAngle(m_centre, p), 1e-9);
    }
}

void DrawAndEditSingleDPatternAction::DragGrip(Point2D const& p)
{
    if (m_iGrip == 1)
        m_centre = p;
    else if (m_iGrip == 2)
        m_width = m_centre.DistanceTo(p);
    else if (m_iGrip == 5)
        m_radius = m_centre.DistanceTo(p);
}

void DrawAndEditSingleDPatternAction::ReleaseGrip(Point2D const& p)
{
    DragGrip(p);
}

IPatternPtr DrawAndEditSingleDPatternAction::MakePattern() const
{
    return boost::make_shared<SingleDPattern>(m_centre, m_radius, m_width, m_angle);
}

void DrawAndEditSingleDPatternAction::LoadPattern(IPatternPtr const& pattern)
{
    auto const shape = boost::dynamic_pointer_cast<SingleDPattern>(pattern);
    m_centre = shape->GetBasePoint();
    m_radius = shape->GetBaseVector().Length();
    // The pattern gives the flat's distance as a share of the radius, so the radius must be read
    // first.
    m_width = shape->GetOrthoRatio() * m_radius;
    m_angle = shape->GetBaseVector().Angle();
}

bool DrawAndEditSingleDPatternAction::IsOwnKind(IPatternPtr const& pattern) const
{
    return bool(boost::dynamic_pointer_cast<SingleDPattern>(pattern));
}

void DrawAndEditSingleDPatternAction::DrawShape()
{
    if (m_iDrawStep == 1 && !IsDragging()) {
        m_pDrawer->DrawCircle2D(m_centre.X(), m_centre.Y(), m_radius);
    } else if (m_iDrawStep == 2 || IsDragging()) {
        double const alpha = HalfFlatAngle();
        // With radius 10, distance 5 and angle 0, alpha is 60 degrees: the arc runs from -30 over
        // 240 to 210 degrees, and the flat closes it at y = -5. The flat thus lies a quarter turn
        // clockwise from m_angle.
        double const start = m_angle + alpha - M_PI / 2;
        Point2D const a = PointAt(m_centre, m_radius, start);
        Point2D const b = PointAt(m_centre, m_radius, m_angle - alpha + 3 * M_PI / 2);
        m_pDrawer->DrawArc2D(m_centre.X(), m_centre.Y(), m_radius, start, 2 * M_PI - 2 * alpha);
        m_pDrawer->DrawLinePoint2D(b.X(), b.Y(), a.X(), a.Y());
    }
}

std::vector<DrawAndEditPatternActionBase::GripSpot> DrawAndEditSingleDPatternAction::ComputedGrips() const
{
    double const alpha = HalfFlatAngle();
    Point2D const a = PointAt(m_centre, m_radius, m_angle - alpha + 3 * M_PI / 2);
    Point2D const b = PointAt(m_centre, m_radius, m_angle + alpha - M_PI / 2);
    GripRow const radius{5, SingleDRadius};
    // The five arc points share one id, since DragGrip takes the radius from the distance alone.
    // No spot is set at m_angle - pi/2, the side where the flat cuts the circle.
    return {{a, radius}, {b, radius}, {PointAt(m_centre, m_radius, m_angle), radius},
        {PointAt(m_centre, m_radius, m_angle + M_PI / 2), radius}, {PointAt(m_centre, m_radius, m_angle + M_PI), radius},
        {Point2D((a.X() + b.X()) / 2, (a.Y() + b.Y()) / 2), {2, SingleDWidth}}, {m_centre, {1, SingleDCentre}}};
}

} // namespace Quorvant
