#pragma once
// Draws one part item on a viewport, in part coordinates: its loops, plainly or in the colours
// of their tools, then the marks of open loops (when the display options ask for them), then,
// in the CAM view, the cutting features of the item's CAM data set. An item without a part,
// geometry or CAM data set draws nothing. The viewport's colour and line width are as before
// afterwards. Copies share the viewport.
#include "geometrybase/LineArc2DDrawer.h"
#include "part/PartItem.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class PartDrawer : public LineArc2DDrawer {
public:
    explicit PartDrawer(boost::shared_ptr<GlViewPort> viewPort);
    PartDrawer(const PartDrawer&) = default;
    PartDrawer& operator=(const PartDrawer&) = default;
    ~PartDrawer() = default;

    // drawCamFeature non-zero: the CAM view (each featured loop in its tool's colour, line
    // width 1, loops without a feature left out, then every feature in list order); zero:
    // every loop in the pattern colour.
    void DrawPart(PartItemPtr item, int drawCamFeature);
};

} // namespace Quorvant
