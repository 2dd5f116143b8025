#pragma once
// A ribbon panel whose buttons come in groups: the toolkit's button bars have no separators,
// so each group is a bar of its own, side by side in the panel. Where the page lacks room the
// panel gives way one step at a time: the widest group that can still shrink takes its next
// smaller layout (the toolkit's layouts of the bar: fewer large buttons, small buttons with
// labels), and last its small pictures alone, stacked, their labels as tips (the toolkit draws
// no button of its smallest class, so these are its small buttons with their labels taken
// away); only once no
// group can shrink further does the panel collapse to its one button. Widened, it grows back
// through the same steps. A collapsed panel opens with its groups at their full size.
//
// The groups stay in the panel's sizer: the toolkit's opened panel (a shrunk panel clicked)
// takes the sizer along and lays the groups out from it at their full size.
#include <wx/ribbon/panel.h>

#include <utility>
#include <vector>

class wxRibbonButtonBar;

namespace Quorvant {

class RibbonGroupsPanel : public wxRibbonPanel {
public:
    // The room between two groups.
    static constexpr int GroupGap = 6;

    RibbonGroupsPanel(wxWindow* parent, const wxString& label, const wxBitmap& minimisedIcon = wxNullBitmap);

    // A new, empty group after those there are.
    wxRibbonButtonBar* AddGroup();
    // A button at the end of the group; its label is its tip too, so that it is still named
    // where the group shows its pictures alone.
    void AddButton(wxRibbonButtonBar* group, int id, const wxString& label, const wxBitmap& picture);
    const std::vector<wxRibbonButtonBar*>& Groups() const { return m_groups; }
    // The panel's buttons keep their labels: its groups give way no further than the toolkit's
    // small buttons with labels, and the panel never collapses to its one button (the other
    // panels of the page give way first; where even then the page lacks room, it scrolls).
    // Before Realize.
    void KeepLabels();
    // The panel never collapses to its one button: its groups give way as far as they can and
    // no further (where the page then lacks room, it scrolls).
    void StayOpen();
    bool KeepsLabels() const { return m_keepLabels; }
    // The label a button was added with (also while its group shows its picture alone).
    wxString LabelOf(int id) const;

    bool Realize() override;
    bool Layout() override;

protected:
    wxSize DoGetNextSmallerSize(wxOrientation direction, wxSize relative_to) const override;
    wxSize DoGetNextLargerSize(wxOrientation direction, wxSize relative_to) const override;
    // The groups at their full size: what the panel asks for, and the size it opens at.
    wxSize GetPanelSizerBestSize() const override;
    void DoSetSize(int x, int y, int width, int height, int sizeFlags = wxSIZE_AUTO) override;

private:
    // The widths of the groups at one step.
    using Step = std::vector<int>;
    // Every step from all groups at full size to all at their least, each one group narrower
    // than the one before (the widest that can shrink).
    std::vector<Step> Steps() const;
    // Each group's pictures alone (true) or its buttons as the toolkit lays them out.
    void Compact(size_t group, bool compact);
    static int Width(const Step& step);
    // The first step whose groups fit in a client area of the width (the last where none does).
    static size_t StepFor(const std::vector<Step>& steps, int clientWidth);
    wxSize ClientSize(wxSize panelSize) const;
    wxSize PanelSize(int clientWidth, wxSize like) const;
    bool HoldsGroups() const;

    std::vector<wxRibbonButtonBar*> m_groups;
    // Each group's widths, measured when the panel is realised: its toolkit layouts from the
    // widest, then its pictures alone where that is narrower still.
    std::vector<std::vector<int>> m_widths;
    std::vector<int> m_compactWidth; // 0: the pictures alone are no narrower
    std::vector<bool> m_compact;
    std::vector<std::vector<std::pair<int, wxString>>> m_labels; // each group's buttons
    bool m_keepLabels = false;
};

} // namespace Quorvant
