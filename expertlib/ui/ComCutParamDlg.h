#pragma once
// "Common Cutting Setting" (template 4691): the common-line cutting record. The direction list
// (1130) holds "CW" (0) and "CCW" (1); checking "Enable C-Style Cut" (1125) sets the over-cut
// (1128) to 0 and disables it, clearing it enables the over-cut again. OK stores each field
// that differs and marks the record modified; Cancel changes nothing.
#include "expertlib/ComCutParam.h"
#include "uilib/ui/QVDialog.h"

namespace Quorvant {

class QvCheckBox;
class QvChoice;
class QvNumberEditBox;

class ComCutParamDlg : public QVDialog {
public:
    static constexpr int TemplateID = 4691;

    ComCutParamDlg(ComCutParamPtr param, wxWindow* parent = nullptr);

    bool OnInitDialog() override;

private:
    void OnCheckCStyle(wxCommandEvent& event);
    void OnBnClickedOk(wxCommandEvent& event);

    ComCutParamPtr m_param;
    QvChoice* m_direction = nullptr;
    QvNumberEditBox* m_overCut = nullptr;
    QvCheckBox* m_cStyle = nullptr;
};

} // namespace Quorvant
