/*
 * Sets the translated title on a new document, then leaves the rest of the setup to KBConfigDoc.
 */
#include "views/ui/MatLibDoc.h"

#include "views/KbText.h"
#include "views/MatLibController.h"

namespace Quorvant {

wxIMPLEMENT_DYNAMIC_CLASS(MatLibDoc, KBConfigDoc);

bool MatLibDoc::OnNewDocument()
{
    SetTitle(wxString::FromUTF8(KbText::Get(MatLibController::TitleText)));
    return KBConfigDoc::OnNewDocument();
}

} // namespace Quorvant
