#pragma once
// The product switch that the configuration chooser reads: whether every expert library item
// is listed (the reserved machine's and those of hidden machines too). The switch belongs to
// the product options; until they are at hand here it is read through this seam, which is off
// unless a reader is installed.
#include <functional>

namespace Quorvant {

class ProductSwitch {
public:
    using Reader = std::function<bool()>;

    // The switch as the installed reader gives it; false without one.
    static bool ShowAllLibItems();
    // Installs the reader; an empty one restores "off".
    static void SetShowAllLibItemsReader(Reader reader);
};

} // namespace Quorvant
