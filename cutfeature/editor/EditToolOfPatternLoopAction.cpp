/*
 * Turns mouse events into a loop selection and hands the tools and start cuts of that selection to
 * the tool panel. A press opens a window, moves collect either the loops inside it or the loop
 * under the cursor, and the release copies that result into the selection, which then shows or
 * hides the panel. Drawing reads the same pick state, lists and hovered loop that the handlers
 * write.
 */
#include "cutfeature/editor/EditToolOfPatternLoopAction.h"

#include "cutfeature/PatternLoopToolManager.h"
#include "cutfeature/editor/CutFeatureActionTable.h"
#include "cutfeature/editor/CutFeatureEditorText.h"
#include "cutfeature/editor/ILoopToolPanel.h"
#include "cutfeature/editor/LoopUnderCursor.h"
#include "geometryfeature/editor/DrawStateSaver.h"
#include "geometryfeature/editor/PatternLoopDrawer.h"
#include "uilib/ValInputMgr.h"

#include "drawwrapper/GlViewPort.h"
#include "geometrybase/CursorDrawer.h"
#include "geometrybase/Rect2D.h"
#include "options/QVOptionInfo.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace Quorvant {

namespace {

// Nothing here uses this object by name; its constructor runs at static initialisation and takes
// the action type with the function that builds the action.
const CutFeatureActionTable::Row kEditToolOfPatternLoopRow(EDIT_LOOP_TOOL,
                                      [](CutFeatureActionInputs const& in) -> CutFeatureActionTable::ActionPtr {
                                          return boost::make_shared<EditToolOfPatternLoopAction>(
                                              in.patterns, in.loops, in.features, in.viewPort, in.toolRule,
                                              in.leadRule, in.conditionTypes);
                                      });

} // namespace

// Both loop lists start empty rather than null, because the handlers dereference them without a
// test.
EditToolOfPatternLoopAction::EditToolOfPatternLoopAction(PatternListPtr patterns, PatternLoopListPtr loops,
                                                         PatternLoopCutFeatureListPtr features,
                                                         boost::shared_ptr<GlViewPort> viewPort,
                                                         ToolAssignmentRulePtr toolRule, LeadAssignmentRulePtr leadRule,
                                                         ConditionTypeListPtr conditionTypes)
    : CutFeatureEditBase(std::move(patterns), std::move(loops), std::move(features), std::move(viewPort)),
      m_pToolRule(std::move(toolRule)), m_pLeadRule(std::move(leadRule)), m_pCondTypes(std::move(conditionTypes)),
      m_pWindowLoops(boost::make_shared<PatternLoopList>()), m_pSelectedLoops(boost::make_shared<PatternLoopList>())
{
    m_iPromptID = CutFeatureEditorText::SelectLoopForTool;
}

int EditToolOfPatternLoopAction::GetActionType() const
{
    return EDIT_LOOP_TOOL;
}

int EditToolOfPatternLoopAction::LButtonDown(double& x, double& y)
{
    // A press during a drag is ignored, so the first corner of the running window stays.
    if (m_iPickState == 0 || m_iPickState == 2) {
        m_iPickState = 1;
        m_firstCorner = Point2D(x, y);
        m_secondCorner = m_firstCorner;
    }
    return 1;
}

int EditToolOfPatternLoopAction::MovePoint(double& x, double& y)
{
    Point2D const point(x, y);
    if (m_iPickState == 1) {
        m_secondCorner = point;
        // The corners are sorted per axis, so a drag works in any direction: from (50, 10) to (20,
        // 40) the window is X 20 to 50, Y 10 to 40.
        Rect2D const window(std::min(m_firstCorner.X(), point.X()), std::max(m_firstCorner.X(), point.X()),
                            std::min(m_firstCorner.Y(), point.Y()), std::max(m_firstCorner.Y(), point.Y()));
        PatternLoopListPtr const inside = m_pPatLoopList ? m_pPatLoopList->GetPatLoopsInRect(window) : PatternLoopListPtr();
        m_pWindowLoops = inside ? inside : boost::make_shared<PatternLoopList>();
        // With the hovered loop dropped, a window that catches nothing ends in an empty selection
        // instead of the loop hovered before the drag.
        m_pActiveLoop.reset();
    } else {
        // The present loop is the fallback, so the hover stays on it when no pattern is found for
        // the point.
        m_pActiveLoop = LoopUnderCursor::Find(m_pPatList.get(), m_pPatLoopList.get(), point, m_pActiveLoop);
        m_pWindowLoops->clear();
    }
    return 1;
}

int EditToolOfPatternLoopAction::LButtonUp(double&, double&)
{
    if (m_iPickState != 1)
        return 1;
    m_iPickState = 2;
    m_pSelectedLoops->clear();
    // The hovered loop counts only when the window list is empty, as after a hover followed by a
    // press and release with no move between.
    if (!m_pWindowLoops->empty()) {
        for (IPatternLoopPtr const& loop : *m_pWindowLoops)
            m_pSelectedLoops->push_back(loop);
    } else if (m_pActiveLoop) {
        m_pSelectedLoops->push_back(m_pActiveLoop);
    }
    ShowSelection();
    return 1;
}

int EditToolOfPatternLoopAction::OnKeyDown(unsigned nChar, unsigned, unsigned)
{
    if (ValInputMgr::GetInstance()->IsInputCancel(nChar) && !m_pSelectedLoops->empty()) {
        m_pSelectedLoops->clear();
        HidePanel();
    }
    return 1;
}

void EditToolOfPatternLoopAction::UpdateForUndoRedo()
{
    // The pick state is kept, so a running drag refills the window list at its next move.
    m_pActiveLoop.reset();
    m_pWindowLoops->clear();
    m_pSelectedLoops->clear();
    HidePanel();
}

void EditToolOfPatternLoopAction::HidePanel()
{
    if (ICutFeaturePanel* panel = CutFeaturePanelLink::Current(CutFeaturePanelKind::Tool))
        panel->ShowBar(false, false);
}

void EditToolOfPatternLoopAction::ShowSelection()
{
    if (m_pSelectedLoops->empty()) {
        HidePanel();
        return;
    }
    // The two lists are filled in step, as the panel pairs them by index. If the second of three
    // loops has no start cut, both lists get two entries and index 1 is the third loop.
    auto tools = boost::make_shared<PatternLoopToolList>();
    auto startCuts = boost::make_shared<PatternLoopStartCutList>();
    PatternLoopToolListPtr const allTools = m_pLoopFeatureList ? m_pLoopFeatureList->GetLoopToolList() : PatternLoopToolListPtr();
    for (IPatternLoopPtr const& loop : *m_pSelectedLoops) {
        PatternLoopToolPtr const tool = allTools ? allTools->GetLoopTool_by_loopID(loop->GetID()) : PatternLoopToolPtr();
        PatternLoopStartCutPtr const startCut = LoopUnderCursor::StartCutOf(m_pLoopFeatureList.get(), loop);
        // A loop without a tool or start cut has nothing to edit here.
        if (!tool || !startCut)
            continue;
        tools->push_back(tool);
        startCuts->push_back(startCut);
    }
    // The loops stay selected even when none of them has data to show.
    if (tools->empty()) {
        HidePanel();
        return;
    }
    // ILoopToolPanel derives virtually from ICutFeaturePanel, so a static_cast down is not
    // allowed; the dynamic_cast also gives null for an absent panel.
    auto* const panel = dynamic_cast<ILoopToolPanel*>(CutFeaturePanelLink::Current(CutFeaturePanelKind::Tool));
    if (!panel) {
        CutFeaturePanelLink::WarnMissing(CutFeaturePanelKind::Tool);
        return;
    }
    // The lead rule goes before the tool rule here, the reverse of the constructor's order.
    panel->DisplayLoopToolInfo(GetEditorData(), tools, startCuts, m_pLeadRule, m_pToolRule, m_pCondTypes);
}

bool EditToolOfPatternLoopAction::IsSelected(IPatternLoopPtr const& loop) const
{
    return std::find(m_pSelectedLoops->begin(), m_pSelectedLoops->end(), loop) != m_pSelectedLoops->end();
}

int EditToolOfPatternLoopAction::DrawBeforeFinish()
{
    if (!m_pDrawer)
        return 1;
    {
        DrawStateSaver keep(m_pDrawer);
        PatternLoopDrawer drawer(m_pDrawer);
        PatternLoopToolListPtr const allTools =
            m_pLoopFeatureList ? m_pLoopFeatureList->GetLoopToolList() : PatternLoopToolListPtr();
        for (IPatternLoopPtr const& loop : *m_pSelectedLoops) {
            // The colour comes from the tool, so a selected loop without one is not drawn.
            PatternLoopToolPtr const tool = allTools ? allTools->GetLoopTool_by_loopID(loop->GetID()) : PatternLoopToolPtr();
            if (tool)
                drawer.DrawSelectedLoop(loop, PatternLoopToolManager::GetLoopDisplayColor(tool.get()), Matrix2D());
        }
        if (m_iPickState == 1) {
            {
                // The inner saver ends the dashing before the loops are drawn.
                DrawStateSaver stipple(m_pDrawer);
                m_pDrawer->SetDrawColor(QVOptionInfo::GetInstance()->GetDisplayParam()->GetPatColor());
                m_pDrawer->SetLineStipple(true, 2, 0xCCCC);
                m_pDrawer->DrawRect(m_firstCorner.X(), m_firstCorner.Y(), m_secondCorner.X(), m_secondCorner.Y());
            }
            // Loops already selected are skipped, since the loop above has dealt with them in the
            // selected style.
            for (IPatternLoopPtr const& loop : *m_pWindowLoops)
                if (!IsSelected(loop))
                    LoopUnderCursor::DrawActive(m_pDrawer, m_pLoopFeatureList.get(), loop);
        } else if (m_pActiveLoop && !IsSelected(m_pActiveLoop)) {
            LoopUnderCursor::DrawActive(m_pDrawer, m_pLoopFeatureList.get(), m_pActiveLoop);
        }
    }
    CursorDrawer::DrawAimSelCursor(m_pDrawer);
    return 1;
}

} // namespace Quorvant
