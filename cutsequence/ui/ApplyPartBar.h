#pragma once
// The apply-part bar's window (template 30166, 286 x 30 dialog units): a panel over the view
// bound to the editor's ApplyPartDlg. Made, it ticks "Apply to the whole part." (1366) and
// writes that to the state; every click on the box is written at once. "Quit Current Action"
// (1085, tooltip 14771) posts 14997 with 3 to the current view and hides the bar. Background
// RGB(239, 247, 253) on the panel and its children. The box keeps its state while the bar is
// hidden and shown again.
#include "cutsequence/ui/CheckBoxActionBar.h"

namespace Quorvant {

class ApplyPartDlg;

class ApplyPartBar : public CheckBoxActionBar {
public:
    explicit ApplyPartBar(ApplyPartDlg& state);

protected:
    void OnPanelCreated(wxPanel& panel) override;

private:
    ApplyPartDlg& m_state;
};

} // namespace Quorvant
