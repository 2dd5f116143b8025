#include "cutfeature/editor/ui/MicroJointPropertyPanel.h"

namespace Quorvant {

MicroJointPropertyPanel* MicroJointPropertyPanel::s_pInstance = nullptr;

MicroJointPropertyPanel* MicroJointPropertyPanel::GetInstance(wxWindow* parent)
{
    return Instance(s_pInstance, parent);
}

namespace {

// The editor and its actions reach the panel through the link once this library is loaded.
const bool kLinked = (CutFeaturePanelLink::Install(CutFeaturePanelKind::MicroJoint,
                                                   []() -> ICutFeaturePanel* { return MicroJointPropertyPanel::GetInstance(nullptr); }),
                      true);

} // namespace

} // namespace Quorvant
