/*
 * Both control-point entries end in DrawCtrlPts, which checks the viewport and sets colour and
 * width once for the whole list. DrawCtrlPt relies on that and checks only the pattern. DrawSnapPt
 * stands apart, with the caller's colour.
 */
#include "geometryfeature/editor/SnapPtDrawer.h"

#include "geometryfeature/IPattern.h"
#include "geometryfeature/PatternList.h"
#include "geometryfeature/editor/DrawStateSaver.h"

#include "drawwrapper/GlViewPort.h"
#include "geometrybase/Point2DList.h"
#include "options/QVOptionInfo.h"

namespace Quorvant {

SnapPtDrawer::SnapPtDrawer(boost::shared_ptr<GlViewPort> viewPort) : m_viewPort(std::move(viewPort)) {}

void SnapPtDrawer::DrawPatCtrlPt(boost::shared_ptr<IPattern> pattern)
{
    if (!pattern)
        return;
    // Wraps the pattern in a one-entry vector so that it takes the same path as a list.
    DrawCtrlPts({std::move(pattern)});
}

void SnapPtDrawer::DrawPatListCtrlPt(boost::shared_ptr<PatternList> patterns)
{
    if (patterns)
        DrawCtrlPts(*patterns);
}

void SnapPtDrawer::DrawCtrlPts(std::vector<boost::shared_ptr<IPattern>> const& patterns)
{
    if (!m_viewPort)
        return;
    // Must stay a named local ahead of the setters: the state is put back when it goes out of
    // scope, after the last cross.
    DrawStateSaver keep(m_viewPort);
    m_viewPort->SetDrawColor(QVOptionInfo::GetInstance()->GetDisplayParam()->GetCtrlPtColor());
    m_viewPort->SetLineWidth(1);
    for (IPatternPtr const& pattern : patterns)
        DrawCtrlPt(pattern);
}

void SnapPtDrawer::DrawSnapPt(boost::shared_ptr<Point2D> point, COLORREF color)
{
    if (!m_viewPort || !point)
        return;
    DrawStateSaver keep(m_viewPort);
    m_viewPort->SetDrawColor(color);
    m_viewPort->DrawRectPoint2D(point->X(), point->Y(), 10, 1);
}

void SnapPtDrawer::DrawCtrlPt(boost::shared_ptr<IPattern> const& pattern)
{
    // Empty entries in a list are skipped here, so the rest are still drawn.
    if (!pattern || pattern->IsControlPat())
        return;
    Point2DList points;
    pattern->GetSnapPoints(points);
    for (Point2D const& p : points)
        m_viewPort->DrawCrossPoint2D(p.X(), p.Y(), 10, 0);
}

} // namespace Quorvant
