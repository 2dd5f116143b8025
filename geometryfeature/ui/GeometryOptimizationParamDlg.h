#pragma once
// "Optimization Param" (template 30145): the allowed deviation of loop optimisation. The
// caller presets the value (SetdAllowOffset; 0 before that), shows the dialog and reads the
// value after OK (button 1; ShowModal answers 1, or 2 for Cancel, which keeps the preset).
//
// The box (3901) takes four decimals and no minus sign. Its value is taken when it loses the
// focus and again by OK, so Enter pressed in the box uses what was typed. OK refuses an empty
// box and 0: the dialog stays open with the box's text selected.
//
// The class can be created by name: wxCreateDynamicObject("GeometryOptimizationParamDlg")
// gives the dialog without parent.
#include "uilib/ui/QVDialog.h"

class wxFocusEvent;
class wxKeyEvent;

namespace Quorvant {

class QvNumberEditBox;

class GeometryOptimizationParamDlg : public QVDialog {
public:
    static constexpr int IDD = 30145;
    static constexpr int IdAllowOffset = 3901;
    static constexpr int IdLabel = 1266;

    explicit GeometryOptimizationParamDlg(wxWindow* parent = nullptr);
    ~GeometryOptimizationParamDlg() override;

    void SetdAllowOffset(double offset) { m_allowOffset = offset; }
    double GetdAllowOffset() const { return m_allowOffset; }

    bool OnInitDialog() override;
    void EndModal(int retCode) override;

private:
    void OnKillAllowOffset(wxFocusEvent& event);
    void OnBoxChar(wxKeyEvent& event);
    void OnBnClickedOk(wxCommandEvent& event);

    QvNumberEditBox* m_box = nullptr;
    double m_allowOffset = 0;
    double m_preset = 0;
    bool m_ended = false;

    wxDECLARE_DYNAMIC_CLASS(GeometryOptimizationParamDlg);
};

} // namespace Quorvant
