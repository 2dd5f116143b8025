/*
 * Matches items by id rather than by pointer, so a copy with the same id counts as the item; null
 * entries are skipped.
 */
#include "geometryfeature/LoopTopItemList.h"

#include "geometryfeature/LoopTopItem.h"

namespace Quorvant {

int LoopTopItemList::TopItemExist(LoopTopItemPtr const& item) const
{
    if (!item)
        return 0;
    for (LoopTopItemPtr const& i : *this) {
        if (i && i->GetID() == item->GetID())
            return 1;
    }
    return 0;
}

void LoopTopItemList::RemoveTopItem(LoopTopItemPtr const& item)
{
    if (!item)
        return;
    for (size_t i = 0; i < size(); ++i) {
        // The order of the level changes: removing B from A, B, C, D leaves A, D, C.
        if ((*this)[i] && (*this)[i]->GetID() == item->GetID()) {
            (*this)[i] = back();
            pop_back();
            return;
        }
    }
}

} // namespace Quorvant
