#pragma once
// The data item an entity is bound to. -1 binds none; the items offered per page type are
// added with the bindable data items.

namespace Quorvant {

enum tagBindItemType : int {
    BIND_ITEM_NONE = -1,
};

} // namespace Quorvant
