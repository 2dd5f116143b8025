// Keeping a part's loops in step with single pattern edits, and dropping tiny loop nodes.
#include "geometryfeature/PatternLoopProcessor.h"

#include "geometryfeature/ArrayPatternLoop.h"
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PatternLoopBuilder.h"
#include "geometryfeature/StdPatternLoop.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Quorvant {

namespace {

// Whether a loop is open, for the maintenance operations.
constexpr double kOpenTol = 0.0001;

// Rebuilt loops go at the end and the positions of the loops already there stay the same, which
// MappedLoops::Append relies on when it registers only the new tail.
void AppendRebuilt(PatternLoopList& loops, PatternListPtr const& patterns, double tol)
{
    if (patterns->empty())
        return;
    PatternLoopListPtr const rebuilt = PatternLoopBuilder::BuildPolygonPatternLoops(patterns, tol);
    loops.insert(loops.end(), rebuilt->begin(), rebuilt->end());
}

// A pattern without cached data counts as not tiny, so its node is kept.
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
        // The survivors keep their order and the tail is cut off below. With 5 nodes of which 2
        // are tiny, kept stands at index 3 and dropped is called once, not per node. A loop that
        // loses every node stays in the list, empty.
        auto const kept = std::remove_if(nodes.begin(), nodes.end(),
                                         [size](PatternLoopNodePtr const& n) { return IsTiny(*n->GetPattern(), size); });
        if (kept == nodes.end())
            continue;
        nodes.erase(kept, nodes.end());
        dropped(*loop);
    }
}

} // namespace

// Rotates the nodes so that the cyclic order is kept: A B C D with C as the pattern (index 2)
// becomes C D A B. Index 0 is already the head and -1 means not found; both leave the loop as it
// is.
void PatternLoopProcessor::AdjustPatternToHead(IPatternLoopPtr const& loop, IPattern const& pattern)
{
    int const idx = loop->GetNodeIdxByPatID(pattern.GetID());
    if (idx <= 0)
        return;
    PatternLoopNodeList& nodes = *loop->GetLoopNodes();
    std::rotate(nodes.begin(), nodes.begin() + idx, nodes.end());
}

// A standard or array pattern becomes a loop of its own. Any other pattern joins the one open
// polygon loop it touches; if it touches none, or several that it may link together, the patterns
// involved are built into loops anew.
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
    // The touched list holds its own pointers, so these loops stay alive while they are taken out
    // of loops.
    for (IPatternLoopPtr const& loop : *touched)
        loops->DeleteLoop(loop);
    AppendRebuilt(*loops, patterns, tol);
}

// Refreshes the caches and the boundary loop after a single addition. For many additions, use the
// plain form and refresh once at the end, as ChangePatInLoopList does.
void PatternLoopProcessor::AddPatToLoopListEx(PatternLoopListPtr const& loops, IPatternPtr const& pattern, double tol)
{
    AddPatToLoopList(loops, pattern, tol);
    UpdateCache(loops);
    loops->UpdateBoundaryLoop();
}

namespace {

// The loop list as DelPatFromLoopList sees it: finds the first loop holding a pattern, deletes
// a loop (every loop of its id), hears of a pattern removed from a loop, appends rebuilt loops.
class ScanningLoops {
public:
    explicit ScanningLoops(PatternLoopList& loops) : m_loops(loops) {}
    IPatternLoopPtr Find(IPatternPtr const& pattern) const { return m_loops.FindLoopByPat(pattern); }
    void Delete(IPatternLoopPtr const& loop) { m_loops.DeleteLoop(loop); }
    // Nothing to do here, since Find searches the list itself on each call.
    void Removed(IPatternLoopPtr const&, IPattern const&) {}
    void Append(PatternListPtr const& patterns, double tol) { AppendRebuilt(m_loops, patterns, tol); }

private:
    PatternLoopList& m_loops;
};

// The same over many deletions: an id map from pattern to the loops holding it (ascending
// list positions), kept in step with the edits; deleted loops stay in place, marked, until
// Finish drops them in one pass, keeping the order of the rest.
class MappedLoops {
public:
    explicit MappedLoops(PatternLoopList& loops) : m_loops(loops)
    {
        for (size_t i = 0; i < m_loops.size(); ++i)
            Register(i);
    }
    IPatternLoopPtr Find(IPatternPtr const& pattern) const
    {
        if (!pattern)
            return IPatternLoopPtr();
        auto const it = m_holders.find(pattern->GetID());
        if (it == m_holders.end())
            return IPatternLoopPtr();
        // Positions are ascending, so the first live one is the first loop in list order that
        // holds the pattern.
        for (size_t i : it->second) {
            if (Alive(i))
                return m_loops[i];
        }
        return IPatternLoopPtr();
    }
    // DeleteLoop removes every loop of the id present at that moment.
    void Delete(IPatternLoopPtr const& loop)
    {
        // The current size serves as the bound. With 5 loops, deleting an id marks its loops at
        // positions 0 to 4, while a loop of the same id appended later at position 5 is alive.
        if (loop)
            m_deletedBelow[loop->GetID()] = m_loops.size();
    }
    void Removed(IPatternLoopPtr const& loop, IPattern const& pattern)
    {
        int64_t const id = pattern.GetID();
        // The pattern may sit in more than one node of the loop; while one is left, the map entry
        // must stay.
        if (loop->GetNodeIdxByPatID(id) != -1)
            return;
        auto const it = m_holders.find(id);
        if (it == m_holders.end())
            return;
        std::erase_if(it->second, [&](size_t i) { return m_loops[i] == loop; });
    }
    void Append(PatternListPtr const& patterns, double tol)
    {
        size_t const from = m_loops.size();
        AppendRebuilt(m_loops, patterns, tol);
        for (size_t i = from; i < m_loops.size(); ++i)
            Register(i);
    }
    // Call this last: it shifts the loops, after which the positions in both maps no longer match.
    // Writing in place works because kept never passes i, so each loop is tested at its original
    // position. With position 1 of 4 deleted, 2 moves to 1, 3 to 2, and the size becomes 3.
    void Finish()
    {
        size_t kept = 0;
        for (size_t i = 0; i < m_loops.size(); ++i) {
            if (Alive(i))
                m_loops[kept++] = m_loops[i];
        }
        m_loops.resize(kept);
    }

private:
    bool Alive(size_t i) const
    {
        auto const it = m_deletedBelow.find(m_loops[i]->GetID());
        return it == m_deletedBelow.end() || i >= it->second;
    }
    void Register(size_t i)
    {
        for (PatternLoopNodePtr const& n : *m_loops[i]->GetLoopNodes()) {
            IPatternPtr const& p = n->GetPattern();
            if (!p)
                continue;
            std::vector<size_t>& at = m_holders[p->GetID()];
            // Positions are registered in ascending order, so comparing with the last one is
            // enough to enter a loop once when several of its nodes hold the pattern.
            if (at.empty() || at.back() != i)
                at.push_back(i);
        }
    }

    // Not owned. Between construction and Finish the list may be changed only through this class,
    // as the maps refer to positions in it.
    PatternLoopList& m_loops;
    std::unordered_map<int64_t, std::vector<size_t>> m_holders;
    // Loops of an id at a position below the value are deleted.
    std::unordered_map<int64_t, size_t> m_deletedBelow;
};

template <typename Loops>
void DeletePattern(Loops& loops, IPatternPtr const& pattern, double tol)
{
    IPatternLoopPtr const loop = loops.Find(pattern);
    if (!loop)
        return;
    if (pattern->IsStdPat() || pattern->IsArrayPat()) {
        loops.Delete(loop);
        return;
    }
    PolygonPatternLoopPtr const polygon = boost::dynamic_pointer_cast<PolygonPatternLoop>(loop);
    if (loop->GetLoopType() != LOOP_POLYGON || !polygon)
        return;

    bool const closed = !polygon->IsOpenPath(kOpenTol);
    if (closed || polygon->PatAtOpenLoopEnd(pattern)) {
        // A closed loop opens where the pattern was, going on with the pattern after it.
        if (closed)
            PatternLoopProcessor::AdjustPatternToHead(polygon, *pattern);
        // Closed A B C D losing B was first turned to B C D A, so C D A remains, with its ends at
        // the gap. Without the turn, A C D would have the gap inside the node list.
        polygon->RemovePattern(pattern);
        // Must follow the removal, because MappedLoops::Removed checks whether the loop still
        // holds the pattern.
        loops.Removed(loop, *pattern);
        if (polygon->GetLoopNodes()->empty())
            loops.Delete(loop);
        return;
    }
    // The pattern lies inside an open chain, so taking it out may leave two separate chains; the
    // rest is built into loops anew.
    loops.Delete(loop);
    PatternListPtr const rest = loop->GetPatternList();
    rest->RemovePattern(pattern);
    loops.Append(rest, tol);
}

} // namespace

void PatternLoopProcessor::DelPatFromLoopList(PatternLoopListPtr const& loops, IPatternPtr const& pattern, double tol)
{
    ScanningLoops scanning(*loops);
    DeletePattern(scanning, pattern, tol);
}

// Indexes the loops once, so that each deletion looks its pattern up by id instead of searching
// the whole list. Loops marked as deleted remain in the list until Finish.
void PatternLoopProcessor::DelPatsFromLoopList(PatternLoopListPtr const& loops,
                                               std::vector<IPatternPtr> const& patterns, double tol)
{
    MappedLoops mapped(*loops);
    for (IPatternPtr const& p : patterns)
        DeletePattern(mapped, p, tol);
    mapped.Finish();
}

void PatternLoopProcessor::DelPatFromLoopListEx(PatternLoopListPtr const& loops, IPatternPtr const& pattern, double tol)
{
    DelPatFromLoopList(loops, pattern, tol);
    UpdateCache(loops);
    // The deletion may have removed the last loop; the boundary update is then skipped.
    if (!loops->empty())
        loops->UpdateBoundaryLoop();
}

// Closed loops among those found within the changed patterns keep their nodes, and their patterns
// are taken out of the caller's list, which is therefore altered on return.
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
        // Taking the pattern out and adding it again links it by its present ends. A pattern that
        // no loop holds passes through the deletion unchanged and is simply added.
        DelPatFromLoopList(loops, p, kOpenTol);
        AddPatToLoopList(loops, p, kOpenTol);
    }
    UpdateCache(loops);
    loops->UpdateBoundaryLoop();
}

void PatternLoopProcessor::RemoveTinyLoopNode(PatternLoopListPtr const& loops, PatternListPtr const& patterns,
                                              double size)
{
    // Fetched before patterns is overwritten below, since the control patterns need not belong to
    // a loop.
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
    // The list now follows loop and node order, then the remaining control patterns, each pattern
    // object once. A pattern that is neither in a loop nor a control pattern drops out.
    patterns->assign(kept.begin(), kept.end());
}

// Adds the ids of loops that lost a node to the set without clearing it, so results of several
// calls can be gathered. No pattern list is updated here.
void PatternLoopProcessor::RemoveTinyLoopNode(PatternLoopListPtr const& loops, double size,
                                              std::set<int64_t>& changedLoopIDs)
{
    DropTinyNodes(*loops, size, [&](IPatternLoop const& loop) { changedLoopIDs.insert(loop.GetID()); });
}

} // namespace Quorvant
