/*
 * Looks up, measures and reorders the loops of a group by plain scans over the list. The entries
 * are dereferenced unchecked, so the list must hold no empty pointers.
 */
#include "cutsequence/EdgeLoopList.h"

#include <algorithm>

namespace Quorvant {

EdgeLoopPtr EdgeLoopList::GetEdgeLoopByPartInstID(int64_t partInstID) const
{
    for (const EdgeLoopPtr& loop : *this) {
        if (loop->GetPartInstID() == partInstID)
            return loop;
    }
    return EdgeLoopPtr();
}

EdgeLoopPtr EdgeLoopList::GetClosestEdgeLoop(const Point2D& pt) const
{
    EdgeLoopPtr best;
    double bestDistance = 0.0;
    for (const EdgeLoopPtr& loop : *this) {
        double const d = loop->DistanceTo(pt);
        if (!best || d < bestDistance) {
            best = loop;
            bestDistance = d;
        }
    }
    return best;
}

Rect2D EdgeLoopList::GetRectBox() const
{
    Rect2D box;
    bool first = true;
    for (const EdgeLoopPtr& loop : *this) {
        // A loop without edges has no extent, and first stays set until a loop with edges supplies
        // the initial box.
        if (loop->GetEdgeList()->empty())
            continue;
        if (first)
            box = loop->GetRectBox();
        else
            box.Unite(loop->GetRectBox());
        first = false;
    }
    return box;
}

void EdgeLoopList::MoveToFront(const EdgeLoopPtr& loop)
{
    if (!loop)
        return;
    auto const it = std::find_if(begin(), end(), [&](const EdgeLoopPtr& l) { return l->GetID() == loop->GetID(); });
    if (it == end())
        return;
    // Erasing invalidates the iterator, and the argument may itself refer to an element of this
    // list, so a copy is held. The others keep their order: A, B, C becomes C, A, B.
    EdgeLoopPtr const held = *it;
    erase(it);
    insert(begin(), held);
}

size_t EdgeLoopList::GetEdgeCount() const
{
    size_t count = 0;
    for (const EdgeLoopPtr& loop : *this)
        count += loop->GetEdgeList()->size();
    return count;
}

} // namespace Quorvant
