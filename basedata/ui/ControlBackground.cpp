/*
 * Colours a dialog and those of its direct children that TakesBackground accepts. Apply does not
 * descend further, so controls nested inside a panel are not coloured.
 */
#include "basedata/ui/ControlBackground.h"

#include "uilib/ui/DialogLook.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

namespace Quorvant {

bool ControlBackground::TakesBackground(const wxWindow* control)
{
    // Top-level windows are refused because wxWidgets also lists a dialog's owned dialogs and
    // frames among its children.
    if (!control || control->IsTopLevel())
        return false;
    // The casts match derived classes too, so wxAnyButton covers bitmap and toggle buttons as
    // well.
    return !dynamic_cast<const wxTextCtrl*>(control) && !dynamic_cast<const wxComboBox*>(control)
        && !dynamic_cast<const wxChoice*>(control) && !dynamic_cast<const wxListBox*>(control)
        && !dynamic_cast<const wxListCtrl*>(control) && !dynamic_cast<const wxGrid*>(control)
        && !dynamic_cast<const wxTreeCtrl*>(control) && !dynamic_cast<const wxAnyButton*>(control);
}

void ControlBackground::Apply(wxWindow* dialog)
{
    if (!dialog)
        return;
    dialog->SetBackgroundColour(DialogLook::Background());
    for (wxWindow* child : dialog->GetChildren())
        if (TakesBackground(child))
            child->SetBackgroundColour(DialogLook::Background());
    dialog->Refresh();
}

} // namespace Quorvant
