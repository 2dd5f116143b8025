// The wxWidgets side of the translation manager: dialogs and menus, on the UI thread.
#include "utility/MultiLanguageMgr.h"

#include "utility/StringMenuSource.h"
#include "utility/ui/ResourceUi.h"

#include <wx/hyperlink.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/window.h>

namespace Quorvant {

namespace {
wxString Translated(MultiLanguageMgr& mgr, const wxString& text)
{
    return wxString::FromUTF8(mgr.TranslateString(std::string(text.utf8_str())));
}
} // namespace

void MultiLanguageMgr::TranslateDialog(wxWindow* window)
{
    if (!window)
        return;
    if (wxTopLevelWindow* top = dynamic_cast<wxTopLevelWindow*>(window)) {
        const wxString title = top->GetTitle();
        if (!title.empty())
            top->SetTitle(Translated(*this, title));
    } else {
        const wxString label = window->GetLabel();
        if (!label.empty())
            window->SetLabel(Translated(*this, label));
    }
    // Direct children only, in the window's order; a text control's text is the user's, and a
    // link shows an address, which no language changes.
    // (dynamic_cast rather than wxDynamicCast, whose static_cast of a window of another class
    // is undefined behaviour.)
    for (wxWindow* child : window->GetChildren()) {
        if (dynamic_cast<wxTextCtrl*>(child) || dynamic_cast<wxHyperlinkCtrl*>(child))
            continue;
        const wxString label = child->GetLabel();
        if (!label.empty())
            child->SetLabel(Translated(*this, label));
    }
}

void MultiLanguageMgr::TranslateMenu(wxMenu* menu)
{
    if (!menu)
        return;
    const size_t count = menu->GetMenuItemCount();
    for (size_t pos = 0; pos < count; ++pos) {
        wxMenuItem* item = menu->FindItemByPosition(pos);
        if (!item || item->IsSeparator())
            continue;
        // The label with its mnemonic and accelerator, as the workbook keys it; the item keeps
        // its command id and its submenu.
        const std::string label(item->GetItemLabel().utf8_str());
        if (!label.empty())
            item->SetItemLabel(wxString::FromUTF8(KeepShortcut(label, TranslateString(label))));
    }
}

std::unique_ptr<wxMenu> MultiLanguageMgr::CreateTranslatedMenu(unsigned int menuId)
{
    std::shared_ptr<const StringMenuSource> source;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        source = m_source;
    }
    std::unique_ptr<wxMenu> menu = source ? source->LoadMenu(static_cast<int>(menuId)) : ResourceUi::LoadMenu(static_cast<int>(menuId));
    TranslateMenu(menu.get());
    return menu;
}

} // namespace Quorvant
