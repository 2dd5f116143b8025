/*
 * Edits six settings of a shared nesting rule in a modal dialog. OnInitDialog fills the controls
 * from a copy, and nothing reaches the rule until OnBnClickedOk compares the controls with it.
 * Flags and decimal numbers go through an Applier, whole numbers through a local helper, and both
 * results decide whether the rule is marked.
 */
#include "expertlib/ui/NestAdvParamDlg.h"

#include "expertlib/ui/CutParamDlgControls.h"

#include <cmath>

namespace Quorvant {

using namespace CutParamDlgControls;

NestAdvParamDlg::NestAdvParamDlg(NestingRulePtr rule, wxWindow* parent) : QVDialog(TemplateID, parent), m_rule(std::move(rule))
{
    Bind(wxEVT_BUTTON, &NestAdvParamDlg::OnBnClickedOk, this, 1);
}

bool NestAdvParamDlg::OnInitDialog()
{
    QVDialog::OnInitDialog();
    // Without a rule the dialog shows the values of a default-constructed one, and OK then just
    // closes it.
    const NestingRule shown = m_rule ? *m_rule : NestingRule();
    m_gridNest = Check(this, 1101);
    m_createGrid = Check(this, 1102);
    m_time = Number(this, 1352, shown.GetAllowedTime(), false, 0);
    m_evalFactor = Number(this, 1353, shown.GetEvalFactor(), false, 0);
    m_rotStep = Number(this, 1351, shown.GetPartRotStep(), false);
    m_tilt = Number(this, 1354, shown.GetAllowedTiltAngle(), false);
    if (m_gridNest)
        m_gridNest->SetValue(shown.OnlyUseGridNest() != 0);
    if (m_createGrid)
        m_createGrid->SetValue(shown.IsCreateGrid() != 0);
    return true;
}

void NestAdvParamDlg::OnBnClickedOk(wxCommandEvent&)
{
    if (m_rule) {
        NestingRule& r = *m_rule;
        Applier apply(AngleTolerance);
        apply.Flag(m_gridNest, r.OnlyUseGridNest() != 0, [&](bool v) { r.OnlyUseGridNest(v ? 1 : 0); });
        apply.Flag(m_createGrid, r.IsCreateGrid() != 0, [&](bool v) { r.IsCreateGrid(v ? 1 : 0); });
        apply.Number(m_rotStep, r.GetPartRotStep(), [&](double v) { r.SetPartRotStep(v); });
        apply.Number(m_tilt, r.GetAllowedTiltAngle(), [&](double v) { r.SetAllowedTiltAngle(v); });
        bool changed = apply.Changed();
        auto whole = [&](QvNumberEditBox* box, int stored, auto set) {
            if (!box)
                return;
            const double typed = NumberOf(box);
            // An emptied box, or a number past what an int holds, stores nothing.
            if (typed == QvNumberEditBox::NoValue || !(std::fabs(typed) < 2147483647.0))
                return;
            // The fraction is dropped, not rounded: 90.7 becomes 90, and with 90 stored nothing
            // changes.
            const int value = static_cast<int>(std::trunc(typed));
            if (value != stored) {
                set(value);
                changed = true;
            }
        };
        whole(m_time, r.GetAllowedTime(), [&](int v) { r.SetAllowedTime(v); });
        whole(m_evalFactor, r.GetEvalFactor(), [&](int v) { r.SetEvalFactor(v); });
        // Marked once, after both groups of fields have had their say.
        if (changed)
            r.SetModified(1);
    }
    EndModal(1);
}

} // namespace Quorvant
