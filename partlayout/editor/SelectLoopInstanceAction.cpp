/*
 * Keeps a selection of loop instances up to date from pointer and key events and draws it. Moving
 * the pointer sets the candidates, either the one nearest instance or the list inside the box, and
 * the release transfers them to the selection. Candidates and matches are looked up in one list of
 * the sheet's loop instances built in the constructor. Additions go through one duplicate test,
 * which also lets the search for same loops come to an end.
 */
#include "partlayout/editor/SelectLoopInstanceAction.h"

#include "cutfeature/PatternLoopToolManager.h"
#include "drawwrapper/GlViewPort.h"
#include "geometrybase/CursorDrawer.h"
#include "geometryfeature/editor/DrawStateSaver.h"
#include "geometryfeature/editor/PatternLoopDrawer.h"
#include "partlayout/editor/EditSheetActionType.h"
#include "partlayout/editor/ISheetActionBars.h"
#include "partlayout/editor/LoopFeaturePanels.h"
#include "partlayout/editor/PartLayoutActionTable.h"
#include "partlayout/editor/PartLayoutEditor.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/model/LoopInstanceCache.h"
#include "uilib/ValInputMgr.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace Quorvant {

namespace {

// Without an editor the bar pointer is null, and picks are then not extended to the same loops.
const PartLayoutActionTable::Row kSelectLoopInstanceRow(
    SELECT_LOOPINST, {[](SheetActionInputs const& in) -> PartLayoutActionTable::ActionPtr {
                          return boost::make_shared<SelectLoopInstanceAction>(
                              in.matSize, in.partPmts, in.partInsts, in.viewPort,
                              in.editor ? in.editor->GetOrCreate_SelectPartOrLoopActionBar() : nullptr);
                      },
                      {}});

COLORREF ToolColor(const LoopInstance& loopInst)
{
    // A loop instance without cached data or without a tool still gets a colour: the lookup is
    // then made with a null tool.
    LoopInstanceCachePtr const cache = loopInst.GetCacheData();
    return PatternLoopToolManager::GetLoopDisplayColor(cache && cache->GetLoopTool() ? cache->GetLoopTool().get()
                                                                                       : nullptr);
}

} // namespace

SelectLoopInstanceAction::SelectLoopInstanceAction(IMaterialSizePtr matSize, PartPlacementListPtr partPmts,
                                                   PartInstanceListPtr partInsts,
                                                   boost::shared_ptr<GlViewPort> viewPort,
                                                   ISelectPartOrLoopBar* selectBar)
    : PartLayoutActionBase(std::move(matSize), std::move(partPmts), std::move(partInsts), std::move(viewPort)),
      m_pActiveLoopInsts(boost::make_shared<LoopInstanceList>()),
      m_pSelectedLoopInsts(boost::make_shared<LoopInstanceList>()), m_pSelectBar(selectBar)
{
    m_iPromptID = Prompt;
    // A missing part instance list or a null result ends up as an empty list, since the matching
    // methods dereference this member without a test.
    m_pAllLoopInsts = m_pPartInsts ? LoopInstManager::GetLoopInstList(m_pPartInsts) : LoopInstanceListPtr();
    if (!m_pAllLoopInsts)
        m_pAllLoopInsts = boost::make_shared<LoopInstanceList>();
}

SelectLoopInstanceAction::~SelectLoopInstanceAction() = default;

int SelectLoopInstanceAction::GetActionType() const
{
    return SELECT_LOOPINST;
}

int SelectLoopInstanceAction::LButtonDown(double& x, double& y)
{
    m_box.Start(Point2D(x, y));
    return 1;
}

int SelectLoopInstanceAction::MovePoint(double& x, double& y)
{
    if (m_box.IsDragging()) {
        m_box.Drag(Point2D(x, y));
        LoopInstanceListPtr inside = LoopInstManager::GetLoopInstsInRect(m_pAllLoopInsts, m_box.GetRect());
        m_pActiveLoopInsts = inside ? inside : boost::make_shared<LoopInstanceList>();
        // The hovered instance is dropped, because the release falls back on it when the candidate
        // list is empty; a box around nothing would otherwise select it.
        m_pActiveLoopInst.reset();
        return 1;
    }
    m_pActiveLoopInst = LoopInstManager::GetClosestLoopInst(m_pAllLoopInsts, Point2D(x, y));
    // Emptied so that the release takes the single nearest instance and not the contents of an
    // earlier box.
    m_pActiveLoopInsts->clear();
    return 1;
}

bool SelectLoopInstanceAction::SelectOnce(const LoopInstancePtr& loopInst)
{
    // A null argument is refused here, so callers may pass in a failed lookup or an empty hover
    // result as it is.
    if (!loopInst || m_pSelectedLoopInsts->GetLoopInstance_ByPartInstanceAndPatternLoop(loopInst->GetPartInstanceID(),
                                                                                        loopInst->GetLoopID()))
        return false;
    m_pSelectedLoopInsts->push_back(loopInst);
    return true;
}

void SelectLoopInstanceAction::SelectMatching(const LoopInstanceList& loopInsts)
{
    // The given instances serve as keys: what gets selected is the sheet's own object with the
    // same ids. A pair without a match on the sheet is passed over.
    for (LoopInstancePtr const& loopInst : loopInsts)
        if (loopInst)
            SelectOnce(m_pAllLoopInsts->GetLoopInstance_ByPartInstanceAndPatternLoop(loopInst->GetPartInstanceID(),
                                                                                    loopInst->GetLoopID()));
}

void SelectLoopInstanceAction::SelectSameLoops()
{
    // The loops appended here are walked too (the list grows under the index).
    for (size_t i = 0; i < m_pSelectedLoopInsts->size(); ++i) {
        // If loop 7 exists in part instances 1, 2 and 3 and the one in 1 is selected, the pass at
        // index 0 appends those in 2 and 3; indexes 1 and 2 then find nothing new, and the walk
        // ends.
        LoopInstanceListPtr const same = m_pAllLoopInsts->GetLoopInstances_ByPatternLoop(m_pSelectedLoopInsts->at(i)->GetLoopID());
        if (same)
            for (LoopInstancePtr const& loopInst : *same)
                SelectOnce(loopInst);
    }
}

int SelectLoopInstanceAction::LButtonUp(double&, double&)
{
    if (!m_box.Finish())
        return 1;
    // Ctrl counts as it stands at the release, not at the press.
    if (!ValInputMgr::GetInstance()->IsInputCtrl())
        m_pSelectedLoopInsts->clear();
    if (!m_pActiveLoopInsts->empty()) {
        for (LoopInstancePtr const& candidate : *m_pActiveLoopInsts)
            SelectOnce(candidate);
    } else {
        SelectOnce(m_pActiveLoopInst);
    }
    // Runs over the whole selection, so with Ctrl held the loops picked earlier are extended as
    // well.
    if (m_pSelectBar && m_pSelectBar->IsAutoSelectSame())
        SelectSameLoops();
    return 1;
}

int SelectLoopInstanceAction::OnKeyDown(unsigned nChar, unsigned, unsigned)
{
    // Other keys end here with 1 and do not reach the base class.
    if (!ValInputMgr::GetInstance()->IsInputCancel(nChar))
        return 1;
    if (!m_pSelectedLoopInsts->empty()) {
        m_pSelectedLoopInsts->clear();
        LoopFeaturePanels::HideStartCutPanel();
    } else {
        SendMessage2EnterPartPlacementOrLoopInstanceSelectAction();
    }
    return 1;
}

int SelectLoopInstanceAction::DrawBeforeFinish()
{
    if (!m_pDrawer)
        return 0;
    {
        // The colour and width are put back after the highlights.
        DrawStateSaver saved(m_pDrawer);
        PatternLoopDrawer drawer(m_pDrawer);
        // Candidates that are already selected are left out below, so the active highlight is not
        // drawn over the selected one.
        auto selected = [this](const LoopInstancePtr& loopInst) {
            return std::any_of(m_pSelectedLoopInsts->begin(), m_pSelectedLoopInsts->end(),
                               [&](const LoopInstancePtr& s) { return s->GetID() == loopInst->GetID(); });
        };
        for (LoopInstancePtr const& loopInst : *m_pSelectedLoopInsts)
            drawer.DrawSelectedLoop(loopInst->CachedLoop(), ToolColor(*loopInst), loopInst->GetTransformMat());
        if (m_box.IsDragging()) {
            m_box.Draw(m_pDrawer);
            for (LoopInstancePtr const& candidate : *m_pActiveLoopInsts)
                if (!selected(candidate))
                    drawer.DrawActiveLoop(candidate->CachedLoop(), ToolColor(*candidate), candidate->GetTransformMat());
        } else if (m_pActiveLoopInst && !selected(m_pActiveLoopInst)) {
            drawer.DrawActiveLoop(m_pActiveLoopInst->CachedLoop(), ToolColor(*m_pActiveLoopInst),
                                  m_pActiveLoopInst->GetTransformMat());
        }
    }
    // Drawn after the saver's scope has closed, so the cursor appears with the drawer's restored
    // colour and width.
    CursorDrawer::DrawAimSelCursor(m_pDrawer);
    return 0;
}

} // namespace Quorvant
