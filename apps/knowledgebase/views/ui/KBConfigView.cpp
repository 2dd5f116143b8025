/*
 * Builds the form panel from its template and ties its life to the view. OnCreate picks the
 * parent, and CreateForm builds the form before the derived class fills it in OnInitDialog; a
 * false from either makes creation fail.
 */
#include "views/ui/KBConfigView.h"

#include <algorithm>

#include <wx/app.h>
#include <wx/toplevel.h>

namespace Quorvant {

wxIMPLEMENT_ABSTRACT_CLASS(KBConfigView, wxView);

KBConfigView::~KBConfigView()
{
    // The form belongs to the frame; a view that goes first leaves no page behind.
    if (m_form && !m_form->IsBeingDeleted())
        m_form->Destroy();
}

bool KBConfigView::OnCreate(wxDocument* doc, long flags)
{
    if (!wxView::OnCreate(doc, flags))
        return false;
    wxWindow* parent = GetFrame() ? GetFrame() : wxTheApp->GetTopWindow();
    return parent && CreateForm(parent);
}

bool KBConfigView::CreateForm(wxWindow* parent)
{
    m_form = new QVResizablePage(m_templateId, parent);
    // A form that was not built stays in m_form, so the destructor still destroys it.
    if (!m_form->IsBuiltFromTemplate())
        return false;
    m_form->InitDialog();
    return OnInitDialog();
}

void KBConfigView::ShrinkParentFrameToForm()
{
    auto* frame = dynamic_cast<wxTopLevelWindow*>(GetFrame());
    if (!frame || !m_form)
        return;
    const wxSize form = m_form->GetBestSize();
    const wxSize client = frame->GetClientSize();
    // Each side is cut separately: client 900 x 500 and form 700 x 600 give 700 x 500.
    const wxSize fitted(std::min(client.x, form.x), std::min(client.y, form.y));
    if (fitted != client)
        frame->SetClientSize(fitted);
}

} // namespace Quorvant
