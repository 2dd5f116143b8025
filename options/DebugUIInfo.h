#pragma once
// The debugging views that the options dialog does not offer: whether the cut-node bar opens
// with the simulated path when a cutting simulation ends.
#include "options/OptionDefaults.h"

namespace Quorvant {

class DebugUIInfo {
public:
    int IsShowCutNodeBar() const { return m_showCutNodeBar; }
    void IsShowCutNodeBar(int show) { m_showCutNodeBar = show; }

    static constexpr const char* kGroupName = "DebugUIInfo";
    // Calls visit(attributeName, field) for every stored value, in file order.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit)
    {
        visit("ShowCutNodeBar", self.m_showCutNodeBar);
    }

private:
    int m_showCutNodeBar = OptionDefaults::kShowCutNodeBar;
};

} // namespace Quorvant
