/*
 * Runs a window zoom as a small state machine fed by clicks and mouse moves. A move stores the raw
 * second corner; a draw in state 1 and the closing click bring that corner to the view's
 * proportions in place, so the outline and the applied area follow the same rule. The closing
 * click then asks the subclass for the new drawing area and sets it on the viewport.
 */
#include "uilib/ZoomBaseAction.h"

#include "drawwrapper/GlViewPort.h"
#include "uilib/CursorDrawerStub.h"
#include "uilib/DummyAction.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace Quorvant {

ZoomBaseAction::ZoomBaseAction(boost::shared_ptr<GlViewPort> drawer)
{
    m_pDrawer = std::move(drawer);
    m_iPromptID = kStartPrompt;
}

bool ZoomBaseAction::ReadDrawingArea(double& worldWidth, double& clientWidth, double& clientHeight,
                                     double& left, double& bottom) const
{
    if (!m_pDrawer)
        return false;
    m_pDrawer->GetDrawingArea(worldWidth, clientWidth, clientHeight, left, bottom);
    return clientWidth != 0;
}

void ZoomBaseAction::GetCorners(double& x1, double& y1, double& x2, double& y2) const
{
    x1 = m_dFirstX;
    y1 = m_dFirstY;
    x2 = m_dSecondX;
    y2 = m_dSecondY;
}

bool ZoomBaseAction::OffBothAxes(double x, double y) const
{
    // Corners let through here differ from the first in both x and y, which keeps the height that
    // AdjustSecondPt divides by from being zero.
    return !(x == m_dFirstX) && !(y == m_dFirstY);
}

int ZoomBaseAction::LButtonDown(double& x, double& y)
{
    switch (m_iState) {
    case 0:
    case 2:
        // Both corners start equal, so the window is empty until a move or click leaves both axes,
        // and nothing of an earlier zoom's window remains.
        m_dFirstX = m_dSecondX = x;
        m_dFirstY = m_dSecondY = y;
        m_iState = 1;
        m_iPromptID = kEndPrompt;
        break;
    case 1:
        if (OffBothAxes(x, y)) {
            // The click itself is the opposite corner, as a last mouse move there would be.
            m_dSecondX = x;
            m_dSecondY = y;
            AdjustSecondPt();
            m_iState = 2;
            m_iPromptID = kStartPrompt;
        }
        ApplyZoom();
        break;
    default:
        break;
    }
    return 1;
}

int ZoomBaseAction::MovePoint(double& x, double& y)
{
    if (m_iState == 1 && OffBothAxes(x, y)) {
        m_dSecondX = x;
        m_dSecondY = y;
    }
    return 1;
}

int ZoomBaseAction::OnKeyDown(unsigned, unsigned, unsigned)
{
    m_pNextAction = boost::make_shared<DummyAction>(m_pDrawer);
    return 1;
}

int ZoomBaseAction::DrawBeforeFinish()
{
    Stub::CursorDrawer::DrawCrossLineCursor(m_pDrawer);
    if (m_iState != 1 || !m_pDrawer)
        return 0;
    // This changes the held corner itself, not a copy for drawing.
    AdjustSecondPt();
    GlViewPort& vp = *m_pDrawer;
    const int width = vp.GetLineWidth();
    COLORREF color = 0;
    const bool hasColor = vp.GetDrawColor(color);
    vp.SetLineWidth(1);
    vp.SetDrawColor(kWindowColor);
    const double x1 = m_dFirstX, y1 = m_dFirstY, x2 = m_dSecondX, y2 = m_dSecondY;
    vp.DrawLinePoint2D(x1, y1, x2, y1);
    vp.DrawLinePoint2D(x2, y1, x2, y2);
    vp.DrawLinePoint2D(x2, y2, x1, y2);
    vp.DrawLinePoint2D(x1, y2, x1, y1);
    vp.SetLineWidth(width);
    // The old colour is put back only if the viewport reported one; otherwise the variable holds
    // just its initial 0.
    if (hasColor)
        vp.SetDrawColor(color);
    return 1;
}

int ZoomBaseAction::AdjustSecondPt()
{
    if (!m_pDrawer)
        return 0;
    double worldWidth = 0, clientWidth = 0, clientHeight = 0, left = 0, bottom = 0;
    m_pDrawer->GetDrawingArea(worldWidth, clientWidth, clientHeight, left, bottom);
    if (clientHeight == 0)
        return 0;
    const double r = clientWidth / clientHeight;
    const double dx = m_dSecondX - m_dFirstX;
    // Before the first move dx and the height are both 0; taking r avoids 0 / 0 and leaves the
    // window empty.
    const double c = dx == 0 ? r : dx / (m_dSecondY - m_dFirstY);
    const double s = std::copysign(1.0, c);
    // The sign s keeps the grown side in the direction of the drag. In a 200 x 100 view (r = 2)
    // with the first corner at (0, 0), a drag to (8, -2) has c = -4 and becomes (8, -4), while a
    // drag to (2, -4) has c = -0.5 and becomes (8, -4) too.
    if (r <= std::fabs(c))
        m_dSecondY = m_dFirstY + s * dx / r; // wider than the view: grow the height
    else
        m_dSecondX = m_dFirstX + (m_dSecondY - m_dFirstY) * r * s; // grow the width
    return 1;
}

void ZoomBaseAction::ApplyZoom()
{
    if (!m_pDrawer)
        return;
    const double w = std::fabs(m_dSecondX - m_dFirstX);
    const double h = std::fabs(m_dSecondY - m_dFirstY);
    // ZoomOutAction divides by the window's width, so an empty window must stop here.
    if (!std::isfinite(w) || !std::isfinite(h) || w == 0 || h == 0)
        return;
    double worldWidth = 0, clientWidth = 0, clientHeight = 0, left = 0, bottom = 0;
    GetZoomPort(worldWidth, clientWidth, clientHeight, left, bottom);
    m_pDrawer->SetDrawingArea(worldWidth, clientWidth, clientHeight, left, bottom);
}

} // namespace Quorvant
