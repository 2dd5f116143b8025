/*
 * Places one pattern's lines and arcs on the sheet and measures distances to them. Construction
 * leaves the cache empty, and UpdateCache has to run then and again after the loop instance, its
 * transform or the node changes. DistanceTo and the closest-instance search read just the cached
 * elements and do not refresh them.
 */
#include "partlayout/model/PatternInstance.h"

#include "partlayout/model/PatternInstanceList.h"

#include <algorithm>

namespace Quorvant {

PatternInstance::PatternInstance() : m_cache(boost::make_shared<PatternInstanceCache>()) {}

PatternInstance::PatternInstance(LoopInstancePtr loopInst, PatternLoopNodePtr node)
    : m_loopInst(std::move(loopInst)), m_node(std::move(node)), m_cache(boost::make_shared<PatternInstanceCache>())
{
}

PatternInstance::~PatternInstance() = default;

void PatternInstance::UpdateCache()
{
    IPatternPtr const pattern = m_node ? m_node->GetPattern() : IPatternPtr();
    boost::shared_ptr<LineArc2DList> items;
    // Cloned because Transform moves the elements in place, and the pattern's own list must stay
    // in its own coordinates.
    if (pattern && pattern->GetCacheData() && pattern->GetCacheData()->GetLineArc2DList())
        items = pattern->GetCacheData()->GetLineArc2DList()->Clone();
    else
        items = boost::make_shared<LineArc2DList>();
    if (m_loopInst)
        items->Transform(m_loopInst->GetTransformMat());
    Rect2D rect;
    for (size_t i = 0; i < items->size(); ++i) {
        Rect2D const box = items->at(i)->GetRectBox();
        // The first box starts the union. Starting from the default rectangle would pull in the
        // origin, so a lone box from (5, 5) to (8, 9) would wrongly begin at (0, 0).
        if (i == 0) {
            rect = box;
            continue;
        }
        rect.SetXMin(std::min(rect.GetXMin(), box.GetXMin()));
        rect.SetYMin(std::min(rect.GetYMin(), box.GetYMin()));
        rect.SetXMax(std::max(rect.GetXMax(), box.GetXMax()));
        rect.SetYMax(std::max(rect.GetYMax(), box.GetYMax()));
    }
    // Fills the existing cache object, so copies of this instance see the new geometry too.
    m_cache->SetLineArc2DList(items);
    m_cache->SetRect(rect);
}

double PatternInstance::DistanceTo(const Point2D& pt) const
{
    boost::shared_ptr<LineArc2DList> const items = m_cache->GetLineArc2DList();
    if (!items || items->empty())
        return 0.0;
    double best = items->front()->Distance(pt);
    for (size_t i = 1; i < items->size(); ++i)
        best = std::min(best, items->at(i)->Distance(pt));
    return best;
}

PatternInstancePtr PatternInstanceList::GetClosestPatInst(const Point2D& pt)
{
    if (empty())
        return PatternInstancePtr();
    PatternInstancePtr best = front();
    double bestDistance = best->DistanceTo(pt);
    for (size_t i = 1; i < size(); ++i) {
        double const d = at(i)->DistanceTo(pt);
        // Less or equal lets the later one win: distances 3, 2, 2 choose the third.
        if (d <= bestDistance) {
            bestDistance = d;
            best = at(i);
        }
    }
    return best;
}

} // namespace Quorvant
