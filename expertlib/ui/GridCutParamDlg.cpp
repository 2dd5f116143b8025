/*
 * Copies two flags of a grid-cut record into check boxes when the dialog opens and writes them
 * back into the same record on OK, through an Applier that tracks whether anything changed.
 */
#include "expertlib/ui/GridCutParamDlg.h"

#include "expertlib/ui/CutParamDlgControls.h"

namespace Quorvant {

using namespace CutParamDlgControls;

GridCutParamDlg::GridCutParamDlg(wxWindow* parent) : GridCutParamDlg(GridCutParamPtr(), parent) {}

GridCutParamDlg::GridCutParamDlg(GridCutParamPtr param, wxWindow* parent)
    : QVDialog(TemplateID, parent), m_param(std::move(param))
{
    Bind(wxEVT_BUTTON, &GridCutParamDlg::OnBnClickedOk, this, 1);
}

bool GridCutParamDlg::OnInitDialog()
{
    QVDialog::OnInitDialog();
    // Without a record a default-constructed one stands in, so one path fills the boxes either
    // way.
    const GridCutParam shown = m_param ? *m_param : GridCutParam();
    m_inner = Check(this, 1376);
    m_outer = Check(this, 1127);
    if (m_inner)
        m_inner->SetValue(shown.IsVertical_4_inner());
    if (m_outer)
        m_outer->SetValue(shown.IsCCW_4_outer());
    return true;
}

void GridCutParamDlg::OnBnClickedOk(wxCommandEvent&)
{
    if (m_param) {
        GridCutParam& p = *m_param;
        Applier apply;
        apply.Flag(m_inner, p.IsVertical_4_inner(), [&](bool v) { p.IsVertical_4_inner(v); });
        apply.Flag(m_outer, p.IsCCW_4_outer(), [&](bool v) { p.IsCCW_4_outer(v); });
        if (apply.Changed())
            p.SetModified(1);
    }
    // Reached with or without a record, so OK closes the dialog in both cases.
    EndModal(1);
}

} // namespace Quorvant
