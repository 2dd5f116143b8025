/*
 * Moves a scroll position by lines, pages or a thumb drag, with steps worked out anew from the
 * current range and page on each call.
 */
#include "partlayout/panes/DialogScroll.h"

#include <algorithm>

namespace Quorvant {

int DialogScroll::Scroll(Request request, int thumb)
{
    const int line = std::max(5, Highest() / 20);
    const int page = std::max(5, Highest() / 10);
    switch (request) {
    case LineUp:
        m_position -= std::min(line, m_position);
        break;
    // With range 500 and page 300 the highest position is 200 and a line is 10; from 195 just 5 is
    // added.
    case LineDown:
        m_position += std::min(line, Highest() - m_position);
        break;
    case PageUp:
        m_position -= std::min(page, m_position);
        break;
    case PageDown:
        m_position += std::min(page, Highest() - m_position);
        break;
    case Thumb:
        m_position = thumb;
        break;
    }
    Clip();
    return m_position;
}

void DialogScroll::Clip()
{
    m_position = std::clamp(m_position, 0, Highest());
}

} // namespace Quorvant
