/*
 * Lets corners be picked, shown in the corner panel and deleted by key. Mouse and key events go to
 * the picking base first, which updates the picker; this action then reads the selection and
 * either shows it through Display or deletes it. The panel is looked up anew at each use and never
 * stored, so it may come and go while the action lives.
 */
#include "cutfeature/editor/EditCornerOnPatternLoopAction.h"

#include "cutfeature/editor/CutFeatureActionTable.h"
#include "cutfeature/editor/CutFeatureEditorText.h"
#include "cutfeature/editor/ICornerPanel.h"

#include "uilib/ValInputMgr.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

const CutFeatureActionTable::Row kEditCornerOnPatternLoopRow(EDIT_CORNER,
                                      [](CutFeatureActionInputs const& in) -> CutFeatureActionTable::ActionPtr {
                                          return boost::make_shared<EditCornerOnPatternLoopAction>(
                                              in.patterns, in.loops, in.features, in.viewPort);
                                      });

} // namespace

EditCornerOnPatternLoopAction::EditCornerOnPatternLoopAction(PatternListPtr patterns, PatternLoopListPtr loops,
                                                             PatternLoopCutFeatureListPtr features,
                                                             boost::shared_ptr<GlViewPort> viewPort)
    : PreSelectCornerOnPatternLoopAction(std::move(patterns), std::move(loops), std::move(features),
                                         std::move(viewPort), CutFeatureEditorText::SelectCorner)
{
}

int EditCornerOnPatternLoopAction::GetActionType() const
{
    return EDIT_CORNER;
}

ICornerPanel* EditCornerOnPatternLoopAction::Panel()
{
    // The result is null when there is no current corner panel and also when the panel does not
    // implement ICornerPanel; callers treat the two alike.
    return dynamic_cast<ICornerPanel*>(CutFeaturePanelLink::Current(CutFeaturePanelKind::Corner));
}

void EditCornerOnPatternLoopAction::HidePanel() const
{
    if (ICornerPanel* const panel = Panel())
        panel->ShowBar(false, false);
}

void EditCornerOnPatternLoopAction::Display() const
{
    // Tested before the panel is looked up, so a click that selects nothing gives no warning about
    // a missing panel. A panel already open is left as it is.
    if (m_picker.GetSelection().empty())
        return;
    ICornerPanel* const panel = Panel();
    if (!panel) {
        CutFeaturePanelLink::WarnMissing(CutFeaturePanelKind::Corner);
        return;
    }
    panel->DisplayCornerData(GetEditorData(), AllLoopCorners(), GetSelectCornerList());
}

void EditCornerOnPatternLoopAction::ClearPicks()
{
    m_picker.ClearHover();
    m_picker.ClearSelection();
}

int EditCornerOnPatternLoopAction::LButtonUp(double& x, double& y)
{
    PreSelectCornerOnPatternLoopAction::LButtonUp(x, y);
    Display();
    return 1;
}

int EditCornerOnPatternLoopAction::OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags)
{
    PreSelectCornerOnPatternLoopAction::OnKeyDown(nChar, nRepCnt, nFlags);
    ValInputMgr* const keys = ValInputMgr::GetInstance();
    // Handled before the test for an empty selection, so that cancel hides the panel even when
    // nothing is selected.
    if (keys->IsInputCancel(nChar)) {
        HidePanel();
        return 1;
    }
    if (m_picker.GetSelection().empty())
        return 1;
    // The base has already processed the key, so for Ctrl+A the selection shown here is the new
    // one.
    if (IsCtrlA(nChar)) {
        Display();
    } else if (keys->IsInputDel(nChar)) {
        // The order matters: the list must be taken from the selection before ClearPicks empties
        // it, and the panel is hidden last because the corners it shows are gone.
        DeleteCorners(GetSelectCornerList());
        ClearPicks();
        HidePanel();
    }
    return 1;
}

void EditCornerOnPatternLoopAction::UpdateForUndoRedo()
{
    // The command just undone or redone may have removed or changed the picked corners, so neither
    // the picker nor the panel may keep showing them.
    ClearPicks();
    HidePanel();
}

} // namespace Quorvant
