/*
 * Computes the larger drawing area in which the current view fills just the held window.
 */
#include "uilib/ZoomOutAction.h"

#include <algorithm>
#include <cmath>

namespace Quorvant {

ZoomOutAction::ZoomOutAction(boost::shared_ptr<GlViewPort> drawer)
    : ZoomBaseAction(std::move(drawer))
{
}

int ZoomOutAction::GetActionType() const
{
    return kActionType;
}

void ZoomOutAction::GetZoomPort(double& worldWidth, double& clientWidth, double& clientHeight,
                                double& left, double& bottom)
{
    if (!ReadDrawingArea(worldWidth, clientWidth, clientHeight, left, bottom))
        return;
    // The factor needs the old world width, so it is taken before the width is scaled. With width
    // 100, left 0 and a window from x = 20 to 45, f is 4, the width becomes 400 and left becomes
    // -80.
    const double f = worldWidth / std::fabs(m_dSecondX - m_dFirstX);
    const double wx = std::min(m_dFirstX, m_dSecondX);
    const double wy = std::min(m_dFirstY, m_dSecondY);
    worldWidth *= f;
    left += (left - wx) * f;
    bottom += (bottom - wy) * f;
}

} // namespace Quorvant
