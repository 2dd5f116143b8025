#pragma once
#include "uilib/ZoomBaseAction.h"

namespace Quorvant {

// Enlarges the area inside the window to fill the view.
class ZoomInAction : public ZoomBaseAction {
public:
    static constexpr int kActionType = -2;

    explicit ZoomInAction(boost::shared_ptr<GlViewPort> drawer);

    int GetActionType() const override;
    // World width |x2 - x1|, lower-left corner at the window's minimum; the current area
    // when the view has no width.
    void GetZoomPort(double& worldWidth, double& clientWidth, double& clientHeight, double& left,
                     double& bottom) override;
};

} // namespace Quorvant
