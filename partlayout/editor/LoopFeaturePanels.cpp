/*
 * Each call looks its panel up afresh through the link and keeps no pointer, so a panel that
 * appears or goes away between calls is noticed at the next one. Calls that show data, and the
 * reading of the corner settings, warn when the panel is missing. Hiding and the micro-joint
 * moving flag stay silent, since having no panel is an acceptable state for them.
 */
#include "partlayout/editor/LoopFeaturePanels.h"

#include "cutfeature/editor/ICornerPanel.h"
#include "cutfeature/editor/ICutFeaturePanel.h"
#include "cutfeature/editor/ILoopToolPanel.h"
#include "cutfeature/editor/IMicroJointPanel.h"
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
    // The cast gives null both when no panel is present and when the one present lacks this
    // interface, so both cases end in the warning.
    auto* const panel = dynamic_cast<IStartCutLeadPanel*>(CutFeaturePanelLink::Current(CutFeaturePanelKind::StartCut));
    if (!panel) {
        CutFeaturePanelLink::WarnMissing(CutFeaturePanelKind::StartCut);
        return;
    }
    panel->DisplayLoopLead(data, std::move(startCuts), points, std::move(leadRule));
}

namespace {

// The silent lookup: a missing panel and one of another interface both come back as null, and the
// caller decides whether that matters.
template <class Panel>
Panel* PanelOf(CutFeaturePanelKind kind)
{
    return dynamic_cast<Panel*>(CutFeaturePanelLink::Current(kind));
}

// The panel to show the data in, or null after the link's warning.
template <class Panel>
Panel* ShownPanel(CutFeaturePanelKind kind)
{
    Panel* const panel = PanelOf<Panel>(kind);
    if (!panel)
        CutFeaturePanelLink::WarnMissing(kind);
    return panel;
}

// Hiding needs only the interface common to the panels, so no cast to a particular kind is made.
void Hide(CutFeaturePanelKind kind)
{
    if (ICutFeaturePanel* panel = CutFeaturePanelLink::Current(kind))
        panel->ShowBar(false, false);
}

} // namespace

void LoopFeaturePanels::DisplayLoopToolInfo(EditorData const& data, PatternLoopToolListPtr tools,
                                            PatternLoopStartCutListPtr startCuts, LeadAssignmentRulePtr leadRule,
                                            ToolAssignmentRulePtr toolRule, ConditionTypeListPtr conditionTypes)
{
    // The shared pointers are moved on only when a panel was found; otherwise they are simply
    // released when the call returns.
    if (ILoopToolPanel* panel = ShownPanel<ILoopToolPanel>(CutFeaturePanelKind::Tool))
        panel->DisplayLoopToolInfo(data, std::move(tools), std::move(startCuts), std::move(leadRule),
                                   std::move(toolRule), std::move(conditionTypes));
}

void LoopFeaturePanels::HideToolPanel()
{
    Hide(CutFeaturePanelKind::Tool);
}

void LoopFeaturePanels::DisplayMJData(EditorData const& data, PatternLoopMicroJointListPtr allLoopJoints,
                                      MicroJointListPtr joints, boost::shared_ptr<Point2DList> points)
{
    if (IMicroJointPanel* panel = ShownPanel<IMicroJointPanel>(CutFeaturePanelKind::MicroJoint))
        panel->DisplayMJData(data, std::move(allLoopJoints), std::move(joints), std::move(points));
}

void LoopFeaturePanels::HideMicroJointPanel()
{
    Hide(CutFeaturePanelKind::MicroJoint);
}

// Asking for the flag does not warn, so it can be called while no micro-joint panel exists; the
// answer is then the same as for a panel that is not in moving mode.
int LoopFeaturePanels::IsChangingMJPt()
{
    IMicroJointPanel* const panel = PanelOf<IMicroJointPanel>(CutFeaturePanelKind::MicroJoint);
    return panel ? panel->IsChangingMJPt() : 0;
}

// The overload with an argument sets the flag; without a panel the value is dropped and not
// remembered for a panel that appears later.
void LoopFeaturePanels::IsChangingMJPt(int moving)
{
    if (IMicroJointPanel* panel = PanelOf<IMicroJointPanel>(CutFeaturePanelKind::MicroJoint))
        panel->IsChangingMJPt(moving);
}

void LoopFeaturePanels::GetCornerTypeAndVal(tagCornerType& type, double& value)
{
    // The panel is looked up once for both values, so a missing one warns a single time.
    ICornerPanel* const panel = ShownPanel<ICornerPanel>(CutFeaturePanelKind::Corner);
    // Both outputs are written in either case, so the caller's earlier values never survive: a
    // value of 2.5 passed in without a panel comes back as 0.0. The caller cannot tell this from a
    // panel that really holds zeros.
    type = panel ? panel->GetCornerType() : static_cast<tagCornerType>(0);
    value = panel ? panel->GetCornerVal() : 0.0;
}

void LoopFeaturePanels::DisplayCornerData(EditorData const& data, PatternLoopCornerListPtr allCorners,
                                          CornerListPtr corners)
{
    if (ICornerPanel* panel = ShownPanel<ICornerPanel>(CutFeaturePanelKind::Corner))
        panel->DisplayCornerData(data, std::move(allCorners), std::move(corners));
}

void LoopFeaturePanels::HideCornerPanel()
{
    Hide(CutFeaturePanelKind::Corner);
}

} // namespace Quorvant
