#pragma once

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class GlViewPort;

// The cursors that the editors' actions draw at the mouse position when a view repaints.
// Each drawer keeps the caller's colour (the cursor is drawn in it) and line width: it
// reads both, draws 1 pixel wide at GlViewPort::GetCursorPos and sets both back. Sizes are
// in pixels and do not change with the zoom. A null viewport draws nothing.
class CursorDrawer {
public:
    // The arrow pointer: a closed outline of 7 vertices with its tip at the mouse, pointing
    // up and to the left.
    static void DrawDefaultCursor(boost::shared_ptr<GlViewPort> viewPort);
    // The pick box: a 40-pixel cross and an outlined 5-pixel square.
    static void DrawAimSelCursor(boost::shared_ptr<GlViewPort> viewPort);
    // An outlined 10-pixel square.
    static void DrawRectSelCursor(boost::shared_ptr<GlViewPort> viewPort);
    // A 40-pixel cross.
    static void DrawCrossLineCursor(boost::shared_ptr<GlViewPort> viewPort);
};

} // namespace Quorvant
