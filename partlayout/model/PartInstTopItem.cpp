/*
 * Builds a node of the parts-in-holes tree with its own empty sub-item list and gathers the leaves
 * below it by recursion.
 */
#include "partlayout/model/PartInstTopItem.h"

#include "partlayout/model/PartInstTopItemList.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

PartInstTopItem::PartInstTopItem(PartInstancePtr instance)
    : m_instance(std::move(instance)), m_subItems(boost::make_shared<PartInstTopItemList>())
{
}

PartInstTopItem::~PartInstTopItem() = default;

void PartInstTopItem::GetLeafTopItem(const PartInstTopItemListPtr& out) const
{
    if (!m_subItems || !out)
        return;
    for (const PartInstTopItemPtr& sub : *m_subItems) {
        // A missing sub-item list counts the same as an empty one: both make the item a leaf.
        if (!sub->GetSubItemList() || sub->GetSubItemList()->empty())
            out->push_back(sub);
        else
            sub->GetLeafTopItem(out);
    }
}

} // namespace Quorvant
