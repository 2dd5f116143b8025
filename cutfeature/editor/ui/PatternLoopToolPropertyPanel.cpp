#include "cutfeature/editor/ui/PatternLoopToolPropertyPanel.h"

namespace Quorvant {

PatternLoopToolPropertyPanel* PatternLoopToolPropertyPanel::s_pInstance = nullptr;

PatternLoopToolPropertyPanel* PatternLoopToolPropertyPanel::GetInstance(wxWindow* parent)
{
    PatternLoopToolPropertyPanel* const panel = Instance(s_pInstance, parent);
    if (panel && parent && panel->GetGrid())
        panel->GetGrid()->Hide();
    return panel;
}

namespace {

// The editor and its actions reach the panel through the link once this library is loaded.
const bool kLinked = (CutFeaturePanelLink::Install(CutFeaturePanelKind::Tool,
                                                   []() -> ICutFeaturePanel* { return PatternLoopToolPropertyPanel::GetInstance(nullptr); }),
                      true);

} // namespace

} // namespace Quorvant
