#include "cutfeature/editor/ui/CornerPropertyPanel.h"

namespace Quorvant {

CornerPropertyPanel* CornerPropertyPanel::s_pInstance = nullptr;

CornerPropertyPanel* CornerPropertyPanel::GetInstance(wxWindow* parent)
{
    return Instance(s_pInstance, parent);
}

namespace {

// The editor and its actions reach the panel through the link once this library is loaded.
const bool kLinked = (CutFeaturePanelLink::Install(CutFeaturePanelKind::Corner,
                                                   []() -> ICutFeaturePanel* { return CornerPropertyPanel::GetInstance(nullptr); }),
                      true);

} // namespace

} // namespace Quorvant
