#pragma once
#include "uilib/IAction.h"

namespace Quorvant {

// An action of the geometry editor. While one whose draw-assist flag is set is current, the
// editor feeds the snapping assistant (DrawAssistor) on every mouse move; one with the flag
// cleared makes the editor reset the assistor.
class IGeometryFeatureAction : public virtual IAction {
public:
    // Non-zero: snap while this action is current.
    virtual int IsDrawAssistorEnabled() const = 0;
};

} // namespace Quorvant
