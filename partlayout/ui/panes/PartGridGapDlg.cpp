/*
 * Lets the user set the spacing of a part grid: the constructor puts the sheet-edit option's part
 * distance in the box, OnOK copies the controls into the members before it closes the dialog, and
 * GetPartDis hands those members out.
 */
#include "partlayout/ui/panes/PartGridGapDlg.h"

#include "uilib/ui/DialogLook.h"
#include "options/QVOptionInfo.h"
#include "partlayout/ui/panes/GridControls.h"

namespace Quorvant {

PartGridGapDlg::PartGridGapDlg(wxWindow* parent)
    : QVDialog(TemplateID, parent), m_dPartDis(QVOptionInfo::GetInstance()->GetSheetEditParam()->GetPartDistance())
{
    GridControls::PutNumberBox(*this, GridControls::SpacingID, m_dPartDis, 4);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { GridControls::EnableSpacing(this); }, GridControls::CommonCutID);
    Bind(wxEVT_BUTTON, &PartGridGapDlg::OnOK, this, 1);
}

bool PartGridGapDlg::OnInitDialog()
{
    QVDialog::OnInitDialog();
    DialogLook::Colour(this);
    return true;
}

double PartGridGapDlg::GetPartDis(int& commonCut) const
{
    commonCut = m_bCommonCut;
    return m_dPartDis;
}

void PartGridGapDlg::OnOK(wxCommandEvent&)
{
    m_bCommonCut = GridControls::IsCommonCut(this) ? 1 : 0;
    // With common cut ticked the greyed box is not read, so m_dPartDis keeps the value it had.
    if (!m_bCommonCut)
        m_dPartDis = GridControls::ReadNumber(this, GridControls::SpacingID);
    EndModal(1);
}

} // namespace Quorvant
