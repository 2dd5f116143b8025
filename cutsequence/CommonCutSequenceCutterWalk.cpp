// The walk along a part instance's edge loop that decides what one common-cut sequence cuts:
// whole edges, over-cut stubs into the neighbours' edges, and the way round scrap enclosed
// between part instances.
#include "cutsequence/CommonCutSequenceCutter.h"

#include "basedata/LogMgr.h"
#include "cutsequence/ComEdge.h"
#include "partlayout/model/LoopInstManager.h"
#include "utility/DebugWarner.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <set>
#include <unordered_set>
#include <string>

namespace Quorvant {

namespace {

constexpr double kNoOverCut = 1e-4;
// A walk takes at most this many steps per edge it can reach.
constexpr size_t kStepsPerEdge = 4;
constexpr int kWarnAlreadyCut = 589788;
constexpr int kWarnAlreadyCutCStyle = 636741;

ComEdgePtr AsCommon(const IEdgePtr& edge)
{
    return edge && edge->GetEdgeType() == EDGE_COMMON ? boost::dynamic_pointer_cast<ComEdge>(edge) : ComEdgePtr();
}

bool IsUncutCommon(const IEdgePtr& edge)
{
    return edge && !edge->IsCut() && edge->GetEdgeType() == EDGE_COMMON;
}

bool SameEdge(const IEdgePtr& a, const IEdgePtr& b)
{
    return a && b && a->GetID() == b->GetID();
}

// A stub into the start: 0 -> 1, 2 -> 3; into the end: 0 -> 2, 1 -> 3.
void MarkStart(const IEdgePtr& edge)
{
    if (edge)
        edge->SetOverCutState(edge->GetOverCutState() | 1);
}

void MarkEnd(const IEdgePtr& edge)
{
    if (edge)
        edge->SetOverCutState(edge->GetOverCutState() | 2);
}

bool FreeAtStart(const IEdgePtr& edge)
{
    return (edge->GetOverCutState() & 1) == 0;
}

bool FreeAtEnd(const IEdgePtr& edge)
{
    return (edge->GetOverCutState() & 2) == 0;
}

bool OverCuts(double overCut)
{
    return std::fabs(overCut) > kNoOverCut;
}

void AppendToWalk(EdgeCutNodeList& path, const IEdgePtr& edge, int cutType)
{
    path.push_back(boost::make_shared<EdgeCutNode>(edge, cutType));
}

void AppendToWalk(EdgeCutNodeList& path, const EdgeCutNodeListPtr& more)
{
    path.insert(path.end(), more->begin(), more->end());
}

// The edge after the common edge's partner in the adjacent loop: it starts where the common
// edge ends.
IEdgePtr EdgeAfterPartner(const IEdgePtr& edge)
{
    ComEdgePtr const common = AsCommon(edge);
    EdgeLoopPtr const adjacent = common ? common->GetAdjacentLoop() : EdgeLoopPtr();
    return adjacent ? adjacent->GetNextEdge(common->GetPartnerEdge()) : IEdgePtr();
}

// The part instances with a loop instance in the cut list, looked up by id.
class CutParts {
public:
    explicit CutParts(const LoopInstanceList* cutList)
    {
        if (!cutList)
            return;
        m_ids.reserve(cutList->size());
        for (const LoopInstancePtr& loop : *cutList)
            m_ids.insert(loop->GetPartInstanceID());
    }
    bool Has(int64_t partInstID) const { return m_ids.count(partInstID) != 0; }
    void Add(int64_t partInstID) { m_ids.insert(partInstID); }

private:
    std::unordered_set<int64_t> m_ids;
};

// Whether the part instance across the common edge is in the cut list.
bool NeighbourIsCut(const IEdgePtr& edge, const CutParts& cut)
{
    ComEdgePtr const common = AsCommon(edge);
    EdgeLoopPtr const adjacent = common ? common->GetAdjacentLoop() : EdgeLoopPtr();
    return adjacent && cut.Has(adjacent->GetPartInstID());
}

// Under C-style: an uncut outer or scrap edge remains, or an uncut common edge towards a part
// instance already cut.
bool CStyleWorkRemains(const EdgeLoop& loop, const CutParts& cut)
{
    if (!loop.GetOuterEdges()->GetUncutEdges()->empty() || !loop.GetScrapEdges()->GetUncutEdges()->empty())
        return true;
    EdgeListPtr const common = loop.GetComEdges()->GetUncutEdges();
    for (const IEdgePtr& edge : *common)
        if (NeighbourIsCut(edge, cut))
            return true;
    return false;
}

// The number of edges of the loops reachable from the loop through common edges.
size_t ReachableEdgeCount(const EdgeLoopPtr& start)
{
    std::set<int64_t> seen{start->GetID()};
    std::vector<EdgeLoopPtr> open{start};
    size_t edges = 0;
    while (!open.empty()) {
        EdgeLoopPtr const loop = open.back();
        open.pop_back();
        edges += loop->GetEdgeList()->size();
        for (const IEdgePtr& edge : *loop->GetEdgeList()) {
            ComEdgePtr const common = AsCommon(edge);
            EdgeLoopPtr const adjacent = common ? common->GetAdjacentLoop() : EdgeLoopPtr();
            if (adjacent && seen.insert(adjacent->GetID()).second)
                open.push_back(adjacent);
        }
    }
    return edges;
}

} // namespace

struct CommonCutSequenceCutter::WalkBudget {
    size_t left;
    bool Step()
    {
        if (left == 0)
            return false;
        --left;
        return true;
    }
};

EdgeCutNodeListPtr CommonCutSequenceCutter::EdgeLoop2EdgeCutNodes(EdgeLoopPtr loop, IEdgePtr startEdge,
                                                                  const LoopInstanceList* cutList, bool cStyle,
                                                                  double overCut, int64_t sequenceID, size_t groupEdges)
{
    auto path = boost::make_shared<EdgeCutNodeList>();
    if (!loop || !startEdge)
        return path;
    size_t const bound = kStepsPerEdge * (groupEdges ? groupEdges : ReachableEdgeCount(loop));
    CutParts const cut(cutList);
    WalkBudget budget{bound};
    IEdgePtr edge = startEdge;
    while (edge) {
        if (!budget.Step())
            break;
        if (!edge->IsCut()) {
            switch (edge->GetEdgeType()) {
            case EDGE_OUTER:
                AppendToWalk(*path, CutOuterEdge(loop, edge, overCut));
                break;
            case EDGE_SCRAP:
                AppendToWalk(*path, CutScrapEdge(loop, edge, overCut, budget));
                break;
            case EDGE_COMMON:
                // Under C-style the neighbour not yet cut cuts this edge with its own sequence.
                if (!cStyle || NeighbourIsCut(edge, cut))
                    AppendToWalk(*path, CutComEdge(loop, edge, overCut));
                break;
            default:
                break;
            }
        }
        IEdgePtr const next = loop->GetNextEdge(edge);
        if (SameEdge(next, startEdge)) {
            bool const more = cStyle ? CStyleWorkRemains(*loop, cut) : !loop->GetUncutEdges()->empty();
            if (!more)
                return path;
        }
        edge = next;
    }
    if (budget.left == 0)
        LogMgr::WriteWarning(LogTaskName, "The edge walk of common-cut sequence " + std::to_string(sequenceID) +
                                              " stopped after " + std::to_string(bound) +
                                              " steps: an edge link of its group is broken.");
    return path;
}

EdgeCutNodeListPtr CommonCutSequenceCutter::CutOuterEdge(const EdgeLoopPtr& loop, const IEdgePtr& edge, double overCut)
{
    auto path = boost::make_shared<EdgeCutNodeList>();
    AppendToWalk(*path, edge, EDGE_CUT_REGULAR);
    edge->IsCut(1);
    if (!OverCuts(overCut))
        return path;
    IEdgePtr const next = loop->GetNextEdge(edge);
    if (!IsUncutCommon(next))
        return path;
    // Into the neighbour's edge that starts where this one ends.
    IEdgePtr const after = EdgeAfterPartner(next);
    if (after && !after->IsCut() && FreeAtStart(after)) {
        MarkStart(after);
        AppendToWalk(*path, after, EDGE_CUT_START);
    }
    return path;
}

EdgeCutNodeListPtr CommonCutSequenceCutter::CutComEdge(const EdgeLoopPtr& loop, const IEdgePtr& edge, double overCut)
{
    auto path = boost::make_shared<EdgeCutNodeList>();
    AppendToWalk(*path, edge, EDGE_CUT_REGULAR);
    edge->IsCut(1);
    ComEdgePtr const common = AsCommon(edge);
    IEdgePtr const partner = common ? common->GetPartnerEdge() : IEdgePtr();
    if (partner)
        partner->IsCut(1);
    if (std::fabs(overCut) < kNoOverCut || !FreeAtEnd(edge))
        return path;
    IEdgePtr const next = loop->GetNextEdge(edge);

    // Backwards into the neighbour's edge that ends where this one ends, unless the boundary
    // with that neighbour goes on past the vertex.
    EdgeLoopPtr const adjacent = common ? common->GetAdjacentLoop() : EdgeLoopPtr();
    IEdgePtr const before = adjacent ? adjacent->GetPrevEdge(partner) : IEdgePtr();
    ComEdgePtr const nextCommon = IsUncutCommon(next) ? AsCommon(next) : ComEdgePtr();
    bool const boundaryGoesOn = nextCommon && SameEdge(nextCommon->GetPartnerEdge(), before);
    if (before && !before->IsCut() && !boundaryGoesOn && FreeAtEnd(before)) {
        MarkEnd(before);
        AppendToWalk(*path, before, EDGE_CUT_END);
        if (ComEdgePtr const beforeCommon = AsCommon(before))
            MarkStart(beforeCommon->GetPartnerEdge());
    }

    // Forwards into the edge after the next common edge's partner.
    if (IsUncutCommon(next)) {
        IEdgePtr const after = EdgeAfterPartner(next);
        if (after && !after->IsCut() && FreeAtStart(after)) {
            MarkStart(after);
            AppendToWalk(*path, after, EDGE_CUT_START);
            if (ComEdgePtr const afterCommon = AsCommon(after))
                MarkEnd(afterCommon->GetPartnerEdge());
        }
    }
    return path;
}

EdgeCutNodeListPtr CommonCutSequenceCutter::CutScrapEdge(EdgeLoopPtr& loop, IEdgePtr& edge, double overCut,
                                                         WalkBudget& budget)
{
    auto path = boost::make_shared<EdgeCutNodeList>();
    AppendToWalk(*path, edge, EDGE_CUT_REGULAR);
    edge->IsCut(1);
    ComEdgePtr crossing = AsCommon(loop->GetNextEdge(edge));
    if (!crossing)
        return path;
    if (!crossing->IsCut() && OverCuts(overCut)) {
        if (FreeAtStart(crossing)) {
            MarkStart(crossing);
            AppendToWalk(*path, crossing, EDGE_CUT_START);
        }
        MarkEnd(crossing->GetPartnerEdge());
    }
    // Across to the neighbour, and on across every common edge that meets at the vertex: the
    // cut follows the boundary of the scrap between the part instances.
    bool first = true;
    while (crossing) {
        EdgeLoopPtr const adjacent = crossing->GetAdjacentLoop();
        IEdgePtr const partner = crossing->GetPartnerEdge();
        if (!adjacent || !partner || adjacent->GetEdgeIndex(partner) < 0)
            return path;
        loop = adjacent;
        edge = partner;
        crossing = AsCommon(loop->GetNextEdge(edge));
        if (!crossing || (!first && !budget.Step()))
            return path;
        first = false;
        if (!crossing->IsCut() && OverCuts(overCut) && FreeAtStart(crossing)) {
            // A stub already into the end was recorded on the partner with it.
            if (crossing->GetOverCutState() == 0)
                MarkEnd(crossing->GetPartnerEdge());
            MarkStart(crossing);
            AppendToWalk(*path, crossing, EDGE_CUT_START);
        }
    }
    return path;
}

void CommonCutSequenceCutter::CheckWhetherCutAnotherLoopInstance(const ComCutGroup* group, const EdgeLoopList* loops,
                                                                 const LoopInstanceListPtr& cutList)
{
    if (!group || !loops || !cutList)
        return;
    // The loops of part instances not cut when the check begins; each is judged against the
    // list as it grows.
    CutParts cut(cutList.get());
    std::vector<EdgeLoopPtr> open;
    for (const EdgeLoopPtr& loop : *loops)
        if (loop && !cut.Has(loop->GetPartInstID()))
            open.push_back(loop);
    PartInstanceListPtr const partInsts = group->GetPartInstances();
    for (const EdgeLoopPtr& loop : open) {
        // No uncut edge, or under C-style only uncut edges facing part instances not yet cut.
        bool allCut = true, leftToNeighbours = group->m_cStyleCut;
        for (const IEdgePtr& edge : *loop->GetEdgeList()) {
            if (edge->IsCut())
                continue;
            allCut = false;
            leftToNeighbours = leftToNeighbours && edge->GetEdgeType() == EDGE_COMMON && !NeighbourIsCut(edge, cut);
        }
        if (!allCut && !leftToNeighbours)
            continue;
        PartInstancePtr const partInst = partInsts ? partInsts->GetPartInstanceByID(loop->GetPartInstID()) : PartInstancePtr();
        LoopInstancePtr const outer = partInst ? LoopInstManager::GetOuterLoopInst(partInst) : LoopInstancePtr();
        if (!outer)
            continue;
        if (cutList->GetLoopInstance_ByPartInstanceAndPatternLoop(loop->GetPartInstID(), outer->GetLoopID())) {
            DebugWarner::Warn(allCut ? kWarnAlreadyCut : kWarnAlreadyCutCStyle);
            continue;
        }
        cutList->push_back(outer);
        cut.Add(loop->GetPartInstID());
    }
}

} // namespace Quorvant
