/*
 * Gives dialogs their common look in two separate steps. Apply translates the window, refits it to
 * the new texts and colours the window's own ground, while Colour and ColourChildren carry the
 * same colour to the children that stand on it.
 */
#include "uilib/ui/DialogLook.h"

#include "uilib/ui/DialogBuilder.h"
#include "utility/MultiLanguageMgr.h"

#include <wx/hyperlink.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/window.h>

#include <algorithm>

namespace Quorvant {

wxColour DialogLook::Background()
{
    return wxColour(239, 247, 253);
}

void DialogLook::Apply(wxWindow* window)
{
    if (!window)
        return;
    MultiLanguageMgr::GetInstance()->TranslateDialog(window);
    // Translated texts are longer or shorter than the ones the window was laid out for.
    DialogBuilder::Refit(window);
    // Colours the window alone; its children change only through ColourChildren or Colour.
    window->SetBackgroundColour(Background());
    window->Refresh();
}

bool DialogLook::TakesBackground(const wxWindow* control)
{
    if (!control || control->IsTopLevel())
        return false;
    return dynamic_cast<const wxStaticText*>(control) || dynamic_cast<const wxStaticBox*>(control)
        || dynamic_cast<const wxStaticBitmap*>(control) || dynamic_cast<const wxStaticLine*>(control)
        || dynamic_cast<const wxHyperlinkCtrlBase*>(control);
}

void DialogLook::ColourChildren(wxWindow* window, std::initializer_list<int> alsoIds)
{
    if (!window)
        return;
    for (wxWindow* child : window->GetChildren()) {
        // A named id is coloured even where TakesBackground says no. The search covers direct
        // children only, so controls inside a nested panel need a call for that panel.
        const bool named = std::find(alsoIds.begin(), alsoIds.end(), child->GetId()) != alsoIds.end();
        if (named || TakesBackground(child))
            child->SetBackgroundColour(Background());
    }
    window->Refresh();
}

void DialogLook::Colour(wxWindow* window, std::initializer_list<int> alsoIds)
{
    if (!window)
        return;
    window->SetBackgroundColour(Background());
    ColourChildren(window, alsoIds);
}

} // namespace Quorvant
