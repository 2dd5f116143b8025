/*
 * Lets the user add a corner feature at a control point of a polygon loop on the sheet. Pointer
 * moves choose the closest loop instance and its control point nearest the cursor, and keep both
 * as shared state. A click works from that state, not from its own coordinates: the point is taken
 * back into the loop's own coordinates, a corner is built and checked there, and one command adds
 * it to the picked corner set or, with spreading on, to the sets of all instances with the same
 * loop ID. Drawing marks the current point.
 */
#include "partlayout/loopedit/AddCornerOnLoopInstanceAction.h"

#include "cutfeature/CornerManager.h"
#include "cutfeature/editor/AddCornerOnPatternLoopCommand.h"
#include "cutfeature/editor/CornerAddCheck.h"
#include "cutfeature/editor/CutFeatureEditorText.h"
#include "drawwrapper/GlViewPort.h"
#include "geometrybase/CursorDrawer.h"
#include "geometryfeature/PolygonPatternLoop.h"
#include "geometryfeature/editor/DrawStateSaver.h"
#include "partlayout/editor/EditSheetActionType.h"
#include "partlayout/editor/ISheetActionBars.h"
#include "partlayout/editor/LoopFeaturePanels.h"
#include "partlayout/editor/PartLayoutActionTable.h"
#include "partlayout/editor/PartLayoutEditor.h"
#include "partlayout/loopedit/SpreadBarAction.h"
#include "partlayout/editor/SheetMessageBox.h"
#include "partlayout/loopedit/AddCornerOnLoopInstanceCommand.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/model/LoopInstanceCache.h"
#include "uilib/CommandManager.h"
#include "uilib/ValInputMgr.h"
#include "utility/ColorSelector.h"

#include <boost/make_shared.hpp>

#include <set>

namespace Quorvant {

namespace {

constexpr double kMarkPixels = 10.0;

const PartLayoutActionTable::Row kAddCornerOnLoopInstanceRow(
    ADD_LOOPINST_CORNER, {&MakeWithSpreadBar<AddCornerOnLoopInstanceAction>,
                          {}});

// Gives null when the instance has no cache data, so callers test the result before they use its
// corner list.
PatternLoopCornerPtr CornersOf(const LoopInstance& loopInst)
{
    return loopInst.GetCacheData() ? loopInst.GetCacheData()->GetLoopCorner() : PatternLoopCornerPtr();
}

} // namespace

// The loop instances are gathered through the base's m_pPartInsts, because the partInsts parameter
// has already been moved from at that point.
AddCornerOnLoopInstanceAction::AddCornerOnLoopInstanceAction(IMaterialSizePtr matSize, PartPlacementListPtr partPmts,
                                                             PartInstanceListPtr partInsts,
                                                             boost::shared_ptr<GlViewPort> viewPort,
                                                             ISpreadSamePartBar* spreadBar)
    : PartLayoutActionBase(std::move(matSize), std::move(partPmts), std::move(partInsts), std::move(viewPort)),
      m_pAllLoopInsts(LoopInstManager::GetLoopInstList(m_pPartInsts)), m_pSpreadBar(spreadBar)
{
    m_iPromptID = Prompt;
    // An empty list stands in for null, since AddCorner walks the list without testing the
    // pointer.
    if (!m_pAllLoopInsts)
        m_pAllLoopInsts = boost::make_shared<LoopInstanceList>();
}

int AddCornerOnLoopInstanceAction::GetActionType() const
{
    return ADD_LOOPINST_CORNER;
}

int AddCornerOnLoopInstanceAction::MovePoint(double& x, double& y)
{
    Point2D const cursor(x, y);
    m_pActiveLoopInst = LoopInstManager::GetClosestLoopInst(m_pAllLoopInsts, cursor);
    IPatternLoopPtr const loop = m_pActiveLoopInst ? m_pActiveLoopInst->CachedLoop() : IPatternLoopPtr();
    auto const polygon = boost::dynamic_pointer_cast<PolygonPatternLoop>(loop);
    // Both the class and the loop type must say polygon. Any other loop yields no points and so
    // offers no corner place.
    boost::shared_ptr<Point2DList> const points =
        polygon && polygon->GetLoopType() == LOOP_POLYGON ? polygon->GetCtrlPtList(1) : boost::shared_ptr<Point2DList>();
    // Both members are cleared together, so a click after the pointer has moved on to an
    // unsuitable loop brings the warning and does not reuse the previous point.
    if (!points || points->empty()) {
        m_pActiveLoopInst.reset();
        m_cornerPt.reset();
        return 1;
    }
    // Control points are in the loop's own coordinates while the cursor is in sheet coordinates,
    // so they are transformed before distances are compared. An instance shifted by (100, 50) puts
    // the point (10, 0) at (110, 50).
    Point2DList placed;
    Matrix2D const transform = m_pActiveLoopInst->GetTransformMat();
    for (Point2D point : *points) {
        point *= transform;
        placed.push_back(point);
    }
    m_cornerPt = placed.GetPtClosestTo(cursor);
    return 1;
}

int AddCornerOnLoopInstanceAction::LButtonDown(double&, double&)
{
    if (!m_cornerPt || !m_pActiveLoopInst) {
        SheetMessageBox::Show(CutFeatureEditorText::SelectCornerPoint, MessageIcon::Warning);
        return 1;
    }
    AddCorner();
    return 1;
}

void AddCornerOnLoopInstanceAction::AddCorner()
{
    PatternLoopCornerPtr const picked = CornersOf(*m_pActiveLoopInst);
    IPatternLoopPtr const loop = m_pActiveLoopInst->CachedLoop();
    if (!picked || !picked->GetCornerList() || !loop)
        return;
    // Corners are stored relative to the untransformed loop, so the instance's transform is
    // undone: with a shift of (100, 50), (110, 50) becomes (10, 0) again. The same point then
    // serves every instance of this loop ID, wherever it is placed.
    Point2D const inPart = m_cornerPt->InverseTransform(m_pActiveLoopInst->GetTransformMat());
    int refusal = 0;
    // The type and value come from the corner panel through the function passed in. When no corner
    // results, refusal holds the id of the text to show.
    ICornerPtr const corner =
        CornerAddCheck::Build(*picked, loop, inPart, &LoopFeaturePanels::GetCornerTypeAndVal, refusal);
    if (!corner) {
        SheetMessageBox::Show(refusal, MessageIcon::Warning);
        return;
    }
    boost::shared_ptr<ICommand> command;
    if (m_pSpreadBar && m_pSpreadBar->IsSpread()) {
        // Loop instances of one placement share one corner set: each set gets one corner;
        // sets with a corner at the place already are left out.
        AddCornerOnLoopInstanceCommand::Pairs pairs;
        std::set<PatternLoopCorner*> taken;
        for (LoopInstancePtr const& loopInst : *m_pAllLoopInsts) {
            PatternLoopCornerPtr const set = loopInst->GetLoopID() == m_pActiveLoopInst->GetLoopID()
                                                 ? CornersOf(*loopInst)
                                                 : PatternLoopCornerPtr();
            // The order of these tests matters: the set is checked for null before it is used, and
            // insert records it before the place is examined, so a shared set is handled once even
            // when it is left out.
            if (!set || !set->GetCornerList() || !taken.insert(set.get()).second || set->GetCornerAtLoc(inPart))
                continue;
            // The picked set takes the corner already checked above. Every other set gets an
            // object of its own, built for its own ID and loop with the same type and value.
            ICornerPtr const made =
                set == picked ? corner
                              : CornerManager::BuildCorner(set->GetID(),
                                                           boost::dynamic_pointer_cast<PolygonPatternLoop>(
                                                               set->GetPatternLoop()),
                                                           inPart, corner->GetCornerType(),
                                                           CornerManager::GetCornerVal(corner));
            if (made)
                pairs.emplace_back(set, made);
        }
        command = boost::make_shared<AddCornerOnLoopInstanceCommand>(GetEditorData(), std::move(pairs));
    } else {
        command = boost::make_shared<AddCornerOnPatternLoopCommand>(GetEditorData(), picked, corner);
    }
    // The change is carried out here, before the command is handed to the manager for undo.
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
}

int AddCornerOnLoopInstanceAction::OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags)
{
    // The base handles the key first, and its result is not used. A cancel key additionally hides
    // the corner panel.
    PartLayoutActionBase::OnKeyDown(nChar, nRepCnt, nFlags);
    if (ValInputMgr::GetInstance()->IsInputCancel(nChar))
        LoopFeaturePanels::HideCornerPanel();
    return 1;
}

int AddCornerOnLoopInstanceAction::DrawBeforeFinish()
{
    if (!m_pDrawer)
        return 0;
    if (m_cornerPt) {
        // The saver lives only in this block, so the red colour is put back before the cross-line
        // cursor is drawn.
        DrawStateSaver keep(m_pDrawer);
        m_pDrawer->SetDrawColor(ColorSelector::GetColor(COLOR_LIGHT_RED));
        m_pDrawer->DrawRectPoint2D(m_cornerPt->X(), m_cornerPt->Y(), kMarkPixels, 1);
    }
    CursorDrawer::DrawCrossLineCursor(m_pDrawer);
    return 0;
}

} // namespace Quorvant
