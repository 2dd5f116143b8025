#pragma once
// Stand-in for the cursor drawers of the geometry kernel, until the kernel offers
// "geometrybase/CursorDrawer.h". It lives in its own namespace so that it can never be
// mistaken for the real one: when the kernel's CursorDrawer lands, delete this header and
// its source and call Quorvant::CursorDrawer instead (DummyAction and ZoomBaseAction).
#include <boost/shared_ptr.hpp>

namespace Quorvant {
class GlViewPort;
}

namespace Quorvant::Stub {

class CursorDrawer {
public:
    // The default arrow cursor, a closed outline of seven lines with its tip at the viewport's
    // mouse position, in the current colour with line width 1; colour and width are put back.
    // Draws nothing when the viewport does not know the mouse position.
    static void DrawDefaultCursor(const boost::shared_ptr<GlViewPort>& viewPort);
    // The cross-hair cursor: a horizontal and a vertical line through the mouse position
    // across the whole view, with line width 1; colour and width are put back.
    static void DrawCrossLineCursor(const boost::shared_ptr<GlViewPort>& viewPort);
};

} // namespace Quorvant::Stub
