/*
 * Turns three clicks, or the drag of one grip, into an ellipse kept as a centre, two half axes and
 * an angle. The base class drives it: clicks and moves change the members, DrawShape previews them
 * and MakePattern builds the result. The pattern side works with full lengths, so values are
 * doubled on the way out and halved on the way in.
 */
#include "geometryfeature/editor/DrawAndEditEllipsePatternAction.h"

#include "drawwrapper/GlViewPort.h"
#include "geometryfeature/EllipsePattern.h"
#include "geometryfeature/editor/GeometryActionTable.h"
#include "geometryfeature/editor/GeometryActionTypes.h"
#include "geometryfeature/editor/ShapeActionText.h"

namespace Quorvant {

namespace {
const GeometryActionTable::DrawRow kDrawAndEditEllipsePatternDraw(DRAW_ELLIPSE, GeometryActionTable::Construct<DrawAndEditEllipsePatternAction>());
const GeometryActionTable::GripRow kDrawAndEditEllipsePatternGrip(PATTERN_ELLIPSE,
    GeometryActionTable::Construct<DrawAndEditEllipsePatternAction>());
} // namespace

using namespace ShapeActionText;

DrawAndEditEllipsePatternAction::DrawAndEditEllipsePatternAction(PatternListPtr patterns, PatternLoopListPtr loops,
    boost::shared_ptr<GlViewPort> viewPort)
    : DrawAndEditPatternActionBase(std::move(patterns), std::move(loops), std::move(viewPort),
          Steps{DRAW_ELLIPSE, {EllipseCentre, EllipseLengthAngle, EllipseWidth}})
{
}

DrawAndEditEllipsePatternAction::~DrawAndEditEllipsePatternAction() = default;

bool DrawAndEditEllipsePatternAction::TakeClick(int step, Point2D const& p)
{
    if (step == 0) {
        m_centre = p;
        m_halfLength = m_halfWidth = m_angle = 0;
    } else {
        FollowCursor(step, p);
    }
    return true;
}

void DrawAndEditEllipsePatternAction::FollowCursor(int step, Point2D const& p)
{
    double const dist = m_centre.DistanceTo(p);
    if (step == 1) {
        m_halfLength = dist;
        // A provisional width, so that the preview already has a body when the last step begins. A
        // second click 10 from the centre gives half axes 10 and 5; a third click 6 away then
        // makes the half width 3.
        m_halfWidth = dist / 2;
        m_angle = PolarAngle(m_centre, p);
    } else {
        // While drawing, the distance is the full width.
        m_halfWidth = dist / 2;
    }
}

// A grip sits on an axis end, so its distance from the centre is the half axis itself and is not
// halved as in the last drawing step. ReleaseGrip is not overridden here, so the values of the
// last move are the ones committed.
void DrawAndEditEllipsePatternAction::DragGrip(Point2D const& p)
{
    // The grabbed axis end stays under the cursor.
    if (m_iGrip == 1)
        m_centre = p;
    else if (m_iGrip == 3 || m_iGrip == 5)
        m_halfLength = m_centre.DistanceTo(p);
    else if (m_iGrip == 2 || m_iGrip == 4)
        m_halfWidth = m_centre.DistanceTo(p);
}

IPatternPtr DrawAndEditEllipsePatternAction::MakePattern() const
{
    // Half axes 10 and 3 go out as lengths 20 and 6.
    return boost::make_shared<EllipsePattern>(m_centre, m_angle, 2 * m_halfLength, 2 * m_halfWidth);
}

void DrawAndEditEllipsePatternAction::LoadPattern(IPatternPtr const& pattern)
{
    auto const ellipse = boost::dynamic_pointer_cast<EllipsePattern>(pattern);
    double const length = ellipse->GetBaseVector().Length();
    m_centre = ellipse->GetBasePoint();
    m_halfLength = length / 2;
    // The ratio is width over length: 0.3 with a length of 20 gives a half width of 3.
    m_halfWidth = ellipse->GetOrthoRatio() * length / 2;
    m_angle = ellipse->GetBaseVector().Angle();
}

bool DrawAndEditEllipsePatternAction::IsOwnKind(IPatternPtr const& pattern) const
{
    return bool(boost::dynamic_pointer_cast<EllipsePattern>(pattern));
}

void DrawAndEditEllipsePatternAction::DrawShape()
{
    // The drawer is shared with the cross-hair drawn afterwards, so its line width is saved here
    // and put back at the end.
    int const width = m_pDrawer->GetLineWidth();
    m_pDrawer->SetLineWidth(1);
    if (m_iDrawStep == 1 && !IsDragging()) {
        // The click marks one end of the axis, so the line is mirrored through the centre to show
        // the full length.
        Point2D const a = Turned(m_centre, m_angle, Point2D(m_centre.X() + m_halfLength, m_centre.Y()));
        Point2D const b = Turned(m_centre, m_angle, Point2D(m_centre.X() - m_halfLength, m_centre.Y()));
        m_pDrawer->DrawLinePoint2D(b.X(), b.Y(), a.X(), a.Y());
    } else if (m_iDrawStep == 2 || IsDragging()) {
        m_pDrawer->DrawEllipse2D(m_centre.X(), m_centre.Y(), m_halfLength, m_halfWidth, m_angle);
    }
    m_pDrawer->SetLineWidth(width);
}

std::vector<DrawAndEditPatternActionBase::GripRow> DrawAndEditEllipsePatternAction::SnapGrips() const
{
    // The position in this list is the snap index, not the grip number: index 1 selects grip 5.
    // The order must therefore follow the pattern's snap points.
    return {{1, EllipseCentre}, {5, EllipseLength}, {3, EllipseLength}, {2, EllipseWidth}, {4, EllipseWidth}};
}

} // namespace Quorvant
