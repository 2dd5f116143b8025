#pragma once
// Makes the floating bars of the sheet editor: the wx layer installs the factory that builds
// each bar from its template, hidden and without a parent; tests install recording bars. A
// bar of kind K implements the interface of ISheetActionBars.h whose Kind is K. Without an
// installed factory an editor has no bars and shows none.
#include "partlayout/editor/ISheetActionBars.h"
#include "partlayout/editor/InstalledSeam.h"

#include <memory>

namespace Quorvant {

class ISheetBarFactory {
public:
    virtual ~ISheetBarFactory() = default;
    // A new bar of the kind; null when it cannot be made.
    virtual std::unique_ptr<IActionBar> CreateBar(SheetBarKind kind) = 0;
};

using SheetBarFactory = InstalledSeam<ISheetBarFactory>;

} // namespace Quorvant
