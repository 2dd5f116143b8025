/*
 * Turns the corner picks made by the base action into deletions. The base handles the mouse or key
 * event first, and whatever it leaves in the picker decides whether DeleteCorners is called. A
 * mouse release goes through ReachedCorners and so honours spread, while Ctrl+A takes the
 * selection as it stands.
 */
#include "partlayout/loopedit/DeleteCornerOnLoopInstanceAction.h"

#include "partlayout/editor/EditSheetActionType.h"
#include "partlayout/editor/ISheetActionBars.h"
#include "partlayout/editor/PartLayoutActionTable.h"
#include "partlayout/editor/PartLayoutEditor.h"
#include "partlayout/loopedit/SpreadBarAction.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

// The row is a namespace-scope constant tying the action type to its factory. Its second entry is
// empty because nothing has to be done to a newly made action here.
const PartLayoutActionTable::Row kDeleteCornerOnLoopInstanceRow(
    DELETE_LOOPINST_CORNER, {&MakeWithSpreadBar<DeleteCornerOnLoopInstanceAction>,
                             {}});

} // namespace

DeleteCornerOnLoopInstanceAction::DeleteCornerOnLoopInstanceAction(IMaterialSizePtr matSize,
                                                                   PartPlacementListPtr partPmts,
                                                                   PartInstanceListPtr partInsts,
                                                                   boost::shared_ptr<GlViewPort> viewPort,
                                                                   ISpreadSamePartBar* spreadBar)
    : PreSelectCornerOnLoopInstanceAction(std::move(matSize), std::move(partPmts), std::move(partInsts),
                                          std::move(viewPort), Prompt),
      m_pSpreadBar(spreadBar)
{
}

int DeleteCornerOnLoopInstanceAction::GetActionType() const
{
    return DELETE_LOOPINST_CORNER;
}

int DeleteCornerOnLoopInstanceAction::LButtonUp(double& x, double& y)
{
    PreSelectCornerOnLoopInstanceAction::LButtonUp(x, y);
    if (m_picker.GetSelection().empty())
        return 1;
    // The bar is read at each release, so a changed spread setting applies from the next pick on;
    // a null bar means no spread. The picks must still be there at this point and are cleared
    // afterwards.
    DeleteCorners(ReachedCorners(m_pSpreadBar && m_pSpreadBar->IsSpread()));
    ClearPicks();
    return 1;
}

int DeleteCornerOnLoopInstanceAction::OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags)
{
    PreSelectCornerOnLoopInstanceAction::OnKeyDown(nChar, nRepCnt, nFlags);
    // The selection is tested after the base call because this class selects nothing itself.
    // Spread is not consulted, since Ctrl+A already covers the whole sheet.
    if (IsCtrlA(nChar) && !m_picker.GetSelection().empty()) {
        DeleteCorners(GetSelectedCorners());
        m_picker.ClearSelection(); // the hovered point stays until the next move
    }
    return 1;
}

} // namespace Quorvant
