#pragma once
// What the window tests of ribbon panels share: what a panel shows at one window width, and a
// check that every button of a panel showing its groups lies whole in its bar, the bars side by
// side inside the panel.
#include <gtest/gtest.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/panel.h>

#include <functional>
#include <ostream>
#include <set>
#include <vector>

namespace Quorvant::Testing {

struct PanelSeen {
    bool collapsed = false;
    int width = 0;
    bool operator==(const PanelSeen&) const = default;
};

inline void PrintTo(const PanelSeen& seen, std::ostream* out)
{
    *out << (seen.collapsed ? "collapsed " : "") << seen.width;
}

inline PanelSeen SeenOf(const wxRibbonPanel* panel)
{
    return {panel->IsMinimised(), panel->GetSize().x};
}

inline void ExpectGroupsWhole(const wxRibbonPanel* panel)
{
    int left = 0;
    for (const wxWindow* child : panel->GetChildren()) {
        const auto* bar = dynamic_cast<const wxRibbonButtonBar*>(child);
        if (!bar)
            continue;
        EXPECT_TRUE(bar->IsShown());
        EXPECT_GE(bar->GetPosition().x, left) << "bars side by side";
        left = bar->GetRect().GetRight();
        EXPECT_TRUE(wxRect(panel->GetClientSize()).Contains(bar->GetRect())) << "bar inside its panel";
        for (size_t i = 0; i < bar->GetButtonCount(); ++i) {
            const wxRect button = bar->GetItemRect(bar->GetItemId(bar->GetItem(i)));
            EXPECT_TRUE(wxRect(bar->GetClientSize()).Contains(button)) << "button " << i << " whole";
            EXPECT_GE(button.height, 16);
        }
    }
}

// The widths a panel took while it showed its groups (each step of `narrowing` holds the panel at
// index `p`), the widest first. The page may widen one panel where another collapsed, so a
// panel's width need not fall with the window's.
inline std::vector<int> WidthsWhileWhole(const std::vector<std::vector<PanelSeen>>& narrowing, size_t p)
{
    std::set<int, std::greater<>> widths;
    for (const std::vector<PanelSeen>& seen : narrowing)
        if (!seen[p].collapsed)
            widths.insert(seen[p].width);
    return {widths.begin(), widths.end()};
}

} // namespace Quorvant::Testing
