/*
 * Lets start cuts be picked and shows their leads in the start-cut panel. The picking base handles
 * mouse and keys and fills the picker; ShowSelection then splits the picked pairs into two lists
 * and hands them to the panel with the editor data and the lead rule given at construction. The
 * action changes no leads itself, it only supplies the panel with what to show.
 */
#include "cutfeature/editor/EditLeadOfPatternLoopAction.h"

#include "cutfeature/editor/CutFeatureActionTable.h"
#include "cutfeature/editor/IStartCutLeadPanel.h"
#include "uilib/ValInputMgr.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

const CutFeatureActionTable::Row kEditLeadOfPatternLoopRow(EDIT_LOOP_LEAD,
                                      [](CutFeatureActionInputs const& in) -> CutFeatureActionTable::ActionPtr {
                                          return boost::make_shared<EditLeadOfPatternLoopAction>(
                                              in.patterns, in.loops, in.features, in.viewPort, in.leadRule,
                                              in.conditionTypes);
                                      });

} // namespace

EditLeadOfPatternLoopAction::EditLeadOfPatternLoopAction(PatternListPtr patterns, PatternLoopListPtr loops,
                                                         PatternLoopCutFeatureListPtr features,
                                                         boost::shared_ptr<GlViewPort> viewPort,
                                                         LeadAssignmentRulePtr leadRule,
                                                         ConditionTypeListPtr conditionTypes)
    : PreSelectStartCutPtOfPatternLoopAction(std::move(patterns), std::move(loops), std::move(features),
                                             std::move(viewPort)),
      m_pLeadRule(std::move(leadRule)), m_pCondTypes(std::move(conditionTypes))
{
}

int EditLeadOfPatternLoopAction::GetActionType() const
{
    return EDIT_LOOP_LEAD;
}

void EditLeadOfPatternLoopAction::ShowSelection()
{
    Picker::Pairs const& selection = m_picker.GetSelection();
    // With nothing selected the panel keeps its present content, and no warning is written even if
    // it is missing.
    if (selection.empty())
        return;
    auto startCuts = boost::make_shared<PatternLoopStartCutList>();
    std::vector<Point2D> points;
    // The pairs are split into two lists that run in parallel: entry i of points belongs to entry
    // i of startCuts. Pairs (A, p) and (B, q) give A, B and p, q, so both pushes must stay
    // together in one pass.
    for (auto const& [startCut, point] : selection) {
        startCuts->push_back(startCut);
        points.push_back(point);
    }
    // The panel is reached through the common interface and cast to the one that can show leads; a
    // panel of another class counts as missing.
    auto* const panel = dynamic_cast<IStartCutLeadPanel*>(CutFeaturePanelLink::Current(CutFeaturePanelKind::StartCut));
    if (!panel) {
        CutFeaturePanelLink::WarnMissing(CutFeaturePanelKind::StartCut);
        return;
    }
    panel->DisplayLoopLead(GetEditorData(), startCuts, points, m_pLeadRule);
}

int EditLeadOfPatternLoopAction::LButtonUp(double& x, double& y)
{
    // The base must finish the pick first, as ShowSelection reads the selection it leaves behind.
    PreSelectStartCutPtOfPatternLoopAction::LButtonUp(x, y);
    ShowSelection();
    return 1;
}

int EditLeadOfPatternLoopAction::OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags)
{
    PreSelectStartCutPtOfPatternLoopAction::OnKeyDown(nChar, nRepCnt, nFlags);
    ValInputMgr* const keys = ValInputMgr::GetInstance();
    // Tested after the base has handled the key, so the whole new selection is shown. Other keys
    // leave the panel alone.
    if (keys->IsInputCtrl() && keys->IsInputA(nChar))
        ShowSelection();
    return 1;
}

void EditLeadOfPatternLoopAction::UpdateForUndoRedo()
{
    // Hiding needs only the common panel interface, so there is no cast here, and a missing panel
    // is passed over without a warning.
    if (ICutFeaturePanel* panel = CutFeaturePanelLink::Current(CutFeaturePanelKind::StartCut))
        panel->ShowBar(false, false);
}

} // namespace Quorvant
