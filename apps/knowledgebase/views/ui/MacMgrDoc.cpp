/*
 * Gives a new document its translated title before the base class sets it up, and routes saving
 * through the view.
 */
#include "views/ui/MacMgrDoc.h"

#include "views/KbText.h"
#include "views/MacMgrController.h"

namespace Quorvant {

wxIMPLEMENT_DYNAMIC_CLASS(MacMgrDoc, KBConfigDoc);

bool MacMgrDoc::OnNewDocument()
{
    SetTitle(wxString::FromUTF8(KbText::Get(MacMgrController::TitleText)));
    return KBConfigDoc::OnNewDocument();
}

bool MacMgrDoc::SaveDocument() { return SaveThroughView(); }

} // namespace Quorvant
