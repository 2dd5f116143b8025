/*
 * Keeps a rectangle as two opposite corners and an angle, and derives the other two corners
 * whenever they are needed. The derivation turns the second corner about the first into a frame
 * where the sides are axis-parallel, combines coordinates there and turns the result back. Drawing
 * leaves the angle at 0; LoadPattern is what brings in another one. The preview, the grip spots
 * and the corner drags all rest on this frame.
 */
#include "geometryfeature/editor/DrawAndEditRectPatternAction.h"

#include "drawwrapper/GlViewPort.h"
#include "geometryfeature/RectPattern.h"
#include "geometryfeature/editor/GeometryActionTable.h"
#include "geometryfeature/editor/GeometryActionTypes.h"
#include "geometryfeature/editor/ShapeActionText.h"

namespace Quorvant {

namespace {
const GeometryActionTable::DrawRow kDrawAndEditRectPatternDraw(DRAW_RECT, GeometryActionTable::Construct<DrawAndEditRectPatternAction>());
const GeometryActionTable::GripRow kDrawAndEditRectPatternGrip(PATTERN_RECT, GeometryActionTable::Construct<DrawAndEditRectPatternAction>());
} // namespace

using namespace ShapeActionText;

DrawAndEditRectPatternAction::DrawAndEditRectPatternAction(PatternListPtr patterns, PatternLoopListPtr loops,
    boost::shared_ptr<GlViewPort> viewPort)
    : DrawAndEditPatternActionBase(std::move(patterns), std::move(loops), std::move(viewPort),
          Steps{DRAW_RECT, {RectStart, RectSize}})
{
}

DrawAndEditRectPatternAction::~DrawAndEditRectPatternAction() = default;

bool DrawAndEditRectPatternAction::TakeClick(int step, Point2D const& p)
{
    // The first click sets both corners, so the preview starts from a rectangle of zero size.
    if (step == 0)
        m_corner1 = p;
    m_corner2 = p;
    return true;
}

void DrawAndEditRectPatternAction::FollowCursor(int, Point2D const& p)
{
    m_corner2 = p;
}

void DrawAndEditRectPatternAction::DragGrip(Point2D const& p)
{
    switch (m_iGrip) {
    case 1: {
        // The shift runs from the present middle to the cursor; applying it to both corners keeps
        // size and angle.
        Vector2D const shift(Point2D((m_corner1.X() + m_corner2.X()) / 2, (m_corner1.Y() + m_corner2.Y()) / 2), p);
        m_corner1 += shift;
        m_corner2 += shift;
        break;
    }
    case 2:
        m_corner1 = p;
        break;
    case 3:
        m_corner2 = p;
        break;
    case 4:
    case 5: {
        // The dragged corner follows the cursor; its diagonal opposite and the angle stay.
        Point2D const c1 = m_corner1;
        Point2D const local2 = LocalCorner2();
        Point2D const u = Turned(c1, -m_angle, p);
        // The new stored corners are put together so that the dragged one lands on u. With corners
        // (0,0) and (4,2) at angle 0, grip 4 sits at (4,0); dragged to (5,-1) it gives (0,-1) and
        // (5,2), and the opposite corner (0,2) stays.
        Point2D const a = m_iGrip == 4 ? Point2D(c1.X(), u.Y()) : Point2D(u.X(), c1.Y());
        Point2D const b = m_iGrip == 4 ? Point2D(u.X(), local2.Y()) : Point2D(local2.X(), u.Y());
        // Both points are turned back about the old first corner kept in c1, because this line
        // already overwrites the member.
        m_corner1 = Turned(c1, m_angle, a);
        m_corner2 = Turned(c1, m_angle, b);
        break;
    }
    default:
        break;
    }
}

IPatternPtr DrawAndEditRectPatternAction::MakePattern() const
{
    return boost::make_shared<RectPattern>(m_corner1, m_corner2, m_angle);
}

void DrawAndEditRectPatternAction::LoadPattern(IPatternPtr const& pattern)
{
    m_corner1 = pattern->GetStartPoint();
    m_corner2 = pattern->GetEndPoint();
    m_angle = pattern->GetBaseVector().Angle();
}

bool DrawAndEditRectPatternAction::IsOwnKind(IPatternPtr const& pattern) const
{
    return bool(boost::dynamic_pointer_cast<RectPattern>(pattern));
}

Point2D DrawAndEditRectPatternAction::LocalCorner2() const
{
    return Turned(m_corner1, -m_angle, m_corner2);
}

// With corners (0,0) and (0,2) and angle pi/4, the second corner is (1.41,1.41) in the frame. This
// corner is then (1.41,0) there and (1,1) after turning back; CornerK2 gives (-1,1).
Point2D DrawAndEditRectPatternAction::CornerK1() const
{
    return Turned(m_corner1, m_angle, Point2D(LocalCorner2().X(), m_corner1.Y()));
}

Point2D DrawAndEditRectPatternAction::CornerK2() const
{
    return Turned(m_corner1, m_angle, Point2D(m_corner1.X(), LocalCorner2().Y()));
}

void DrawAndEditRectPatternAction::DrawShape()
{
    if (m_iDrawStep != 1 && !IsDragging())
        return;
    // The derived corners go between the stored ones, so the four lines follow the outline and
    // none is a diagonal.
    Point2D const k1 = CornerK1(), k2 = CornerK2();
    m_pDrawer->DrawLinePoint2D(m_corner1.X(), m_corner1.Y(), k1.X(), k1.Y());
    m_pDrawer->DrawLinePoint2D(k1.X(), k1.Y(), m_corner2.X(), m_corner2.Y());
    m_pDrawer->DrawLinePoint2D(m_corner2.X(), m_corner2.Y(), k2.X(), k2.Y());
    m_pDrawer->DrawLinePoint2D(k2.X(), k2.Y(), m_corner1.X(), m_corner1.Y());
}

std::vector<DrawAndEditPatternActionBase::GripSpot> DrawAndEditRectPatternAction::ComputedGrips() const
{
    Point2D const middle((m_corner1.X() + m_corner2.X()) / 2, (m_corner1.Y() + m_corner2.Y()) / 2);
    // The ids must match the cases in DragGrip: with 4 and 5 exchanged, the diagonally opposite
    // corner would jump to the cursor.
    return {{m_corner2, {3, RectSize}}, {m_corner1, {2, RectSize}}, {CornerK1(), {4, RectSize}},
        {CornerK2(), {5, RectSize}}, {middle, {1, RectStart}}};
}

} // namespace Quorvant
