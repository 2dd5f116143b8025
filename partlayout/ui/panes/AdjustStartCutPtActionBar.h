#pragma once
// The start-cut bar of the sheet editor (template 30233): the spread bar's box and Quit
// button, and "Snap geometry end points." (1366, ticked at the start), read by the start-cut
// action on every move; a click on it tells the observers (-1) as the spread box does.
#include "partlayout/ui/panes/SpreadSamePartDlg.h"

namespace Quorvant {

class AdjustStartCutPtActionBar : public SpreadSamePartDlg, public IAdjustStartCutPtBar {
public:
    static constexpr int TemplateID = 30233;
    static constexpr int SnapID = 1366;

    AdjustStartCutPtActionBar();

    int IsSpread() const override { return SpreadSamePartDlg::IsSpread(); }
    int IsSnapGeometryEndPt() const override { return m_bSnap; }

protected:
    void OnPanelCreated(wxPanel& panel) override;

private:
    void OnSnap(wxCommandEvent& event);

    int m_bSnap = 1;
};

} // namespace Quorvant
