/*
 * Both searches scan from the front and skip null items. An unmatched kind gives an empty list,
 * while an unmatched type gives a null pointer.
 */
#include "reporttemplate/model/BindItem.h"

#include <algorithm>

namespace Quorvant {

BindItemListPtr BindItemList::GetItemsByKind(int kind) const
{
    BindItemListPtr found(new BindItemList);
    std::copy_if(begin(), end(), std::back_inserter(*found), [kind](const BindItemPtr& i) { return i && i->GetKind() == kind; });
    return found;
}

BindItemPtr BindItemList::GetItemByType(tagBindItemType type) const
{
    auto it = std::find_if(begin(), end(), [type](const BindItemPtr& i) { return i && i->GetBindItemType() == type; });
    return it == end() ? BindItemPtr() : *it;
}

} // namespace Quorvant
