#include "partlayout/editor/LoopFeaturePanels.h"

#include "cutfeature/editor/ICutFeaturePanel.h"
#include "cutfeature/editor/IStartCutLeadPanel.h"

namespace Quorvant {

void LoopFeaturePanels::HideStartCutPanel()
{
    if (ICutFeaturePanel* panel = CutFeaturePanelLink::Current(CutFeaturePanelKind::StartCut))
        panel->ShowBar(false, false);
}

void LoopFeaturePanels::DisplayLoopLead(EditorData const& data, PatternLoopStartCutListPtr startCuts,
                                        std::vector<Point2D> const& points, LeadAssignmentRulePtr leadRule)
{
    auto* const panel = dynamic_cast<IStartCutLeadPanel*>(CutFeaturePanelLink::Current(CutFeaturePanelKind::StartCut));
    if (!panel) {
        CutFeaturePanelLink::WarnMissing(CutFeaturePanelKind::StartCut);
        return;
    }
    panel->DisplayLoopLead(data, std::move(startCuts), points, std::move(leadRule));
}

} // namespace Quorvant
