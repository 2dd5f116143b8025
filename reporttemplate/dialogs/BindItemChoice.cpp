/*
 * Builds a new list on each call, skipping null items.
 */
#include "reporttemplate/dialogs/BindItemChoice.h"

namespace Quorvant {

ComboChoice BindItemChoice::Build(const BindItemListPtr& items, int selected)
{
    ComboChoice list;
    list.Add(std::string(), BIND_ITEM_NONE);
    if (items) {
        for (const BindItemPtr& item : *items)
            if (item)
                list.Add(item->GetName(), item->GetBindItemType());
    }
    // The empty entry is selected first because SelectByData leaves the selection alone when
    // nothing matches.
    list.SetSelection(0);
    list.SelectByData(selected);
    return list;
}

} // namespace Quorvant
