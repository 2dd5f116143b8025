#pragma once
// A popup menu of the UI library: built empty, filled item by item, shown at a point of its
// owner window and gone after use. The chosen command reaches the owner as a menu event.
#include <wx/menu.h>
#include <wx/string.h>

class wxWindow;

namespace Quorvant {

// Flags of an appended entry.
inline constexpr unsigned int MF_STRING = 0x0;
inline constexpr unsigned int MF_SEPARATOR = 0x800;

class XMenu {
public:
    XMenu() = default;
    XMenu(const XMenu&) = delete;
    XMenu& operator=(const XMenu&) = delete;

    // An item with the command and text, or a separator with MF_SEPARATOR (the id and the
    // text are then ignored). The image index is kept for owner-drawn menus: -1 is none, and
    // the toolkit's menus draw no images here. Returns false when nothing was appended.
    bool AppendMenuW(unsigned int flags, int id, const wxString& text = wxString(), int image = -1);

    // Shows the menu at the owner's client point and returns when it is closed; the chosen
    // command has then been sent to the owner.
    bool TrackPopupMenu(wxWindow* owner, const wxPoint& client);

    wxMenu& GetMenu() { return m_menu; }

private:
    wxMenu m_menu;
};

} // namespace Quorvant
