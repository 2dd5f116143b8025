/*
 * Draws an arrow or a cross-hair at the mouse position with line calls on the viewport. Both
 * functions return early without a viewport or a known position, and hold a CursorPen while
 * drawing so that its destructor restores the pen on return.
 */
#include "uilib/CursorDrawerStub.h"

#include "drawwrapper/GlViewPort.h"

#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace Quorvant::Stub {

namespace {

// Width and colour of the viewport, set to width 1 for the cursor and put back after it.
class CursorPen {
public:
    explicit CursorPen(GlViewPort& viewPort)
        : m_viewPort(viewPort)
        , m_width(viewPort.GetLineWidth())
    {
        m_hasColor = viewPort.GetDrawColor(m_color);
        viewPort.SetLineWidth(1);
    }
    ~CursorPen()
    {
        m_viewPort.SetLineWidth(m_width);
        if (m_hasColor)
            m_viewPort.SetDrawColor(m_color);
    }
    CursorPen(const CursorPen&) = delete;
    CursorPen& operator=(const CursorPen&) = delete;

private:
    GlViewPort& m_viewPort;
    int m_width;
    COLORREF m_color = 0;
    bool m_hasColor = false;
};

bool MousePosition(const GlViewPort& viewPort, double& x, double& y)
{
    // NaN is set first so that a GetCursorPos that leaves the values untouched counts as no
    // position.
    x = y = std::numeric_limits<double>::quiet_NaN();
    viewPort.GetCursorPos(x, y);
    return std::isfinite(x) && std::isfinite(y);
}

} // namespace

void CursorDrawer::DrawDefaultCursor(const boost::shared_ptr<GlViewPort>& viewPort)
{
    double x = 0.0;
    double y = 0.0;
    if (!viewPort || !MousePosition(*viewPort, x, y))
        return;
    // The arrow in pixels from its tip, y downwards on the screen.
    static constexpr std::array<std::pair<double, double>, 7> kOutline = {
        {{0, 0}, {0, 16}, {4, 12}, {7, 18}, {9, 17}, {6, 11}, {11, 11}}};
    double pixel = 1.0;
    viewPort->DToW(pixel);
    CursorPen pen(*viewPort);
    for (size_t i = 0; i < kOutline.size(); ++i) {
        const auto& a = kOutline[i];
        // The modulo closes the outline: after point 6 comes 7 % 7 = 0, the tip.
        const auto& b = kOutline[(i + 1) % kOutline.size()];
        // Outline y runs down and world y runs up, hence the minus: with the mouse at (10, 20) and
        // 0.5 units per pixel, (4, 12) lands at (12, 14).
        viewPort->DrawLinePoint2D(x + a.first * pixel, y - a.second * pixel, x + b.first * pixel,
                                  y - b.second * pixel);
    }
}

void CursorDrawer::DrawCrossLineCursor(const boost::shared_ptr<GlViewPort>& viewPort)
{
    double x = 0.0;
    double y = 0.0;
    if (!viewPort || !MousePosition(*viewPort, x, y))
        return;
    double worldWidth = 0, clientWidth = 0, clientHeight = 0, left = 0, bottom = 0;
    viewPort->GetDrawingArea(worldWidth, clientWidth, clientHeight, left, bottom);
    // The drawing area gives the width in world units but the height only in pixels, so the height
    // is converted here.
    double worldHeight = clientHeight;
    viewPort->DToW(worldHeight);
    CursorPen pen(*viewPort);
    viewPort->DrawLinePoint2D(left, y, left + worldWidth, y);
    viewPort->DrawLinePoint2D(x, bottom, x, bottom + worldHeight);
}

} // namespace Quorvant::Stub
