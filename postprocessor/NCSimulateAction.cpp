#include "postprocessor/NCSimulateAction.h"

#include "cutsequence/CutNodeManager.h"
#include "drawwrapper/GlViewPort.h"
#include "geometrybase/CursorDrawer.h"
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
    // The nodes' shapes are drawn by the sequence drawer once it is in the tree; until then
    // only the cursor shows.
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
