#include "geometryfeature/PatternLoopProcessor.h"

#include "geometryfeature/IArrayPattern.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <vector>

namespace Quorvant {

void PatternLoopProcessor::UpdateCache(IPatternLoopPtr const& loop)
{
    PatternLoopCachePtr cache = loop->GetCacheData();
    if (!cache) {
        cache = boost::make_shared<PatternLoopCache>();
        loop->SetCacheData(cache);
    }
    PatternLoopNodeList const& nodes = *loop->GetLoopNodes();
    // A loop of one pattern (a shape, an array) lists just that pattern's elements in their
    // order: it takes the pattern's list itself, no copy of it. The pattern then makes a new
    // list when it is computed again (PatternCache::SoleList), so the loop keeps what it took
    // until it is computed again, as with a list of its own.
    if (nodes.size() == 1) {
        PatternCache const& own = *nodes.front()->GetPattern()->GetCacheData();
        cache->SharePatternList(own.GetLineArc2DList());
        cache->SetLoopRect(own.GetRect());
        return;
    }
    boost::shared_ptr<LineArc2DList> elems = cache->GetLoopLineArc2Ds();
    if (!elems || cache->ListIsPatterns()) {
        elems = boost::make_shared<LineArc2DList>();
        cache->SetLoopLineArc2Ds(elems);
    }
    elems->clear();

    // Each pattern's cache asked for once (the patterns hold them while this runs).
    std::vector<PatternCache const*> caches;
    caches.reserve(nodes.size());
    size_t total = 0;
    for (PatternLoopNodePtr const& n : nodes) {
        caches.push_back(n->GetPattern()->GetCacheData().get());
        total += caches.back()->GetLineArc2DList()->size();
    }
    elems->reserve(total);

    // Front insertion of node after node leaves the last node's elements first, each
    // pattern's in order; walking the nodes backwards and appending gives that list in one
    // pass.
    for (auto it = caches.rbegin(); it != caches.rend(); ++it) {
        LineArc2DList const& own = *(*it)->GetLineArc2DList();
        elems->insert(elems->end(), own.begin(), own.end());
    }

    Rect2D box;
    for (size_t i = 0; i < caches.size(); ++i) {
        Rect2D const& r = caches[i]->GetRect();
        if (i == 0) {
            box = r;
            continue;
        }
        box.SetXMin(std::min(box.GetXMin(), r.GetXMin()));
        box.SetXMax(std::max(box.GetXMax(), r.GetXMax()));
        box.SetYMin(std::min(box.GetYMin(), r.GetYMin()));
        box.SetYMax(std::max(box.GetYMax(), r.GetYMax()));
    }
    cache->SetLoopRect(box);
}

void PatternLoopProcessor::UpdateCache(PatternLoopListPtr const& loops)
{
    for (IPatternLoopPtr const& loop : *loops)
        UpdateCache(loop);
}

void PatternLoopProcessor::UpdateCacheEx(IPatternLoopPtr const& loop)
{
    // A loop of one pattern lists the pattern's own list, and takes it again below: it lets go
    // of it first, so that a pattern nothing else holds the list of refills it in place.
    if (PatternLoopCachePtr const cache = loop->GetCacheData(); cache && cache->ListIsPatterns())
        cache->SharePatternList(boost::shared_ptr<LineArc2DList>());
    for (PatternLoopNodePtr const& n : *loop->GetLoopNodes()) {
        IPatternPtr const& p = n->GetPattern();
        if (p->IsArrayPat()) {
            IArrayPatternPtr const array = boost::dynamic_pointer_cast<IArrayPattern>(p);
            IPatternPtr const control = array ? array->GetControlPat() : IPatternPtr();
            if (control)
                control->UpdateCache();
        }
        p->UpdateCache();
    }
    UpdateCache(loop);
}

void PatternLoopProcessor::UpdateCacheEx(PatternLoopListPtr const& loops)
{
    for (IPatternLoopPtr const& loop : *loops)
        UpdateCacheEx(loop);
}

} // namespace Quorvant
