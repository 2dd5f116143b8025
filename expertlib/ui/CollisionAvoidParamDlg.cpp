/*
 * Shows a collision avoidance record in its controls and writes the edits back on OK. OnInitDialog
 * fills the controls from a copy, so the caller's record stays untouched until OnBnClickedOk.
 * There one Applier receives each control together with the stored value and a setter, and reports
 * at the end whether anything changed.
 */
#include "expertlib/ui/CollisionAvoidParamDlg.h"

#include "expertlib/ExpLibText.h"
#include "expertlib/ui/CutParamDlgControls.h"

namespace Quorvant {

using namespace CutParamDlgControls;

CollisionAvoidParamDlg::CollisionAvoidParamDlg(CollisionAvoidParamPtr param, wxWindow* parent)
    : QVDialog(TemplateID, parent), m_param(std::move(param))
{
    Bind(wxEVT_BUTTON, &CollisionAvoidParamDlg::OnBnClickedOk, this, 1);
}

bool CollisionAvoidParamDlg::OnInitDialog()
{
    QVDialog::OnInitDialog();
    // Without a record a default-constructed one supplies the shown values, and OK then has
    // nothing to write to and just closes.
    const CollisionAvoidParam shown = m_param ? *m_param : CollisionAvoidParam();
    m_adjust = Check(this, 1125);
    m_adjustType = Choice(this, 1113, {ExpLibText::InnerHolesOnly, ExpLibText::AllContours});
    m_generatePath = Check(this, 1126);
    m_cutOut = Number(this, 1129, shown.GetCutOutAvoid(), false);
    m_avoidDis = Number(this, 1130, shown.GetAvoidDis(), false);
    m_avoidRatio = Number(this, 1131, shown.GetAvoidRatio(), false);
    if (m_adjust)
        m_adjust->SetValue(shown.GetIsAdjustStartCutPt() != 0);
    // A stored type other than ADJUST_ALL_CONTOURS shows row 0.
    if (m_adjustType)
        m_adjustType->SetSelection(shown.GetAdjustStartCutPtType() == ADJUST_ALL_CONTOURS ? 1 : 0);
    if (m_generatePath)
        m_generatePath->SetValue(shown.GetIsGenerateAvoidPath() != 0);
    return true;
}

void CollisionAvoidParamDlg::OnBnClickedOk(wxCommandEvent&)
{
    if (m_param) {
        CollisionAvoidParam& p = *m_param;
        Applier apply;
        apply.Flag(m_adjust, p.GetIsAdjustStartCutPt() != 0, [&](bool v) { p.SetIsAdjustStartCutPt(v ? 1 : 0); });
        // The row number is cast straight to the enum, so the order of the texts in OnInitDialog
        // must follow the enum values.
        apply.Index(m_adjustType, p.GetAdjustStartCutPtType(), 2,
                    [&](int v) { p.SetAdjustStartCutPtType(static_cast<AdjustStartCutPtType>(v)); });
        apply.Flag(m_generatePath, p.GetIsGenerateAvoidPath() != 0, [&](bool v) { p.SetIsGenerateAvoidPath(v ? 1 : 0); });
        apply.Number(m_cutOut, p.GetCutOutAvoid(), [&](double v) { p.SetCutOutAvoid(v); });
        apply.Number(m_avoidDis, p.GetAvoidDis(), [&](double v) { p.SetAvoidDis(v); });
        apply.Number(m_avoidRatio, p.GetAvoidRatio(), [&](double v) { p.SetAvoidRatio(v); });
        // The same Applier has seen all six fields, so one changed field is enough to mark the
        // record.
        if (apply.Changed())
            p.SetModified(1);
    }
    EndModal(1);
}

} // namespace Quorvant
