#pragma once
// A tree item of the toolkit as the controllers' handle (views/ILibTree.h), and back.
#include "views/ILibTree.h"

#include <wx/treebase.h>

namespace Quorvant {

inline LibTreeItem HandleOf(const wxTreeItemId& item) { return reinterpret_cast<LibTreeItem>(item.GetID()); }
inline wxTreeItemId TreeItemOf(LibTreeItem handle) { return wxTreeItemId(reinterpret_cast<void*>(handle)); }

} // namespace Quorvant
