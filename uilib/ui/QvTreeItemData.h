#pragma once
// The base of the item data of the system's trees. The tree owns an item's data and deletes
// it with the item; a copied item (a copy drag) gets a Clone of the data, a moved item takes
// the original's data over, so that every data object is deleted exactly once.
#include <wx/treebase.h>

namespace Quorvant {

class QvTreeItemData : public wxTreeItemData {
public:
    // A new object equal to this one, owned by the caller; null when the data cannot be
    // copied (the copy then carries none).
    virtual QvTreeItemData* Clone() const = 0;
};

} // namespace Quorvant
