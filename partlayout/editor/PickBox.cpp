/*
 * Tracks a rectangle dragged with the pointer as two raw corners and a state; Start and Finish
 * return false and change nothing when called out of turn.
 */
#include "partlayout/editor/PickBox.h"

#include "drawwrapper/GlViewPort.h"
#include "geometryfeature/editor/DrawStateSaver.h"

#include <algorithm>

namespace Quorvant {

bool PickBox::Start(const Point2D& at)
{
    switch (m_state) {
    case 0:
    case 2:
        m_state = 1;
        m_first = m_second = at;
        return true;
    default:
        return false;
    }
}

bool PickBox::Finish()
{
    switch (m_state) {
    case 1:
        m_state = 2;
        return true;
    default:
        return false;
    }
}

Rect2D PickBox::GetRect() const
{
    // The arguments are smallest and largest X, then smallest and largest Y: corners (10, 2) and
    // (4, 8) give 4, 10, 2, 8.
    return Rect2D(std::min(m_first.X(), m_second.X()), std::max(m_first.X(), m_second.X()),
                  std::min(m_first.Y(), m_second.Y()), std::max(m_first.Y(), m_second.Y()));
}

void PickBox::Draw(const boost::shared_ptr<GlViewPort>& viewPort) const
{
    if (!viewPort)
        return;
    DrawStateSaver saved(viewPort);
    viewPort->SetLineStipple(true, 2, 0xCCCC);
    viewPort->DrawRect(m_first.X(), m_first.Y(), m_second.X(), m_second.Y());
}

} // namespace Quorvant
