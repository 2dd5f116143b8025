#pragma once
// The spread bar of the sheet editor (template 30165): "Apply the changes to all other same
// parts." (1365) is read by the loop-feature actions at each edit; a click on it reads the box
// and tells the observers (-1), so that an open lead panel refills. "Quit Current Action"
// (1085, tooltip 14771) posts 14997 with 3 and hides the bar. Spread starts cleared.
// Background RGB(239, 247, 253).
#include "basedata/SubjectBase.h"
#include "partlayout/editor/ISheetActionBars.h"
#include "partlayout/ui/panes/FloatingActionBar.h"

class wxCommandEvent;

namespace Quorvant {

class SpreadSamePartDlg : public FloatingActionBar, public ISpreadSamePartBar, public SubjectBase {
public:
    static constexpr int TemplateID = 30165;
    static constexpr int SpreadID = 1365;
    static constexpr int QuitID = 1085;
    static constexpr int QuitTip = 14771;

    SpreadSamePartDlg();

    int IsSpread() const override { return m_bSpread; }

protected:
    // The bars built from a template with the same spread box and Quit button.
    explicit SpreadSamePartDlg(int templateId);
    void OnPanelCreated(wxPanel& panel) override;
    // Whether the box is ticked (0 before the panel exists).
    int IsTicked(int id) const;

private:
    void OnSpread(wxCommandEvent& event);
    void OnQuit(wxCommandEvent& event);

    int m_bSpread = 0;
};

} // namespace Quorvant
