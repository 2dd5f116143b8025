/*
 * Decides whether a document counts as modified and what closing a modified one does, and finds
 * the window its boxes belong to.
 */
#include "frame/ui/COrvaneDoc.h"

#include "basedata/DataText.h"

#include "frame/ui/CMainFrame.h"
#include "uilib/ui/QvMessageBox.h"
#include "utility/TextById.h"

#include <wx/app.h>

namespace Quorvant {

wxIMPLEMENT_ABSTRACT_CLASS(COrvaneDoc, wxDocument);

wxWindow* COrvaneDoc::MainWindow()
{
    if (CMainFrame* frame = CMainFrame::GetCurrent())
        return frame;
    // Null when there is no application object, so a caller may get no parent window.
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

bool COrvaneDoc::IsModified() const
{
    // A discard outranks both change flags: after No the document reads as unmodified although
    // neither flag was cleared.
    return !m_discarded && (wxDocument::IsModified() || ContentModified());
}

std::string COrvaneDoc::SaveQuestion() const
{
    return DataText::SaveQuestion(SaveName());
}

bool COrvaneDoc::OnSaveModified()
{
    if (!IsModified())
        return true;
    const wxString caption = wxString::FromUTF8(TextById::Get(CaptionText));
    switch (QvMessageBox(MainWindow(), wxString::FromUTF8(SaveQuestion()), caption, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
        return SaveDocument();
    case IDNO:
        m_discarded = true;
        return true;
    default:
        return false;
    }
}

void COrvaneDoc::RefreshViewTitles()
{
    for (wxView* view : GetViewsVector())
        view->OnChangeFilename();
}

} // namespace Quorvant
