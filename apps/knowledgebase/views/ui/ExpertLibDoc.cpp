/*
 * Sets the title before the base clears the modified flag, and sends a save on to the view's
 * current page.
 */
#include "views/ui/ExpertLibDoc.h"

#include "views/ExpertLibController.h"
#include "views/KbText.h"

namespace Quorvant {

wxIMPLEMENT_DYNAMIC_CLASS(ExpertLibDoc, KBConfigDoc);

bool ExpertLibDoc::OnNewDocument()
{
    SetTitle(wxString::FromUTF8(KbText::Get(ExpertLibController::TitleText)));
    return KBConfigDoc::OnNewDocument();
}

bool ExpertLibDoc::SaveDocument() { return SaveThroughView(); }

} // namespace Quorvant
