/*
 * Picks a point on the rapid-move paths and deletes it from the sequence it belongs to. MovePoint
 * searches m_tracePtMap and stores sequence id, point and path index together as the pick, which a
 * click turns into a command. Retake then rebuilds the paths and clears the pick, because a stored
 * index may no longer fit a list that has changed.
 */
#include "cutsequence/editor/DeleteMovePtAction.h"

#include "cutsequence/SequenceCorner.h"
#include "cutsequence/editor/DeleteMovePtCommand.h"
#include "cutsequence/editor/DrawPenGuard.h"
#include "cutsequence/editor/SeqActionType.h"
#include "geometrybase/CursorDrawer.h"
#include "options/QVOptionInfo.h"
#include "partlayout/editor/SheetMessageBox.h"
#include "uilib/CommandManager.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

DeleteMovePtAction::DeleteMovePtAction(PartLayoutDataPtr layoutData, CutSequenceListPtr cutSeqs,
                                       ConfigDataPtr configData, boost::shared_ptr<GlViewPort> viewPort)
    : LeaveToSelection(std::move(layoutData), std::move(cutSeqs), std::move(configData), std::move(viewPort))
{
    m_iPromptID = PromptText;
    TakePaths();
}

DeleteMovePtAction::~DeleteMovePtAction() = default;

int DeleteMovePtAction::GetActionType() const
{
    return DELETE_MOVE_PT;
}

int DeleteMovePtAction::MovePoint(double& x, double& y)
{
    TracePtPick const pick = FindNearestTracePt(m_tracePtMap, Point2D(x, y), 1);
    if (pick.seqID != -1) {
        m_iSelSeqID = pick.seqID;
        m_selPt = pick.pt;
        m_iSelIndex = pick.index;
    }
    return 1;
}

int DeleteMovePtAction::LButtonDown(double&, double&)
{
    if (m_iSelSeqID == -1) {
        SheetMessageBox::Show(NoPointText, MessageIcon::Warning);
        return 1;
    }
    // The pick holds only an id, so a sequence that is no longer found gives no command, but the
    // pick is still dropped below.
    if (ICutSequencePtr const seq = m_pCutSequences->GetCutSequenceByID(m_iSelSeqID)) {
        // The path has one point ahead of the first trace point, so path index 3 is trace index 2.
        auto const command = boost::make_shared<DeleteMovePtCommand>(GetEditorData(), m_pCutSequences, m_pConfigData,
                                                                     seq, m_selPt, m_iSelIndex - 1);
        command->Do();
        CommandManager::GetInstance()->AddCommand(command);
    }
    Retake();
    return 1;
}

int DeleteMovePtAction::DrawBeforeFinish()
{
    if (m_iSelSeqID != -1) {
        // The guard ends with this block, so the pen is set back before the cursor is drawn.
        DrawPenGuard const pen(m_pDrawer);
        m_pDrawer->SetDrawColor(QVOptionInfo::GetInstance()->GetDisplayParam()->GetMovePtColor());
        m_pDrawer->SetLineWidth(2);
        m_pDrawer->DrawCrossPoint2DEx(m_selPt.X(), m_selPt.Y(), 12.0, 0.0);
    }
    CursorDrawer::DrawAimSelCursor(m_pDrawer);
    return 1;
}

void DeleteMovePtAction::UpdateForUndoRedo()
{
    Retake();
}

void DeleteMovePtAction::TakePaths()
{
    m_tracePtMap = BuildTracePtLists(m_pCutSequences, m_pConfigData ? SequenceCorner::SheetCorner(*m_pConfigData) : Point2D());
}

void DeleteMovePtAction::Retake()
{
    TakePaths();
    // The id alone marks whether there is a pick; m_selPt keeps its old value and must not be read
    // while the id is -1.
    m_iSelSeqID = -1;
    m_iSelIndex = -1;
    RefreshCutNodes();
}

} // namespace Quorvant
