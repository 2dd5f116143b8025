#pragma once
// Puts a recording control of the system in the place of a control that the dialog builder
// made from a template: the new control takes the old one's id, texts, entries, style, sizer
// item, tab position, shown and enabled state (and the default-button role), and the old one
// is destroyed. Each recording control class offers
//     static T* CreateLike(wxWindow* parent, const wxWindow& old)
// which creates it as a child of `parent` with what it copies of `old`.
//
// Radio buttons join the group of the radio button created before them, so the buttons of a
// run are replaced together, in template order, with the list form.
#include "uilib/ui/DialogBuilder.h"

#include <wx/button.h>
#include <wx/toplevel.h>

#include <initializer_list>
#include <vector>

namespace Quorvant {

namespace SubclassDetail {
// Shown and enabled state, tooltip and least size of `old` onto `control`.
void CopyState(const wxWindow& old, wxWindow& control);
bool IsDefaultItem(const wxWindow& window);
} // namespace SubclassDetail

template <class T>
std::vector<T*> SubclassDlgItems(wxWindow* dialog, std::initializer_list<int> ids)
{
    struct Pending {
        int id;
        T* control;
        bool wasDefault;
    };
    std::vector<Pending> pending;
    for (int id : ids) {
        wxWindow* old = DialogBuilder::FindControl(dialog, id);
        if (!old) {
            pending.push_back({id, nullptr, false});
            continue;
        }
        T* control = T::CreateLike(dialog, *old);
        SubclassDetail::CopyState(*old, *control);
        pending.push_back({id, control, SubclassDetail::IsDefaultItem(*old)});
    }
    std::vector<T*> result;
    for (Pending& p : pending) {
        if (p.control && !DialogBuilder::ReplaceControl(dialog, p.id, p.control)) {
            p.control->Destroy();
            p.control = nullptr;
        }
        if (p.control && p.wasDefault)
            if (auto* button = dynamic_cast<wxButton*>(static_cast<wxWindow*>(p.control)))
                button->SetDefault();
        result.push_back(p.control);
    }
    return result;
}

// The recording control now in the place of item `id`, or null when the dialog has no such
// item.
template <class T>
T* SubclassDlgItem(wxWindow* dialog, int id)
{
    return SubclassDlgItems<T>(dialog, {id}).front();
}

} // namespace Quorvant
