/*
 * Edits micro-joints in two modes, and the panel's IsChangingMJPt flag decides which one handles
 * an event. Outside moving mode, events go to the picking base and the selection is then shown or
 * deleted. In moving mode, MovePoint projects the cursor onto m_pActiveLoop and stores the
 * position with its node index, and the next LButtonDown uses that stored pair to move the first
 * selected joint by an undoable command. The loop comes from an earlier pick of a single joint, so
 * picking has to come before moving.
 */
#include "cutfeature/editor/EditMicroJointOnPatternLoopAction.h"

#include "cutfeature/MicroJointManager.h"
#include "cutfeature/editor/CutFeatureActionTable.h"
#include "cutfeature/editor/CutFeatureEditorText.h"
#include "cutfeature/editor/CutFeatureWarning.h"
#include "cutfeature/editor/LoopUnderCursor.h"
#include "cutfeature/editor/ModifyMicroJointPtCommand.h"
#include "cutfeature/editor/PatternLoopCutFeatureDrawer.h"

#include "geometrybase/CursorDrawer.h"
#include "uilib/CommandManager.h"
#include "uilib/ValInputMgr.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

const CutFeatureActionTable::Row kEditMicroJointOnPatternLoopRow(EDIT_MICROJOINT,
                                      [](CutFeatureActionInputs const& in) -> CutFeatureActionTable::ActionPtr {
                                          return boost::make_shared<EditMicroJointOnPatternLoopAction>(
                                              in.patterns, in.loops, in.features, in.viewPort);
                                      });

} // namespace

EditMicroJointOnPatternLoopAction::EditMicroJointOnPatternLoopAction(PatternListPtr patterns, PatternLoopListPtr loops,
                                                                     PatternLoopCutFeatureListPtr features,
                                                                     boost::shared_ptr<GlViewPort> viewPort)
    : PreSelectMicroJointOnPatternLoopAction(std::move(patterns), std::move(loops), std::move(features),
                                             std::move(viewPort))
{
    // The mode is kept in the panel and not in this object, so it could still be on from earlier
    // use when a new action starts.
    LeaveMoving();
}

int EditMicroJointOnPatternLoopAction::GetActionType() const
{
    return EDIT_MICROJOINT;
}

IMicroJointPanel* EditMicroJointOnPatternLoopAction::Panel()
{
    return dynamic_cast<IMicroJointPanel*>(CutFeaturePanelLink::Current(CutFeaturePanelKind::MicroJoint));
}

bool EditMicroJointOnPatternLoopAction::IsMoving() const
{
    // Asked of the panel at each event, because the panel can change the mode between two events;
    // without a panel the answer is no.
    IMicroJointPanel* const panel = Panel();
    return panel && panel->IsChangingMJPt() != 0;
}

void EditMicroJointOnPatternLoopAction::LeaveMoving() const
{
    if (IMicroJointPanel* const panel = Panel())
        panel->IsChangingMJPt(0);
}

void EditMicroJointOnPatternLoopAction::HidePanel() const
{
    if (IMicroJointPanel* const panel = Panel())
        panel->ShowBar(false, false);
}

void EditMicroJointOnPatternLoopAction::Display(MicroJointListPtr const& joints,
                                                boost::shared_ptr<Point2DList> const& points) const
{
    // An empty list returns before the panel is looked up, so a click on nothing gives no warning
    // about a missing panel.
    if (!joints || joints->empty())
        return;
    IMicroJointPanel* const panel = Panel();
    if (!panel) {
        CutFeaturePanelLink::WarnMissing(CutFeaturePanelKind::MicroJoint);
        return;
    }
    panel->DisplayMJData(GetEditorData(), AllLoopJoints(), joints, points);
}

void EditMicroJointOnPatternLoopAction::ClearPicks()
{
    m_picker.ClearHover();
    m_picker.ClearSelection();
}

int EditMicroJointOnPatternLoopAction::MovePoint(double& x, double& y)
{
    if (!IsMoving())
        return PreSelectMicroJointOnPatternLoopAction::MovePoint(x, y);
    Point2D onLoop;
    int node = -1;
    // Position and node index are set together, and only when the projection succeeds. Otherwise
    // the last good pair stays, so the click never combines a position with the node of another
    // projection.
    if (LoopUnderCursor::Project(m_pActiveLoop, Point2D(x, y), onLoop, node)) {
        m_newPosition = onLoop;
        m_iNodeIndex = node;
    }
    return 1;
}

int EditMicroJointOnPatternLoopAction::LButtonDown(double& x, double& y)
{
    if (!IsMoving())
        return PreSelectMicroJointOnPatternLoopAction::LButtonDown(x, y);
    // The click's own coordinates are not used: the joint goes to the position last stored by
    // MovePoint, which is where the ring is drawn.
    MoveFirstSelected();
    return 1;
}

void EditMicroJointOnPatternLoopAction::MoveFirstSelected()
{
    // Nothing to move, or nowhere to move it: the click only leaves moving mode.
    if (m_picker.GetSelection().empty() || !m_pActiveLoop || !m_newPosition || m_iNodeIndex < 0) {
        LeaveMoving();
        return;
    }
    MicroJointPtr const joint = m_picker.GetSelection().front().first;
    // The node index tells which pattern of the loop the position lies on. It need not be the
    // joint's present pattern, which is why the command is given a pattern id as well as a
    // position.
    IPatternPtr const pattern = m_pActiveLoop->GetPatByNodeIdx(m_iNodeIndex);
    if (!pattern) {
        LeaveMoving();
        return;
    }
    // Checked with the joint's own width before a command exists, so a refusal changes nothing and
    // adds no undo step. Of all the exits, this one alone keeps moving mode on, so another place
    // can be clicked at once.
    if (!MicroJointManager::PatternCanHoldMicroJoint(pattern, *m_newPosition, joint->GetWidth())) {
        CutFeatureWarning::Show(CutFeatureEditorText::MicroJointCannotGo);
        return;
    }
    PatternPosition second;
    // The command takes a position relative to the pattern, not coordinates, so the point is
    // converted first; second is not read afterwards.
    PatternPosition const position = pattern->GetPatternPositionByPoint(*m_newPosition, second);
    auto command = boost::make_shared<ModifyMicroJointPtCommand>(GetEditorData(), joint, pattern->GetID(), position);
    // The move is carried out here, and the command then goes to the manager so that it can be
    // undone.
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
    LeaveMoving();
    // The picker stores a point beside each selected joint; without this update the selection
    // would still hold the joint's old place.
    m_picker.MoveSelected(joint, *m_newPosition);
    // Only the moved joint is shown: with A, B and C selected, A moves and the panel is given A
    // alone with its new point.
    auto joints = boost::make_shared<MicroJointList>();
    joints->push_back(joint);
    auto points = boost::make_shared<Point2DList>();
    points->push_back(*m_newPosition);
    Display(joints, points);
}

int EditMicroJointOnPatternLoopAction::LButtonUp(double& x, double& y)
{
    // After a refused click the mode is still on, and the release of that click must not start a
    // pick.
    if (IsMoving())
        return 1;
    PreSelectMicroJointOnPatternLoopAction::LButtonUp(x, y);
    Picker::Pairs const& selection = m_picker.GetSelection();
    // Only a single joint determines the loop, as several may lie on different ones. In that case,
    // or when the set or its loop is not found, the earlier loop stays current.
    if (selection.size() == 1) {
        PatternLoopMicroJointPtr const set = AllLoopJoints()->GetItemByID(selection.front().first->GetParentID());
        if (set && set->GetPatternLoop())
            m_pActiveLoop = set->GetPatternLoop();
    }
    Display(GetSelectMicroJointList(), GetSelectPoints());
    return 1;
}

int EditMicroJointOnPatternLoopAction::OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags)
{
    ValInputMgr* const keys = ValInputMgr::GetInstance();
    // Every key but cancel is swallowed while moving, so Delete or Ctrl+A cannot change the
    // selection whose first joint is about to move.
    if (IsMoving()) {
        if (keys->IsInputCancel(nChar)) {
            LeaveMoving();
            HidePanel();
        }
        return 1;
    }
    PreSelectMicroJointOnPatternLoopAction::OnKeyDown(nChar, nRepCnt, nFlags);
    if (m_picker.GetSelection().empty())
        return 1;
    if (IsCtrlA(nChar)) {
        Display(GetSelectMicroJointList(), GetSelectPoints());
    } else if (keys->IsInputDel(nChar)) {
        // The joints must be read from the selection before ClearPicks empties it.
        DeleteJoints(GetSelectMicroJointList());
        ClearPicks();
        HidePanel();
    }
    return 1;
}

int EditMicroJointOnPatternLoopAction::DrawBeforeFinish()
{
    if (!IsMoving())
        return PreSelectMicroJointOnPatternLoopAction::DrawBeforeFinish();
    if (!m_pDrawer)
        return 1;
    // There is no ring until the cursor has been projected onto a loop for the first time; the
    // cross-line cursor is drawn either way.
    if (m_newPosition)
        PatternLoopCutFeatureDrawer(m_pDrawer).DrawPosRing(*m_newPosition);
    CursorDrawer::DrawCrossLineCursor(m_pDrawer);
    return 1;
}

void EditMicroJointOnPatternLoopAction::UpdateForUndoRedo()
{
    // The undone or redone command may have moved, removed or restored the picked joints, so the
    // stored points and the panel's data can no longer be relied on.
    ClearPicks();
    HidePanel();
}

} // namespace Quorvant
