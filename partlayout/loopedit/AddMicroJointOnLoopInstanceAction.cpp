/*
 * Turns pointer moves and clicks into commands that add micro-joints to loop instances. A move
 * either picks the active instance or projects the pointer onto the chosen one, and AddJoint later
 * works from the position and node index which that projection left in the members. AddJoint makes
 * its checks before it creates a command, runs the command itself and then hands it to the command
 * manager. DrawBeforeFinish reads the same members to show the loop and the pending position.
 */
#include "partlayout/loopedit/AddMicroJointOnLoopInstanceAction.h"

#include "cutfeature/MicroJointManager.h"
#include "cutfeature/PatternLoopToolManager.h"
#include "cutfeature/editor/AddMicroJointOnPatternLoopCommand.h"
#include "cutfeature/editor/CutFeatureEditorText.h"
#include "cutfeature/editor/LoopUnderCursor.h"
#include "cutfeature/editor/PatternLoopCutFeatureDrawer.h"
#include "expertlib/MicroJointAssignmentRule.h"
#include "expertlib/ParamConfigItemType.h"
#include "geometrybase/CursorDrawer.h"
#include "geometryfeature/editor/PatternLoopDrawer.h"
#include "partlayout/editor/EditSheetActionType.h"
#include "partlayout/editor/ISheetActionBars.h"
#include "partlayout/editor/PartLayoutActionTable.h"
#include "partlayout/editor/PartLayoutEditor.h"
#include "partlayout/editor/SheetMessageBox.h"
#include "partlayout/loopedit/AddMicroJointOnLoopInstanceCommand.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/model/LoopInstanceCache.h"
#include "uilib/CommandManager.h"
#include "utility/DebugWarner.h"

#include <boost/make_shared.hpp>

#include <set>

namespace Quorvant {

namespace {

// Ties the action type to two callbacks: one makes the action, the other sees it together with the
// current selection. Without an editor the spread bar is null, which AddJoint takes as spread
// switched off.
const PartLayoutActionTable::Row kAddMicroJointOnLoopInstanceRow(
    ADD_LOOPINST_MICROJOINT,
    {[](SheetActionInputs const& in) -> PartLayoutActionTable::ActionPtr {
         return boost::make_shared<AddMicroJointOnLoopInstanceAction>(
             in.matSize, in.partPmts, in.partInsts, in.viewPort, in.paramConfig,
             in.editor ? in.editor->GetOrCreate_SpreadSamePartDlg() : nullptr);
     },
     // One selected loop instance is chosen at once; the new action becomes current.
     [](IAction& made, SheetActionInputs const& in) {
         auto* action = dynamic_cast<AddMicroJointOnLoopInstanceAction*>(&made);
         // With none or several selected, the action stays in state 0 and waits for a click to
         // choose the loop.
         if (action && in.selectedLoopInsts->size() == 1)
             action->SetLoopInstance(in.selectedLoopInsts->front());
         // False even after a preset, because the action must stay current to receive the clicks
         // that place joints.
         return false;
     }});

// An instance without cache data gives a null set, so callers have to test the result before using
// it.
PatternLoopMicroJointPtr JointsOf(const LoopInstance& loopInst)
{
    return loopInst.GetCacheData() ? loopInst.GetCacheData()->GetLoopMicroJoint() : PatternLoopMicroJointPtr();
}

} // namespace

// The instance list is built from the base member m_pPartInsts, since the partInsts parameter has
// been moved from by then.
AddMicroJointOnLoopInstanceAction::AddMicroJointOnLoopInstanceAction(IMaterialSizePtr matSize,
                                                                     PartPlacementListPtr partPmts,
                                                                     PartInstanceListPtr partInsts,
                                                                     boost::shared_ptr<GlViewPort> viewPort,
                                                                     ParamConfigPtr ruleItems,
                                                                     ISpreadSamePartBar* spreadBar)
    : PartLayoutActionBase(std::move(matSize), std::move(partPmts), std::move(partInsts), std::move(viewPort)),
      m_pAllLoopInsts(LoopInstManager::GetLoopInstList(m_pPartInsts)), m_pRuleItems(std::move(ruleItems)),
      m_pSpreadBar(spreadBar)
{
    m_iPromptID = Prompt;
    // AddJoint dereferences the list when spreading, so a null result is replaced by an empty
    // list.
    if (!m_pAllLoopInsts)
        m_pAllLoopInsts = boost::make_shared<LoopInstanceList>();
}

int AddMicroJointOnLoopInstanceAction::GetActionType() const
{
    return ADD_LOOPINST_MICROJOINT;
}

// Leaves the joint position alone: on a new action it is still empty and the node index is -1, so
// a click that comes before the first move adds nothing.
void AddMicroJointOnLoopInstanceAction::SetLoopInstance(LoopInstancePtr loopInst)
{
    // Copied before the next statement moves the pointer out of the parameter.
    m_pActiveLoopInst = loopInst;
    m_pChosenLoopInst = std::move(loopInst);
    m_iState = 1;
}

// Projects in sheet coordinates and stores the result in part coordinates. With a placement that
// only shifts by (100, 50), a hit at (130, 70) is kept as (30, 20). If the projection fails, the
// previous position and node index both stay, so the two still belong together.
void AddMicroJointOnLoopInstanceAction::UpdateNewPosition(Point2D const& point)
{
    if (!m_pChosenLoopInst)
        return;
    Matrix2D const placed = m_pChosenLoopInst->GetTransformMat();
    Point2D onLoop;
    int node = -1;
    if (LoopUnderCursor::Project(m_pChosenLoopInst->CachedLoop(), point, placed, onLoop, node)) {
        m_jointPos = onLoop.InverseTransform(placed);
        m_iNodeIndex = node;
    }
}

int AddMicroJointOnLoopInstanceAction::MovePoint(double& x, double& y)
{
    if (m_iState == 0)
        m_pActiveLoopInst = LoopInstManager::GetClosestLoopInst(m_pAllLoopInsts, Point2D(x, y));
    else
        UpdateNewPosition(Point2D(x, y));
    return 1;
}

int AddMicroJointOnLoopInstanceAction::LButtonDown(double& x, double& y)
{
    // A joint goes where the last projection put it; the coordinates of this click are not used.
    if (m_iState == 1) {
        AddJoint();
        return 1;
    }
    m_pChosenLoopInst = m_pActiveLoopInst;
    if (!m_pChosenLoopInst)
        return 0;
    // Projecting on the choosing click gives the next click a position even when the pointer does
    // not move in between.
    UpdateNewPosition(Point2D(x, y));
    m_iState = 1;
    return 1;
}

// Adds one joint to the chosen loop's set, or one to each set reached with spread, as a single
// command. Without a loop, joint set, position or node index it returns silently.
void AddMicroJointOnLoopInstanceAction::AddJoint()
{
    IPatternLoopPtr const loop = m_pChosenLoopInst ? m_pChosenLoopInst->CachedLoop() : IPatternLoopPtr();
    PatternLoopMicroJointPtr const chosenJoints = m_pChosenLoopInst ? JointsOf(*m_pChosenLoopInst) : nullptr;
    if (!loop || !chosenJoints || !m_jointPos || m_iNodeIndex < 0)
        return;
    // A missing configuration, a missing item and an item of another type all end up as a null
    // rule here.
    auto const rule = m_pRuleItems ? boost::dynamic_pointer_cast<MicroJointAssignmentRule>(
                                         m_pRuleItems->GetItemByType(PARAMCONFIG_ITEM_MICROJOINT))
                                   : MicroJointAssignmentRulePtr();
    if (!rule) {
        DebugWarner::Warn(NoMicroJointRuleCode);
        return;
    }
    double const width = rule->GetManualWidth();
    // The fit is tested once, on the chosen loop. Spread reuses the same node index and part
    // coordinates for the other sets, which is why the position is not kept in sheet coordinates.
    if (!MicroJointManager::PatternCanHoldMicroJoint(loop->GetPatByNodeIdx(m_iNodeIndex), *m_jointPos, width)) {
        SheetMessageBox::Show(CutFeatureEditorText::MicroJointCannotGo, MessageIcon::Warning);
        return;
    }
    // Each set gets a joint built for it, never a shared object. A null result skips that set when
    // spreading and ends a single edit without a command.
    auto build = [&](const PatternLoopMicroJointPtr& joints) {
        return MicroJointManager::BuildMicroJoint(joints.get(), m_iNodeIndex, *m_jointPos, width, rule.get());
    };
    boost::shared_ptr<ICommand> command;
    if (m_pSpreadBar && m_pSpreadBar->IsSpread()) {
        // Loop instances of one placement share one joint set: each set gets one joint.
        AddMicroJointOnLoopInstanceCommand::Pairs pairs;
        // Keyed by the address of the set: three instances with the loop id that reach only two
        // sets give two pairs, because the third insert reports a duplicate.
        std::set<PatternLoopMicroJoint*> taken;
        for (LoopInstancePtr const& loopInst : *m_pAllLoopInsts) {
            if (loopInst->GetLoopID() != m_pChosenLoopInst->GetLoopID())
                continue;
            PatternLoopMicroJointPtr const joints = JointsOf(*loopInst);
            if (joints && taken.insert(joints.get()).second)
                if (MicroJointPtr const joint = build(joints))
                    pairs.emplace_back(joints, joint);
        }
        command = boost::make_shared<AddMicroJointOnLoopInstanceCommand>(GetEditorData(), std::move(pairs));
    } else {
        MicroJointPtr const joint = build(chosenJoints);
        if (!joint)
            return;
        command = boost::make_shared<AddMicroJointOnPatternLoopCommand>(GetEditorData(), chosenJoints, joint);
    }
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
}

int AddMicroJointOnLoopInstanceAction::DrawBeforeFinish()
{
    if (!m_pDrawer)
        return 0;
    // In state 0 the highlight follows the pointer; afterwards it stays on the chosen instance
    // wherever the pointer goes.
    LoopInstancePtr const shown = m_iState == 0 ? m_pActiveLoopInst : m_pChosenLoopInst;
    if (shown) {
        LoopInstanceCachePtr const cache = shown->GetCacheData();
        COLORREF const color = PatternLoopToolManager::GetLoopDisplayColor(
            cache && cache->GetLoopTool() ? cache->GetLoopTool().get() : nullptr);
        PatternLoopDrawer(m_pDrawer).DrawActiveLoop(shown->CachedLoop(), color, shown->GetTransformMat());
        if (m_iState == 1 && m_jointPos) {
            // Works on a copy, because the stored position must remain in part coordinates. With
            // the shift by (100, 50), a stored (30, 20) is drawn at (130, 70).
            Point2D ring = *m_jointPos;
            ring *= shown->GetTransformMat();
            PatternLoopCutFeatureDrawer(m_pDrawer).DrawPosRing(ring);
        }
    }
    CursorDrawer::DrawCrossLineCursor(m_pDrawer);
    return 0;
}

} // namespace Quorvant
