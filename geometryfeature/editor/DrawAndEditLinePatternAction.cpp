/*
 * Creates a line from two clicks, or moves one end or the whole of an existing line, with the two
 * end points as its only shape state. The base class decides which mode runs and calls MakePattern
 * when a click finishes it. The first click also feeds the shared input points, which the second
 * click empties again.
 */
#include "geometryfeature/editor/DrawAndEditLinePatternAction.h"

#include "drawwrapper/GlViewPort.h"
#include "geometrybase/Point2DList.h"
#include "geometryfeature/LinePattern.h"
#include "geometryfeature/editor/GeometryActionTable.h"
#include "geometryfeature/editor/GeometryActionTypes.h"
#include "geometryfeature/editor/ShapeActionText.h"

namespace Quorvant {

namespace {
const GeometryActionTable::DrawRow kDrawAndEditLinePatternDraw(DRAW_LINE, GeometryActionTable::Construct<DrawAndEditLinePatternAction>());
const GeometryActionTable::GripRow kDrawAndEditLinePatternGrip(PATTERN_LINE, GeometryActionTable::Construct<DrawAndEditLinePatternAction>());
} // namespace

using namespace ShapeActionText;

DrawAndEditLinePatternAction::DrawAndEditLinePatternAction(PatternListPtr patterns, PatternLoopListPtr loops,
    boost::shared_ptr<GlViewPort> viewPort)
    : DrawAndEditPatternActionBase(std::move(patterns), std::move(loops), std::move(viewPort),
          Steps{DRAW_LINE, {LineStart, LineEnd}})
{
}

DrawAndEditLinePatternAction::~DrawAndEditLinePatternAction() = default;

bool DrawAndEditLinePatternAction::TakeClick(int step, Point2D const& p)
{
    if (step == 0) {
        // Both ends start at the click, so the preview has no length until the cursor moves and
        // never shows the end of an earlier line.
        m_startPt = m_endPt = p;
        m_pInputPoints->push_back(p);
    } else {
        m_endPt = p;
        m_pInputPoints->clear();
    }
    return true;
}

void DrawAndEditLinePatternAction::FollowCursor(int, Point2D const& p)
{
    m_endPt = p;
}

void DrawAndEditLinePatternAction::DragGrip(Point2D const& p)
{
    switch (m_iGrip) {
    case 1: {
        // The shift runs from the present middle to the cursor. Ends (0, 0) and (10, 0) with the
        // cursor at (7, 4) give a shift of (2, 4) and new ends (2, 4) and (12, 4). Since the
        // middle is worked out afresh on each call, repeating a call with the same point moves
        // nothing.
        Vector2D const shift(Point2D((m_startPt.X() + m_endPt.X()) / 2, (m_startPt.Y() + m_endPt.Y()) / 2), p);
        m_startPt += shift;
        m_endPt += shift;
        break;
    }
    case 2:
        m_startPt = p;
        break;
    case 3:
        m_endPt = p;
        break;
    default:
        break;
    }
}

void DrawAndEditLinePatternAction::ReleaseGrip(Point2D const& p)
{
    // This makes the press position count even when no move came just before it.
    DragGrip(p);
}

IPatternPtr DrawAndEditLinePatternAction::MakePattern() const
{
    return boost::make_shared<LinePattern>(m_startPt, Vector2D(m_startPt, m_endPt));
}

void DrawAndEditLinePatternAction::LoadPattern(IPatternPtr const& pattern)
{
    // Both points come from the general pattern interface, so no cast is needed here.
    m_startPt = pattern->GetBasePoint();
    m_endPt = pattern->GetEndPoint();
}

bool DrawAndEditLinePatternAction::IsOwnKind(IPatternPtr const& pattern) const
{
    return bool(boost::dynamic_pointer_cast<LinePattern>(pattern));
}

void DrawAndEditLinePatternAction::DrawShape()
{
    if (m_iDrawStep == 1 || IsDragging())
        m_pDrawer->DrawLinePoint2D(m_startPt.X(), m_startPt.Y(), m_endPt.X(), m_endPt.Y());
}

std::vector<DrawAndEditPatternActionBase::GripRow> DrawAndEditLinePatternAction::SnapGrips() const
{
    // Rows are looked up by snap index, so index 0 is the start and index 1 the middle; reordering
    // them would attach the wrong grip.
    return {{2, LineStart}, {1, NewPosition}, {3, LineEnd}};
}

} // namespace Quorvant
