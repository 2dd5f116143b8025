#pragma once
// "Chain Cut Param" (template 30180): the chain cutting record. The avoid distance (1234) is
// enabled while "Avoid Along Contour" (1233) is clear, the include ratio (1236) while
// "Optimaize Part Order" (1235) is set; the hidden 1237 and 1238 still carry their flags. OK
// stores each field that differs (a number only beyond 0.0001) and marks the record
// modified; Cancel changes nothing.
#include "expertlib/ChainCutParam.h"
#include "uilib/ui/QVDialog.h"

namespace Quorvant {

class QvCheckBox;
class QvNumberEditBox;

class ChainCutParamDlg : public QVDialog {
public:
    static constexpr int TemplateID = 30180;
    static constexpr double Tolerance = 0.0001;

    ChainCutParamDlg(ChainCutParamPtr param, wxWindow* parent = nullptr);

    bool OnInitDialog() override;

private:
    void UpdateEnabling();
    void OnBnClickedOk(wxCommandEvent& event);

    ChainCutParamPtr m_param;
    QvCheckBox* m_alongContour = nullptr;
    QvNumberEditBox* m_avoidDis = nullptr;
    QvCheckBox* m_optimisePartOrder = nullptr;
    QvNumberEditBox* m_includeRatio = nullptr;
    QvCheckBox* m_optimiseCutDir = nullptr;
    QvCheckBox* m_cutOffMaterial = nullptr;
};

} // namespace Quorvant
