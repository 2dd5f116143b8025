/*
 * Turns clicks and cursor positions into the centre, radius, start angle, signed sweep and width
 * of a slot that runs along an arc, and draws its preview. Clicks after the first go through the
 * same code as cursor moves, so a click fixes what a move to that point would show. The sweep
 * depends on earlier positions: the step that sets the start angle also seeds the tracked angle,
 * and later sweep updates read and replace it. Grip editing fills the same fields from an existing
 * pattern instead.
 */
#include "geometryfeature/editor/DrawAndEditRadiusSlotPatternAction.h"

#include "drawwrapper/GlViewPort.h"
#include "geometryfeature/RadSlotPattern.h"
#include "geometryfeature/editor/GeometryActionTable.h"
#include "geometryfeature/editor/GeometryActionTypes.h"
#include "geometryfeature/editor/ShapeActionText.h"

#include <algorithm>
#include <cmath>

namespace Quorvant {

namespace {
const GeometryActionTable::DrawRow kDrawAndEditRadiusSlotPatternDraw(DRAW_RADSLOT,
    GeometryActionTable::Construct<DrawAndEditRadiusSlotPatternAction>());
const GeometryActionTable::GripRow kDrawAndEditRadiusSlotPatternGrip(PATTERN_RADSLOT,
    GeometryActionTable::Construct<DrawAndEditRadiusSlotPatternAction>());
constexpr double kSlotFullTurn = 2 * M_PI;
} // namespace

using namespace ShapeActionText;

DrawAndEditRadiusSlotPatternAction::DrawAndEditRadiusSlotPatternAction(PatternListPtr patterns,
    PatternLoopListPtr loops, boost::shared_ptr<GlViewPort> viewPort)
    : DrawAndEditPatternActionBase(std::move(patterns), std::move(loops), std::move(viewPort),
          Steps{DRAW_RADSLOT, {SlotCentre, SlotRadiusStart, SlotMoveAngle, SlotWidth}})
{
}

DrawAndEditRadiusSlotPatternAction::~DrawAndEditRadiusSlotPatternAction() = default;

double DrawAndEditRadiusSlotPatternAction::Unwind(double a)
{
    double const s = m_startAngle, t = m_trackedAngle;
    if (t < s) {
        if (std::fabs(a - t) >= std::fabs(a - t - kSlotFullTurn))
            a -= kSlotFullTurn;
    } else if (std::fabs(a - t) >= std::fabs(a - t + kSlotFullTurn)) {
        a += kSlotFullTurn;
    }
    if (a - s >= kSlotFullTurn)
        a -= kSlotFullTurn;
    else if (s - a >= kSlotFullTurn)
        a += kSlotFullTurn;
    if (std::fabs(a - t) >= kSlotFullTurn) {
        if (t > 0 && a < 0)
            a += kSlotFullTurn;
        else if (t < 0 && a > 0)
            a -= kSlotFullTurn;
    }
    // The next call compares with this value, so the result depends on the cursor's path and not
    // just on its position.
    m_trackedAngle = a;
    return a;
}

// With radius 10, the distances 7 and 13 both give width 6, and 25 gives 20. At that upper limit
// half the width equals the radius, so the inner arc shrinks to the centre.
double DrawAndEditRadiusSlotPatternAction::WidthAt(Point2D const& p) const
{
    double const dist = m_centre.DistanceTo(p);
    return dist > 2 * m_radius ? 2 * m_radius : 2 * std::fabs(dist - m_radius);
}

bool DrawAndEditRadiusSlotPatternAction::TakeClick(int step, Point2D const& p)
{
    if (step == 0) {
        m_centre = p;
        // Zero sweep and width also select the simpler previews in DrawShape until later steps set
        // them.
        m_radius = m_width = m_startAngle = m_sweep = 0;
    } else {
        FollowCursor(step, p);
    }
    return true;
}

void DrawAndEditRadiusSlotPatternAction::FollowCursor(int step, Point2D const& p)
{
    if (step == 1) {
        m_radius = m_centre.DistanceTo(p);
        // Both angles start equal, so the sweep step unwinds from a sweep of 0.
        m_startAngle = m_trackedAngle = PolarAngle(m_centre, p);
    } else if (step == 2) {
        m_sweep = Unwind(PolarAngle(m_centre, p)) - m_startAngle;
    } else {
        m_width = WidthAt(p);
    }
}

void DrawAndEditRadiusSlotPatternAction::DragGrip(Point2D const& p)
{
    switch (m_iGrip) {
    case 1:
        m_centre = p;
        break;
    case 2:
        m_startAngle = PolarAngle(m_centre, p);
        break;
    case 3:
        m_radius = m_centre.DistanceTo(p);
        break;
    case 4:
        m_sweep = Unwind(PolarAngle(m_centre, p)) - m_startAngle;
        break;
    case 5:
        m_width = WidthAt(p);
        break;
    default:
        break;
    }
}

IPatternPtr DrawAndEditRadiusSlotPatternAction::MakePattern() const
{
    return boost::make_shared<RadSlotPattern>(m_centre, m_radius, m_startAngle, m_sweep, m_width);
}

void DrawAndEditRadiusSlotPatternAction::LoadPattern(IPatternPtr const& pattern)
{
    // The pattern must be of the kind that IsOwnKind accepts, as the cast result is used at once.
    auto const slot = boost::dynamic_pointer_cast<RadSlotPattern>(pattern);
    m_centre = slot->GetBasePoint();
    m_radius = slot->GetBaseVector().Length();
    m_width = slot->GetWidthRatio() * m_radius;
    m_startAngle = slot->GetBaseVector().Angle();
    m_sweep = slot->GetMoveAngle();
    // The end point's direction, so that a drag of the end grip unwinds from where it is.
    m_trackedAngle = m_startAngle + m_sweep;
}

bool DrawAndEditRadiusSlotPatternAction::IsOwnKind(IPatternPtr const& pattern) const
{
    return bool(boost::dynamic_pointer_cast<RadSlotPattern>(pattern));
}

void DrawAndEditRadiusSlotPatternAction::DrawShape()
{
    if (!IsDragging() && (m_iDrawStep < 1 || m_iDrawStep > 3))
        return;
    double const cx = m_centre.X(), cy = m_centre.Y();
    double const end = m_startAngle + m_sweep;
    if (m_sweep == 0 && !IsDragging()) {
        Point2D const s = PointAt(m_centre, m_radius, m_startAngle);
        m_pDrawer->DrawLinePoint2D(cx, cy, s.X(), s.Y());
        m_pDrawer->DrawCircle2D(cx, cy, m_radius);
    } else if (m_width == 0) {
        Point2D const e = PointAt(m_centre, m_radius, end);
        m_pDrawer->DrawLinePoint2D(cx, cy, e.X(), e.Y());
        // The arc is passed from its lower angle with a positive extent: start 1 and sweep -0.5
        // draw from 0.5 over 0.5.
        m_pDrawer->DrawArc2D(cx, cy, m_radius, std::min(m_startAngle, end), std::fabs(m_sweep));
    } else {
        double const half = m_width / 2;
        m_pDrawer->DrawArc2D(cx, cy, m_radius - half, m_startAngle, m_sweep);
        m_pDrawer->DrawArc2D(cx, cy, m_radius + half, m_startAngle, m_sweep);
        Point2D const s = PointAt(m_centre, m_radius, m_startAngle);
        Point2D const e = PointAt(m_centre, m_radius, end);
        bool const ccw = m_sweep > 0;
        // The caps are half circles that must bulge away from the slot. With start 0 and a
        // positive sweep, the start cap runs from -pi to 0, on the side opposite to the sweep. A
        // negative sweep needs the other half at both ends.
        m_pDrawer->DrawArc2D(s.X(), s.Y(), half, ccw ? m_startAngle - M_PI : m_startAngle, M_PI);
        m_pDrawer->DrawArc2D(e.X(), e.Y(), half, ccw ? end : end + M_PI, M_PI);
    }
}

std::vector<DrawAndEditPatternActionBase::GripRow> DrawAndEditRadiusSlotPatternAction::SnapGrips() const
{
    return {{1, SlotCentre}, {2, SlotStartAngle}, {4, SlotMoveAngle}, {5, SlotWidth}, {3, SlotRadius}};
}

} // namespace Quorvant
