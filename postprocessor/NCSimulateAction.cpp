/*
 * Turns the held cut nodes into simulation shapes afresh at each drawing call, so nothing drawn is
 * cached here. The nodes arrive through SetSimData, apart from construction; until then a drawing
 * call draws only the cursor. Key presses leave this state alone and at most send a message.
 */
#include "postprocessor/NCSimulateAction.h"

#include "cutsequence/CutNodeManager.h"
#include "cutsequence/CutSequenceDrawer.h"
#include "drawwrapper/GlViewPort.h"
#include "geometrybase/CursorDrawer.h"
#include "options/QVOptionInfo.h"
#include "partlayout/editor/PartLayoutActionBase.h"
#include "uilib/ValInputMgr.h"

namespace Quorvant {

NCSimulateAction::NCSimulateAction(boost::shared_ptr<GlViewPort> viewPort)
{
    m_pDrawer = std::move(viewPort);
    m_iPromptID = PromptText;
}

NCSimulateAction::~NCSimulateAction() = default;

void NCSimulateAction::SetSimData(SequenceSimulateShapeListPtr simShapes, CutNodeListPtr cutNodes)
{
    m_pSimShapeList = std::move(simShapes);
    m_pCutNodes = std::move(cutNodes);
}

int NCSimulateAction::DrawBeforeFinish()
{
    if (!m_pDrawer)
        return 1;
    const auto display = QVOptionInfo::GetInstance()->GetDisplayParam();
    const CutSequenceDrawer drawer(m_pDrawer);
    // Colour and width are read before they are changed, because the viewport is shared with other
    // holders and gets both back after the loop.
    COLORREF color = 0;
    m_pDrawer->GetDrawColor(color);
    const int width = m_pDrawer->GetLineWidth();
    m_pDrawer->SetDrawColor(display->GetSimulateColor());
    m_pDrawer->SetLineWidth(2);
    // Null until SetSimData is called. A node that yields no shapes is skipped.
    if (m_pCutNodes)
        for (const ICutNodePtr& node : *m_pCutNodes)
            if (const SequenceSimulateShapeListPtr shapes = CutNodeManager::CutNode2SimShape(node))
                drawer.DrawSequenceSimulateShapes(shapes.get(), false);
    m_pDrawer->SetDrawColor(color);
    m_pDrawer->SetLineWidth(width);
    // Drawn after the restore, so the cursor does not start from the simulation's colour and
    // width.
    CursorDrawer::DrawDefaultCursor(m_pDrawer);
    return 1;
}

int NCSimulateAction::OnKeyDown(unsigned nChar, unsigned, unsigned)
{
    if (ValInputMgr::GetInstance()->IsInputCancel(nChar))
        PartLayoutActionBase::SendMessage2EnterPartPlacementSelectAction();
    return 1;
}

} // namespace Quorvant
