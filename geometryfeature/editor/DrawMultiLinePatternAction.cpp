/*
 * Draws connected line segments, overriding only the click handling of the single-line action it
 * derives from. The first click sets the start; each accepted click after that files a line and
 * makes its end the next start, with the step staying at 1 so the chain goes on.
 */
#include "geometryfeature/editor/DrawMultiLinePatternAction.h"

#include "geometrybase/Point2DList.h"
#include "geometryfeature/LinePattern.h"
#include "geometryfeature/editor/GeometryActionTable.h"
#include "geometryfeature/editor/GeometryActionTypes.h"
#include "geometryfeature/editor/PatternFiling.h"
#include "geometryfeature/editor/ShapeActionText.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace Quorvant {

namespace {
const GeometryActionTable::DrawRow kDrawMultiLinePatternDraw(DRAW_MULTILINE, GeometryActionTable::Construct<DrawMultiLinePatternAction>());

// The shortest segment the chain takes, as |dx| + |dy|.
constexpr double kMinSegment = 0.0001;
} // namespace

DrawMultiLinePatternAction::DrawMultiLinePatternAction(PatternListPtr patterns, PatternLoopListPtr loops,
    boost::shared_ptr<GlViewPort> viewPort)
    : DrawAndEditLinePatternAction(std::move(patterns), std::move(loops), std::move(viewPort))
{
}

DrawMultiLinePatternAction::~DrawMultiLinePatternAction() = default;

int DrawMultiLinePatternAction::GetActionType() const
{
    return DRAW_MULTILINE;
}

int DrawMultiLinePatternAction::LButtonDown(double& x, double& y)
{
    Point2D const p(x, y);
    if (m_iDrawStep != 1) {
        m_iDrawStep = 1;
        m_iPromptID = ShapeActionText::LineEnd;
        m_startPt = m_endPt = p;
        m_pInputPoints->push_back(p);
        return 1;
    }
    // The sum of the two offsets is tested, not the straight distance: 0.00006 on both axes adds
    // up to 0.00012 and passes. A refusal changes no state, so the chain continues from the same
    // start.
    if (std::fabs(p.X() - m_startPt.X()) + std::fabs(p.Y() - m_startPt.Y()) <= kMinSegment)
        return 0;
    m_endPt = p;
    auto line = boost::make_shared<LinePattern>(m_startPt, Vector2D(m_startPt, m_endPt));
    PatternFiling::AddAndFile(GetEditorData(), m_pPatList, m_pPatternLoopList, line);
    m_iPromptID = ShapeActionText::LineEnd;
    // The clicked point is reused unchanged, so neighbouring segments share exactly equal
    // coordinates.
    m_startPt = m_endPt = p;
    // Only the start of the open segment is kept as an input point; those of finished segments are
    // dropped.
    m_pInputPoints->clear();
    m_pInputPoints->push_back(p);
    return 1;
}

} // namespace Quorvant
