/*
 * Follows the pointer with the nearest loop instance, paints it as the active one and hands it to
 * the derived class's Apply on a click. MovePoint stores the candidate in m_pActiveLoopInst, which
 * the click and the drawing then read. A derived Apply can gather its targets with Reached and
 * pass the command it builds to Commit.
 */
#include "partlayout/loopedit/AimLoopInstanceActionBase.h"

#include "cutfeature/PatternLoopToolManager.h"
#include "geometrybase/CursorDrawer.h"
#include "geometryfeature/editor/DrawStateSaver.h"
#include "geometryfeature/editor/PatternLoopDrawer.h"
#include "partlayout/editor/ISheetActionBars.h"
#include "partlayout/editor/ISheetViewMessenger.h"
#include "partlayout/loopedit/LoopInstanceSpread.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/model/LoopInstanceCache.h"
#include "uilib/CommandManager.h"
#include "uilib/ICommand.h"

namespace Quorvant {

AimLoopInstanceActionBase::AimLoopInstanceActionBase(IMaterialSizePtr matSize, PartPlacementListPtr partPmts,
                                                     PartInstanceListPtr partInsts,
                                                     boost::shared_ptr<GlViewPort> viewPort,
                                                     ISpreadSamePartBar* spreadBar)
    : PartLayoutActionBase(std::move(matSize), std::move(partPmts), std::move(partInsts), std::move(viewPort)),
      m_pAllLoopInsts(LoopInstManager::GetLoopInstList(m_pPartInsts)), m_pSpreadBar(spreadBar)
{
}

int AimLoopInstanceActionBase::MovePoint(double& x, double& y)
{
    m_pActiveLoopInst = LoopInstManager::GetClosestLoopInst(m_pAllLoopInsts, Point2D(x, y));
    return 1;
}

int AimLoopInstanceActionBase::LButtonDown(double& x, double& y)
{
    // The pick is renewed at the click's own coordinates, so a click without a preceding move
    // still acts on the contour nearest to it and not on an older candidate.
    MovePoint(x, y);
    if (m_pActiveLoopInst)
        Apply(m_pActiveLoopInst);
    return 1;
}

int AimLoopInstanceActionBase::DrawBeforeFinish()
{
    if (!m_pDrawer)
        return 0;
    if (m_pActiveLoopInst)
        DrawActiveLoopInst(m_pDrawer, *m_pActiveLoopInst);
    CursorDrawer::DrawAimSelCursor(m_pDrawer);
    return 0;
}

void AimLoopInstanceActionBase::DrawActiveLoopInst(const boost::shared_ptr<GlViewPort>& viewPort,
                                                   const LoopInstance& loopInst)
{
    DrawStateSaver saved(viewPort);
    LoopInstanceCachePtr const cache = loopInst.GetCacheData();
    // Either the cache or its tool may be missing; the colour lookup is then asked with a null
    // tool.
    COLORREF const color =
        PatternLoopToolManager::GetLoopDisplayColor(cache && cache->GetLoopTool() ? cache->GetLoopTool().get() : nullptr);
    PatternLoopDrawer(viewPort).DrawActiveLoop(loopInst.CachedLoop(), color, loopInst.GetTransformMat());
}

bool AimLoopInstanceActionBase::IsSpread() const
{
    return m_pSpreadBar && m_pSpreadBar->IsSpread();
}

LoopInstanceListPtr AimLoopInstanceActionBase::Reached(const LoopInstancePtr& loopInst) const
{
    // With spread off the gathering starts from the clicked loop alone. Start cuts shared by
    // several instances are reduced to one entry, since an edit that toggles, such as a reversal,
    // would cancel itself when applied twice to the same start cut.
    return LoopInstanceSpread::DistinctByStartCut(*LoopInstanceSpread::Gather(m_pAllLoopInsts, loopInst, IsSpread()));
}

void AimLoopInstanceActionBase::Commit(const boost::shared_ptr<ICommand>& command)
{
    // The command has already run when it is filed, and the repaint comes last so that the view
    // shows the result. Without a current messenger the edit still stands and just the repaint is
    // left out.
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
    if (auto messenger = SheetViewMessenger::Current())
        messenger->Invalidate(m_pDrawer);
}

} // namespace Quorvant
