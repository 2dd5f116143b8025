#pragma once
// The hovered loop of a sequence action: its pattern loop drawn active under the loop's
// transform, in the display colour of the loop's tool. Nothing for an empty loop or one
// without cached geometry.
#include "partlayout/model/LoopInstance.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class GlViewPort;

class ActiveLoopInstDrawer {
public:
    ActiveLoopInstDrawer() = delete;
    static void Draw(const boost::shared_ptr<GlViewPort>& viewPort, const LoopInstancePtr& loop);
};

} // namespace Quorvant
