/*
 * Sets several button bars side by side in one ribbon panel and answers the ribbon's questions
 * about the next smaller or larger size from a ladder of widths. Realize measures each bar into
 * m_widths and m_compactWidth, Steps builds the ladder from them, and StepFor picks the step for a
 * client width. Layout uses the same ladder as the size queries, so a size handed out is one it
 * can fill. The vectors share the group's index; the measured ones match the groups only after
 * Realize.
 */
#include "uilib/ui/RibbonGroupsPanel.h"

#include <wx/dcclient.h>
#include <wx/ribbon/art.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/sizer.h>

#include <algorithm>

namespace Quorvant {

RibbonGroupsPanel::RibbonGroupsPanel(wxWindow* parent, const wxString& label, const wxBitmap& minimisedIcon)
    : wxRibbonPanel(parent, wxID_ANY, label, minimisedIcon)
{
    SetSizer(new wxBoxSizer(wxHORIZONTAL));
}

wxRibbonButtonBar* RibbonGroupsPanel::AddGroup()
{
    auto* bar = new wxRibbonButtonBar(this);
    // A shrunk panel that was opened measures itself again once closed, with its bars hidden:
    // they keep their room in the sizer even then, or the panel would open as an empty sliver
    // from then on.
    GetSizer()->Add(bar, 0, wxEXPAND | wxRIGHT | wxRESERVE_SPACE_EVEN_IF_HIDDEN, GroupGap);
    m_groups.push_back(bar);
    m_compact.push_back(false);
    m_labels.emplace_back();
    return bar;
}

void RibbonGroupsPanel::AddButton(wxRibbonButtonBar* group, int id, const wxString& label, const wxBitmap& picture)
{
    const auto it = std::find(m_groups.begin(), m_groups.end(), group);
    if (it == m_groups.end())
        return;
    group->AddButton(id, label, picture, label);
    m_labels[static_cast<size_t>(it - m_groups.begin())].emplace_back(id, label);
}

void RibbonGroupsPanel::KeepLabels()
{
    m_keepLabels = true;
    StayOpen();
}

void RibbonGroupsPanel::StayOpen()
{
    m_flags |= wxRIBBON_PANEL_NO_AUTO_MINIMISE;
}

void RibbonGroupsPanel::Compact(size_t group, bool compact)
{
    // Layout asks for this each time it runs; without the early return every call would realise
    // the bar again.
    if (m_compact[group] == compact)
        return;
    m_compact[group] = compact;
    wxRibbonButtonBar* bar = m_groups[group];
    for (const auto& [id, label] : m_labels[group])
        bar->SetButtonText(id, compact ? wxString(" ") : label); // a blank keeps the rows' height
    bar->Realize();
}

wxString RibbonGroupsPanel::LabelOf(int id) const
{
    for (const auto& group : m_labels)
        for (const auto& [button, label] : group)
            if (button == id)
                return label;
    return wxString();
}

bool RibbonGroupsPanel::Realize()
{
    // Labels come back first, so that the toolkit and the loop below measure the bars at full
    // width.
    for (size_t i = 0; i < m_groups.size(); ++i)
        Compact(i, false);
    const bool done = wxRibbonPanel::Realize();
    m_widths.assign(m_groups.size(), {});
    m_compactWidth.assign(m_groups.size(), 0);
    for (size_t i = 0; i < m_groups.size(); ++i) {
        wxRibbonButtonBar* bar = m_groups[i];
        const wxSize best = bar->GetBestSize();
        // Walks the bar's layouts from its best size down. An answer with no width, or one no
        // narrower, ends the walk, so each list falls strictly and has at least one entry.
        for (wxSize size = best;;) {
            m_widths[i].push_back(size.x);
            const wxSize smaller = bar->GetNextSmallerSize(wxHORIZONTAL, size);
            if (smaller.x <= 0 || smaller.x >= size.x)
                break;
            size = smaller;
        }
        if (m_keepLabels)
            continue;
        Compact(i, true);
        const wxSize compact = bar->GetMinSize();
        // With layouts of 180, 120 and 70, blank labels at 28 count as a further step; at 70 they
        // gain nothing and 0 stays.
        if (compact.x < m_widths[i].back() && compact.y <= best.y)
            m_compactWidth[i] = compact.x;
        Compact(i, false);
    }
    if (m_art && !m_groups.empty()) {
        // The panel collapses only where its groups at their least do not fit.
        wxClientDC dc(this);
        const wxSize client = m_art->GetPanelClientSize(dc, this, m_smallest_unminimised_size, nullptr);
        m_smallest_unminimised_size = m_art->GetPanelSize(dc, this, wxSize(Width(Steps().back()), client.y), nullptr);
    }
    return done;
}

// When false, the callers fall back to the toolkit's own sizing; when true, m_art may be used and
// Steps has widths for each group.
bool RibbonGroupsPanel::HoldsGroups() const
{
    // While the panel is opened, its groups live in the toolkit's opened panel.
    return m_art && !m_groups.empty() && m_widths.size() == m_groups.size() &&
           std::all_of(m_groups.begin(), m_groups.end(), [this](wxRibbonButtonBar* bar) { return bar->GetParent() == this; });
}

// The gap after the last group counts too, as does the right border in the sizer: {100, 60} gives
// 172.
int RibbonGroupsPanel::Width(const Step& step)
{
    int width = 0;
    for (int group : step)
        width += group + GroupGap;
    return width;
}

// Groups of 120, 80, 50 and of 100, 60 give {120, 100}, {80, 100}, {80, 60}, {50, 60}, with total
// widths 232, 192, 152 and 122. Each pass moves one group one entry on, so the loop ends; the
// first step is there from the start, so the result is never empty.
std::vector<RibbonGroupsPanel::Step> RibbonGroupsPanel::Steps() const
{
    // Each group's widths from its widest, and which of them it is at.
    std::vector<std::vector<int>> widths = m_widths;
    for (size_t i = 0; i < widths.size(); ++i)
        if (m_compactWidth[i] > 0)
            widths[i].push_back(m_compactWidth[i]);
    std::vector<size_t> at(widths.size(), 0);
    Step step;
    for (const std::vector<int>& group : widths)
        step.push_back(group.front());
    std::vector<Step> steps{step};
    for (;;) {
        int widest = -1;
        // Of equally wide groups the leftmost gives way first.
        for (size_t i = 0; i < widths.size(); ++i)
            if (at[i] + 1 < widths[i].size() && (widest < 0 || step[i] > step[static_cast<size_t>(widest)]))
                widest = static_cast<int>(i);
        if (widest < 0)
            return steps;
        const auto group = static_cast<size_t>(widest);
        step[group] = widths[group][++at[group]];
        steps.push_back(step);
    }
}

// With steps 232, 192, 152 and 122 wide, a client width of 160 picks index 2 (152), and one of 100
// picks the last although it is too wide.
size_t RibbonGroupsPanel::StepFor(const std::vector<Step>& steps, int clientWidth)
{
    for (size_t i = 0; i < steps.size(); ++i)
        if (Width(steps[i]) <= clientWidth)
            return i;
    return steps.size() - 1;
}

wxSize RibbonGroupsPanel::ClientSize(wxSize panelSize) const
{
    wxClientDC dc(const_cast<RibbonGroupsPanel*>(this));
    return m_art->GetPanelClientSize(dc, this, panelSize, nullptr);
}

// The art provider adds the panel's frame to the width; the height stays that of the size passed
// in.
wxSize RibbonGroupsPanel::PanelSize(int clientWidth, wxSize like) const
{
    wxClientDC dc(const_cast<RibbonGroupsPanel*>(this));
    const wxSize client(clientWidth, ClientSize(like).y);
    return wxSize(m_art->GetPanelSize(dc, this, client, nullptr).x, like.y);
}

wxSize RibbonGroupsPanel::DoGetNextSmallerSize(wxOrientation direction, wxSize relative_to) const
{
    if (!(direction & wxHORIZONTAL) || !HoldsGroups() || IsMinimised(relative_to))
        return wxRibbonPanel::DoGetNextSmallerSize(direction, relative_to);
    const std::vector<Step> steps = Steps();
    const int client = ClientSize(relative_to).x;
    const size_t at = StepFor(steps, client);
    // Spare room goes before a group shrinks: at client width 200 the step of 192 fits, so the
    // answer is 192, and asked again at 192 it is 152.
    if (Width(steps[at]) < client)
        return PanelSize(Width(steps[at]), relative_to);
    if (at + 1 < steps.size())
        return PanelSize(Width(steps[at + 1]), relative_to);
    // No group can give way further: the panel collapses to its button.
    return CanAutoMinimise() ? m_minimised_size : relative_to;
}

wxSize RibbonGroupsPanel::DoGetNextLargerSize(wxOrientation direction, wxSize relative_to) const
{
    if (!(direction & wxHORIZONTAL) || !HoldsGroups())
        return wxRibbonPanel::DoGetNextLargerSize(direction, relative_to);
    const std::vector<Step> steps = Steps();
    if (IsMinimised(relative_to))
        return PanelSize(Width(steps.back()), wxSize(relative_to.x, std::max(relative_to.y, m_smallest_unminimised_size.y)));
    const size_t at = StepFor(steps, ClientSize(relative_to).x);
    return at == 0 ? relative_to : PanelSize(Width(steps[at - 1]), relative_to);
}

wxSize RibbonGroupsPanel::GetPanelSizerBestSize() const
{
    // HoldsGroups is not asked, since the best size is wanted too while the groups sit in the
    // opened panel.
    if (m_groups.empty() || m_widths.size() != m_groups.size())
        return wxRibbonPanel::GetPanelSizerBestSize();
    int height = 0;
    for (wxRibbonButtonBar* bar : m_groups)
        height = std::max(height, bar->GetBestSize().y);
    return wxSize(Width(Steps().front()), height);
}

void RibbonGroupsPanel::DoSetSize(int x, int y, int width, int height, int sizeFlags)
{
    // The base call comes first, since it settles whether the panel is collapsed at the new size.
    wxRibbonPanel::DoSetSize(x, y, width, height, sizeFlags);
    // Collapsed, the panel opens with its groups at their full size.
    if (IsMinimised() && m_compact.size() == m_groups.size())
        for (size_t i = 0; i < m_groups.size(); ++i)
            Compact(i, false);
}

bool RibbonGroupsPanel::Layout()
{
    if (!HoldsGroups() || IsMinimised())
        return wxRibbonPanel::Layout();
    wxClientDC dc(this);
    wxPoint at;
    const wxSize client = m_art->GetPanelClientSize(dc, this, GetSize(), &at);
    const std::vector<Step> steps = Steps();
    const Step& step = steps[StepFor(steps, client.x)];
    // The width tells the states apart: a group's compact width is less than each of its toolkit
    // widths.
    for (size_t i = 0; i < m_groups.size(); ++i)
        Compact(i, m_compactWidth[i] > 0 && step[i] == m_compactWidth[i]);
    const bool done = wxRibbonPanel::Layout();
    // The sizer gives each group its least width: each is given the width of its step instead.
    for (size_t i = 0; i < m_groups.size(); ++i) {
        // With step {80, 60} and a client area starting at 4, the groups start at 4 and 90.
        m_groups[i]->SetSize(at.x, at.y, step[i], client.y);
        at.x += step[i] + GroupGap;
    }
    return done;
}

} // namespace Quorvant
