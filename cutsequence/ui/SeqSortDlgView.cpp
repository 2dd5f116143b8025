/*
 * Presents one setting as a check box in a modal dialog. The box is loaded from the state on
 * opening, and either button passes Close an accepted flag together with the box's current value
 * before ending the modal loop.
 */
#include "cutsequence/ui/SeqSortDlgView.h"

#include "uilib/ui/DialogLook.h"
#include "cutsequence/editor/SeqSortDlg.h"

#include <wx/checkbox.h>

namespace Quorvant {

SeqSortDlgView::SeqSortDlgView(wxWindow* parent, SeqSortDlg& state) : QVDialog(SeqSortDlg::TemplateID, parent), m_state(state)
{
    Bind(wxEVT_BUTTON, &SeqSortDlgView::OnOK, this, 1);
    Bind(wxEVT_BUTTON, &SeqSortDlgView::OnCancel, this, 2);
}

bool SeqSortDlgView::OnInitDialog()
{
    QVDialog::OnInitDialog();
    DialogLook::Colour(this);
    if (auto* box = dynamic_cast<wxCheckBox*>(GetDlgItem(SeqSortDlg::SortFromStartID)))
        box->SetValue(m_state.IsSortFromStart() != 0);
    return true;
}

int SeqSortDlgView::BoxState() const
{
    // A missing box counts as unticked and gives 0.
    auto const* box = dynamic_cast<wxCheckBox const*>(GetDlgItem(SeqSortDlg::SortFromStartID));
    return box && box->GetValue() ? 1 : 0;
}

void SeqSortDlgView::OnOK(wxCommandEvent&)
{
    m_state.Close(true, BoxState());
    EndModal(1);
}

void SeqSortDlgView::OnCancel(wxCommandEvent&)
{
    m_state.Close(false, BoxState());
    EndModal(2);
}

} // namespace Quorvant
