/*
 * Converts between world coordinates and pixels using one scale and the world point at the client
 * area's bottom-left corner. SetDrawingArea sets the whole state, while panning, zooming and point
 * mapping only adjust the corner or scale. GetFitAllParam touches no state: its results are meant
 * to be passed on to SetDrawingArea.
 */
#include "drawwrapper/ViewMapping.h"

#include <algorithm>

namespace Quorvant {

void ViewMapping::SetScaleBounds(double minScale, double maxScale)
{
    m_minScale = minScale;
    m_maxScale = maxScale;
}

void ViewMapping::SetDrawingArea(double worldWidth, double clientWidth, double clientHeight,
                                 double leftX, double bottomY)
{
    m_width = clientWidth;
    m_height = clientHeight;
    m_leftX = leftX;
    m_bottomY = bottomY;
    // A window without width has no scale to derive (w / 0 would be infinite, 0 / 0 NaN,
    // which no clamp catches): it gets scale 1 like an empty window.
    m_scale = clientWidth > 0.0 ? worldWidth / clientWidth : 1.0;
    // Clamping changes the visible width: 2000000 world units over 100 pixels give scale 20000,
    // lowered to 10000, so only 1000000 units show.
    if (m_scale < m_minScale)
        m_scale = m_minScale;
    if (m_scale > m_maxScale)
        m_scale = m_maxScale;
}

void ViewMapping::GetDrawingArea(double& worldWidth, double& clientWidth, double& clientHeight,
                                 double& leftX, double& bottomY) const
{
    worldWidth = m_scale * m_width;
    clientWidth = m_width;
    clientHeight = m_height;
    leftX = m_leftX;
    bottomY = m_bottomY;
}

void ViewMapping::SetClientSize(double clientWidth, double clientHeight)
{
    m_width = clientWidth;
    m_height = clientHeight;
}

void ViewMapping::SetLeftBottomPt(double leftX, double bottomY)
{
    m_leftX = leftX;
    m_bottomY = bottomY;
}

void ViewMapping::SetPointMap(double px, double py, double wx, double wy)
{
    // Solves DToW for the corner. With height 100 and scale 2, mapping pixel (10, 20) to world
    // (50, 300) gives left 30 and bottom 140.
    m_leftX = wx - m_scale * px;
    m_bottomY = wy - (m_height - py) * m_scale;
}

bool ViewMapping::Zoom(double factor, double px, double py)
{
    if (factor == 1.0)
        return false;
    const double scale = m_scale * factor;
    // m_scale must still hold the old scale here. With scale 2, left 30 and factor 0.5, pixel 10
    // shows world 50; left becomes 40, and 10 * 1 + 40 is 50 again.
    m_leftX -= (scale - m_scale) * px;
    m_bottomY -= (scale - m_scale) * (m_height - py);
    m_scale = scale;
    return true;
}

void ViewMapping::Pan(double dx, double dy)
{
    // The signs differ because pixel y runs downwards and world y upwards.
    m_leftX -= m_scale * dx;
    m_bottomY += m_scale * dy;
}

void ViewMapping::WToD(double& x, double& y) const
{
    x = (x - m_leftX) / m_scale;
    y = m_height - (y - m_bottomY) / m_scale;
}

void ViewMapping::WToD(double& length) const
{
    length /= m_scale;
}

void ViewMapping::DToW(double& x, double& y) const
{
    x = x * m_scale + m_leftX;
    y = (m_height - y) * m_scale + m_bottomY;
}

void ViewMapping::DToW(double& length) const
{
    length *= m_scale;
}

double ViewMapping::GetFitAllParam(double clientWidth, double clientHeight, double xMin,
                                   double xMax, double yMin, double yMax, double margin,
                                   double& leftX, double& bottomY)
{
    const double rw = xMax - xMin;
    const double rh = yMax - yMin;
    double vw = 0.0;
    double vh = 0.0;
    if (clientWidth > 0.0 && clientHeight > 0.0) {
        // The larger of the two candidate widths wins. A 10 x 20 rectangle in a 200 x 100 client
        // needs width max(10, 40) = 40; margin 1.1 makes the view 44 x 22.
        vw = margin * std::max(rw, rh * clientWidth / clientHeight);
        vh = vw * clientHeight / clientWidth;
    } else {
        // A window without area has no aspect ratio: fit the rectangle itself, so that the
        // view stays finite until the window gets a size.
        vw = margin * rw;
        vh = margin * rh;
    }
    leftX = (xMin + xMax) / 2.0 - vw / 2.0;
    bottomY = (yMin + yMax) / 2.0 - vh / 2.0;
    return vw;
}

} // namespace Quorvant
