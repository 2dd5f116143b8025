#pragma once
// A program's main window placed on screen when it opens: no larger than the work area of the
// display it is on (the first display when it is on none) and centred in that area.
#include <wx/display.h>
#include <wx/toplevel.h>

#include <algorithm>

namespace Quorvant::Programs {

inline void PlaceOnScreen(wxTopLevelWindow* window)
{
    const int index = wxDisplay::GetFromWindow(window);
    const wxRect area = wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea();
    const wxSize size(std::min(window->GetSize().x, area.width), std::min(window->GetSize().y, area.height));
    window->SetSize(wxRect(area.x + (area.width - size.x) / 2, area.y + (area.height - size.y) / 2, size.x, size.y));
}

} // namespace Quorvant::Programs
