#pragma once
// The select bar of the sheet editor (template 30231): "Select Loop" (1613) switches the view
// between the loop selection (14997 with 1 when ticked) and the placement selection (2 when
// cleared); "Auto-Select Same Parts or Same Loops" (1614) is read by the loop selection;
// "Hide Sequences" (1615) posts 14996 with 0 when ticked and 1 when cleared. All three start
// cleared and keep their values while the editor lives. Background RGB(239, 247, 253).
#include "partlayout/editor/ISheetActionBars.h"
#include "partlayout/ui/panes/FloatingActionBar.h"

class wxCommandEvent;

namespace Quorvant {

class SelectPartOrLoopActionBar : public FloatingActionBar, public ISelectPartOrLoopBar {
public:
    static constexpr int TemplateID = 30231;
    static constexpr int SelectLoopID = 1613;
    static constexpr int AutoSelectSameID = 1614;
    static constexpr int HideSequencesID = 1615;

    SelectPartOrLoopActionBar();

    int IsSelectLoop() const override { return m_bSelectLoop; }
    int IsAutoSelectSame() const override { return m_bAutoSelectSame; }
    int IsHideSequences() const override { return m_bHideSequences; }

protected:
    void OnPanelCreated(wxPanel& panel) override;

private:
    // The fields from the check boxes.
    void UpdateData();
    void OnSelectLoopInstance(wxCommandEvent& event);
    void OnAutoSelectSamePartsOrLoops(wxCommandEvent& event);
    void OnHideCutSequence(wxCommandEvent& event);

    int m_bSelectLoop = 0;
    int m_bAutoSelectSame = 0;
    int m_bHideSequences = 0;
};

} // namespace Quorvant
