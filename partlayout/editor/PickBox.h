#pragma once
// The box of the picking actions of the sheet: states 0 nothing started, 1 the left button is
// down and the box follows the pointer, 2 the last box or click is finished. A click is a box
// of zero size. The rectangle is ordered, so the drag direction does not matter. Drawn dashed
// (stipple 2 / 0xCCCC), the viewport's stipple put back after.
#include "geometrybase/Point2D.h"
#include "geometrybase/Rect2D.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class GlViewPort;

class PickBox {
public:
    int GetState() const { return m_state; }
    bool IsDragging() const { return m_state == 1; }
    // Down: in state 0 or 2 the box starts at the pointer (true); in state 1 nothing.
    bool Start(const Point2D& at);
    // Move while dragging: the second corner follows.
    void Drag(const Point2D& at) { m_second = at; }
    // Up: in state 1 the box is finished (true); otherwise nothing.
    bool Finish();
    // A pick handed in from outside counts as finished (state 2).
    void MarkFinished() { m_state = 2; }
    Rect2D GetRect() const;
    void Draw(const boost::shared_ptr<GlViewPort>& viewPort) const;

private:
    int m_state = 0;
    Point2D m_first;
    Point2D m_second;
};

} // namespace Quorvant
