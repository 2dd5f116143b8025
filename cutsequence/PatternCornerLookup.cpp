/*
 * Finds the corner that the cut meets after a given pattern of a polygon loop, in the direction of
 * cutting. A built lookup maps each pattern id to the following pattern once, while the static
 * CornerAfter searches the loop at each call; both finish in CornerBetween. A Scope makes its
 * lookup the thread's current one, which InScope hands out for that very loop instance.
 */
#include "cutsequence/PatternCornerLookup.h"

#include "partlayout/model/LoopInstanceCache.h"

namespace Quorvant {

namespace {

// One per thread, so a Scope opened on one thread is not seen by another.
thread_local const PatternCornerLookup* t_current = nullptr;

bool Forward(const LoopInstance& loopInst)
{
    return loopInst.GetCacheData()->GetLoopStartCutData()->SameDirectionWithPatternLoop() != 0;
}

} // namespace

// CornerBetween dereferences the corners and the cast loop unchecked, so it may be called only
// after this has returned a loop.
PolygonPatternLoopPtr PatternCornerLookup::CornerLoop(const LoopInstance& loopInst)
{
    const LoopInstanceCachePtr cache = loopInst.GetCacheData();
    const PatternLoopCornerPtr corners = cache->GetLoopCorner();
    if (!corners || !corners->GetCornerList() || corners->GetCornerList()->empty())
        return {};
    auto loop = boost::dynamic_pointer_cast<PolygonPatternLoop>(cache->GetPatternLoop());
    if (!loop || loop->GetLoopType() != LOOP_POLYGON || loop->GetLoopNodes()->empty())
        return {};
    return loop;
}

// With four nodes, forward from 3 gives 0 in a closed loop and false in an open one; backward from
// 0 gives 3 or false. On false, next is left untouched.
bool PatternCornerLookup::Follower(size_t i, size_t count, bool closed, bool forward, size_t& next)
{
    // Cut against the loop's direction the follower of a node is the node before it.
    if (forward) {
        if (i + 1 < count)
            next = i + 1;
        else if (closed)
            next = 0;
        else
            return false;
    } else {
        if (i > 0)
            next = i - 1;
        else if (closed)
            next = count - 1;
        else
            return false;
    }
    return true;
}

ICornerPtr PatternCornerLookup::CornerBetween(const LoopInstance& loopInst, const IPatternPtr& pattern,
                                              const IPatternPtr& next)
{
    const LoopInstanceCachePtr cache = loopInst.GetCacheData();
    // A corner names its patterns in the loop's order; cut against it, the corner after a
    // pattern is the one before it in that order. In a loop of two patterns both corners join
    // the same two, and only the order tells them apart.
    const bool forward = Forward(loopInst);
    // For a corner named 5, 8 cut backwards, pattern is 8 and next is 5; the swap asks for 5, 8
    // again.
    const int64_t first = forward ? pattern->GetID() : next->GetID(), second = forward ? next->GetID() : pattern->GetID();
    ICornerPtr corner = cache->GetLoopCorner()->GetCornerByPat(first, second);
    if (!corner)
        return {};
    Point2D at = boost::dynamic_pointer_cast<PolygonPatternLoop>(cache->GetPatternLoop())
                     ->GetPatCrossPt(corner->GetFirstPatID(), corner->GetSecondPatID());
    // The crossing point is moved by the instance's transform before it is compared with the start
    // point. A corner where the cut starts is not reported.
    at *= loopInst.GetTransformMat();
    if (at == loopInst.GetStartCutPt())
        return {};
    return corner;
}

// The followers are fixed here, so a later change to the loop's nodes needs a new lookup. Without
// a usable corner loop the map stays empty and CornerAfter gives an empty pointer.
PatternCornerLookup::PatternCornerLookup(LoopInstancePtr loopInst) : m_loopInst(std::move(loopInst))
{
    const PolygonPatternLoopPtr loop = CornerLoop(*m_loopInst);
    if (!loop)
        return;
    const PatternLoopNodeList& nodes = *loop->GetLoopNodes();
    const bool closed = loop->IsOpenPath(1e-4) == 0;
    const bool forward = Forward(*m_loopInst);
    for (size_t i = 0, next = 0; i < nodes.size(); ++i)
        // The first node of a pattern decides, as the loop's own look-up by id does.
        if (Follower(i, nodes.size(), closed, forward, next))
            m_next.emplace(nodes[i]->GetPattern()->GetID(), nodes[next]->GetPattern());
}

ICornerPtr PatternCornerLookup::CornerAfter(const IPatternPtr& pattern) const
{
    const auto found = pattern ? m_next.find(pattern->GetID()) : m_next.end();
    if (found == m_next.end())
        return {};
    return CornerBetween(*m_loopInst, pattern, found->second);
}

ICornerPtr PatternCornerLookup::CornerAfter(const LoopInstancePtr& loopInst, const IPatternPtr& pattern)
{
    const PolygonPatternLoopPtr loop = pattern ? CornerLoop(*loopInst) : PolygonPatternLoopPtr();
    if (!loop)
        return {};
    const int index = loop->GetNodeIdxByPatID(pattern->GetID());
    const PatternLoopNodeList& nodes = *loop->GetLoopNodes();
    size_t next = 0;
    if (index < 0 || !Follower(static_cast<size_t>(index), nodes.size(), loop->IsOpenPath(1e-4) == 0,
                               Forward(*loopInst), next))
        return {};
    return CornerBetween(*loopInst, pattern, nodes[next]->GetPattern());
}

// The lookup that was current is kept in m_outer, so scopes can nest.
PatternCornerLookup::Scope::Scope(const LoopInstancePtr& loopInst) : m_lookup(loopInst), m_outer(t_current)
{
    t_current = &m_lookup;
}

// Scopes must end in reverse order of opening and on their own thread, or t_current would point to
// a lookup already destroyed.
PatternCornerLookup::Scope::~Scope()
{
    t_current = m_outer;
}

// Compares addresses, not ids, and looks at the innermost scope only; an outer scope's loop gives
// null meanwhile.
const PatternCornerLookup* PatternCornerLookup::InScope(const LoopInstance* loopInst)
{
    return t_current && t_current->m_loopInst.get() == loopInst ? t_current : nullptr;
}

} // namespace Quorvant
