/*
 * Routes saving and the modified state of a document to its first view. OnSaveModified reads the
 * flag as last set, so UpdateModifiedFlag has to run before it for the prompt to reflect the page
 * on display.
 */
#include "views/ui/KBConfigDoc.h"

#include "basedata/DataText.h"

#include "views/KbText.h"
#include "views/ui/KBConfigView.h"

#include "uilib/ui/QvMessageBox.h"

#include <wx/intl.h>

namespace Quorvant {

wxIMPLEMENT_DYNAMIC_CLASS(KBConfigDoc, wxDocument);

bool KBConfigDoc::OnNewDocument()
{
    Modify(false);
    return true;
}

bool KBConfigDoc::DoFileSave() { return SaveDocument(); }

bool KBConfigDoc::SaveDocument() { return true; }

bool KBConfigDoc::SaveThroughView()
{
    if (auto* view = dynamic_cast<KBConfigView*>(GetFirstView()))
        view->SaveCurrentPage();
    return true;
}

void KBConfigDoc::UpdateModifiedFlag()
{
    auto* view = dynamic_cast<KBConfigView*>(GetFirstView());
    // With no view, or one that is not a KBConfigView, the flag is cleared.
    Modify(view && view->IsCurrentPageModified());
}

bool KBConfigDoc::OnSaveModified()
{
    if (!IsModified())
        return true;
    const wxString text = wxString::FromUTF8(DataText::SaveQuestion(GetUserReadableName().utf8_string()));
    switch (QvMessageBox(GetFirstView() ? GetFirstView()->GetFrame() : nullptr, text,
                         wxString::FromUTF8(KbText::Get(KbText::ProductTitle)), MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES: return DoFileSave();
    // Clearing the flag drops the question too: a second call returns true without asking.
    case IDNO: Modify(false); return true;
    default: return false;
    }
}

} // namespace Quorvant
