#pragma once
#include "uilib/ZoomBaseAction.h"

namespace Quorvant {

// Shrinks the whole current view into the window.
class ZoomOutAction : public ZoomBaseAction {
public:
    static constexpr int kActionType = -3;

    explicit ZoomOutAction(boost::shared_ptr<GlViewPort> drawer);

    int GetActionType() const override;
    // With a the current world width and f = a / |x2 - x1|: world width a * f, and the
    // lower-left corner moved away from the window's minimum by f times its distance; the
    // current area when the view has no width.
    void GetZoomPort(double& worldWidth, double& clientWidth, double& clientHeight, double& left,
                     double& bottom) override;
};

} // namespace Quorvant
