#include "cutfeature/editor/ui/PatternLoopStartCutPropertyPanel.h"

namespace Quorvant {

PatternLoopStartCutPropertyPanel* PatternLoopStartCutPropertyPanel::s_pInstance = nullptr;

PatternLoopStartCutPropertyPanel* PatternLoopStartCutPropertyPanel::GetInstance(wxWindow* parent)
{
    return Instance(s_pInstance, parent);
}

namespace {

// The editor and its actions reach the panel through the link once this library is loaded.
const bool kLinked = (CutFeaturePanelLink::Install(CutFeaturePanelKind::StartCut,
                                                   []() -> ICutFeaturePanel* { return PatternLoopStartCutPropertyPanel::GetInstance(nullptr); }),
                      true);

} // namespace

} // namespace Quorvant
