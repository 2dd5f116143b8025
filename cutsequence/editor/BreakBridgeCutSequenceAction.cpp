#include "cutsequence/editor/BreakBridgeCutSequenceAction.h"

#include "cutsequence/BridgeSequenceManager.h"
#include "cutsequence/CutSequenceDrawer.h"
#include "cutsequence/SequenceWarning.h"
#include "cutsequence/editor/BreakBridgeSequenceCommand.h"
#include "cutsequence/editor/DrawPenGuard.h"
#include "cutsequence/editor/SeqActionType.h"
#include "drawwrapper/GlViewPort.h"
#include "geometrybase/CursorDrawer.h"
#include "options/DisplayParam.h"
#include "options/QVOptionInfo.h"
#include "uilib/CommandManager.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

BreakBridgeCutSequenceAction::BreakBridgeCutSequenceAction(PartLayoutDataPtr layoutData, CutSequenceListPtr cutSeqs,
                                                           ConfigDataPtr configData,
                                                           boost::shared_ptr<GlViewPort> viewPort)
    : LeaveToSelection(std::move(layoutData), std::move(cutSeqs), std::move(configData), std::move(viewPort))
{
    m_iPromptID = PromptText;
}

BreakBridgeCutSequenceAction::~BreakBridgeCutSequenceAction() = default;

int BreakBridgeCutSequenceAction::GetActionType() const
{
    return BREAK_BRIDGE_CUT_SEQUENCE;
}

int BreakBridgeCutSequenceAction::MovePoint(double& x, double& y)
{
    Point2D const pt(x, y);
    double nearest = 4294967295.0;
    for (auto const& [node, geom] : BridgeSequenceManager::GetAllBdgeGeomInfo(*m_pCutSequences)) {
        if (!geom)
            continue;
        double const distance = geom->GetClosestDis(pt);
        if (distance < nearest) {
            nearest = distance;
            m_pHoveredNode = node;
            m_pHoveredGeom = geom;
        }
    }
    return 1;
}

int BreakBridgeCutSequenceAction::LButtonDown(double&, double&)
{
    if (!m_pHoveredNode) {
        SequenceWarning::Show(NoBridgeText);
        return 1;
    }
    BridgeSequencePtr const seq = SequenceOf(m_pHoveredNode);
    if (seq) {
        auto const command = boost::make_shared<BreakBridgeSequenceCommand>(GetEditorData(), m_pCutSequences,
                                                                           m_pConfigData, seq, m_pHoveredNode);
        command->Do();
        CommandManager::GetInstance()->AddCommand(command);
        RefreshCutNodes();
    }
    ClearHover();
    return 1;
}

BridgeSequencePtr BreakBridgeCutSequenceAction::SequenceOf(const BridgeNodePtr& node) const
{
    if (!node->GetParentBdgeNode())
        return BridgeSequencePtr();
    CutSequenceListPtr const bridges = m_pCutSequences->GetCutSequencesByType(CUTSEQ_BRIDGE_SEQUENCE);
    for (ICutSequencePtr const& s : *bridges)
        if (auto const bridge = boost::dynamic_pointer_cast<BridgeSequence>(s))
            if (bridge->GetRootBdgeNode() && bridge->IncludeBdgeNode(node.get()))
                return bridge;
    return BridgeSequencePtr();
}

void BreakBridgeCutSequenceAction::ClearHover()
{
    m_pHoveredNode.reset();
    m_pHoveredGeom.reset();
}

int BreakBridgeCutSequenceAction::DrawBeforeFinish()
{
    if (!m_pDrawer)
        return 1;
    {
        DrawPenGuard const pen(m_pDrawer);
        boost::shared_ptr<DisplayParam> const display = QVOptionInfo::GetInstance()->GetDisplayParam();
        CutSequenceDrawer const drawer(m_pDrawer);
        m_pDrawer->SetDrawColor(display->GetSeqColor());
        CutSequenceListPtr const bridges = m_pCutSequences->GetCutSequencesByType(CUTSEQ_BRIDGE_SEQUENCE);
        drawer.DrawCutSequences(bridges.get(), m_pCutNodeList.get());
        if (m_pHoveredGeom) {
            m_pDrawer->SetDrawColor(display->GetActivePatColor());
            drawer.DrawLineArc2Ds(m_pHoveredGeom.get(), Matrix2D());
        }
    }
    CursorDrawer::DrawAimSelCursor(m_pDrawer);
    return 1;
}

void BreakBridgeCutSequenceAction::UpdateForUndoRedo()
{
    RefreshCutNodes();
    ClearHover();
}

} // namespace Quorvant
