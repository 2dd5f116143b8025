/*
 * Hosts the configuration page in a modal dialog and lets the page decide whether it may close.
 * Init comes before the dialog is shown, since OnInitDialog hands the kept configuration and
 * position to the page. OK and Cancel both go through the page's SaveModification before EndModal.
 */
#include "expertlib/ui/ParamConfigDlg.h"

#include "expertlib/ui/ParamConfigPage.h"
#include "expertlib/ui/RulePageSupport.h"
#include "uilib/ui/QvMFCButton.h"
#include "uilib/ui/SubclassDlgItem.h"
#include "uilib/ui/DialogLook.h"

namespace Quorvant {

ParamConfigDlg::ParamConfigDlg(wxWindow* parent) : QVResizableDialog(TemplateID, parent)
{
    SubclassDlgItems<QvMFCButton>(this, {1, 2});
    m_page = new ParamConfigPage(this);
    Bind(wxEVT_BUTTON, &ParamConfigDlg::OnOK, this, 1);
    Bind(wxEVT_BUTTON, &ParamConfigDlg::OnCancel, this, 2);
    Bind(wxEVT_SIZE, &ParamConfigDlg::OnResized, this);
}

bool ParamConfigDlg::OnInitDialog()
{
    QVResizableDialog::OnInitDialog();
    AddAnchor(ParamConfigPage::FrameID, TOP_LEFT, BOTTOM_RIGHT);
    AddAnchor(1, BOTTOM_RIGHT);
    AddAnchor(2, BOTTOM_RIGHT);
    ArrangeLayout();
    // ArrangeLayout has to run first: the page is laid over the frame's rectangle, which the
    // anchors have just set. OnResized keeps the same order.
    PlacePage();
    m_page->DisplayPage(m_configID, m_position);
    DialogLook::Colour(this);
    return true;
}

void ParamConfigDlg::PlacePage()
{
    RulePageSupport::PlaceOver(m_page, GetDlgItem(ParamConfigPage::FrameID));
}

void ParamConfigDlg::OnResized(wxSizeEvent& event)
{
    event.Skip();
    ArrangeLayout();
    PlacePage();
}

void ParamConfigDlg::OnOK(wxCommandEvent&)
{
    if (m_page->SaveModification(0) == 0 && m_page->LastStoreFailed())
        return;
    EndModal(1);
}

void ParamConfigDlg::OnCancel(wxCommandEvent&)
{
    if (m_page->SaveModification(1) == 0 && m_page->LastStoreFailed())
        return;
    EndModal(2);
}

} // namespace Quorvant
