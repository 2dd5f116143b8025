/*
 * Turns the nodes of a loop instance's cached loop into pattern instances whose sheet geometry is
 * already computed. Cutting order is built in steps that depend on each other: a start cut against
 * the loop has the loop reversed first, then the start node is looked up in that direction, then
 * the node sequence is rotated, and only then are the instances made. A null input or an unfilled
 * cache ends in an empty list, not a null one, or in a default position.
 */
#include "partlayout/model/PatInstManager.h"

#include "cutfeature/PatternLoopStartCutPtProcessor.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

constexpr double kPatInstOpenTol = 1e-4;

void Append(PatternInstanceList& list, const LoopInstancePtr& loopInst, const PatternLoopNodePtr& node)
{
    auto inst = boost::make_shared<PatternInstance>(loopInst, node);
    inst->UpdateCache();
    list.push_back(inst);
}

} // namespace

PatternInstanceListPtr PatInstManager::GetPatInstList(LoopInstancePtr loopInst)
{
    auto list = boost::make_shared<PatternInstanceList>();
    IPatternLoopPtr const loop = loopInst ? loopInst->CachedLoop() : IPatternLoopPtr();
    if (!loop)
        return list;
    for (const PatternLoopNodePtr& node : *loop->GetLoopNodes())
        Append(*list, loopInst, node);
    return list;
}

PatternInstanceListPtr PatInstManager::GetPatInstList(LoopInstanceListPtr loopInsts)
{
    auto all = boost::make_shared<PatternInstanceList>();
    if (!loopInsts)
        return all;
    for (const LoopInstancePtr& li : *loopInsts) {
        // A null or unfilled loop instance gives an empty list here, so the result can be
        // dereferenced unchecked.
        PatternInstanceListPtr const some = GetPatInstList(li);
        all->insert(all->end(), some->begin(), some->end());
    }
    return all;
}

PatternInstanceListPtr PatInstManager::GetSortPatInstList(LoopInstancePtr loopInst, const PatternLoopStartCut* startCut)
{
    auto list = boost::make_shared<PatternInstanceList>();
    IPatternLoopPtr loop = loopInst ? loopInst->CachedLoop() : IPatternLoopPtr();
    if (!loop || !startCut)
        return list;
    bool const reversed = !startCut->SameDirectionWithPatternLoop();
    if (reversed) {
        // The reversal works in place, hence the clone. The pattern instances hold its nodes by
        // shared pointer, so these outlive the copy.
        IPatternLoopPtr const copy = boost::dynamic_pointer_cast<IPatternLoop>(loop->Clone());
        if (!copy)
            return list;
        copy->ReverseDirection();
        loop = copy;
    }
    int64_t startPattern = -1;
    PatternPosition position;
    PatternLoopStartCutPtProcessor::GetStartPtInfo(startCut, startPattern, position);
    PatternLoopNodeList const& nodes = *loop->GetLoopNodes();
    int const count = static_cast<int>(nodes.size());
    // Looked up after the reversal, since the index must count in the direction walked: B is 1 in
    // A B C D but 2 in D C B A.
    int k = loop->GetNodeIdxByPatID(startPattern);
    // A start pattern the loop does not hold starts at the first node.
    if (k < 0 || k >= count)
        k = 0;
    std::vector<PatternLoopNodePtr> sequence;
    // With k = 2 the nodes 0 1 2 3 become 2 3 0 1. An open path cannot wrap like this, because its
    // ends do not meet within the tolerance.
    if (k != 0 && !loop->IsOpenPath(kPatInstOpenTol)) {
        sequence.insert(sequence.end(), nodes.begin() + k, nodes.end());
        sequence.insert(sequence.end(), nodes.begin(), nodes.begin() + k);
    } else {
        sequence.assign(nodes.begin(), nodes.end());
    }
    // Toggles each flag of the copy back, so that the instances report the direction flags of the
    // part's own loop.
    if (reversed) {
        for (const PatternLoopNodePtr& node : sequence)
            node->SetIsFollowPatternLoopDirection(node->GetIsFollowPatternLoopDirection() ? 0 : 1);
    }
    for (const PatternLoopNodePtr& node : sequence)
        Append(*list, loopInst, node);
    return list;
}

PatternPosition PatInstManager::GetPatPosition(LoopInstancePtr loopInst, int nodeIndex, const Point2D& pt)
{
    IPatternLoopPtr const loop = loopInst ? loopInst->CachedLoop() : IPatternLoopPtr();
    if (!loop || nodeIndex < 0 || nodeIndex >= static_cast<int>(loop->GetLoopNodes()->size()))
        return PatternPosition();
    // The pattern is stored untransformed, so the sheet point is taken back through the inverse of
    // the instance's transform before the lookup.
    Matrix2D inverse = loopInst->GetTransformMat();
    inverse.Inverse();
    Point2D local = pt;
    local *= inverse;
    int follow = 0;
    IPatternPtr const pattern = loop->GetPatByNodeIdx(nodeIndex, follow);
    if (!pattern)
        return PatternPosition();
    PatternPosition second;
    return pattern->GetPatternPositionByPoint(local, second);
}

} // namespace Quorvant
