/*
 * Turns picked start-cut points of loop instances into the contents of the start-cut panel. The
 * first pick, a mouse release and a bar notice end in FillPanel, which reads the selection kept by
 * the picking base, widens it when the bar is set to spread and hands the pairs to ShowPairs;
 * Ctrl+A goes to ShowPairs directly. The widened pairs are not written back, so turning spread off
 * shows just the picked points again.
 */
#include "partlayout/loopedit/EditLeadOfLoopInstanceAction.h"

#include "basedata/ISubject.h"
#include "partlayout/editor/EditSheetActionType.h"
#include "partlayout/editor/ISheetActionBars.h"
#include "partlayout/editor/LoopFeaturePanels.h"
#include "partlayout/editor/PartLayoutActionTable.h"
#include "partlayout/editor/PartLayoutEditor.h"
#include "partlayout/loopedit/LoopInstanceSpread.h"
#include "partlayout/model/LoopInstManager.h"
#include "utility/DebugWarner.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

const PartLayoutActionTable::Row kEditLeadOfLoopInstanceRow(
    EDIT_LOOPINST_LEAD,
    {[](SheetActionInputs const& in) -> PartLayoutActionTable::ActionPtr {
         return boost::make_shared<EditLeadOfLoopInstanceAction>(
             in.matSize, in.partPmts, in.partInsts, in.viewPort, in.leadRule, in.conditionTypes,
             in.editor ? in.editor->GetOrCreate_SpreadSamePartDlg() : nullptr);
     },
     // The selected loop instances are the first pick; the action becomes current.
     [](IAction& made, SheetActionInputs const& in) {
         // The table hands the action over as an IAction, so the cast is needed to reach
         // PickLoopInstances.
         if (auto* action = dynamic_cast<EditLeadOfLoopInstanceAction*>(&made))
             action->PickLoopInstances(in.selectedLoopInsts);
         return false;
     }});

// The bar as the subject of its notices (the bars of the editor are subjects).
ISubject* SubjectOf(ISpreadSamePartBar* bar)
{
    // The cast gives null both for a null bar and for a bar that is no subject, so callers test
    // the result and not the bar.
    return dynamic_cast<ISubject*>(bar);
}

} // namespace

EditLeadOfLoopInstanceAction::EditLeadOfLoopInstanceAction(IMaterialSizePtr matSize, PartPlacementListPtr partPmts,
                                                           PartInstanceListPtr partInsts,
                                                           boost::shared_ptr<GlViewPort> viewPort,
                                                           LeadAssignmentRulePtr leadRule,
                                                           ConditionTypeListPtr conditionTypes,
                                                           ISpreadSamePartBar* spreadBar)
    : PreSelectStartCutPtOfLoopInstanceAction(std::move(matSize), std::move(partPmts), std::move(partInsts),
                                              std::move(viewPort)),
      m_pLeadRule(std::move(leadRule)), m_pCondTypes(std::move(conditionTypes)), m_pSpreadBar(spreadBar)
{
    m_pAllLoopInsts = LoopInstManager::GetLoopInstList(m_pPartInsts);
    if (ISubject* subject = SubjectOf(m_pSpreadBar))
        subject->AddObserver(this);
}

EditLeadOfLoopInstanceAction::~EditLeadOfLoopInstanceAction()
{
    // The bar is held by a plain pointer and read here, so it has to outlive the action. Removal
    // goes by observer id, while registration passed the action itself.
    if (ISubject* subject = SubjectOf(m_pSpreadBar))
        subject->RemoveObserver(ObserverBase::GetID());
}

int EditLeadOfLoopInstanceAction::GetActionType() const
{
    return EDIT_LOOPINST_LEAD;
}

bool EditLeadOfLoopInstanceAction::IsSpread() const
{
    return m_pSpreadBar && m_pSpreadBar->IsSpread();
}

void EditLeadOfLoopInstanceAction::PickLoopInstances(const LoopInstanceListPtr& loopInsts)
{
    if (!loopInsts) {
        DebugWarner::Warn(NoListCode);
        return;
    }
    SetSelectedPairs(loopInsts->GetAllStaEndPtPair());
    FillPanel();
}

void EditLeadOfLoopInstanceAction::ShowPairs(const ObjectPairs& pairs)
{
    if (pairs.empty())
        return;
    auto startCuts = boost::make_shared<PatternLoopStartCutList>();
    std::vector<Point2D> points;
    // Both lists grow in the same step: point i belongs to start cut i.
    for (const auto& [startCut, point] : pairs) {
        startCuts->push_back(startCut);
        points.push_back(point);
    }
    LoopFeaturePanels::DisplayLoopLead(GetEditorData(), startCuts, points, m_pLeadRule);
}

void EditLeadOfLoopInstanceAction::FillPanel()
{
    // Copies of a placement share one start cut, and the selection holds a pair for each picked
    // copy. Picks of one start cut at (10, 10) and (110, 10) are two pairs here, yet the panel
    // gets a single entry with (10, 10).
    ObjectPairs const selection = GetSelectedPairs();
    ShowPairs(IsSpread() ? LoopInstanceSpread::SpreadStartCutPairs(*m_pAllLoopInsts, selection)
                         : LoopInstanceSpread::DistinctStartCutPairs(selection));
}

int EditLeadOfLoopInstanceAction::LButtonUp(double& x, double& y)
{
    // The base has to run first, because the release is what changes the selection that FillPanel
    // reads.
    PreSelectStartCutPtOfLoopInstanceAction::LButtonUp(x, y);
    FillPanel();
    return 1;
}

int EditLeadOfLoopInstanceAction::OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags)
{
    PreSelectStartCutPtOfLoopInstanceAction::OnKeyDown(nChar, nRepCnt, nFlags);
    // The base has just selected every pair of the sheet, which leaves nothing for spread to add.
    if (IsCtrlA(nChar))
        ShowPairs(LoopInstanceSpread::DistinctStartCutPairs(GetSelectedPairs()));
    return 1;
}

void EditLeadOfLoopInstanceAction::UpdateForUndoRedo()
{
    LoopFeaturePanels::HideStartCutPanel();
}

void EditLeadOfLoopInstanceAction::Update(int)
{
    FillPanel();
}

} // namespace Quorvant
