/*
 * Inserts points into the rapid move in front of a sequence, in two stages: a click picks a base
 * point, and later clicks insert behind it. Both stages work on a copy of the paths, which goes
 * stale with each change of the list, so TakePaths must run before Rebase, and both before the
 * base is used again. A base sequence ID of -1 marks the picking stage and steers the moves, the
 * clicks and the drawing.
 */
#include "cutsequence/editor/AddMovePtAction.h"

#include "cutsequence/SequenceCorner.h"
#include "cutsequence/editor/AddMovePtCommand.h"
#include "cutsequence/editor/DrawPenGuard.h"
#include "cutsequence/editor/SeqActionType.h"
#include "geometrybase/CursorDrawer.h"
#include "options/QVOptionInfo.h"
#include "partlayout/editor/SheetMessageBox.h"
#include "uilib/CommandManager.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace Quorvant {

AddMovePtAction::AddMovePtAction(PartLayoutDataPtr layoutData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                                 boost::shared_ptr<GlViewPort> viewPort)
    : LeaveToSelection(std::move(layoutData), std::move(cutSeqs), std::move(configData), std::move(viewPort))
{
    m_iPromptID = PromptText;
    TakePaths();
}

AddMovePtAction::~AddMovePtAction() = default;

int AddMovePtAction::GetActionType() const
{
    return ADD_MOVE_PT;
}

int AddMovePtAction::MovePoint(double& x, double& y)
{
    if (m_base.seqID != -1)
        return 1;
    TracePtPick const pick = FindNearestTracePt(m_tracePtMap, Point2D(x, y), 0);
    // A search without a result keeps the earlier pick, so the hovered point does not vanish.
    if (pick.seqID != -1)
        m_hovered = pick;
    return 1;
}

int AddMovePtAction::LButtonDown(double& x, double& y)
{
    if (m_base.seqID != -1) {
        InsertBehindBase(Point2D(x, y));
        return 1;
    }
    if (m_hovered.seqID == -1) {
        SheetMessageBox::Show(NoPointText, MessageIcon::Warning);
        return 1;
    }
    m_base = m_hovered;
    m_iPromptID = AddPointText;
    return 1;
}

void AddMovePtAction::InsertBehindBase(const Point2D& pt)
{
    ICutSequencePtr const seq = m_pCutSequences->GetCutSequenceByID(m_base.seqID);
    if (!seq || !seq->GetTracePts())
        return;
    // Path index i is trace index i: the path holds the point the move comes from in front.
    int const traceIndex = std::clamp(m_base.index, 0, static_cast<int>(seq->GetTracePts()->size()));
    auto const command =
        boost::make_shared<AddMovePtCommand>(GetEditorData(), m_pCutSequences, m_pConfigData, seq, pt, traceIndex);
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
    TakePaths();
    m_base.pt = pt;
    // The new point's path index is one above its trace index, because of the start point in
    // front.
    m_base.index = traceIndex + 1;
    Rebase();
    RefreshCutNodes();
}

int AddMovePtAction::DrawBeforeFinish()
{
    {
        DrawPenGuard const pen(m_pDrawer);
        boost::shared_ptr<DisplayParam> const display = QVOptionInfo::GetInstance()->GetDisplayParam();
        if (m_base.seqID == -1 && m_hovered.seqID != -1) {
            m_pDrawer->SetDrawColor(display->GetActivePatColor());
            m_pDrawer->SetLineWidth(2);
            m_pDrawer->DrawCrossPoint2DEx(m_hovered.pt.X(), m_hovered.pt.Y(), CrossPixels, 0.0);
        } else if (m_base.seqID != -1) {
            m_pDrawer->SetDrawColor(display->GetSelectPatColor());
            m_pDrawer->SetLineWidth(1);
            m_pDrawer->DrawCrossPoint2DEx(m_base.pt.X(), m_base.pt.Y(), CrossPixels, 0.0);
        }
    }
    if (m_base.seqID == -1)
        CursorDrawer::DrawAimSelCursor(m_pDrawer);
    else
        CursorDrawer::DrawCrossLineCursor(m_pDrawer);
    return 1;
}

void AddMovePtAction::UpdateForUndoRedo()
{
    TakePaths();
    // The old pick's index belongs to the paths just replaced, so it is dropped until the next
    // move.
    m_hovered = TracePtPick();
    Rebase();
    RefreshCutNodes();
}

void AddMovePtAction::TakePaths()
{
    m_tracePtMap =
        BuildTracePtLists(m_pCutSequences, m_pConfigData ? SequenceCorner::SheetCorner(*m_pConfigData) : Point2D());
}

void AddMovePtAction::Rebase()
{
    if (m_base.seqID == -1)
        return;
    auto const found = m_tracePtMap.find(m_base.seqID);
    if (found == m_tracePtMap.end()) {
        m_base = TracePtPick();
        m_iPromptID = PromptText;
        return;
    }
    Point2DList const& path = *found->second;
    // The last point is the first cut point, never a base.
    int const last = static_cast<int>(path.size()) - 2;
    // The bounds are tested before the point is read, so an index outside the path simply fails.
    auto holdsBase = [&](int i) { return i >= 0 && i <= last && path.at_with_safe_index(i).IsEqual(m_base.pt, 1e-4); };
    if (holdsBase(m_base.index))
        return;
    // The index no longer fits when points in front of the base were added or removed, so the base
    // is looked up by position.
    int const equal = path.GetPtIndex(m_base.pt);
    if (holdsBase(equal)) {
        m_base.index = equal;
        return;
    }
    // Undoing the insertion of a base at index 3 leaves a path of four points with last 2, and 3 -
    // 1 gives index 2, the point it was inserted behind. The inner max keeps the upper bound from
    // falling below 0 for a very short path.
    m_base.index = std::clamp(m_base.index - 1, 0, std::max(last, 0));
    m_base.pt = path.at_with_safe_index(m_base.index);
}

} // namespace Quorvant
