// Keeping a part's loops in step with single pattern edits, and dropping tiny loop nodes.
#include "geometryfeature/PatternLoopProcessor.h"

#include "geometryfeature/ArrayPatternLoop.h"
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PatternLoopBuilder.h"
#include "geometryfeature/StdPatternLoop.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <unordered_set>

namespace Quorvant {

namespace {

// Whether a loop is open, for the maintenance operations.
constexpr double kOpenTol = 0.0001;

void AppendRebuilt(PatternLoopList& loops, PatternListPtr const& patterns, double tol)
{
    if (patterns->empty())
        return;
    PatternLoopListPtr const rebuilt = PatternLoopBuilder::BuildPolygonPatternLoops(patterns, tol);
    loops.insert(loops.end(), rebuilt->begin(), rebuilt->end());
}

bool IsTiny(IPattern const& p, double size)
{
    PatternCachePtr const cache = p.GetCacheData();
    return cache && cache->GetRect().InRange(size, size);
}

// Drops the tiny nodes of every polygon loop; calls dropped(loop) for each loop that lost one.
template <typename OnDropped>
void DropTinyNodes(PatternLoopList const& loops, double size, OnDropped dropped)
{
    for (IPatternLoopPtr const& loop : loops) {
        if (loop->GetLoopType() != LOOP_POLYGON)
            continue;
        PatternLoopNodeList& nodes = *loop->GetLoopNodes();
        auto const kept = std::remove_if(nodes.begin(), nodes.end(),
                                         [size](PatternLoopNodePtr const& n) { return IsTiny(*n->GetPattern(), size); });
        if (kept == nodes.end())
            continue;
        nodes.erase(kept, nodes.end());
        dropped(*loop);
    }
}

} // namespace

void PatternLoopProcessor::AdjustPatternToHead(IPatternLoopPtr const& loop, IPattern const& pattern)
{
    int const idx = loop->GetNodeIdxByPatID(pattern.GetID());
    if (idx <= 0)
        return;
    PatternLoopNodeList& nodes = *loop->GetLoopNodes();
    std::rotate(nodes.begin(), nodes.begin() + idx, nodes.end());
}

void PatternLoopProcessor::AddPatToLoopList(PatternLoopListPtr const& loops, IPatternPtr const& pattern, double tol)
{
    if (pattern->IsStdPat()) {
        loops->push_back(boost::make_shared<StdPatternLoop>(boost::make_shared<PatternLoopNode>(pattern, 1)));
        return;
    }
    if (pattern->IsArrayPat()) {
        loops->push_back(boost::make_shared<ArrayPatternLoop>(boost::make_shared<PatternLoopNode>(pattern, 1)));
        return;
    }
    PatternLoopListPtr const touched = loops->GetOpenLoopLinkToPat(pattern, tol);
    if (touched->size() == 1) {
        if (PolygonPatternLoopPtr const loop = boost::dynamic_pointer_cast<PolygonPatternLoop>(touched->front())) {
            loop->AddPattern(pattern, tol);
            return;
        }
    }
    PatternListPtr const patterns = boost::make_shared<PatternList>();
    for (IPatternLoopPtr const& loop : *touched)
        patterns->AddPatterns(loop->GetPatternList());
    patterns->push_back(pattern);
    for (IPatternLoopPtr const& loop : *touched)
        loops->DeleteLoop(loop);
    AppendRebuilt(*loops, patterns, tol);
}

void PatternLoopProcessor::AddPatToLoopListEx(PatternLoopListPtr const& loops, IPatternPtr const& pattern, double tol)
{
    AddPatToLoopList(loops, pattern, tol);
    UpdateCache(loops);
    loops->UpdateBoundaryLoop();
}

void PatternLoopProcessor::DelPatFromLoopList(PatternLoopListPtr const& loops, IPatternPtr const& pattern, double tol)
{
    IPatternLoopPtr const loop = loops->FindLoopByPat(pattern);
    if (!loop)
        return;
    if (pattern->IsStdPat() || pattern->IsArrayPat()) {
        loops->DeleteLoop(loop);
        return;
    }
    PolygonPatternLoopPtr const polygon = boost::dynamic_pointer_cast<PolygonPatternLoop>(loop);
    if (loop->GetLoopType() != LOOP_POLYGON || !polygon)
        return;

    bool const closed = !polygon->IsOpenPath(kOpenTol);
    if (closed || polygon->PatAtOpenLoopEnd(pattern)) {
        // A closed loop opens where the pattern was, going on with the pattern after it.
        if (closed)
            AdjustPatternToHead(polygon, *pattern);
        polygon->RemovePattern(pattern);
        if (polygon->GetLoopNodes()->empty())
            loops->DeleteLoop(loop);
        return;
    }
    loops->DeleteLoop(loop);
    PatternListPtr const rest = loop->GetPatternList();
    rest->RemovePattern(pattern);
    AppendRebuilt(*loops, rest, tol);
}

void PatternLoopProcessor::DelPatFromLoopListEx(PatternLoopListPtr const& loops, IPatternPtr const& pattern, double tol)
{
    DelPatFromLoopList(loops, pattern, tol);
    UpdateCache(loops);
    if (!loops->empty())
        loops->UpdateBoundaryLoop();
}

void PatternLoopProcessor::ChangePatInLoopList(PatternLoopListPtr const& loops, PatternListPtr const& changed)
{
    PatternLoopListPtr const within = loops->GetLoopWithinPats(changed);
    for (IPatternLoopPtr const& loop : *within) {
        if (loop->IsOpenPath(kOpenTol))
            continue;
        changed->RemovePatterns(loop->GetPatternList());
    }
    PatternList const work = *changed;
    for (IPatternPtr const& p : work) {
        DelPatFromLoopList(loops, p, kOpenTol);
        AddPatToLoopList(loops, p, kOpenTol);
    }
    UpdateCache(loops);
    loops->UpdateBoundaryLoop();
}

void PatternLoopProcessor::RemoveTinyLoopNode(PatternLoopListPtr const& loops, PatternListPtr const& patterns,
                                              double size)
{
    PatternListPtr const controls = patterns->GetAllCtrlPatterns();
    DropTinyNodes(*loops, size, [](IPatternLoop const&) {});

    std::vector<IPatternPtr> kept;
    std::unordered_set<IPattern const*> seen;
    auto keep = [&](IPatternPtr const& p) {
        if (seen.insert(p.get()).second)
            kept.push_back(p);
    };
    for (IPatternLoopPtr const& loop : *loops) {
        for (PatternLoopNodePtr const& node : *loop->GetLoopNodes())
            keep(node->GetPattern());
    }
    for (IPatternPtr const& p : *controls)
        keep(p);
    patterns->assign(kept.begin(), kept.end());
}

void PatternLoopProcessor::RemoveTinyLoopNode(PatternLoopListPtr const& loops, double size,
                                              std::set<int64_t>& changedLoopIDs)
{
    DropTinyNodes(*loops, size, [&](IPatternLoop const& loop) { changedLoopIDs.insert(loop.GetID()); });
}

} // namespace Quorvant
