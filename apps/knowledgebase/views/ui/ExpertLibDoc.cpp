#include "views/ui/ExpertLibDoc.h"

#include "views/ExpertLibController.h"
#include "views/KbText.h"
#include "views/ui/KBConfigView.h"

namespace Quorvant {

wxIMPLEMENT_DYNAMIC_CLASS(ExpertLibDoc, KBConfigDoc);

bool ExpertLibDoc::OnNewDocument()
{
    SetTitle(wxString::FromUTF8(KbText::Get(ExpertLibController::TitleText)));
    return KBConfigDoc::OnNewDocument();
}

bool ExpertLibDoc::SaveDocument()
{
    if (auto* view = dynamic_cast<KBConfigView*>(GetFirstView()))
        view->SaveCurrentPage();
    return true;
}

} // namespace Quorvant
