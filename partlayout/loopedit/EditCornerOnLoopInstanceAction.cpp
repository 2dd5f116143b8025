/*
 * Shows the data of the picked corners in the corner panel and keeps the panel in step with the
 * selection. A mouse release and Update both go through DisplaySelectedCorners, which widens the
 * pick when spread is on. The key handler instead works on the bare selection, showing it after
 * Ctrl+A and deleting it on the delete key. Cancel, delete and undo or redo hide the panel.
 */
#include "partlayout/loopedit/EditCornerOnLoopInstanceAction.h"

#include "partlayout/editor/EditSheetActionType.h"
#include "partlayout/editor/ISheetActionBars.h"
#include "partlayout/editor/LoopFeaturePanels.h"
#include "partlayout/editor/PartLayoutActionTable.h"
#include "partlayout/editor/PartLayoutEditor.h"
#include "partlayout/loopedit/SpreadBarAction.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

// No hand-over step is given, so the action starts without taking anything from the one before it.
const PartLayoutActionTable::Row kEditCornerOnLoopInstanceRow(
    EDIT_LOOPINST_CORNER, {&MakeWithSpreadBar<EditCornerOnLoopInstanceAction>,
                           {}});

} // namespace

EditCornerOnLoopInstanceAction::EditCornerOnLoopInstanceAction(IMaterialSizePtr matSize,
                                                               PartPlacementListPtr partPmts,
                                                               PartInstanceListPtr partInsts,
                                                               boost::shared_ptr<GlViewPort> viewPort,
                                                               ISpreadSamePartBar* spreadBar)
    : PreSelectCornerOnLoopInstanceAction(std::move(matSize), std::move(partPmts), std::move(partInsts),
                                          std::move(viewPort), Prompt),
      m_pSpreadBar(spreadBar), m_subscription(spreadBar, this)
{
}

int EditCornerOnLoopInstanceAction::GetActionType() const
{
    return EDIT_LOOPINST_CORNER;
}

void EditCornerOnLoopInstanceAction::Display(CornerListPtr const& corners)
{
    // The picker is tested, not the list passed in. With nothing selected the call does nothing,
    // so a panel already open is neither refreshed nor hidden here.
    if (!m_picker.GetSelection().empty())
        LoopFeaturePanels::DisplayCornerData(GetEditorData(), m_pPartPmts->GetAllLoopCornerList(), corners);
}

void EditCornerOnLoopInstanceAction::DisplaySelectedCorners()
{
    Display(ReachedCorners(m_pSpreadBar && m_pSpreadBar->IsSpread()));
}

int EditCornerOnLoopInstanceAction::LButtonUp(double& x, double& y)
{
    PreSelectCornerOnLoopInstanceAction::LButtonUp(x, y);
    DisplaySelectedCorners();
    return 1;
}

int EditCornerOnLoopInstanceAction::OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags)
{
    PreSelectCornerOnLoopInstanceAction::OnKeyDown(nChar, nRepCnt, nFlags);
    ValInputMgr* const keys = ValInputMgr::GetInstance();
    // Cancel is handled before the test for an empty selection, so the panel is hidden even when
    // nothing is selected any more.
    if (keys->IsInputCancel(nChar))
        LoopFeaturePanels::HideCornerPanel();
    if (m_picker.GetSelection().empty())
        return 1;
    if (IsCtrlA(nChar)) {
        Display(GetSelectedCorners());
    } else if (keys->IsInputDel(nChar)) {
        // The delete key removes the selected corners themselves, even with spread on, unlike the
        // display after a mouse pick. The list is taken before the selection is cleared, and the
        // panel goes last because the corners it showed have been deleted.
        DeleteCorners(GetSelectedCorners());
        m_picker.ClearSelection();
        LoopFeaturePanels::HideCornerPanel();
    }
    return 1;
}

void EditCornerOnLoopInstanceAction::UpdateForUndoRedo()
{
    // Undo or redo can change the corners behind the picks, so both the picks and the panel
    // showing them are dropped.
    ClearPicks();
    LoopFeaturePanels::HideCornerPanel();
}

void EditCornerOnLoopInstanceAction::Update(int)
{
    // The corners are gathered again from the current picks, so the panel follows the spread
    // setting as it is now.
    DisplaySelectedCorners();
}

} // namespace Quorvant
