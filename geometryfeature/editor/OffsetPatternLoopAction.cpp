/*
 * Offsets a whole loop picked with the mouse. MovePoint keeps the loop of the pattern nearest the
 * cursor in m_pActiveLoop, DrawBeforeFinish highlights it, and LButtonDown acts on it, asking for
 * direction and distance through the installed asker. Once a click finds a loop, selection follows
 * with that loop's patterns, whether the offset succeeded, failed, was cancelled or was refused
 * for an open loop.
 */
#include "geometryfeature/editor/OffsetPatternLoopAction.h"

#include "drawwrapper/GlViewPort.h"
#include "geometrybase/CursorDrawer.h"
#include "geometryfeature/editor/EditActionText.h"
#include "geometryfeature/editor/EditorWarning.h"
#include "geometryfeature/editor/GeometryActionTable.h"
#include "geometryfeature/editor/GeometryActionTypes.h"
#include "geometryfeature/editor/ILoopOffsetAsker.h"
#include "geometryfeature/editor/OffsetPatternLoopCommand.h"
#include "geometryfeature/editor/PatternLoopDrawer.h"
#include "options/QVOptionInfo.h"
#include "uilib/CommandManager.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace Quorvant {
namespace {

const GeometryActionTable::EditRow kOffsetRow(EDIT_OFFSET_LOOP,
    GeometryActionTable::ConstructWithoutPreselection<OffsetPatternLoopAction>());

} // namespace

OffsetPatternLoopAction::OffsetPatternLoopAction(PatternListPtr patterns, PatternLoopListPtr loops,
    boost::shared_ptr<GlViewPort> viewPort)
    : GeometryFeatureActionBase(std::move(patterns), std::move(loops), std::move(viewPort))
{
    // With the flag at 0 the editor resets the snapping assistant on mouse moves.
    m_iDrawAssistor = 0;
    m_iPromptID = EditActionText::OffsetSelectLoop;
}

OffsetPatternLoopAction::~OffsetPatternLoopAction() = default;

int OffsetPatternLoopAction::GetActionType() const
{
    return kActionType;
}

int OffsetPatternLoopAction::MovePoint(double& x, double& y)
{
    if (!m_pPatList || !m_pPatternLoopList)
        return 1;
    // When no pattern is found the earlier loop stays active, so a click still applies to it.
    if (IPatternPtr const nearest = m_pPatList->GetPatternClosestTo(Point2D(x, y), 1))
        m_pActiveLoop = m_pPatternLoopList->FindLoopByPat(nearest);
    return 1;
}

int OffsetPatternLoopAction::LButtonDown(double&, double&)
{
    // An undo or redo may have taken the highlighted loop out of the part since the last move:
    // such a loop is no longer the part's to offset.
    if (m_pActiveLoop && std::find(m_pPatternLoopList->begin(), m_pPatternLoopList->end(), m_pActiveLoop)
            == m_pPatternLoopList->end())
        m_pActiveLoop.reset();
    if (!m_pActiveLoop)
        return 1;
    if (m_pActiveLoop->IsOpenPath(kOpenTolerance))
        EditorWarning::Show(EditActionText::OffsetOpenLoop);
    else
        Offset();
    // A polygon loop that was offset holds its new patterns now.
    SwitchToSelectAction(m_pActiveLoop->GetPatternList());
    return 1;
}

void OffsetPatternLoopAction::Offset()
{
    LoopOffsetParams params;
    if (!LoopOffsetAskLink::Current()->AskOffsetParams(params))
        return;
    // The command's flag runs opposite to the dialog's: direction 0 (inside) becomes inward 1,
    // direction 1 becomes 0. An unchanged preset gives inward 1 and distance 0.1.
    const int inward = params.direction == 0 ? 1 : 0;
    auto command = boost::make_shared<OffsetPatternLoopCommand>(GetEditorData(), m_pPatList, m_pPatternLoopList,
        m_pActiveLoop, inward, params.distance);
    command->Do();
    // A failed command is not filed, so it leaves no entry to undo.
    if (!command->Succeeded()) {
        EditorWarning::Show(EditActionText::OffsetFailed);
        return;
    }
    CommandManager::GetInstance()->AddCommand(command);
}

int OffsetPatternLoopAction::DrawBeforeFinish()
{
    if (!m_pDrawer)
        return 1;
    COLORREF color = 0;
    // Colour and raster mode are read before the highlight changes them and put back only if the
    // read succeeded; otherwise the initial values set here would be written to the viewport.
    const bool knownColor = m_pDrawer->GetDrawColor(color);
    tagRopMode rop = ROP_NORMAL;
    const bool knownRop = m_pDrawer->GetROP(rop);
    if (m_pActiveLoop) {
        m_pDrawer->SetROP(ROP_COPY);
        m_pDrawer->SetLineWidth(2);
        m_pDrawer->SetDrawColor(QVOptionInfo::GetInstance()->GetDisplayParam()->GetActivePatColor());
        PatternLoopDrawer(m_pDrawer).DrawLoopData(m_pActiveLoop, Matrix2D());
        // The width is not read beforehand, so it goes back to a fixed 1.
        m_pDrawer->SetLineWidth(1);
    }
    if (knownColor)
        m_pDrawer->SetDrawColor(color);
    if (knownRop)
        m_pDrawer->SetROP(rop);
    // Drawn after the restoring steps, so the highlight's line width does not carry over to the
    // cursor.
    CursorDrawer::DrawCrossLineCursor(m_pDrawer);
    return 1;
}

} // namespace Quorvant
