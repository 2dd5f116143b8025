/*
 * Runs the fixed start sequence of a dialog around one page and leaves the page, its data and the
 * buttons' actions to the derived class. Layout comes before placing throughout, because the page
 * copies the placeholder's rectangle.
 */
#include "expertlib/ui/RulePageDlgBase.h"

#include "expertlib/ui/RulePageSupport.h"
#include "uilib/ui/DialogBuilder.h"

namespace Quorvant {

RulePageDlgBase::RulePageDlgBase(int templateId, wxWindow* parent) : QVResizableDialog(templateId, parent)
{
    // The lambda calls the virtual method at the click, when the derived object is complete.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOk(); }, 1);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, 2);
    Bind(wxEVT_SIZE, &RulePageDlgBase::OnResized, this);
}

bool RulePageDlgBase::OnInitDialog()
{
    QVResizableDialog::OnInitDialog();
    AddAnchor(PlaceholderID, TOP_LEFT, BOTTOM_RIGHT);
    AddAnchor(1, BOTTOM_RIGHT);
    AddAnchor(2, BOTTOM_RIGHT);
    if (!m_page) {
        m_page = CreatePage();
        if (m_page && m_page->GetParent() != this)
            m_page->Reparent(this);
        if (m_page)
            PreparePage(m_page);
        ArrangeLayout();
        PlaceSubDlg();
        LoadPage();
        // The template is far larger than the page it frames: the dialog opens at the size
        // of the page and its buttons.
        DialogBuilder::FitToContent(this);
        // Fitting changes the dialog's size and with it the placeholder, so the page is placed
        // again.
        PlaceSubDlg();
    }
    return true;
}

void RulePageDlgBase::PlaceSubDlg()
{
    RulePageSupport::PlaceOver(m_page, GetDlgItem(PlaceholderID));
}

void RulePageDlgBase::OnResized(wxSizeEvent& event)
{
    ArrangeLayout();
    PlaceSubDlg();
    event.Skip();
}

} // namespace Quorvant
