/*
 * Turns pointer and key events into a list of picked placements. Pointer moves fill the list of
 * candidates and releasing the button transfers them to the selection, so the release ignores its
 * own coordinates and relies on the last move. Both list pointers are made non-null in the
 * constructor and are kept so here, because the other methods dereference them without a test.
 * Derived actions read the selection and can replace it through the protected setter.
 */
#include "partlayout/editor/PreSelectPartPlacementAction.h"

#include "drawwrapper/GlViewPort.h"
#include "geometrybase/CursorDrawer.h"
#include "options/QVOptionInfo.h"
#include "partlayout/model/LayoutListOps.h"
#include "partlayout/model/PartPmtDrawer.h"
#include "uilib/ValInputMgr.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace Quorvant {

PreSelectPartPlacementAction::PreSelectPartPlacementAction(IMaterialSizePtr matSize, PartPlacementListPtr partPmts,
                                                           PartInstanceListPtr partInsts,
                                                           PartPlacementListPtr intersectPartPmts,
                                                           boost::shared_ptr<GlViewPort> viewPort,
                                                           IDisDetectBar* disDetectBar)
    : PartLayoutActionBase(std::move(matSize), std::move(partPmts), std::move(partInsts), std::move(intersectPartPmts),
                           std::move(viewPort)),
      m_pActivePartPmts(boost::make_shared<PartPlacementList>()),
      m_pSelectedPartPmts(boost::make_shared<PartPlacementList>()), m_pDisDetectDlg(disDetectBar)
{
}

PreSelectPartPlacementAction::~PreSelectPartPlacementAction() = default;

void PreSelectPartPlacementAction::SetSelectedPartPmts(PartPlacementListPtr selected)
{
    // A non-null list is shared with the caller, so later picks and clears show up in the caller's
    // object too.
    m_pSelectedPartPmts = selected ? std::move(selected) : boost::make_shared<PartPlacementList>();
}

bool PreSelectPartPlacementAction::SelectionLeftTheSheet() const
{
    // An empty selection gives false even without a sheet list; with a non-empty one, a missing
    // sheet list makes its placements count as gone.
    return std::any_of(m_pSelectedPartPmts->begin(), m_pSelectedPartPmts->end(), [this](PartPlacementPtr const& p) {
        return !m_pPartPmts || !m_pPartPmts->GetPartPlacementByID(p->GetID());
    });
}

int PreSelectPartPlacementAction::LButtonDown(double& x, double& y)
{
    if (m_box.Start(Point2D(x, y)))
        m_iPromptID = SelectBoxCornerPrompt;
    return 1;
}

int PreSelectPartPlacementAction::MovePoint(double& x, double& y)
{
    if (m_box.IsDragging()) {
        m_box.Drag(Point2D(x, y));
        PartPlacementListPtr inside = m_pPartPmts ? m_pPartPmts->GetPartPlacementInRect(m_box.GetRect())
                                                  : PartPlacementListPtr();
        // A null query result becomes an empty list, so a box that encloses nothing leaves no
        // earlier candidate behind for the release.
        m_pActivePartPmts = inside ? inside : boost::make_shared<PartPlacementList>();
        return 1;
    }
    // Emptied before the search, so that a click cannot pick a stale candidate when nothing is
    // found.
    m_pActivePartPmts->clear();
    if (PartPlacementPtr nearest = m_pPartPmts ? m_pPartPmts->GetPartPlacementClosestTo(Point2D(x, y))
                                               : PartPlacementPtr())
        m_pActivePartPmts->push_back(nearest);
    return 1;
}

int PreSelectPartPlacementAction::LButtonUp(double&, double&)
{
    if (!m_box.Finish())
        return 1;
    // Cleared before the candidates are added, so a finished pick with no candidate and no Ctrl
    // empties the selection.
    if (!ValInputMgr::GetInstance()->IsInputCtrl())
        m_pSelectedPartPmts->clear();
    // Ctrl adds; each placement is held once.
    for (PartPlacementPtr const& candidate : *m_pActivePartPmts)
        LayoutListOps::AppendOnceByID(*m_pSelectedPartPmts, candidate);
    return 1;
}

int PreSelectPartPlacementAction::OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags)
{
    ValInputMgr* const keys = ValInputMgr::GetInstance();
    if (keys->IsInputCtrl() && keys->IsInputA(nChar)) {
        // Emptied first, so placements picked earlier do not stay ahead of the sheet's order.
        m_pSelectedPartPmts->clear();
        if (m_pPartPmts)
            for (PartPlacementPtr const& partPmt : *m_pPartPmts)
                LayoutListOps::AppendOnceByID(*m_pSelectedPartPmts, partPmt);
        return 1;
    }
    return PartLayoutActionBase::OnKeyDown(nChar, nRepCnt, nFlags);
}

int PreSelectPartPlacementAction::DrawBeforeFinish()
{
    if (!m_pDrawer)
        return 0;
    PartPmtDrawer drawer(m_pDrawer);
    drawer.DrawSelectedPartPlacements(m_pSelectedPartPmts.get());
    if (m_box.IsDragging())
        m_box.Draw(m_pDrawer);
    for (PartPlacementPtr const& candidate : *m_pActivePartPmts)
        drawer.DrawActivePartPlacement(candidate.get());
    // The cursor has its own colour, so the drawer's current one is read first and put back for
    // whatever is drawn next.
    COLORREF old = 0;
    m_pDrawer->GetDrawColor(old);
    m_pDrawer->SetDrawColor(QVOptionInfo::GetInstance()->GetDisplayParam()->GetCursorColor());
    CursorDrawer::DrawAimSelCursor(m_pDrawer);
    m_pDrawer->SetDrawColor(old);
    return 0;
}

} // namespace Quorvant
