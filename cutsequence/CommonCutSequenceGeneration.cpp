// The common-cut sequence of one part instance of a group: whether it needs one now, where it
// starts (the loop's own start cut with its lead-in, or a point on an edge that follows a cut
// one) and ends, and which edges of the group it will cut.
#include "cutsequence/CommonCutSequenceManager.h"

#include "cutfeature/CornerStartCutPt.h"
#include "cutfeature/GeometryStartCutPt.h"
#include "cutfeature/MicroJointManager.h"
#include "cutfeature/PatternLoopStartCut.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "cutsequence/ComEdge.h"
#include "cutsequence/CommonCutSequenceCutter.h"
#include "cutsequence/ConfigData.h"
#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/LineArc2DList.h"
#include "geometrybase/Matrix2D.h"
#include "geometryfeature/IPattern.h"
#include "geometryfeature/IPatternLoop.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/model/LoopInstance.h"
#include "utility/DebugWarner.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <unordered_set>

namespace Quorvant {

namespace {

constexpr int kWarnNothingCutYet = 512642;
constexpr int kWarnNothingUncut = 632100;
constexpr int kWarnNoCStyleStart = 879584;
constexpr int kWarnNoStartEdge = 321279;

// The part instances with a loop among the cut loops.
class CutPartIDs {
public:
    explicit CutPartIDs(const LoopInstanceList* cutLoops)
    {
        if (cutLoops)
            for (const LoopInstancePtr& loop : *cutLoops)
                m_ids.insert(loop->GetPartInstanceID());
    }
    bool Has(int64_t partInstID) const { return m_ids.count(partInstID) != 0; }

private:
    std::unordered_set<int64_t> m_ids;
};

// The loop across a common edge; empty for other edges or when it is gone.
EdgeLoopPtr NeighbourOf(const IEdgePtr& edge)
{
    if (!edge || edge->GetEdgeType() != EDGE_COMMON)
        return EdgeLoopPtr();
    ComEdgePtr const common = boost::dynamic_pointer_cast<ComEdge>(edge);
    return common ? common->GetAdjacentLoop() : EdgeLoopPtr();
}

// A common edge towards a part instance not yet cut.
bool FacesUncutNeighbour(const IEdgePtr& edge, const CutPartIDs& cut)
{
    EdgeLoopPtr const adjacent = NeighbourOf(edge);
    return adjacent && !cut.Has(adjacent->GetPartInstID());
}

// A common edge towards a part instance already cut.
bool FacesCutNeighbour(const IEdgePtr& edge, const CutPartIDs& cut)
{
    EdgeLoopPtr const adjacent = NeighbourOf(edge);
    return adjacent && cut.Has(adjacent->GetPartInstID());
}

// The selected edges that begin a run (the edge before it in the loop is not the selected
// edge before it), the one whose start is nearest to the position; the nearest selected edge
// when none begins a run.
IEdgePtr NearestRunStart(const Point2D& position, const EdgeLoop& loop, const EdgeList& selected)
{
    EdgeList starts;
    for (size_t i = 0; i < selected.size(); ++i) {
        IEdgePtr const before = selected[i == 0 ? selected.size() - 1 : i - 1];
        IEdgePtr const prev = loop.GetPrevEdge(selected[i]);
        if (!prev || prev->GetID() != before->GetID())
            starts.push_back(selected[i]);
    }
    return starts.empty() ? selected.GetClosestEdge(position) : starts.GetClosestEdge(position);
}

// The pattern and position on the outer loop of the point nearest to pt (sheet coordinates).
bool PatternPointOf(const LoopInstance& outer, Point2D pt, int64_t& patternID, PatternPosition& position)
{
    IPatternLoopPtr const loop = outer.CachedLoop();
    if (!loop)
        return false;
    Matrix2D toPart = outer.GetTransformMat();
    toPart.Inverse();
    pt *= toPart;
    Point2D closest;
    int node = -1;
    loop->GetClosestPt(pt, closest, node, Matrix2D());
    if (node < 0)
        return false;
    IPatternPtr const pattern = loop->GetPatByNodeIdx(node);
    if (!pattern)
        return false;
    PatternPosition second;
    patternID = pattern->GetID();
    position = pattern->GetPatternPositionByPoint(closest, second);
    return true;
}

// The direction in which the loop instance's start cut runs round the loop.
int StartCutDirection(const IPatternLoop& loop, const IPatternLoopStartCutPt* point)
{
    int dir = loop.GetDirection();
    int follow = 1;
    if (auto const geometry = dynamic_cast<const GeometryStartCutPt*>(point))
        follow = geometry->GetIsFollowPatternLoopDirection();
    else if (auto const corner = dynamic_cast<const CornerStartCutPt*>(point))
        follow = corner->GetIsFollowPatternLoopDirection();
    return follow ? dir : (dir == DIRECTION_CW ? DIRECTION_CCW : DIRECTION_CW);
}

void AppendGeometry(LineArc2DList& out, const EdgeList& edges)
{
    for (const IEdgePtr& edge : edges)
        if (edge->GetLineArc())
            out.push_back(edge->GetLineArc());
}

} // namespace

Point2D GetOverCutPoint(const ILineArc2D& geometry, double overCut)
{
    double const oc = std::fabs(overCut);
    if (auto const line = dynamic_cast<const Line2D*>(&geometry)) {
        double const length = line->GetLength();
        return line->GetPointByPercent(length > 2 * oc ? oc / length : 1.0 / 3.0);
    }
    if (auto const arc = dynamic_cast<const Arc2D*>(&geometry)) {
        double const radius = arc->GetRadius(), sweep = std::fabs(arc->GetSweepAngle());
        double const phi = radius > 0 ? oc / radius : 0.0;
        return arc->GetPointByPercent(radius > 0 && sweep > 2 * phi ? phi / sweep : 1.0 / 3.0);
    }
    return Point2D();
}

IEdgePtr CommonCutSequenceManager::CalculateStartEdge(const Point2D& position, const EdgeLoop* loop)
{
    if (!loop)
        return IEdgePtr();
    EdgeListPtr const uncut = loop->GetUncutEdges();
    if (uncut->size() == loop->GetEdgeList()->size())
        DebugWarner::Warn(kWarnNothingCutYet);
    if (uncut->empty()) {
        DebugWarner::Warn(kWarnNothingUncut);
        return IEdgePtr();
    }
    return NearestRunStart(position, *loop, *uncut);
}

IEdgePtr CommonCutSequenceManager::CalculateStartEdge_2(const Point2D& position, const EdgeLoop* loop,
                                                        const LoopInstanceList* cutLoops)
{
    if (!loop)
        return IEdgePtr();
    CutPartIDs const cut(cutLoops);
    EdgeList selected;
    EdgeListPtr const uncut = loop->GetUncutEdges();
    for (const IEdgePtr& edge : *uncut)
        if (edge->GetEdgeType() != EDGE_COMMON || FacesCutNeighbour(edge, cut))
            selected.push_back(edge);
    if (selected.empty()) {
        DebugWarner::Warn(kWarnNoCStyleStart);
        return IEdgePtr();
    }
    return NearestRunStart(position, *loop, selected);
}

ComCutSequencePtr CommonCutSequenceManager::GenerateComCutSequence(Point2D& position, const PartInstTopItemList* topList,
                                                                   const PartInstTopItem* item, ComCutGroupPtr group,
                                                                   EdgeLoopListPtr loops, LoopInstanceListPtr cutLoops,
                                                                   const OuterLoopGeomMap& outerGeoms,
                                                                   const ConfigData* config)
{
    PartInstancePtr const partInst = item ? item->GetPartInstance() : PartInstancePtr();
    if (!partInst || !group || !loops || !cutLoops)
        return ComCutSequencePtr();
    auto sequence = boost::make_shared<ComCutSequence>(group, partInst->GetID());
    // A part instance whose outer loop does not close has no edge loop.
    EdgeLoopPtr const loop = loops->GetEdgeLoopByPartInstID(partInst->GetID());
    if (!loop)
        return ComCutSequencePtr();
    EdgeListPtr const uncut = loop->GetUncutEdges();
    if (uncut->empty())
        return ComCutSequencePtr();
    if (group->m_cStyleCut) {
        CutPartIDs const cut(cutLoops.get());
        bool waits = true;
        for (const IEdgePtr& edge : *uncut)
            waits = waits && FacesUncutNeighbour(edge, cut);
        if (waits)
            return ComCutSequencePtr();
    }
    if (!SetStartCut4ComCutSequence(sequence, loop, position, cutLoops.get(), topList, item, outerGeoms,
                                    config ? config->GetLeadConfigItem() : nullptr, loops->GetEdgeCount(),
                                    config && config->GetSeqConfigItem() && config->GetSeqConfigItem()->IsSoftwareOffset()))
        return ComCutSequencePtr();
    position = sequence->GetLastCutPt();
    LoopInstancePtr const outer = LoopInstManager::GetOuterLoopInst(partInst);
    if (outer && !cutLoops->IncludeLoopInst(outer.get()))
        cutLoops->push_back(outer);
    CommonCutSequenceCutter::CheckWhetherCutAnotherLoopInstance(group.get(), loops.get(), cutLoops);
    return sequence;
}

bool CommonCutSequenceManager::SetStartCut4ComCutSequence(const ComCutSequencePtr& sequence, const EdgeLoopPtr& loop,
                                                          const Point2D& position, const LoopInstanceList* cutLoops,
                                                          const PartInstTopItemList* topList,
                                                          const PartInstTopItem* item,
                                                          const OuterLoopGeomMap& outerGeoms,
                                                          const LeadAssignmentRule* leadRule, size_t groupEdges,
                                                          bool softwareOffset)
{
    ComCutGroupPtr const group = sequence->GetComCutGroup();
    PartInstanceListPtr const own = sequence->GetPartInsts();
    LoopInstancePtr const outer = own->empty() ? LoopInstancePtr() : LoopInstManager::GetOuterLoopInst(own->back());
    if (!group || !outer)
        return false;
    bool const noneCut = loop->GetUncutEdges()->size() == loop->GetEdgeList()->size();
    bool leadMode = noneCut;
    if (noneCut && group->m_cStyleCut) {
        CutPartIDs const cut(cutLoops);
        EdgeListPtr const common = loop->GetComEdges();
        for (const IEdgePtr& edge : *common)
            leadMode = leadMode && !FacesUncutNeighbour(edge, cut);
    }

    if (leadMode) {
        PatternLoopStartCutPtr const startCut = outer->CachedStartCut();
        IPatternLoopPtr const patternLoop = outer->CachedLoop();
        if (startCut && patternLoop &&
            StartCutDirection(*patternLoop, startCut->GetLoopStartCutPt().get()) != group->m_cutDir) {
            PatternLoopStartCutDataProcessor::ReverseCutDir(startCut);
            startCut->SetModified(1);
        }
        LineArc2DList notOn, mustOn;
        AppendGeometry(notOn, *loop->GetComEdges());
        AppendGeometry(notOn, *loop->GetScrapEdges());
        AppendGeometry(mustOn, *loop->GetOuterEdges());
        // Moving a start cut may rebuild its leads by the rule; without one the start stays.
        // The parts of a block lie a kerf apart, and a lead off a tip that meets another
        // part's tip or side runs along it: the pierce and the lead's kerf would take a sliver
        // off that part before it is cut (less the check's allowance of a hundredth).
        if (leadRule)
            PartPmtManager::ProcessLoopIntf(topList, item, outer, outerGeoms, &notOn, &mustOn, leadRule, 0,
                                            PartPmtManager::LeadClearance(*outer, softwareOffset), true,
                                            PartPmtManager::LoopClearance(*outer, softwareOffset));
        // A start turned or moved into a micro-joint's gap goes to the gap's end, so that the
        // joint stays uncut.
        LoopInstanceCachePtr const cache = outer->GetCacheData();
        if (startCut && cache && cache->GetLoopMicroJoint())
            MicroJointManager::KeepGapsOffStartCut(*cache->GetLoopMicroJoint(), startCut,
                                                   cache->GetLoopTool() ? cache->GetLoopTool()->GetToolWidth() : 0.0);
        // The cutter finds the start edge by the same rule, so both mark the same edges.
        Point2D startPt;
        IEdgePtr const startEdge = CommonCutSequenceCutter::GetStartEdge(*sequence, loop, startPt);
        CommonCutSequenceCutter::EdgeLoop2EdgeCutNodes(loop, startEdge, cutLoops, group->m_cStyleCut, group->m_overCut,
                                                       sequence->GetID(), groupEdges);
        sequence->m_ownStart = 0;
        return true;
    }

    IEdgePtr const startEdge = group->m_cStyleCut ? CalculateStartEdge_2(position, loop.get(), cutLoops)
                                                  : CalculateStartEdge(position, loop.get());
    if (!startEdge || !startEdge->GetLineArc()) {
        DebugWarner::Warn(kWarnNoStartEdge);
        return false;
    }
    int64_t startID = 0, endID = 0;
    PatternPosition startPos, endPos;
    if (!PatternPointOf(*outer, GetOverCutPoint(*startEdge->GetLineArc(), group->m_overCut), startID, startPos))
        return false;
    EdgeCutNodeListPtr const path = CommonCutSequenceCutter::EdgeLoop2EdgeCutNodes(
        loop, startEdge, cutLoops, group->m_cStyleCut, group->m_overCut, sequence->GetID(), groupEdges);
    IEdgePtr const last = path->empty() ? startEdge : path->back()->GetEdge();
    boost::shared_ptr<ILineArc2D> const geometry = last->GetLineArc() ? last->GetLineArc() : startEdge->GetLineArc();
    int const state = last->GetOverCutState();
    Point2D const end = state == 2 || state == 3 ? GetOverCutPoint(*geometry, group->m_overCut) : geometry->GetEndPoint();
    if (!PatternPointOf(*outer, end, endID, endPos))
        return false;
    sequence->m_startPatID = startID;
    sequence->m_startPos = startPos;
    sequence->m_endPatID = endID;
    sequence->m_endPos = endPos;
    sequence->m_ownStart = 1;
    return true;
}

} // namespace Quorvant
