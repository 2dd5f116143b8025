/*
 * Turns three clicks into an arc pattern, with m_iDrawStep deciding what each click means.
 * LButtonDown stores the points and moves the step on, MovePoint keeps the open point under the
 * cursor, and DrawBeforeFinish previews the result. The preview and the final click both go
 * through Compute, so the arc shown is the arc filed through PatternFiling. After an arc is made
 * the step rests at 3, from which the next click begins again.
 */
#include "geometryfeature/editor/DrawArcPatternBy3PtsAction.h"

#include "drawwrapper/GlViewPort.h"
#include "geometrybase/CursorDrawer.h"
#include "geometryfeature/ArcPattern.h"
#include "geometryfeature/editor/GeometryActionTable.h"
#include "geometryfeature/editor/GeometryActionTypes.h"
#include "geometryfeature/editor/PatternFiling.h"
#include "options/QVOptionInfo.h"
#include "utility/MathEx.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {
const GeometryActionTable::DrawRow kDrawArcPatternBy3PtsDraw(DRAW_ARC_BY_3PTS, GeometryActionTable::Construct<DrawArcPatternBy3PtsAction>());

constexpr int kFirstPoint = 12340;  // "Select first point on the arc"
constexpr int kSecondPoint = 12341; // "Select second point on the arc"
constexpr int kThirdPoint = 12342;  // "Select third point on the arc"
} // namespace

DrawArcPatternBy3PtsAction::DrawArcPatternBy3PtsAction(PatternListPtr patterns, PatternLoopListPtr loops,
    boost::shared_ptr<GlViewPort> viewPort)
    : GeometryFeatureActionBase(std::move(patterns), std::move(loops), std::move(viewPort))
{
    m_iPromptID = kFirstPoint;
}

DrawArcPatternBy3PtsAction::~DrawArcPatternBy3PtsAction() = default;

int DrawArcPatternBy3PtsAction::GetActionType() const
{
    return DRAW_ARC_BY_3PTS;
}

DrawArcPatternBy3PtsAction::Arc DrawArcPatternBy3PtsAction::Compute() const
{
    Arc arc;
    MathEx::GetArcFrom3Point(m_first.X(), m_first.Y(), m_second.X(), m_second.Y(), m_third.X(), m_third.Y(), arc.cx,
        arc.cy, arc.radius, arc.start, arc.sweep);
    return arc;
}

int DrawArcPatternBy3PtsAction::LButtonDown(double& x, double& y)
{
    Point2D const p(x, y);
    switch (m_iDrawStep) {
    case 1:
        // The third point starts on the second, so a repaint before the next mouse move cannot use
        // an older third point.
        m_second = m_third = p;
        m_iDrawStep = 2;
        m_iPromptID = kThirdPoint;
        return 1;
    case 2: {
        m_third = p;
        Arc const arc = Compute();
        // A refused click leaves the step at 2 and the first two points untouched, so the user can
        // simply pick another third point.
        if (arc.radius == 0)
            return 0;
        m_iDrawStep = 3;
        m_iPromptID = kFirstPoint;
        auto pattern = boost::make_shared<ArcPattern>(Point2D(arc.cx, arc.cy), arc.radius, arc.start, arc.sweep);
        PatternFiling::AddAndFile(GetEditorData(), m_pPatList, m_pPatternLoopList, pattern);
        return 1;
    }
    // Takes both step 0 and step 3, which is why a finished arc needs no separate reset. Setting
    // all three points drops those of the previous arc.
    default:
        m_first = m_second = m_third = p;
        m_iDrawStep = 1;
        m_iPromptID = kSecondPoint;
        return 1;
    }
}

int DrawArcPatternBy3PtsAction::MovePoint(double& x, double& y)
{
    Point2D const p(x, y);
    // In steps 0 and 3 no point is open, so moving the mouse changes nothing.
    if (m_iDrawStep == 1)
        m_second = m_third = p;
    else if (m_iDrawStep == 2)
        m_third = p;
    return 1;
}

int DrawArcPatternBy3PtsAction::DrawBeforeFinish()
{
    if (!m_pDrawer)
        return 1;
    // The drawer is shared with other painting, so its colour is read first and set back after the
    // cursor is drawn.
    COLORREF previous = 0;
    m_pDrawer->GetDrawColor(previous);
    m_pDrawer->SetDrawColor(QVOptionInfo::GetInstance()->GetDisplayParam()->GetPatColor());
    if (m_iDrawStep == 1) {
        m_pDrawer->DrawLinePoint2D(m_first.X(), m_first.Y(), m_second.X(), m_second.Y());
    } else if (m_iDrawStep == 2) {
        Arc const arc = Compute();
        m_pDrawer->DrawArc2D(arc.cx, arc.cy, arc.radius, arc.start, arc.sweep);
    }
    CursorDrawer::DrawCrossLineCursor(m_pDrawer);
    m_pDrawer->SetDrawColor(previous);
    return 1;
}

} // namespace Quorvant
