/*
 * Holds a circle as centre and radius and lets clicks, cursor moves and grip drags edit the two.
 * The first click fixes the centre, moves then preview the radius and the second click settles it.
 * MakePattern and LoadPattern convert between these values and a pattern, which lets the same
 * action draw new circles and reshape existing ones.
 */
#include "geometryfeature/editor/DrawAndEditCirclePatternAction.h"

#include "drawwrapper/GlViewPort.h"
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/editor/GeometryActionTable.h"
#include "geometryfeature/editor/GeometryActionTypes.h"
#include "geometryfeature/editor/ShapeActionText.h"

namespace Quorvant {

namespace {
const GeometryActionTable::DrawRow kDrawAndEditCirclePatternDraw(DRAW_CIRCLE, GeometryActionTable::Construct<DrawAndEditCirclePatternAction>());
const GeometryActionTable::GripRow kDrawAndEditCirclePatternGrip(PATTERN_CIRCLE,
    GeometryActionTable::Construct<DrawAndEditCirclePatternAction>());
} // namespace

using namespace ShapeActionText;

DrawAndEditCirclePatternAction::DrawAndEditCirclePatternAction(PatternListPtr patterns, PatternLoopListPtr loops,
    boost::shared_ptr<GlViewPort> viewPort)
    : DrawAndEditPatternActionBase(std::move(patterns), std::move(loops), std::move(viewPort),
          Steps{DRAW_CIRCLE, {CircleCentre, CircleRadius}})
{
}

DrawAndEditCirclePatternAction::~DrawAndEditCirclePatternAction() = default;

bool DrawAndEditCirclePatternAction::TakeClick(int step, Point2D const& p)
{
    if (step == 0) {
        m_centre = p;
        // Starts the preview as a point instead of showing the radius of an earlier circle around
        // the new centre.
        m_radius = 0;
    } else {
        // Measured from the click itself, so the result does not depend on a cursor move having
        // come first.
        m_radius = m_centre.DistanceTo(p);
    }
    return true;
}

void DrawAndEditCirclePatternAction::FollowCursor(int, Point2D const& p)
{
    m_radius = m_centre.DistanceTo(p);
}

void DrawAndEditCirclePatternAction::DragGrip(Point2D const& p)
{
    // Grip 1 shifts the circle with its radius unchanged. Every other grip sets the radius to the
    // cursor's distance from the centre: centre (0, 0) and cursor (3, 4) give 5.
    if (m_iGrip == 1)
        m_centre = p;
    else
        m_radius = m_centre.DistanceTo(p);
}

void DrawAndEditCirclePatternAction::ReleaseGrip(Point2D const& p)
{
    // The release counts as a last drag, so the circle ends at the release point even if no move
    // was reported there.
    DragGrip(p);
}

IPatternPtr DrawAndEditCirclePatternAction::MakePattern() const
{
    return boost::make_shared<CirclePattern>(m_centre, m_radius);
}

void DrawAndEditCirclePatternAction::LoadPattern(IPatternPtr const& pattern)
{
    m_centre = pattern->GetBasePoint();
    // Only the length of the base vector matters here; its direction has no meaning for the
    // radius.
    m_radius = pattern->GetBaseVector().Length();
}

bool DrawAndEditCirclePatternAction::IsOwnKind(IPatternPtr const& pattern) const
{
    return bool(boost::dynamic_pointer_cast<CirclePattern>(pattern));
}

void DrawAndEditCirclePatternAction::DrawShape()
{
    // Before the first click there is no centre to draw around, so step 0 shows nothing unless a
    // grip is being dragged.
    if (m_iDrawStep == 1 || IsDragging())
        m_pDrawer->DrawCircle2D(m_centre.X(), m_centre.Y(), m_radius);
}

std::vector<DrawAndEditPatternActionBase::GripRow> DrawAndEditCirclePatternAction::SnapGrips() const
{
    // Grips 2 to 5 share one prompt because DragGrip treats them alike.
    return {{1, CircleCentre}, {2, CircleRadius}, {3, CircleRadius}, {4, CircleRadius}, {5, CircleRadius}};
}

} // namespace Quorvant
