/*
 * Turns lines from a derived action into a listed, undoable sequence and draws the action's
 * preview. Derived classes supply DrawLines and call AddRemnantLine; the cut nodes are refreshed
 * after each change so that the path matches the list.
 */
#include "cutsequence/editor/RemnantCutlineActionBase.h"

#include "cutsequence/editor/AddRemnantLineCommand.h"
#include "cutsequence/editor/DrawPenGuard.h"
#include "geometrybase/CursorDrawer.h"
#include "options/QVOptionInfo.h"
#include "uilib/CommandManager.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

RemnantCutlineActionBase::~RemnantCutlineActionBase() = default;

void RemnantCutlineActionBase::AddRemnantLine(boost::shared_ptr<Line2DList> lines)
{
    auto const remnantLine = boost::make_shared<RemnantLineSequence>();
    remnantLine->SetCutLines(std::move(lines));
    auto const command =
        boost::make_shared<AddRemnantLineCommand>(GetEditorData(), m_pCutSequences, m_pConfigData, remnantLine);
    // The command is run here and then handed to CommandManager. The refresh comes last because it
    // has to see the list with the new sequence in it.
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
    RefreshCutNodes();
}

int RemnantCutlineActionBase::DrawBeforeFinish()
{
    {
        // The inner block ends the guard's lifetime before the cursor is drawn, limiting it to the
        // lines.
        DrawPenGuard const pen(m_pDrawer);
        m_pDrawer->SetDrawColor(QVOptionInfo::GetInstance()->GetDisplayParam()->GetActivePatColor());
        m_pDrawer->SetLineWidth(1);
        DrawLines();
    }
    CursorDrawer::DrawCrossLineCursor(m_pDrawer);
    return 1;
}

void RemnantCutlineActionBase::UpdateForUndoRedo()
{
    RefreshCutNodes();
}

} // namespace Quorvant
