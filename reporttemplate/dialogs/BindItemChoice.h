#pragma once
// The data item list of a bound entity's dialog (combo 2055 of the field, bar-code and
// dynamic picture dialogs): an empty entry with item data -1, then each offered item's display
// name with its bind item type as item data.
#include "reporttemplate/dialogs/ComboChoice.h"
#include "reporttemplate/model/BindItem.h"

namespace Quorvant {

class BindItemChoice {
public:
    // The list with the last entry of `selected` selected, else the empty entry. A null list
    // offers the empty entry alone.
    static ComboChoice Build(const BindItemListPtr& items, int selected);
};

} // namespace Quorvant
