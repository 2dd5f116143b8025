/*
 * Routes mouse and key input by a moving flag kept in LoopFeaturePanels: while it is zero the
 * picking base handles the input and the selection goes to the panel, otherwise the input moves
 * the first selected joint. A move builds on stored state: a pick of exactly one joint stores its
 * loop instance, pointer moves store the projected point and its node, and the click turns these
 * into a command for the command manager. The flag lives outside the action and can change between
 * events, so each handler reads it anew.
 */
#include "partlayout/loopedit/EditMicroJointOnLoopInstanceAction.h"

#include "cutfeature/MicroJointManager.h"
#include "cutfeature/editor/CutFeatureEditorText.h"
#include "cutfeature/editor/LoopUnderCursor.h"
#include "cutfeature/editor/ModifyMicroJointPtCommand.h"
#include "cutfeature/editor/PatternLoopCutFeatureDrawer.h"
#include "geometrybase/CursorDrawer.h"
#include "partlayout/editor/EditSheetActionType.h"
#include "partlayout/editor/ISheetActionBars.h"
#include "partlayout/editor/LoopFeaturePanels.h"
#include "partlayout/editor/PartLayoutActionTable.h"
#include "partlayout/editor/PartLayoutEditor.h"
#include "partlayout/loopedit/SpreadBarAction.h"
#include "partlayout/editor/SheetMessageBox.h"
#include "partlayout/loopedit/LoopFeatureSpread.h"
#include "partlayout/loopedit/ModifyMicroJointPtOfLoopInstanceCommand.h"
#include "uilib/CommandManager.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

const PartLayoutActionTable::Row kEditMicroJointOnLoopInstanceRow(
    EDIT_LOOPINST_MICROJOINT, {&MakeWithSpreadBar<EditMicroJointOnLoopInstanceAction>,
                               {}});

} // namespace

EditMicroJointOnLoopInstanceAction::EditMicroJointOnLoopInstanceAction(IMaterialSizePtr matSize,
                                                                       PartPlacementListPtr partPmts,
                                                                       PartInstanceListPtr partInsts,
                                                                       boost::shared_ptr<GlViewPort> viewPort,
                                                                       ISpreadSamePartBar* spreadBar)
    : PreSelectMicroJointOnLoopInstanceAction(std::move(matSize), std::move(partPmts), std::move(partInsts),
                                              std::move(viewPort)),
      m_pSpreadBar(spreadBar), m_subscription(spreadBar, this)
{
    // The flag outlives any one action, so a move left unfinished earlier would otherwise put this
    // action in moving mode before a joint is picked.
    LoopFeaturePanels::IsChangingMJPt(0);
}

int EditMicroJointOnLoopInstanceAction::GetActionType() const
{
    return EDIT_LOOPINST_MICROJOINT;
}

bool EditMicroJointOnLoopInstanceAction::IsMoving()
{
    return LoopFeaturePanels::IsChangingMJPt() != 0;
}

bool EditMicroJointOnLoopInstanceAction::IsSpread() const
{
    return m_pSpreadBar && m_pSpreadBar->IsSpread();
}

void EditMicroJointOnLoopInstanceAction::DisplaySelectedMicroJoints()
{
    Picker::Pairs const& selection = m_picker.GetSelection();
    if (selection.empty())
        return;
    // The instance is looked up by the sheet point and not by the joint: copies share one joint
    // object, and only the point tells them apart.
    if (selection.size() == 1)
        m_pJointLoopInst = m_pAllLoopInsts->GetInstByMJPt(selection.front().second);
    ShowSelection(IsSpread());
}

void EditMicroJointOnLoopInstanceAction::ShowSelection(bool spread) const
{
    auto joints = boost::make_shared<MicroJointList>();
    auto points = boost::make_shared<Point2DList>();
    // A joint picked on two copies is two pairs in the selection but one entry here, with the
    // point picked first.
    DistinctObjects(*joints, points.get());
    // Spread replaces the joints only; the points stay those of the picked ones.
    if (spread)
        joints = ReachedJoints(true);
    LoopFeaturePanels::DisplayMJData(GetEditorData(), m_pPartPmts->GetAllLoopMJList(), joints, points);
}

int EditMicroJointOnLoopInstanceAction::MovePoint(double& x, double& y)
{
    if (!IsMoving())
        return PreSelectMicroJointOnLoopInstanceAction::MovePoint(x, y);
    Point2D onLoop;
    int node = -1;
    // Point and node are stored together, as the click needs both from the same projection. When
    // the projection fails, the last pair stays and is what the ring and the click use.
    if (m_pJointLoopInst && LoopUnderCursor::Project(m_pJointLoopInst->CachedLoop(), Point2D(x, y),
                                                     m_pJointLoopInst->GetTransformMat(), onLoop, node)) {
        m_newPosition = onLoop;
        m_iNewNodeIndex = node;
    }
    return 1;
}

int EditMicroJointOnLoopInstanceAction::LButtonDown(double& x, double& y)
{
    if (!IsMoving())
        return PreSelectMicroJointOnLoopInstanceAction::LButtonDown(x, y);
    return MoveJoint();
}

int EditMicroJointOnLoopInstanceAction::MoveJoint()
{
    IPatternLoopPtr const loop = m_pJointLoopInst ? m_pJointLoopInst->CachedLoop() : IPatternLoopPtr();
    // The node starts at -1 and the position empty, so a click before the first successful
    // projection moves nothing.
    if (!loop || m_picker.GetSelection().empty() || !m_newPosition || m_iNewNodeIndex < 0)
        return 0;
    auto const [joint, point] = GetSelectedPairs().front();
    Matrix2D const placed = m_pJointLoopInst->GetTransformMat();
    // The pattern is tested in part coordinates, while the pointer position is on the sheet. For
    // an instance merely shifted by (100, 50), the sheet point (130, 60) becomes (30, 10).
    Point2D const newInPart = m_newPosition->InverseTransform(placed);
    IPatternPtr const pattern = loop->GetPatByNodeIdx(m_iNewNodeIndex);
    if (!pattern)
        return 0;
    // The fit is tested before a command is made. A refusal keeps the moving flag set, so the user
    // can click again at another place.
    if (!MicroJointManager::PatternCanHoldMicroJoint(pattern, newInPart, joint->GetWidth())) {
        SheetMessageBox::Show(CutFeatureEditorText::MicroJointCannotGo, MessageIcon::Warning);
        return 1;
    }
    PatternPosition second;
    // The target is stored as a pattern id with a position on that pattern, which holds for each
    // copy of the loop, unlike a sheet point.
    PatternPosition const position = pattern->GetPatternPositionByPoint(newInPart, second);
    boost::shared_ptr<ICommand> command;
    // The copies' joints are searched at the old place of the joint, so they must be gathered
    // before the command runs.
    if (IsSpread())
        command = boost::make_shared<ModifyMicroJointPtOfLoopInstanceCommand>(
            GetEditorData(),
            LoopFeatureSpread::JointsAt(*m_pAllLoopInsts, m_pJointLoopInst->GetLoopID(), point.InverseTransform(placed)),
            pattern->GetID(), position);
    else
        command = boost::make_shared<ModifyMicroJointPtCommand>(GetEditorData(), joint, pattern->GetID(), position);
    // The move is carried out here, and the manager receives a command that is already done.
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
    // The selection has to take over the new sheet point, because the next move with spread
    // derives the joint's place from it.
    m_picker.MoveSelected(m_picker.GetSelection().front().first, *m_newPosition);
    LoopFeaturePanels::IsChangingMJPt(0);
    return 1;
}

int EditMicroJointOnLoopInstanceAction::LButtonUp(double& x, double& y)
{
    // Passing this release to the base would pick again and could replace the joint being moved.
    if (IsMoving())
        return 1;
    PreSelectMicroJointOnLoopInstanceAction::LButtonUp(x, y);
    DisplaySelectedMicroJoints();
    return 1;
}

int EditMicroJointOnLoopInstanceAction::OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags)
{
    ValInputMgr* const keys = ValInputMgr::GetInstance();
    // Keys other than Esc are swallowed while moving, so Delete or Ctrl+A cannot change the
    // selection during a move. Esc stays here too: the base would answer it by leaving the action.
    if (IsMoving()) {
        if (keys->IsInputCancel(nChar)) {
            LoopFeaturePanels::IsChangingMJPt(0);
            LoopFeaturePanels::HideMicroJointPanel();
        }
        return 1;
    }
    PreSelectMicroJointOnLoopInstanceAction::OnKeyDown(nChar, nRepCnt, nFlags);
    // Tested only after the base has run, since Ctrl+A may have just filled an empty selection.
    if (m_picker.GetSelection().empty())
        return 1;
    if (IsCtrlA(nChar)) {
        ShowSelection(false);
    } else if (keys->IsInputDel(nChar)) {
        DeleteJoints(GetSelectedMicroJoints());
        ClearPicks();
        LoopFeaturePanels::HideMicroJointPanel();
    }
    return 1;
}

int EditMicroJointOnLoopInstanceAction::DrawBeforeFinish()
{
    // Moving mode draws the ring and the cross cursor in place of the base's picks; the ring is
    // absent until a first projection has succeeded.
    if (!IsMoving())
        return PreSelectMicroJointOnLoopInstanceAction::DrawBeforeFinish();
    if (!m_pDrawer)
        return 0;
    if (m_newPosition)
        PatternLoopCutFeatureDrawer(m_pDrawer).DrawPosRing(*m_newPosition);
    CursorDrawer::DrawCrossLineCursor(m_pDrawer);
    return 0;
}

void EditMicroJointOnLoopInstanceAction::UpdateForUndoRedo()
{
    // The undone or redone command may have moved or removed a picked joint, so the stored pairs
    // of joint and point no longer hold.
    ClearPicks();
    LoopFeaturePanels::HideMicroJointPanel();
}

void EditMicroJointOnLoopInstanceAction::Update(int)
{
    DisplaySelectedMicroJoints();
}

} // namespace Quorvant
