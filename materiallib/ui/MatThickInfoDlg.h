#pragma once
// "Material Thickness Info" (template 30098): creates a thickness from the thickness (1074,
// 0.1 with four decimals, no minus sign) and a comment (1106). OK makes a new
// MaterialThickness named by the thickness with two decimals (2 gives "2.00"); it is neither
// given a parent nor saved. A zero thickness is taken as entered.
#include "materiallib/MaterialThickness.h"
#include "uilib/ui/QVDialog.h"

namespace Quorvant {

class QvNumberEditBox;

class MatThickInfoDlg : public QVDialog {
public:
    static constexpr int TemplateID = 30098;
    static constexpr int ThicknessID = 1074;
    static constexpr int CommentID = 1106;

    explicit MatThickInfoDlg(wxWindow* parent = nullptr);

    // The thickness made by OK; empty until then.
    MaterialThicknessPtr GetMatThick() const { return m_thickness; }

private:
    void OnOK(wxCommandEvent& event);

    QvNumberEditBox* m_value = nullptr;
    MaterialThicknessPtr m_thickness;
};

} // namespace Quorvant
