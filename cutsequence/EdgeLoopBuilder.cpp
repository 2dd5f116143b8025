/*
 * Cuts the outlines of neighbouring parts into common, outer and scrap edges. BuildEdgeLoopList
 * first makes a loop of scrap edges for each usable outline, then compares the loops in pairs and
 * splits the sides that coincide, and finally walks around the group to find its outside. The walk
 * crosses from one loop to the next over the partner links set during splitting, so every pair
 * must be done before the first walk. A change of kind puts a new edge object into the loop, so an
 * edge pointer taken earlier may no longer belong to it.
 */
#include "cutsequence/EdgeLoopBuilder.h"

#include "basedata/LogMgr.h"
#include "cutsequence/ComEdge.h"
#include "cutsequence/OuterEdge.h"
#include "cutsequence/ScrapEdge.h"
#include "geometrybase/Arc2D.h"
#include "geometrybase/GeomLoop.h"
#include "geometrybase/GeomLoopList.h"
#include "geometrybase/GeomLoopMgr.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/Line2DList.h"
#include "geometryfeature/IPatternLoop.h"
#include "geometryfeature/PatternLoopCache.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/model/LoopInstance.h"
#include "partlayout/model/LoopInstanceCache.h"
#include "partlayout/model/PartInstance.h"

#include <boost/make_shared.hpp>

#include <map>
#include <set>
#include <string>

namespace Quorvant {

namespace {

constexpr double kChainTol = 1e-4;
// A remainder must be longer than this to become a scrap edge; the overlapping piece is kept
// whatever its length.
constexpr double kShortPiece = 1e-4;
// Added to the tool width in the box test, so that rounding does not reject parts lying exactly
// one tool width apart.
constexpr double kBoxSlack = 0.001;

void Warn(const std::string& text)
{
    LogMgr::WriteWarning(EdgeLoopBuilder::LogTaskName, text);
}

// Geometry that is neither a line nor an arc counts as length 0, which makes EdgesOfPieces drop it
// unless it is the overlapping piece.
double LengthOf(const ILineArc2D& geometry)
{
    if (auto line = dynamic_cast<const Line2D*>(&geometry))
        return line->GetLength();
    if (auto arc = dynamic_cast<const Arc2D*>(&geometry))
        return arc->GetArcLen();
    return 0.0;
}

// The edges of the pieces in their order: the overlapping piece a common edge towards the
// adjacent loop, the others scrap edges unless they are too short to keep.
template <typename Pieces>
EdgeList EdgesOfPieces(const Pieces& pieces, int overlap, const EdgeLoopPtr& adjacent, ComEdgePtr& common)
{
    EdgeList edges;
    for (size_t i = 0; i < pieces.size(); ++i) {
        // The common edge is also handed back through the reference, so that the caller can link
        // it to its partner. It stays empty when overlap matches no index, such as -1.
        if (static_cast<int>(i) == overlap) {
            common = boost::make_shared<ComEdge>(pieces[i], adjacent);
            edges.push_back(common);
        } else if (LengthOf(*pieces[i]) > kShortPiece) {
            edges.push_back(boost::make_shared<ScrapEdge>(pieces[i]));
        }
    }
    return edges;
}

// The pieces of f and g split at each other's ends, with the overlapping piece of each; the
// overlap kind as f sees it, -1 when f and g do not coincide.
struct Overlap {
    int type = -1;
    EdgeList fEdges, gEdges;
    ComEdgePtr fCommon, gCommon;
};

Overlap SplitByOverlap(const IEdgePtr& f, const EdgeLoopPtr& fLoop, const IEdgePtr& g, const EdgeLoopPtr& gLoop,
                       double tol)
{
    // The geometry of g selects the branch, and f must be of the same kind: a line never matches
    // an arc, and the type then stays -1.
    Overlap result;
    int fIdx = -1, gIdx = -1;
    if (auto gLine = boost::dynamic_pointer_cast<Line2D>(g->GetLineArc())) {
        auto fLine = boost::dynamic_pointer_cast<Line2D>(f->GetLineArc());
        if (!fLine || !fLine->CoincideWith(gLine.get(), tol))
            return result;
        tagLineCoincideType const type = fLine->GetCoincideType(gLine.get());
        auto fPieces = boost::make_shared<Line2DList>(), gPieces = boost::make_shared<Line2DList>();
        fLine->SplitLineByOverLap(gLine, type, fPieces, fIdx, gPieces, gIdx);
        result.type = type;
        // The adjacent loops are given crosswise: the common piece of f points to the loop of g,
        // and that of g to the loop of f.
        result.fEdges = EdgesOfPieces(*fPieces, fIdx, gLoop, result.fCommon);
        result.gEdges = EdgesOfPieces(*gPieces, gIdx, fLoop, result.gCommon);
    } else if (auto gArc = boost::dynamic_pointer_cast<Arc2D>(g->GetLineArc())) {
        auto fArc = boost::dynamic_pointer_cast<Arc2D>(f->GetLineArc());
        if (!fArc || !fArc->CoincideWith(gArc, tol))
            return result;
        ARC_COINCIDE_TYPE const type = fArc->GetCoincideType(gArc);
        auto fPieces = boost::make_shared<Arc2DList>(), gPieces = boost::make_shared<Arc2DList>();
        fArc->SplitArcByOverLap(gArc, type, fPieces, fIdx, gPieces, gIdx);
        result.type = type;
        result.fEdges = EdgesOfPieces(*fPieces, fIdx, gLoop, result.fCommon);
        result.gEdges = EdgesOfPieces(*gPieces, gIdx, fLoop, result.gCommon);
    }
    return result;
}

// Names the group in warnings by the id of its first part instance, or "-" when there is none.
std::string GroupName(const PartInstanceListPtr& partInsts)
{
    return partInsts && !partInsts->empty() && partInsts->front() ? std::to_string(partInsts->front()->GetID())
                                                                   : std::string("-");
}

} // namespace

EdgeLoopPtr EdgeLoopBuilder::BuildEdgeLoop(const GeomLoop& geomLoop)
{
    // Everything starts as scrap; later steps replace the edges that turn out to be common or
    // outer.
    auto loop = boost::make_shared<EdgeLoop>();
    for (const boost::shared_ptr<ILineArc2D>& element : *geomLoop.GetLineArc2Ds())
        loop->GetEdgeList()->push_back(boost::make_shared<ScrapEdge>(element));
    return loop;
}

int EdgeLoopBuilder::SplitComStretch(const EdgeLoopPtr& a, const IEdgePtr& e, const EdgeLoopPtr& b, double tol)
{
    if (!a || !e || !b || !e->GetLineArc())
        return 0;
    // A copy: b's list changes below.
    EdgeList const candidates = *b->GetEdgeList();
    // Stops at the first edge of b that coincides with e, because e is then replaced in a and
    // can't be split a second time. Its remainders are edges of their own, which FindComEdges
    // reaches later.
    for (const IEdgePtr& f : candidates) {
        if (!f->GetLineArc())
            continue;
        Overlap const overlap = SplitByOverlap(f, b, e, a, tol);
        if (overlap.type < 0)
            continue;
        // A split that names no overlapping piece changes nothing.
        if (!overlap.fCommon || !overlap.gCommon)
            return 0;
        b->ReplaceEdgeByList(f, overlap.fEdges);
        a->ReplaceEdgeByList(e, overlap.gEdges);
        // The links go both ways so that a walk can cross from either side.
        overlap.fCommon->SetPartnerEdge(overlap.gCommon);
        overlap.gCommon->SetPartnerEdge(overlap.fCommon);
        return overlap.type == 1 || overlap.type == 2 ? 1 : 0;
    }
    return 0;
}

void EdgeLoopBuilder::FindComEdges(const EdgeLoopPtr& a, const EdgeLoopPtr& b, double tol)
{
    EdgeListPtr const edges = a->GetEdgeList();
    size_t k = 0;
    while (k < edges->size()) {
        // The size is read again on each turn because a split lengthens the list. Say a side from
        // 0 to 100 meets sides of b at 0 to 40 and 60 to 100: the first split leaves 40 to 100 as
        // a scrap edge, which a later turn compares with b again. Common edges are stepped over.
        IEdgePtr const edge = (*edges)[k];
        if (edge->GetEdgeType() == EDGE_COMMON || !SplitComStretch(a, edge, b, tol))
            ++k;
    }
}

OuterEdgeWalk EdgeLoopBuilder::CollectOuterEdges(const EdgeLoopPtr& l, const IEdgePtr& s, size_t maxSteps)
{
    OuterEdgeWalk walk;
    walk.edges = boost::make_shared<EdgeList>();
    if (!l || !s)
        return walk;
    // Example: squares A and B share one side. From the bottom of A the walk meets A's common
    // side, goes on in B after the partner, collects three edges there, crosses back at B's common
    // side and collects A's top and left. The eighth step finds the start edge again, with six
    // edges collected.
    walk.edges->push_back(s);
    walk.loops[s->GetID()] = l;
    EdgeLoopPtr current = l;
    IEdgePtr x = l->GetNextEdge(s);
    for (size_t step = 0; step < maxSteps && current && x; ++step) {
        if (current->GetID() == l->GetID() && x->GetID() == s->GetID()) {
            walk.closed = true;
            return walk;
        }
        if (auto common = boost::dynamic_pointer_cast<ComEdge>(x)) {
            current = common->GetAdjacentLoop();
            // The common edge itself isn't collected. The walk resumes behind the partner, and
            // ends unclosed if the adjacent loop or the next edge is empty.
            x = current ? current->GetNextEdge(common->GetPartnerEdge()) : IEdgePtr();
        } else {
            walk.edges->push_back(x);
            walk.loops[x->GetID()] = current;
            x = current->GetNextEdge(x);
        }
    }
    return walk;
}

boost::shared_ptr<GeomLoop> EdgeLoopBuilder::OuterGeomLoop(const LoopInstance* outer)
{
    IPatternLoopPtr const patternLoop = outer ? outer->CachedLoop() : IPatternLoopPtr();
    if (!patternLoop || !patternLoop->GetCacheData() || !patternLoop->GetCacheData()->GetLoopLineArc2Ds())
        return boost::shared_ptr<GeomLoop>();
    // The transform runs on a clone, so the geometry held in the pattern loop's cache stays in its
    // own coordinates for other users.
    boost::shared_ptr<LineArc2DList> const items = patternLoop->GetCacheData()->GetLoopLineArc2Ds()->Clone();
    items->Transform(outer->GetTransformMat());
    boost::shared_ptr<GeomLoopList> const geomLoops = GeomLoopMgr::BuildGeomLoop(items, kChainTol);
    return geomLoops && !geomLoops->empty() ? geomLoops->front() : boost::shared_ptr<GeomLoop>();
}

EdgeLoopListPtr EdgeLoopBuilder::BuildEdgeLoopList(int cutDir, double toolWidth, const PartInstanceListPtr& partInsts)
{
    auto loops = boost::make_shared<EdgeLoopList>();
    if (!partInsts)
        return loops;
    // Keyed by part instance id rather than by position, because a part instance left out below
    // would shift the positions.
    std::map<int64_t, Rect2D> rects;
    for (const PartInstancePtr& partInst : *partInsts) {
        LoopInstancePtr const outer = LoopInstManager::GetOuterLoopInst(partInst);
        boost::shared_ptr<GeomLoop> const geomLoop = OuterGeomLoop(outer.get());
        if (!geomLoop) {
            Warn("The outer loop of part instance " + std::to_string(partInst ? partInst->GetID() : 0) +
                 " does not close; it is left out of its common-cut group.");
            continue;
        }
        rects[partInst->GetID()] = outer->GetCacheData()->GetOuterRect();
        // With all loops turning the same way, two neighbours run along their shared side in
        // opposite directions. That is why a walk can leave one loop at a common edge and carry on
        // behind its partner in the other.
        if (geomLoop->GetDirection() != cutDir)
            geomLoop->ReverseDirection();
        EdgeLoopPtr const loop = BuildEdgeLoop(*geomLoop);
        loop->SetPartInstID(partInst->GetID());
        loops->push_back(loop);
    }

    for (size_t i = 0; i < loops->size(); ++i) {
        Rect2D const& ri = rects[(*loops)[i]->GetPartInstID()];
        // Each pair is taken once, since a split changes both loops.
        for (size_t j = i + 1; j < loops->size(); ++j) {
            Rect2D const& rj = rects[(*loops)[j]->GetPartInstID()];
            Rect2D u = ri;
            u.Unite(rj);
            // Skips pairs whose boxes lie too far apart. Widths of 100 and 50 with a tool width of
            // 0.2 allow a united width of 150.201: a gap of 0.2 gives 150.2 and passes, a gap of
            // 0.3 gives 150.3 and is skipped.
            if (u.GetWidth() > ri.GetWidth() + rj.GetWidth() + toolWidth + kBoxSlack ||
                u.GetHeight() > ri.GetHeight() + rj.GetHeight() + toolWidth + kBoxSlack)
                continue;
            // The tool width serves as the tolerance, so sides count as coincident although the
            // cut lies between them.
            FindComEdges((*loops)[i], (*loops)[j], toolWidth);
        }
    }
    if (loops->empty())
        return loops;

    // The outside of the loops one walk reaches through their shared edges; the ids of the
    // loops it passed.
    std::set<int64_t> reached;
    auto classify = [&](const EdgeLoopPtr& from, const IEdgePtr& edge) {
        // Every edge is passed at most once per side, so a walk that goes on longer follows a
        // broken partner link.
        OuterEdgeWalk const walk = CollectOuterEdges(from, edge, 2 * loops->GetEdgeCount());
        if (!walk.closed)
            Warn("The walk around the common-cut group of part instance " + GroupName(partInsts) +
                 " did not return to its start; the edges met so far are taken as its outside.");
        // A loop counts as reached when a walk starts in it or collects an edge from it; the loop
        // over the remaining ones below relies on this.
        reached.insert(from->GetID());
        for (const IEdgePtr& outside : *walk.edges) {
            auto const holder = walk.loops.find(outside->GetID());
            if (holder == walk.loops.end() || !holder->second)
                continue;
            reached.insert(holder->second->GetID());
            holder->second->ReplaceEdge(outside, boost::make_shared<OuterEdge>(outside->GetLineArc()));
        }
    };
    Point2D const corner = loops->GetRectBox().GetLeftBottomPt();
    EdgeLoopPtr const startLoop = loops->GetClosestEdgeLoop(corner);
    // The start has to be a non-common edge, as CollectOuterEdges collects it without looking at
    // its type.
    IEdgePtr const startEdge = startLoop->GetEdgeList()->GetClosestNonComEdge(corner);
    loops->MoveToFront(startLoop);
    if (!startEdge) {
        Warn("The common-cut group of part instance " + GroupName(partInsts) +
             " has no outer edge near its lower left corner; its outer edges are not classified.");
    } else {
        // Has to come before classify, which replaces startEdge with a new outer edge, so that its
        // id would no longer be found.
        startLoop->SetStartEdge(startEdge);
        classify(startLoop, startEdge);
        // Loops of the group that share no edge with those the walk passed (their sides lie
        // beside each other within the group's test, yet too far apart or too slanted to be
        // cut as one) have an outside of their own: walked from their own lower left.
        for (const EdgeLoopPtr& loop : *loops) {
            if (reached.count(loop->GetID()))
                continue;
            if (IEdgePtr const own = loop->GetEdgeList()->GetClosestNonComEdge(loop->GetRectBox().GetLeftBottomPt()))
                classify(loop, own);
        }
    }
    // Both clean-up passes look for edges lying between common edges, so they need the splitting
    // to be complete.
    for (const EdgeLoopPtr& loop : *loops)
        loop->RemoveJunctionEdges();
    for (const EdgeLoopPtr& loop : *loops)
        loop->RemoveNotchEdges();
    return loops;
}

} // namespace Quorvant
