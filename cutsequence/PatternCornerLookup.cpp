#include "cutsequence/PatternCornerLookup.h"

#include "geometryfeature/PolygonPatternLoop.h"
#include "partlayout/model/LoopInstanceCache.h"

namespace Quorvant {

namespace {

thread_local const PatternCornerLookup* t_current = nullptr;

} // namespace

PatternCornerLookup::PatternCornerLookup(LoopInstancePtr loopInst) : m_loopInst(std::move(loopInst))
{
    const LoopInstanceCachePtr cache = m_loopInst->GetCacheData();
    const PatternLoopCornerPtr corners = cache->GetLoopCorner();
    if (!corners || !corners->GetCornerList() || corners->GetCornerList()->empty())
        return;
    const auto loop = boost::dynamic_pointer_cast<PolygonPatternLoop>(cache->GetPatternLoop());
    if (!loop || loop->GetLoopType() != LOOP_POLYGON)
        return;
    const PatternLoopNodeList& nodes = *loop->GetLoopNodes();
    const size_t count = nodes.size();
    if (count == 0)
        return;
    const bool closed = loop->IsOpenPath(1e-4) == 0;
    const bool forward = cache->GetLoopStartCutData()->SameDirectionWithPatternLoop() != 0;
    // Cut against the loop's direction the follower of a node is the node before it.
    for (size_t i = 0; i < count; ++i) {
        size_t next = 0;
        if (forward) {
            if (i + 1 < count)
                next = i + 1;
            else if (closed)
                next = 0;
            else
                continue;
        } else {
            if (i > 0)
                next = i - 1;
            else if (closed)
                next = count - 1;
            else
                continue;
        }
        // The first node of a pattern decides, as the loop's own look-up by id does.
        m_next.emplace(nodes[i]->GetPattern()->GetID(), nodes[next]->GetPattern());
    }
}

ICornerPtr PatternCornerLookup::CornerAfter(const IPatternPtr& pattern) const
{
    const auto found = pattern ? m_next.find(pattern->GetID()) : m_next.end();
    if (found == m_next.end())
        return {};
    const LoopInstanceCachePtr cache = m_loopInst->GetCacheData();
    const int64_t first = pattern->GetID(), second = found->second->GetID();
    ICornerPtr corner = cache->GetLoopCorner()->GetCornerByPat(first, second);
    if (!corner)
        return {};
    Point2D at = boost::dynamic_pointer_cast<PolygonPatternLoop>(cache->GetPatternLoop())->GetPatCrossPt(first, second);
    at *= m_loopInst->GetTransformMat();
    if (at == m_loopInst->GetStartCutPt())
        return {};
    return corner;
}

PatternCornerLookup::Scope::Scope(const LoopInstancePtr& loopInst) : m_lookup(loopInst), m_outer(t_current)
{
    t_current = &m_lookup;
}

PatternCornerLookup::Scope::~Scope()
{
    t_current = m_outer;
}

const PatternCornerLookup* PatternCornerLookup::InScope(const LoopInstance* loopInst)
{
    return t_current && t_current->m_loopInst.get() == loopInst ? t_current : nullptr;
}

} // namespace Quorvant
