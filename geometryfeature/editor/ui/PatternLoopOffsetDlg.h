#pragma once
// "Offset Param" (template 30151): the direction (radios 1313 "Inside", the first of its
// group, and 1314 "Outside") and the distance (box 1315, four decimals, no minus sign) of a
// loop offset. Defaults: direction 0, distance 0.1. A radio click takes the radio value; the
// distance is taken when the box loses the focus and again by OK, so a value typed and
// confirmed with OK without leaving the box counts. ShowModal answers 1 (OK) or 2 (Cancel).
//
// The class can be created by name: wxCreateDynamicObject("PatternLoopOffsetDlg") gives the
// dialog without parent.
#include "uilib/ui/QVDialog.h"

#include <vector>

class wxFocusEvent;

namespace Quorvant {

class QvNumberEditBox;
class QvRadioButton;

class PatternLoopOffsetDlg : public QVDialog {
public:
    static constexpr int IDD = 30151;
    static constexpr int IdInside = 1313;
    static constexpr int IdOutside = 1314;
    static constexpr int IdDistance = 1315;
    static constexpr int IdOk = 1;
    static constexpr int IdCancel = 2;

    explicit PatternLoopOffsetDlg(wxWindow* parent = nullptr);
    ~PatternLoopOffsetDlg() override;

    // 0 "Inside", 1 "Outside".
    int GetDirection() const { return m_direction; }
    void SetDirection(int direction) { m_direction = direction; }
    double GetDistance() const { return m_distance; }
    void SetDistance(double distance) { m_distance = distance; }

    bool OnInitDialog() override;

private:
    // The radios from the direction (toWindow) or the direction from the radios.
    void ExchangeDirection(bool toWindow);
    void TakeDistance();
    void OnRadio(wxCommandEvent& event);
    void OnKillDistance(wxFocusEvent& event);
    void OnOk(wxCommandEvent& event);

    std::vector<QvRadioButton*> m_radios;
    QvNumberEditBox* m_box = nullptr;
    int m_direction = 0;
    double m_distance = 0.1;

    wxDECLARE_DYNAMIC_CLASS(PatternLoopOffsetDlg);
};

} // namespace Quorvant
