/*
 * Wraps a wxMenu that is a member of the object, so the XMenu must outlive the popup call, which
 * blocks until the menu closes.
 */
#include "uilib/ui/XMenu.h"

#include <wx/window.h>

namespace Quorvant {

bool XMenu::AppendMenuW(unsigned int flags, int id, const wxString& text, int /*image*/)
{
    if ((flags & MF_SEPARATOR) != 0)
        return m_menu.AppendSeparator() != nullptr;
    return m_menu.Append(id, text) != nullptr;
}

bool XMenu::TrackPopupMenu(wxWindow* owner, const wxPoint& client)
{
    return owner && owner->PopupMenu(&m_menu, client);
}

} // namespace Quorvant
