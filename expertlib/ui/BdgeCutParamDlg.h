#pragma once
// "Bridge Cutting Setting" (template 30153): the bridge width of a cut sequence rule's bridge
// record, negative widths allowed. OK stores a width that differs and marks the record
// modified; Cancel changes nothing.
#include "expertlib/BdgeCutParam.h"
#include "uilib/ui/QVDialog.h"

namespace Quorvant {

class QvNumberEditBox;

class BdgeCutParamDlg : public QVDialog {
public:
    static constexpr int TemplateID = 30153;

    BdgeCutParamDlg(BdgeCutParamPtr param, wxWindow* parent = nullptr);

    bool OnInitDialog() override;

private:
    void OnBnClickedOk(wxCommandEvent& event);

    BdgeCutParamPtr m_param;
    QvNumberEditBox* m_width = nullptr;
};

} // namespace Quorvant
