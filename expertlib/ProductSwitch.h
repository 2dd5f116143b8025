#pragma once
// The product switch that the configuration chooser reads: whether every expert library item
// is listed (the reserved machine's and those of hidden machines too). It is the product
// parameters' "show every library item" option (QVOptionInfo), read at each call; a reader
// installed here takes its place (a host that keeps the switch elsewhere).
#include <functional>

namespace Quorvant {

class ProductSwitch {
public:
    using Reader = std::function<bool()>;

    // The switch as the installed reader gives it, else the program's options.
    static bool ShowAllLibItems();
    // Installs the reader; an empty one restores the options.
    static void SetShowAllLibItemsReader(Reader reader);
};

} // namespace Quorvant
