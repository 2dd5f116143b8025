/*
 * Paints a form and those direct children whose window class does not keep its own colours. The
 * class is found by casts to the toolkit's control types, and its name is what
 * LibViewController::KeepsOwnColours decides on.
 */
#include "views/ui/LibViewColours.h"

#include "views/LibViewController.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

namespace Quorvant {

// A null control fails every cast and also gives the empty string.
const char* LibViewColours::WindowClassOf(const wxWindow* control)
{
    if (dynamic_cast<const wxTextCtrl*>(control))
        return "EDIT";
    if (dynamic_cast<const wxComboBox*>(control) || dynamic_cast<const wxChoice*>(control))
        return "COMBOBOX";
    if (dynamic_cast<const wxListBox*>(control))
        return "LISTBOX";
    if (dynamic_cast<const wxTreeCtrl*>(control))
        return "SysTreeView32";
    if (dynamic_cast<const wxStaticText*>(control) || dynamic_cast<const wxStaticBox*>(control))
        return "STATIC";
    if (dynamic_cast<const wxButton*>(control))
        return "BUTTON";
    return "";
}

void LibViewColours::Apply(wxWindow* form)
{
    // COLORREF keeps red in its lowest byte, so the parts are taken out one by one instead of
    // passing the number on as 0xRRGGBB.
    const COLORREF c = LibViewController::BackgroundColour;
    const wxColour background(GetRValue(c), GetGValue(c), GetBValue(c));
    form->SetBackgroundColour(background);
    for (wxWindow* child : form->GetChildren())
        if (!LibViewController::KeepsOwnColours(WindowClassOf(child)))
            child->SetBackgroundColour(background);
}

} // namespace Quorvant
