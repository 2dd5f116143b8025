/*
 * Builds and reshapes a rectangle with rounded corners, held as a centre, full length, full width,
 * corner radius and angle. The size has to be set before the corner radius, because half the
 * shorter side limits the radius. After that, grip drags keep the two in step from both sides: a
 * side cannot shrink below twice the radius, and the radius cannot outgrow half a side. The angle
 * stays 0 while drawing and otherwise comes from LoadPattern. The preview works with offsets from
 * the centre that are turned by this angle at the end.
 */
#include "geometryfeature/editor/DrawAndEditRoundCornerPatternAction.h"

#include "drawwrapper/GlViewPort.h"
#include "geometryfeature/RoundCornerPattern.h"
#include "geometryfeature/editor/GeometryActionTable.h"
#include "geometryfeature/editor/GeometryActionTypes.h"
#include "geometryfeature/editor/ShapeActionText.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Quorvant {

namespace {
const GeometryActionTable::DrawRow kDrawAndEditRoundCornerPatternDraw(DRAW_ROUNDCORNER,
    GeometryActionTable::Construct<DrawAndEditRoundCornerPatternAction>());
const GeometryActionTable::GripRow kDrawAndEditRoundCornerPatternGrip(PATTERN_RCRECT,
    GeometryActionTable::Construct<DrawAndEditRoundCornerPatternAction>());
// The corner radius of a corner grip pulled outside the shape.
constexpr double kOutsideRadius = 1e-4;
} // namespace

using namespace ShapeActionText;

DrawAndEditRoundCornerPatternAction::DrawAndEditRoundCornerPatternAction(PatternListPtr patterns,
    PatternLoopListPtr loops, boost::shared_ptr<GlViewPort> viewPort)
    : DrawAndEditPatternActionBase(std::move(patterns), std::move(loops), std::move(viewPort),
          Steps{DRAW_ROUNDCORNER, {RoundCornerCentre, RoundCornerSize, RoundCornerRadius}})
{
}

DrawAndEditRoundCornerPatternAction::~DrawAndEditRoundCornerPatternAction() = default;

bool DrawAndEditRoundCornerPatternAction::TakeClick(int step, Point2D const& p)
{
    if (step == 0) {
        m_centre = p;
        m_length = m_width = m_cornerRadius = m_angle = 0;
    } else {
        FollowCursor(step, p);
    }
    return true;
}

void DrawAndEditRoundCornerPatternAction::FollowCursor(int step, Point2D const& p)
{
    if (step == 1) {
        // Axis-parallel while drawing.
        m_length = 2 * std::fabs(p.X() - m_centre.X());
        // The point is a corner, so its offsets from the centre are half sides: centre (0,0) and
        // point (3,-2) give 6 by 4.
        m_width = 2 * std::fabs(p.Y() - m_centre.Y());
    } else {
        // For 6 by 4, a point at distance 5 gives radius 2, half the shorter side. A larger radius
        // would make the insets in DrawShape negative.
        m_cornerRadius = std::min(std::min(m_length, m_width) / 2, m_centre.DistanceTo(p));
    }
}

// Measures from the upper-left corner k in the shape's frame and takes the smaller of the
// distances to the left and upper edges. For 6 by 4 about (0,0), k is (-3,2): the point (-2,0.5)
// gives 1, and (1,-1) gives 3, cut to 2. A point on or beyond either edge gives a tiny positive
// radius instead of zero or less.
double DrawAndEditRoundCornerPatternAction::CornerRadiusAt(Point2D const& p) const
{
    Point2D const u = Turned(m_centre, -m_angle, p);
    Point2D const k(m_centre.X() - m_length / 2, m_centre.Y() + m_width / 2);
    if (u.X() <= k.X() || u.Y() >= k.Y())
        return kOutsideRadius;
    double r = std::min(u.X() - k.X(), k.Y() - u.Y());
    r = std::min(r, m_width / 2);
    return std::min(r, m_length / 2);
}

void DrawAndEditRoundCornerPatternAction::DragGrip(Point2D const& p)
{
    double const dist = m_centre.DistanceTo(p);
    switch (m_iGrip) {
    case 1:
        m_centre = p;
        break;
    case 3:
    case 5:
        // The plain distance to the centre counts as the half side, so both ends of the axis act
        // alike and the centre stays. With corner radius 2, a distance of 1 gives 4, not 2.
        m_length = std::max(2 * dist, 2 * m_cornerRadius);
        break;
    case 2:
    case 4:
        m_width = std::max(2 * dist, 2 * m_cornerRadius);
        break;
    case 6:
        m_cornerRadius = CornerRadiusAt(p);
        break;
    default:
        break;
    }
}

void DrawAndEditRoundCornerPatternAction::ReleaseGrip(Point2D const& p)
{
    DragGrip(p);
}

IPatternPtr DrawAndEditRoundCornerPatternAction::MakePattern() const
{
    return boost::make_shared<RoundCornerPattern>(m_centre, m_length, m_width, m_cornerRadius, m_angle);
}

void DrawAndEditRoundCornerPatternAction::LoadPattern(IPatternPtr const& pattern)
{
    auto const shape = boost::dynamic_pointer_cast<RoundCornerPattern>(pattern);
    // The base vector spans half the length, and the arc ratio refers to that half, while the
    // ortho ratio gives width over length. A half of 3 with ratios 2/3 and 1/3 loads as 6 by 4
    // with radius 1.
    double const half = shape->GetBaseVector().Length();
    m_centre = shape->GetBasePoint();
    m_length = 2 * half;
    m_width = m_length * shape->GetOrthoRatio();
    m_cornerRadius = half * shape->GetArcRatio();
    m_angle = shape->GetBaseVector().Angle();
}

bool DrawAndEditRoundCornerPatternAction::IsOwnKind(IPatternPtr const& pattern) const
{
    return bool(boost::dynamic_pointer_cast<RoundCornerPattern>(pattern));
}

void DrawAndEditRoundCornerPatternAction::DrawShape()
{
    // The four quarters in turn, counter-clockwise from (+, +), in the shape's frame.
    std::array<std::pair<double, double>, 4> const signs{{{1, 1}, {-1, 1}, {-1, -1}, {1, -1}}};
    double const cx = m_centre.X(), cy = m_centre.Y();
    auto world = [&](double x, double y) { return Turned(m_centre, m_angle, Point2D(cx + x, cy + y)); };
    if (m_iDrawStep == 1 && !IsDragging()) {
        for (size_t i = 0; i < 4; ++i) {
            auto const [sx, sy] = signs[i];
            auto const [tx, ty] = signs[(i + 1) % 4];
            Point2D const a = world(sx * m_length / 2, sy * m_width / 2);
            Point2D const b = world(tx * m_length / 2, ty * m_width / 2);
            m_pDrawer->DrawLinePoint2D(a.X(), a.Y(), b.X(), b.Y());
        }
        return;
    }
    if (m_iDrawStep != 2 && !IsDragging())
        return;
    double const r = m_cornerRadius;
    // The arc centres lie one radius inside both adjoining sides.
    double const ix = m_length / 2 - r, iy = m_width / 2 - r;
    for (size_t i = 0; i < 4; ++i) {
        auto const [sx, sy] = signs[i];
        auto const [tx, ty] = signs[(i + 1) % 4];
        // Quarter i starts i quarter turns on from the shape's angle, which fits the order of
        // signs; another order would put arcs in the wrong corners.
        double const start = m_angle + static_cast<double>(i) * M_PI / 2;
        Point2D const inner = world(sx * ix, sy * iy);
        m_pDrawer->DrawArc2D(inner.X(), inner.Y(), r, start, M_PI / 2);
        // The side from this arc's end to the next arc's start.
        Point2D const from = PointAt(inner, r, start + M_PI / 2);
        // The next arc begins at the angle where this one ends, so the same angle is used about
        // the next centre. For 6 by 4 and radius 1, the first side runs from (2,2) to (-2,2).
        Point2D const to = PointAt(world(tx * ix, ty * iy), r, start + M_PI / 2);
        m_pDrawer->DrawLinePoint2D(from.X(), from.Y(), to.X(), to.Y());
    }
}

std::vector<DrawAndEditPatternActionBase::GripRow> DrawAndEditRoundCornerPatternAction::SnapGrips() const
{
    return {{1, RoundCornerCentre}, {3, RoundCornerLength}, {4, RoundCornerWidth}, {5, RoundCornerLength},
        {2, RoundCornerWidth}, {6, RoundCornerRadius}};
}

} // namespace Quorvant
