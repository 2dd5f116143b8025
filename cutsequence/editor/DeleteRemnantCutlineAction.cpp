/*
 * Deletes the remnant line picked by hovering. MovePoint sets m_pActiveRemnantLine, drawing shows
 * it and a click uses it up. The pointer can outlast the line's place in the list, so the click
 * checks that the line is still there before it builds a command.
 */
#include "cutsequence/editor/DeleteRemnantCutlineAction.h"

#include "cutsequence/CutSequenceDrawer.h"
#include "cutsequence/editor/DeleteRemnantCutlineCommand.h"
#include "cutsequence/editor/SeqActionType.h"
#include "geometrybase/CursorDrawer.h"
#include "uilib/CommandManager.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

DeleteRemnantCutlineAction::DeleteRemnantCutlineAction(PartLayoutDataPtr layoutData, CutSequenceListPtr cutSeqs,
                                                       ConfigDataPtr configData, boost::shared_ptr<GlViewPort> viewPort)
    : LeaveToSelection(std::move(layoutData), std::move(cutSeqs), std::move(configData), std::move(viewPort))
{
    m_iPromptID = PromptText;
}

DeleteRemnantCutlineAction::~DeleteRemnantCutlineAction() = default;

int DeleteRemnantCutlineAction::GetActionType() const
{
    return DELETE_REMNANT_CUTLINE;
}

int DeleteRemnantCutlineAction::MovePoint(double& x, double& y)
{
    Point2D const cursor(x, y);
    // Only a strictly smaller distance replaces the pick: lines at 8, 5 and 5 end with the second
    // one.
    double best = 4294967295.0;
    CutSequenceListPtr const lines = m_pCutSequences->GetCutSequencesByType(CUTSEQ_REMNANT_LINE_SEQUENCE);
    for (ICutSequencePtr const& line : *lines) {
        // Only the first cut point counts, so a line running right under the cursor loses to one
        // that starts nearer.
        double const distance = line->GetFirstCutPt().DistanceTo(cursor);
        if (distance < best) {
            best = distance;
            m_pActiveRemnantLine = line;
        }
    }
    return 1;
}

int DeleteRemnantCutlineAction::LButtonDown(double&, double&)
{
    if (!m_pActiveRemnantLine)
        return 1;
    // A line that has left the list gets no command and no new path, but is still dropped below.
    if (m_pCutSequences->GetCutSequenceIndex(m_pActiveRemnantLine) >= 0) {
        auto const command = boost::make_shared<DeleteRemnantCutlineCommand>(GetEditorData(), m_pCutSequences,
                                                                             m_pConfigData, m_pActiveRemnantLine);
        command->Do();
        CommandManager::GetInstance()->AddCommand(command);
        RefreshCutNodes();
    }
    m_pActiveRemnantLine.reset();
    return 1;
}

int DeleteRemnantCutlineAction::DrawBeforeFinish()
{
    if (m_pActiveRemnantLine)
        CutSequenceDrawer(m_pDrawer).DrawActiveCutSequence(m_pActiveRemnantLine.get(), m_pCutNodeList.get());
    CursorDrawer::DrawAimSelCursor(m_pDrawer);
    return 1;
}

void DeleteRemnantCutlineAction::UpdateForUndoRedo()
{
    RefreshCutNodes();
    // A redo may just have removed this line, and drawing would go on showing it as active.
    m_pActiveRemnantLine.reset();
}

} // namespace Quorvant
