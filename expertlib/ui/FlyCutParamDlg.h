#pragma once
// "Fly Cut Setting" (template 30174): the fly-cut parameters of a cut sequence rule. Check box
// 1377 "Start With Vertical Cut" and the largest turning radius 1378 (four decimals, no minus
// sign). OK stores each field that differs from the held object (exact comparison), marks
// the object modified when any did and ends with OK; Cancel changes nothing. Made without an
// object (dynamic creation) the dialog shows the defaults and stores nothing.
#include "expertlib/FlyCutParam.h"
#include "uilib/ui/QVDialog.h"

namespace Quorvant {

class QvCheckBox;
class QvNumberEditBox;

class FlyCutParamDlg : public QVDialog {
public:
    static constexpr int TemplateID = 30174;

    explicit FlyCutParamDlg(wxWindow* parent = nullptr);
    explicit FlyCutParamDlg(FlyCutParamPtr param, wxWindow* parent = nullptr);

    bool OnInitDialog() override;

private:
    void OnBnClickedOk(wxCommandEvent& event);

    FlyCutParamPtr m_param;
    QvCheckBox* m_vertical = nullptr;
    QvNumberEditBox* m_radius = nullptr;
};

} // namespace Quorvant
