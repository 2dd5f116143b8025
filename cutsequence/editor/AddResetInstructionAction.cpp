#include "cutsequence/editor/AddResetInstructionAction.h"

#include "cutfeature/editor/PatternLoopCutFeatureDrawer.h"
#include "cutsequence/ChainCutSequenceManager.h"
#include "cutsequence/CutArcNode.h"
#include "cutsequence/CutLineNode.h"
#include "cutsequence/CutNodeManager.h"
#include "cutsequence/CutSequenceDrawer.h"
#include "cutsequence/SequenceCorner.h"
#include "cutsequence/editor/AddResetPtCommand.h"
#include "cutsequence/editor/DrawPenGuard.h"
#include "cutsequence/editor/SeqActionType.h"
#include "drawwrapper/GlViewPort.h"
#include "geometrybase/CursorDrawer.h"
#include "options/QVOptionInfo.h"
#include "uilib/CommandManager.h"
#include "utility/ColorSelector.h"

#include <boost/make_shared.hpp>

#include <unordered_set>

namespace Quorvant {

namespace {

// How many reset points the chains hold together.
size_t CountResetPts(const CutSequenceList& chains)
{
    size_t count = 0;
    for (ICutSequencePtr const& seq : chains)
        if (auto const chain = boost::dynamic_pointer_cast<ChainCutSequence>(seq))
            count += chain->GetResetPtList() ? chain->GetResetPtList()->size() : 0;
    return count;
}

boost::shared_ptr<ILineArc2D> GeometryOf(const ICutNodePtr& node)
{
    if (auto const line = boost::dynamic_pointer_cast<CutLineNode>(node))
        return line->GetLine();
    if (auto const arc = boost::dynamic_pointer_cast<CutArcNode>(node))
        return arc->GetArc();
    return boost::shared_ptr<ILineArc2D>();
}

} // namespace

AddResetInstructionAction::AddResetInstructionAction(PartLayoutDataPtr layoutData, CutSequenceListPtr cutSeqs,
                                                     ConfigDataPtr configData, boost::shared_ptr<GlViewPort> viewPort)
    : LeaveToSelection(std::move(layoutData), std::move(cutSeqs), std::move(configData), std::move(viewPort)),
      m_pChains(boost::make_shared<CutSequenceList>()), m_pChainCutNodes(boost::make_shared<CutNodeList>()),
      m_pResetPts(boost::make_shared<Point2DList>())
{
    m_iPromptID = 0;
    Refresh();
}

AddResetInstructionAction::~AddResetInstructionAction() = default;

int AddResetInstructionAction::GetActionType() const
{
    return ADD_RESET_INSTRUCTION;
}

void AddResetInstructionAction::Refresh()
{
    m_pChainCutNodes = boost::make_shared<CutNodeList>();
    m_pResetPts = boost::make_shared<Point2DList>();
    if (!m_pCutSequences || !m_pPartLayoutData)
        return;
    // The chains of the list now: one that an undo took out keeps its reset points.
    m_pChains = m_pCutSequences->GetCutSequencesByType(CUTSEQ_CHAIN_CUT_SEQUENCE);
    static LeadAssignmentRule const noLeadRule;
    static CutSequenceGenerationRule const noSeqRule;
    LeadAssignmentRule const* leadRule = m_pConfigData ? m_pConfigData->GetLeadConfigItem() : nullptr;
    CutSequenceGenerationRule const* seqRule = m_pConfigData ? m_pConfigData->GetSeqConfigItem() : nullptr;
    Point2D const start = m_pConfigData ? SequenceCorner::SheetCorner(*m_pConfigData) : Point2D();
    CutNodeListPtr const path = CutNodeManager::CutSequences2CutNodes_4_simulate(
        start, *m_pPartLayoutData->GetPartPmts(), *m_pPartLayoutData->GetPartInsts(), m_pCutSequences,
        leadRule ? *leadRule : noLeadRule, seqRule ? *seqRule : noSeqRule,
        m_pConfigData ? m_pConfigData->GetMatSize() : nullptr);

    size_t const before = CountResetPts(*m_pChains);
    ChainCutSequenceManager::DeleteResetPts_whichDeviateFromCutPath(m_pChains, path);
    if (CountResetPts(*m_pChains) != before)
        m_pCutSequences->SetModified(1);

    std::unordered_set<int64_t> ids;
    for (ICutSequencePtr const& seq : *m_pChains)
        ids.insert(seq->GetID());
    for (ICutNodePtr const& node : *path)
        if (node && ids.count(node->GetParentID()))
            m_pChainCutNodes->push_back(node);
    for (ICutSequencePtr const& seq : *m_pChains)
        if (auto const chain = boost::dynamic_pointer_cast<ChainCutSequence>(seq); chain && chain->GetResetPtList())
            m_pResetPts->insert(m_pResetPts->end(), chain->GetResetPtList()->begin(), chain->GetResetPtList()->end());
}

int AddResetInstructionAction::MovePoint(double& x, double& y)
{
    Point2D const cursor(x, y);
    double best = 4294967295.0;
    for (ICutNodePtr const& node : *m_pChainCutNodes) {
        boost::shared_ptr<ILineArc2D> const curve = GeometryOf(node);
        if (!curve)
            continue;
        Point2D const closest = curve->GetClosestPt(cursor);
        double const distance = closest.DistanceTo(cursor);
        if (distance < best) {
            best = distance;
            m_pickPt = closest;
            m_pClosestNode = node;
        }
    }
    return 1;
}

int AddResetInstructionAction::LButtonDown(double&, double&)
{
    if (!m_pClosestNode)
        return 1;
    auto const chain =
        boost::dynamic_pointer_cast<ChainCutSequence>(m_pChains->GetCutSequenceByID(m_pClosestNode->GetParentID()));
    if (!chain || !chain->GetResetPtList() || chain->GetResetPtList()->IsExist(m_pickPt, SamePointTolerance))
        return 1;
    auto const command =
        boost::make_shared<AddResetPtCommand>(GetEditorData(), m_pCutSequences, m_pConfigData, chain, m_pickPt);
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
    Refresh();
    return 1;
}

void AddResetInstructionAction::UpdateForUndoRedo()
{
    Refresh();
}

int AddResetInstructionAction::DrawBeforeFinish()
{
    if (!m_pDrawer)
        return 1;
    DrawPenGuard const pen(m_pDrawer);
    boost::shared_ptr<DisplayParam> const display = QVOptionInfo::GetInstance()->GetDisplayParam();

    m_pDrawer->SetDrawColor(display->GetActivePatColor());
    SequenceSimulateShapeListPtr const shapes = CutNodeManager::CutNode2SimShape(m_pChainCutNodes);
    CutSequenceDrawer(m_pDrawer).DrawSequenceSimulateShapes(shapes.get(), true);
    PatternLoopCutFeatureDrawer marks(m_pDrawer);
    for (Point2D const& pt : *m_pResetPts)
        marks.DrawFeatureLoc(pt, ColorSelector::GetColor(COLOR_LIGHT_RED));
    marks.DrawPosRing(m_pickPt);
    m_pDrawer->SetDrawColor(display->GetCursorColor());
    CursorDrawer::DrawCrossLineCursor(m_pDrawer);
    return 1;
}

} // namespace Quorvant
