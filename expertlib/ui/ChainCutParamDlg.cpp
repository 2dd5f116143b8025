/*
 * Edits the chain cutting settings of one record through four check boxes and two number boxes.
 * OnInitDialog fills them, UpdateEnabling keeps the number boxes in step with their check boxes,
 * and OK writes the values back through an Applier. Until OK the record itself is not touched.
 */
#include "expertlib/ui/ChainCutParamDlg.h"

#include "expertlib/ui/CutParamDlgControls.h"

namespace Quorvant {

using namespace CutParamDlgControls;

ChainCutParamDlg::ChainCutParamDlg(ChainCutParamPtr param, wxWindow* parent)
    : QVDialog(TemplateID, parent), m_param(std::move(param))
{
    Bind(wxEVT_BUTTON, &ChainCutParamDlg::OnBnClickedOk, this, 1);
    // Skip passes the click on to further handlers after the update.
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) { UpdateEnabling(); e.Skip(); }, 1233);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) { UpdateEnabling(); e.Skip(); }, 1235);
}

bool ChainCutParamDlg::OnInitDialog()
{
    QVDialog::OnInitDialog();
    // Without a record a default one supplies the values shown, and OK then stores nothing.
    ChainCutParam shown = m_param ? *m_param : ChainCutParam();
    m_alongContour = Check(this, 1233);
    m_avoidDis = Number(this, 1234, shown.GetAvoidDis(), false);
    m_optimisePartOrder = Check(this, 1235);
    m_includeRatio = Number(this, 1236, shown.GetIncludeRatio(), false);
    m_optimiseCutDir = Check(this, 1237);
    m_cutOffMaterial = Check(this, 1238);
    if (m_alongContour)
        m_alongContour->SetValue(shown.IsCutAlongContour());
    if (m_optimisePartOrder)
        m_optimisePartOrder->SetValue(shown.GetIsOptimaizePartOrderInChainCutSequence());
    if (m_optimiseCutDir)
        m_optimiseCutDir->SetValue(shown.GetIsOptimaizeCutDirection());
    if (m_cutOffMaterial)
        m_cutOffMaterial->SetValue(shown.GetIsCutOffMaterial());
    // Setting a check box from code sends no click event, so the first update has to be called
    // here.
    UpdateEnabling();
    return true;
}

// The avoid distance can be edited only while cutting along the contour is off, the include ratio
// only while the part order is optimised.
void ChainCutParamDlg::UpdateEnabling()
{
    if (m_avoidDis && m_alongContour)
        m_avoidDis->Enable(!m_alongContour->GetValue());
    if (m_includeRatio && m_optimisePartOrder)
        m_includeRatio->Enable(m_optimisePartOrder->GetValue());
}

void ChainCutParamDlg::OnBnClickedOk(wxCommandEvent&)
{
    if (m_param) {
        ChainCutParam& p = *m_param;
        Applier apply(Tolerance);
        apply.Flag(m_alongContour, p.IsCutAlongContour(), [&](bool v) { p.IsCutAlongContour(v); });
        apply.Number(m_avoidDis, p.GetAvoidDis(), [&](double v) { p.SetAvoidDis(v); });
        apply.Flag(m_optimisePartOrder, p.GetIsOptimaizePartOrderInChainCutSequence(),
                   [&](bool v) { p.SetIsOptimaizePartOrderInChainCutSequence(v); });
        apply.Number(m_includeRatio, p.GetIncludeRatio(), [&](double v) { p.SetIncludeRatio(v); });
        apply.Flag(m_optimiseCutDir, p.GetIsOptimaizeCutDirection(), [&](bool v) { p.SetIsOptimaizeCutDirection(v); });
        apply.Flag(m_cutOffMaterial, p.GetIsCutOffMaterial(), [&](bool v) { p.SetIsCutOffMaterial(v); });
        if (apply.Changed())
            p.SetModified(1);
    }
    EndModal(1);
}

} // namespace Quorvant
