/*
 * Draws and edits a slot given by a centre, an axis angle, the length between its arc centres and
 * its width. Unlike the half values a cursor distance may give, the members hold the full length
 * and width, which is also what goes to the pattern. The base class passes in clicks and moves,
 * then asks for the preview and the finished pattern. Grips are computed from the members, so an
 * edited pattern must be loaded before a grip is looked up.
 */
#include "geometryfeature/editor/DrawAndEditOBroundPatternAction.h"

#include "drawwrapper/GlViewPort.h"
#include "geometryfeature/OBroundPattern.h"
#include "geometryfeature/editor/GeometryActionTable.h"
#include "geometryfeature/editor/GeometryActionTypes.h"
#include "geometryfeature/editor/ShapeActionText.h"

#include <cmath>

namespace Quorvant {

namespace {
const GeometryActionTable::DrawRow kDrawAndEditOBroundPatternDraw(DRAW_OBROUND, GeometryActionTable::Construct<DrawAndEditOBroundPatternAction>());
const GeometryActionTable::GripRow kDrawAndEditOBroundPatternGrip(PATTERN_OBROUND,
    GeometryActionTable::Construct<DrawAndEditOBroundPatternAction>());
} // namespace

using namespace ShapeActionText;

DrawAndEditOBroundPatternAction::DrawAndEditOBroundPatternAction(PatternListPtr patterns, PatternLoopListPtr loops,
    boost::shared_ptr<GlViewPort> viewPort)
    : DrawAndEditPatternActionBase(std::move(patterns), std::move(loops), std::move(viewPort),
          Steps{DRAW_OBROUND, {OBroundCentre, OBroundAngleLength, OBroundWidth}})
{
}

DrawAndEditOBroundPatternAction::~DrawAndEditOBroundPatternAction() = default;

bool DrawAndEditOBroundPatternAction::TakeClick(int step, Point2D const& p)
{
    if (step == 0) {
        m_centre = p;
        m_length = m_width = m_angle = 0;
    } else if (step == 1) {
        FollowCursor(1, p);
        // While the second point is being placed the width stays 0 and the preview is a plain
        // line. This click gives it a starting width: 10 from the centre makes length 20 and width
        // 10, which the next move replaces.
        m_width = m_length / 2;
    } else {
        FollowCursor(2, p);
    }
    return true;
}

void DrawAndEditOBroundPatternAction::FollowCursor(int step, Point2D const& p)
{
    double const dist = m_centre.DistanceTo(p);
    if (step == 1) {
        m_length = 2 * dist;
        m_angle = PolarAngle(m_centre, p);
    } else {
        // Here the distance is the whole width, whereas a width grip doubles it: a last click 6
        // away gives width 6, a grip dragged to 4 away gives width 8.
        m_width = dist;
    }
}

void DrawAndEditOBroundPatternAction::DragGrip(Point2D const& p)
{
    // The grips lie half the width and half the length from the centre: twice the distance
    // keeps the grabbed point under the cursor.
    if (m_iGrip == 1)
        m_centre = p;
    else if (m_iGrip == 2 || m_iGrip == 4)
        m_width = 2 * m_centre.DistanceTo(p);
    else if (m_iGrip == 3 || m_iGrip == 5)
        m_length = 2 * m_centre.DistanceTo(p);
}

IPatternPtr DrawAndEditOBroundPatternAction::MakePattern() const
{
    return boost::make_shared<OBroundPattern>(m_centre, m_angle, m_length, m_width);
}

void DrawAndEditOBroundPatternAction::LoadPattern(IPatternPtr const& pattern)
{
    auto const shape = boost::dynamic_pointer_cast<OBroundPattern>(pattern);
    m_centre = shape->GetBasePoint();
    m_length = shape->GetBaseVector().Length();
    // The width is stored as a share of the length, so the length must be read first.
    m_width = shape->GetOrthoRatio() * m_length;
    m_angle = shape->GetBaseVector().Angle();
}

bool DrawAndEditOBroundPatternAction::IsOwnKind(IPatternPtr const& pattern) const
{
    return bool(boost::dynamic_pointer_cast<OBroundPattern>(pattern));
}

void DrawAndEditOBroundPatternAction::DrawShape()
{
    // Drawn in every state: before the first click it is a point at the origin.
    Point2D const front = PointAt(m_centre, m_length / 2, m_angle);
    Point2D const back = PointAt(m_centre, m_length / 2, m_angle + M_PI);
    double const r = m_width / 2;
    // An exact test is enough for the drawing case, because the first click sets the width to
    // exactly 0.
    if (m_width == 0) {
        m_pDrawer->DrawLinePoint2D(back.X(), back.Y(), front.X(), front.Y());
    } else if (std::fabs(m_width - m_length) <= 1e-9) {
        m_pDrawer->DrawCircle2D(m_centre.X(), m_centre.Y(), r);
    } else {
        // Each cap is a half turn that starts at one side of the axis. With angle 0, length 20 and
        // width 6, the front cap runs about (10, 0) from (10, -3) to (10, 3), and the back one
        // about (-10, 0) from (-10, 3) to (-10, -3).
        m_pDrawer->DrawArc2D(front.X(), front.Y(), r, m_angle - M_PI / 2, M_PI);
        m_pDrawer->DrawArc2D(back.X(), back.Y(), r, m_angle + M_PI / 2, M_PI);
        Point2D const f1 = PointAt(front, r, m_angle + M_PI / 2), b1 = PointAt(back, r, m_angle + M_PI / 2);
        Point2D const f2 = PointAt(front, r, m_angle - M_PI / 2), b2 = PointAt(back, r, m_angle - M_PI / 2);
        // f1 and b1 are the cap ends on the left of the axis direction, f2 and b2 those on the
        // right; joining like with like keeps the sides parallel.
        m_pDrawer->DrawLinePoint2D(f1.X(), f1.Y(), b1.X(), b1.Y());
        m_pDrawer->DrawLinePoint2D(b2.X(), b2.Y(), f2.X(), f2.Y());
    }
}

std::vector<DrawAndEditPatternActionBase::GripSpot> DrawAndEditOBroundPatternAction::ComputedGrips() const
{
    // For angle 0, length 20 and width 6 these are (0, -3), (0, 3), (10, 0), (-10, 0) and the
    // centre, relative to it. They are tested in this order.
    return {{PointAt(m_centre, m_width / 2, m_angle - M_PI / 2), {4, OBroundWidth}},
        {PointAt(m_centre, m_width / 2, m_angle + M_PI / 2), {2, OBroundWidth}},
        {PointAt(m_centre, m_length / 2, m_angle), {3, OBroundAngleLength}},
        {PointAt(m_centre, m_length / 2, m_angle + M_PI), {5, OBroundAngleLength}}, {m_centre, {1, OBroundCentre}}};
}

} // namespace Quorvant
