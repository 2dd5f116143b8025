#pragma once
// "Advance Setting" (template 549) of the nesting rule page: grid nesting (1101), creating a
// part grid (1102), the allowed nesting time in seconds (1352) and evaluation factor (1353),
// whole numbers, and the part rotation step (1351) and allowed tilt angle (1354) with four
// decimals; no negatives. OK stores what changed and marks the rule: the flags when they
// differ, step and tilt when they differ by more than 0.0001, time and factor as the whole
// part of the typed number when it differs. Cancel changes nothing.
#include "expertlib/NestingRule.h"
#include "uilib/ui/QVDialog.h"

namespace Quorvant {

class QvCheckBox;
class QvNumberEditBox;

class NestAdvParamDlg : public QVDialog {
public:
    static constexpr int TemplateID = 549;
    static constexpr double AngleTolerance = 0.0001;

    explicit NestAdvParamDlg(NestingRulePtr rule, wxWindow* parent = nullptr);

    bool OnInitDialog() override;

private:
    void OnBnClickedOk(wxCommandEvent& event);

    NestingRulePtr m_rule;
    QvCheckBox* m_gridNest = nullptr;
    QvCheckBox* m_createGrid = nullptr;
    QvNumberEditBox* m_time = nullptr;
    QvNumberEditBox* m_evalFactor = nullptr;
    QvNumberEditBox* m_rotStep = nullptr;
    QvNumberEditBox* m_tilt = nullptr;
};

} // namespace Quorvant
