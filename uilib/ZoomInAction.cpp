/*
 * Makes the held window the new drawing area. No height is passed on, because the window already
 * has the view's proportions.
 */
#include "uilib/ZoomInAction.h"

#include <algorithm>
#include <cmath>

namespace Quorvant {

ZoomInAction::ZoomInAction(boost::shared_ptr<GlViewPort> drawer)
    : ZoomBaseAction(std::move(drawer))
{
}

int ZoomInAction::GetActionType() const
{
    return kActionType;
}

void ZoomInAction::GetZoomPort(double& worldWidth, double& clientWidth, double& clientHeight,
                               double& left, double& bottom)
{
    if (!ReadDrawingArea(worldWidth, clientWidth, clientHeight, left, bottom))
        return;
    // Corners (10, 8) and (4, 5) give width 6, left 4 and bottom 5, whichever was clicked first.
    worldWidth = std::fabs(m_dSecondX - m_dFirstX);
    left = std::min(m_dFirstX, m_dSecondX);
    bottom = std::min(m_dFirstY, m_dSecondY);
}

} // namespace Quorvant
