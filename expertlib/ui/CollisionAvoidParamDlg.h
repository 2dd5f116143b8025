#pragma once
// "Collision Avoidance Setting" (template 30107): the collision avoidance record. The list
// 1113 holds "Inner Holes Only" (0) and "All Contours" (1). OK stores each field that differs
// and marks the record modified; Cancel changes nothing.
#include "expertlib/CollisionAvoidParam.h"
#include "uilib/ui/QVDialog.h"

namespace Quorvant {

class QvCheckBox;
class QvChoice;
class QvNumberEditBox;

class CollisionAvoidParamDlg : public QVDialog {
public:
    static constexpr int TemplateID = 30107;

    CollisionAvoidParamDlg(CollisionAvoidParamPtr param, wxWindow* parent = nullptr);

    bool OnInitDialog() override;

private:
    void OnBnClickedOk(wxCommandEvent& event);

    CollisionAvoidParamPtr m_param;
    QvCheckBox* m_adjust = nullptr;
    QvChoice* m_adjustType = nullptr;
    QvCheckBox* m_generatePath = nullptr;
    QvNumberEditBox* m_cutOut = nullptr;
    QvNumberEditBox* m_avoidDis = nullptr;
    QvNumberEditBox* m_avoidRatio = nullptr;
};

} // namespace Quorvant
