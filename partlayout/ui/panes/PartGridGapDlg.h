#pragma once
// The modal "Part Spacing" dialog of a grid (template 30143): the spacing 3902 (the option's
// part distance, 4 decimals) and "Support Common Cut" 1126, which greys the spacing; OK (1)
// keeps the two, Cancel (2) leaves them.
#include "uilib/ui/QVDialog.h"

namespace Quorvant {

class PartGridGapDlg : public QVDialog {
public:
    static constexpr int TemplateID = 30143;

    explicit PartGridGapDlg(wxWindow* parent);

    bool OnInitDialog() override;

    // The distance entered (the option's until OK); commonCut gets the box's state at OK.
    double GetPartDis(int& commonCut) const;

private:
    void OnOK(wxCommandEvent& event);

    int m_bCommonCut = 0;
    double m_dPartDis = 0.0;
};

} // namespace Quorvant
