#pragma once
// "Grid Cut" (template 30173): the grid-cut parameters of a cut sequence rule. Check boxes
// 1376 "Vertical to Horizontal for inner cut" and 1127 "CCW for boundary cut". OK stores each
// flag that differs from the held object, first the inner then the outer, marks the object
// modified when any did and ends with OK; Cancel changes nothing. Made without an object
// (dynamic creation) the dialog shows the defaults and stores nothing.
#include "expertlib/GridCutParam.h"
#include "uilib/ui/QVDialog.h"

namespace Quorvant {

class QvCheckBox;

class GridCutParamDlg : public QVDialog {
public:
    static constexpr int TemplateID = 30173;

    explicit GridCutParamDlg(wxWindow* parent = nullptr);
    explicit GridCutParamDlg(GridCutParamPtr param, wxWindow* parent = nullptr);

    bool OnInitDialog() override;

private:
    void OnBnClickedOk(wxCommandEvent& event);

    GridCutParamPtr m_param;
    QvCheckBox* m_inner = nullptr;
    QvCheckBox* m_outer = nullptr;
};

} // namespace Quorvant
