/*
 * Creates, copies, remaps, checks and prunes chain sequences held in a list that may mix several
 * kinds of sequence. Chains are picked out by a dynamic cast, which passes over other kinds and
 * null entries, and a missing list counts as an empty one. The offset copy works on a clone, while
 * the remapping to a copied sheet and the pruning of reset points change the given chains in
 * place. Pruning relies on cut nodes that already carry their chain's id as parent, so it belongs
 * after the cut nodes have been generated.
 */
#include "cutsequence/ChainCutSequenceManager.h"

#include "cutsequence/CutArcNode.h"
#include "cutsequence/CutLineNode.h"
#include "cutsequence/SequenceUpkeep.h"
#include "partlayout/model/LoopInstManager.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace Quorvant {

ChainCutSequencePtr ChainCutSequenceManager::BuildChainSeq(const CutSequenceListPtr& sequences,
                                                           const boost::shared_ptr<Point2DList>& points,
                                                           const LoopInstancePtr& loopInst)
{
    auto chain = boost::make_shared<ChainCutSequence>(boost::make_shared<ChainNodeList>());
    // Without a list, or when the loop has no sequence in it, the new chain simply starts with no
    // trace points.
    if (const ICutPartSequencePtr current = sequences ? sequences->GetCutSequenceByLoopInstance(loopInst.get()) : ICutPartSequencePtr()) {
        // The points are copied into the chain's own list, so later edits to the chain do not
        // reach the loop's current sequence.
        if (const boost::shared_ptr<Point2DList> trace = current->GetTracePts())
            chain->GetTracePts()->insert(chain->GetTracePts()->end(), trace->begin(), trace->end());
    }
    if (points) {
        for (const Point2D& pt : *points)
            chain->GetChainNodes()->push_back(boost::make_shared<ChainPtNode>(pt));
    }
    // The loop closes the chain: three free points give four nodes with the loop last, and no
    // points give a chain of the loop alone.
    chain->GetChainNodes()->push_back(boost::make_shared<ChainLoopNode>(loopInst));
    return chain;
}

void ChainCutSequenceManager::ForEachLoop(const ChainCutSequence& chain,
                                          const std::function<void(const LoopInstancePtr&)>& visit)
{
    // The local pointer keeps the list alive while the visitor runs.
    const LoopInstanceListPtr loops = chain.GetLoopInstList();
    for (const LoopInstancePtr& loop : *loops)
        visit(loop);
}

ChainCutSequencePtr ChainCutSequenceManager::ProcessOffset(const ChainCutSequencePtr& chain, const PartPlacementListPtr&,
                                                           const PartInstanceListPtr& instances)
{
    if (!chain)
        return ChainCutSequencePtr();
    auto copy = boost::dynamic_pointer_cast<ChainCutSequence>(chain->Clone());
    // Set explicitly so that the copy can still be matched by id, as with the parent ids of cut
    // nodes.
    copy->SetID(chain->GetID());
    // Without instances the clone is returned with its loops as cloned.
    if (instances)
        ForEachLoop(*copy, [&](const LoopInstancePtr& loop) { SequenceUpkeep::ReplaceByID(loop, *instances); });
    return copy;
}

void ChainCutSequenceManager::UpdateChainSeq(const ChainCutSequencePtr& chain, const PartInstanceListPtr& source,
                                             const PartInstanceListPtr& target)
{
    if (!chain || !source || !target)
        return;
    ForEachLoop(*chain, [&](const LoopInstancePtr& loop) {
        // The cache is refreshed only for loops that were mapped to the target; the others are
        // left alone.
        if (SequenceUpkeep::MapToCopy(loop, *source, *target))
            LoopInstManager::UpdateCache(loop);
    });
}

int ChainCutSequenceManager::IsChainSeqInvalid(const ChainCutSequencePtr& chain, const PartInstanceListPtr& instances,
                                               const CutSequenceGenerationRule* rule)
{
    // A missing chain or instance list counts as invalid.
    if (!chain || !instances)
        return 1;
    const LoopInstanceListPtr loops = chain->GetLoopInstList();
    if (!SequenceUpkeep::LoopsFitLayout(*loops, *instances))
        return 1;
    // Without a rule, software offset counts as off, so the direction check applies.
    const bool softwareOffset = rule && rule->IsSoftwareOffset();
    // The conditional covers the whole condition: loops in mixed directions give 1 without
    // software offset and 0 with it, and loops in one direction give 0 either way.
    return !LoopInstManager::CloseLoopSameDir(loops) && !softwareOffset ? 1 : 0;
}

ChainNodeListPtr ChainCutSequenceManager::GetAllChainNode(const CutSequenceListPtr& sequences)
{
    // Callers get an empty list rather than a null pointer when there are no chains.
    auto nodes = boost::make_shared<ChainNodeList>();
    for (size_t i = 0; sequences && i < sequences->size(); ++i) {
        const auto chain = boost::dynamic_pointer_cast<ChainCutSequence>((*sequences)[i]);
        if (chain && chain->GetChainNodes())
            nodes->insert(nodes->end(), chain->GetChainNodes()->begin(), chain->GetChainNodes()->end());
    }
    return nodes;
}

ChainCutSequencePtr ChainCutSequenceManager::SearchChainSeq(const CutSequenceListPtr& sequences, const IChainNodePtr& node)
{
    // A null node ends the search at once with an empty pointer. Matching goes by node id, not by
    // pointer, so a different object with the same id finds the chain too.
    for (size_t i = 0; sequences && node && i < sequences->size(); ++i) {
        const auto chain = boost::dynamic_pointer_cast<ChainCutSequence>((*sequences)[i]);
        if (chain && chain->GetChainNodes() && chain->GetChainNodes()->IncludeNode(node->GetID()))
            return chain;
    }
    return ChainCutSequencePtr();
}

void ChainCutSequenceManager::DeleteResetPts_whichDeviateFromCutPath(const CutSequenceListPtr& sequences,
                                                                     const CutNodeListPtr& cutNodes)
{
    for (size_t i = 0; sequences && i < sequences->size(); ++i) {
        const auto chain = boost::dynamic_pointer_cast<ChainCutSequence>((*sequences)[i]);
        // This is the chain's own list, so the deletions below take effect in the chain directly.
        const boost::shared_ptr<Point2DList> resetPts = chain ? chain->GetResetPtList() : boost::shared_ptr<Point2DList>();
        if (!resetPts || resetPts->empty())
            continue;
        // The lines and arcs cut for this chain.
        std::vector<const ILineArc2D*> path;
        // With no cut nodes the path stays empty, and every reset point then counts as off the
        // path.
        for (size_t n = 0; cutNodes && n < cutNodes->size(); ++n) {
            const ICutNodePtr& node = (*cutNodes)[n];
            if (!node || node->GetParentID() != chain->GetID())
                continue;
            // Only cut lines and arcs form the path, so a reset point that lies only on a rapid
            // move is removed.
            if (node->GetCutNodeType() == CUTNODE_CUT_LINE) {
                // The path holds raw pointers that own nothing, so the geometry must stay alive
                // until the distance tests are done.
                if (const auto line = boost::dynamic_pointer_cast<CutLineNode>(node); line && line->GetLine())
                    path.push_back(line->GetLine().get());
            } else if (node->GetCutNodeType() == CUTNODE_CUT_ARC) {
                if (const auto arc = boost::dynamic_pointer_cast<CutArcNode>(node); arc && arc->GetArc())
                    path.push_back(arc->GetArc().get());
            }
        }
        // Iterates over a copy because DeletePt changes the list itself during the loop.
        const Point2DList points = *resetPts;
        bool removed = false;
        for (const Point2D& pt : points) {
            // One near element is enough: a point 0.00005 from a line stays, one 0.001 from its
            // nearest element goes.
            const bool onPath = std::any_of(path.begin(), path.end(), [&](const ILineArc2D* g) { return g->Distance(pt) < 1e-4; });
            if (!onPath) {
                resetPts->DeletePt(pt);
                removed = true;
            }
        }
        // A chain that keeps all its points is not marked, so its modified state stays as it was.
        if (removed)
            chain->SetModified(1);
    }
}

} // namespace Quorvant
