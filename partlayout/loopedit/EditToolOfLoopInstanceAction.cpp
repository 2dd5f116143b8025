/*
 * Shows the tools of picked loop instances in the tool panel. Picking is left to an inner
 * SelectLoopInstanceAction, which gets the mouse input and the drawing, and whose selected list is
 * the state the other methods work on. The initial pick, a mouse release and a bar tick lead to
 * DisplayTools, which widens the picks by spread, drops repeated tools and fills or hides the
 * panel. Esc, undo and redo empty the same list in place.
 */
#include "partlayout/loopedit/EditToolOfLoopInstanceAction.h"

#include "partlayout/editor/EditSheetActionType.h"
#include "partlayout/editor/ISheetActionBars.h"
#include "partlayout/editor/LoopFeaturePanels.h"
#include "partlayout/editor/PartLayoutActionTable.h"
#include "partlayout/editor/PartLayoutEditor.h"
#include "partlayout/loopedit/LoopInstanceSpread.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/model/LoopInstanceCache.h"
#include "uilib/ValInputMgr.h"

#include <boost/make_shared.hpp>

#include <set>

namespace Quorvant {

namespace {

const PartLayoutActionTable::Row kEditToolOfLoopInstanceRow(
    EDIT_LOOPINST_TOOL, {[](SheetActionInputs const& in) -> PartLayoutActionTable::ActionPtr {
                             auto action = boost::make_shared<EditToolOfLoopInstanceAction>(
                                 in.matSize, in.partPmts, in.partInsts, in.viewPort, in.toolRule, in.leadRule,
                                 in.conditionTypes, in.editor ? in.editor->GetOrCreate_SpreadSamePartDlg() : nullptr);
                             // The pick is set before the action is returned, so the panel is
                             // already filled when the action starts. The list must not be null
                             // here, though it may be empty.
                             action->SetInitialPick(*in.selectedLoopInsts);
                             return action;
                         },
                         {}});

} // namespace

// The four shared pointers go to the base and again to m_pick, so they are copied and must not be
// moved from. The loop instance list is built from the base's m_pPartInsts, which is set by then.
EditToolOfLoopInstanceAction::EditToolOfLoopInstanceAction(IMaterialSizePtr matSize, PartPlacementListPtr partPmts,
                                                           PartInstanceListPtr partInsts,
                                                           boost::shared_ptr<GlViewPort> viewPort,
                                                           ToolAssignmentRulePtr toolRule,
                                                           LeadAssignmentRulePtr leadRule,
                                                           ConditionTypeListPtr conditionTypes,
                                                           ISpreadSamePartBar* spreadBar)
    : PartLayoutActionBase(matSize, partPmts, partInsts, viewPort),
      m_pick(matSize, partPmts, partInsts, viewPort, nullptr),
      m_pAllLoopInsts(LoopInstManager::GetLoopInstList(m_pPartInsts)), m_pToolRule(std::move(toolRule)),
      m_pLeadRule(std::move(leadRule)), m_pConditionTypes(std::move(conditionTypes)), m_pSpreadBar(spreadBar),
      m_subscription(spreadBar, this)
{
    m_iPromptID = Prompt;
    // An empty list stands in for a null one, so DisplayTools can pass it on without a test.
    if (!m_pAllLoopInsts)
        m_pAllLoopInsts = boost::make_shared<LoopInstanceList>();
}

int EditToolOfLoopInstanceAction::GetActionType() const
{
    return EDIT_LOOPINST_TOOL;
}

void EditToolOfLoopInstanceAction::SetInitialPick(const LoopInstanceList& loopInsts)
{
    m_pick.SelectMatching(loopInsts);
    DisplayTools();
}

int EditToolOfLoopInstanceAction::LButtonDown(double& x, double& y)
{
    return m_pick.LButtonDown(x, y);
}

int EditToolOfLoopInstanceAction::MovePoint(double& x, double& y)
{
    return m_pick.MovePoint(x, y);
}

int EditToolOfLoopInstanceAction::LButtonUp(double& x, double& y)
{
    // The pick has to finish its window or click first, as DisplayTools reads the resulting list.
    m_pick.LButtonUp(x, y);
    DisplayTools();
    return 1;
}

int EditToolOfLoopInstanceAction::OnKeyDown(unsigned nChar, unsigned, unsigned)
{
    // Keys are not forwarded to the inner pick; those other than Esc end here.
    if (!ValInputMgr::GetInstance()->IsInputCancel(nChar))
        return 1;
    LoopInstanceListPtr const selected = m_pick.GetSelectedLoopInsts();
    if (!selected->empty()) {
        // This relies on the pick handing out its own list: clearing a copy would leave the pick
        // as it was.
        selected->clear();
        LoopFeaturePanels::HideToolPanel();
    } else {
        SendMessage2EnterPartPlacementOrLoopInstanceSelectAction();
    }
    return 1;
}

int EditToolOfLoopInstanceAction::DrawBeforeFinish()
{
    return m_pick.DrawBeforeFinish();
}

void EditToolOfLoopInstanceAction::UpdateForUndoRedo()
{
    // Hiding the panel alone would not do: the next bar tick would fill it again from the old
    // pick.
    m_pick.GetSelectedLoopInsts()->clear();
    LoopFeaturePanels::HideToolPanel();
}

void EditToolOfLoopInstanceAction::Update(int)
{
    // A tick leaves the pick alone; only its widening by spread is worked out again.
    DisplayTools();
}

void EditToolOfLoopInstanceAction::DisplayTools()
{
    LoopInstanceListPtr const selected = m_pick.GetSelectedLoopInsts();
    if (selected->empty()) {
        LoopFeaturePanels::HideToolPanel();
        return;
    }
    bool const spread = m_pSpreadBar && m_pSpreadBar->IsSpread();
    auto tools = boost::make_shared<PatternLoopToolList>();
    auto startCuts = boost::make_shared<PatternLoopStartCutList>();
    // Copies of a placement share their tool: the panel gets each once.
    std::set<PatternLoopTool*> listed;
    // The set of listed tools spans all picks and not just one. Two picked copies that share a
    // tool give one entry; one pick that spreads to three instances with separate tools gives
    // three.
    for (LoopInstancePtr const& picked : *selected) {
        LoopInstanceListPtr const reachedList = LoopInstanceSpread::Gather(m_pAllLoopInsts, picked, spread);
        for (LoopInstancePtr const& reached : *reachedList) {
            LoopInstanceCachePtr const cache = reached->GetCacheData();
            // An instance without cached data or without a tool is passed over, so the panel may
            // be handed empty lists.
            PatternLoopToolPtr const tool = cache ? cache->GetLoopTool() : PatternLoopToolPtr();
            if (!tool || !listed.insert(tool.get()).second)
                continue;
            // Tool and start cut are added in the same step, which keeps entry i of both lists
            // together; leaving out just one would shift the later entries.
            tools->push_back(tool);
            startCuts->push_back(cache->GetLoopStartCutData());
        }
    }
    LoopFeaturePanels::DisplayLoopToolInfo(GetEditorData(), tools, startCuts, m_pLeadRule, m_pToolRule,
                                           m_pConditionTypes);
}

} // namespace Quorvant
