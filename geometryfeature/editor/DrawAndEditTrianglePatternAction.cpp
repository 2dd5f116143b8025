/*
 * Builds and reshapes an isosceles triangle held as three points and an angle: the middle of the
 * base, one base end and the apex. The other base end is not stored but mirrored when the preview
 * needs it. Calculations go through a frame turned about the base point, where the base lies along
 * x and the apex straight above or below. MakePattern reads the width and a signed height in that
 * frame, so the angle and the points have to be changed together.
 */
#include "geometryfeature/editor/DrawAndEditTrianglePatternAction.h"

#include "drawwrapper/GlViewPort.h"
#include "geometryfeature/TrianglePattern.h"
#include "geometryfeature/editor/GeometryActionTable.h"
#include "geometryfeature/editor/GeometryActionTypes.h"
#include "geometryfeature/editor/ShapeActionText.h"

#include <cmath>

namespace Quorvant {

namespace {
const GeometryActionTable::DrawRow kDrawAndEditTrianglePatternDraw(DRAW_TRIANGLE, GeometryActionTable::Construct<DrawAndEditTrianglePatternAction>());
const GeometryActionTable::GripRow kDrawAndEditTrianglePatternGrip(PATTERN_TRIANGLE,
    GeometryActionTable::Construct<DrawAndEditTrianglePatternAction>());
} // namespace

using namespace ShapeActionText;

DrawAndEditTrianglePatternAction::DrawAndEditTrianglePatternAction(PatternListPtr patterns, PatternLoopListPtr loops,
    boost::shared_ptr<GlViewPort> viewPort)
    : DrawAndEditPatternActionBase(std::move(patterns), std::move(loops), std::move(viewPort),
          Steps{DRAW_TRIANGLE, {TriangleBase, TriangleAngleWidth, TriangleHeight}})
{
}

DrawAndEditTrianglePatternAction::~DrawAndEditTrianglePatternAction() = default;

Point2D DrawAndEditTrianglePatternAction::InFrame(Point2D const& p) const
{
    return Turned(m_basePt, -m_angle, p);
}

// The full distance counts as the height, not just its part across the base. With the base point
// at (0,0) and angle 0, the point (3,4) gives the apex (0,5) and (3,-4) gives (0,-5). A point on
// the base line itself counts as above.
Point2D DrawAndEditTrianglePatternAction::ApexAt(Point2D const& p) const
{
    double h = m_basePt.DistanceTo(p);
    if (InFrame(p).Y() < m_basePt.Y())
        h = -h;
    return Turned(m_basePt, m_angle, Point2D(m_basePt.X(), m_basePt.Y() + h));
}

bool DrawAndEditTrianglePatternAction::TakeClick(int step, Point2D const& p)
{
    if (step == 0)
        m_basePt = m_widthPt = m_apex = p;
    else
        FollowCursor(step, p);
    return true;
}

void DrawAndEditTrianglePatternAction::FollowCursor(int step, Point2D const& p)
{
    // This step also sets an apex, so that the whole triangle drawn in the next step has a height
    // before the cursor moves again.
    if (step == 1) {
        m_widthPt = p;
        m_angle = PolarAngle(m_basePt, p);
        // The apex provisionally on the triangle's y axis at the point's distance.
        m_apex = PointAt(m_basePt, m_basePt.DistanceTo(p), m_angle + M_PI / 2);
    } else {
        m_apex = ApexAt(p);
    }
}

void DrawAndEditTrianglePatternAction::DragGrip(Point2D const& p)
{
    switch (m_iGrip) {
    case 1: {
        // All three points take the same shift, which leaves the angle, width and height as they
        // were.
        Vector2D const shift(m_basePt, p);
        m_basePt += shift;
        m_widthPt += shift;
        m_apex += shift;
        break;
    }
    case 2:
        m_apex = ApexAt(p);
        break;
    case 3:
    case 4: {
        // The base edge stays centred on the base point.
        double const half = std::fabs(InFrame(p).X() - m_basePt.X());
        // The stored end goes to the positive x side whichever end is dragged: with the base point
        // at (0,0), a cursor at x = -3 or 3 gives (3,0) in the frame. This also keeps the width in
        // MakePattern from turning negative.
        m_widthPt = Turned(m_basePt, m_angle, Point2D(m_basePt.X() + half, m_basePt.Y()));
        break;
    }
    default:
        break;
    }
}

IPatternPtr DrawAndEditTrianglePatternAction::MakePattern() const
{
    double const width = 2 * (InFrame(m_widthPt).X() - m_basePt.X());
    // The height keeps its sign, so an apex below the base line in the frame gives a negative one.
    double const height = InFrame(m_apex).Y() - m_basePt.Y();
    return boost::make_shared<TrianglePattern>(m_basePt, m_angle, width, height);
}

void DrawAndEditTrianglePatternAction::LoadPattern(IPatternPtr const& pattern)
{
    auto const shape = boost::dynamic_pointer_cast<TrianglePattern>(pattern);
    m_basePt = shape->GetBasePoint();
    Vector2D const base = shape->GetBaseVector();
    // The base vector spans the whole base, so half of it leads from the middle to one end.
    m_widthPt = m_basePt + base * 0.5;
    m_apex = m_basePt + shape->GetHeightVector();
    m_angle = base.Angle();
}

bool DrawAndEditTrianglePatternAction::IsOwnKind(IPatternPtr const& pattern) const
{
    return bool(boost::dynamic_pointer_cast<TrianglePattern>(pattern));
}

void DrawAndEditTrianglePatternAction::DrawShape()
{
    bool const edge = m_iDrawStep == 1 && !IsDragging();
    bool const whole = m_iDrawStep == 2 || IsDragging();
    if (!edge && !whole)
        return;
    Point2D const local = InFrame(m_widthPt);
    // Mirrors x about the base point in the frame: with the base point at x = 2 and the stored end
    // at 5, the other end is at -1.
    Point2D const mirrored = Turned(m_basePt, m_angle, Point2D(2 * m_basePt.X() - local.X(), local.Y()));
    m_pDrawer->DrawLinePoint2D(mirrored.X(), mirrored.Y(), m_widthPt.X(), m_widthPt.Y());
    if (whole) {
        m_pDrawer->DrawLinePoint2D(m_widthPt.X(), m_widthPt.Y(), m_apex.X(), m_apex.Y());
        m_pDrawer->DrawLinePoint2D(m_apex.X(), m_apex.Y(), mirrored.X(), mirrored.Y());
    }
}

std::vector<DrawAndEditPatternActionBase::GripRow> DrawAndEditTrianglePatternAction::SnapGrips() const
{
    // Ids 4 and 3 stand for the two base ends, and DragGrip treats them alike.
    return {{1, TriangleBase}, {4, TriangleWidth}, {3, TriangleWidth}, {2, TriangleHeight}};
}

} // namespace Quorvant
