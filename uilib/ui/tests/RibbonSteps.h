#pragma once
// What the window tests of ribbon panels share: what a panel shows at one window width, and a
// check that every button of a panel showing its groups lies whole in its bar, the bars side by
// side inside the panel.
#include <gtest/gtest.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/panel.h>

#include <ostream>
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

// The widths a panel took while it showed its groups, from the widest window to the narrowest
// (each step of `narrowing` holds the panel at index `p`): never wider in a narrower window,
// never back from collapsed.
inline std::vector<int> WidthsWhileWhole(const std::vector<std::vector<PanelSeen>>& narrowing, size_t p)
{
    std::vector<int> widths;
    bool collapsed = false;
    for (const std::vector<PanelSeen>& seen : narrowing) {
        if (seen[p].collapsed) {
            collapsed = true;
            continue;
        }
        EXPECT_FALSE(collapsed) << "once collapsed, it stays so in a narrower window";
        if (widths.empty() || widths.back() != seen[p].width) {
            if (!widths.empty())
                EXPECT_LT(seen[p].width, widths.back()) << "never wider in a narrower window";
            widths.push_back(seen[p].width);
        }
    }
    return widths;
}

} // namespace Quorvant::Testing
