#pragma once
// The rule items of a parameter configuration, in order. Copies share the items. The kind
// lookup returns the first item of a kind, so with a configuration read from storage (one
// item of each kind, in the loader's order) it finds the configuration's own rule.
#include "expertlib/ParamConfigItem.h"
#include "expertlib/ParamConfigItemType.h"

#include <vector>

namespace Quorvant {

class ParamConfigItemList : public std::vector<ParamConfigItemPtr> {
public:
    using std::vector<ParamConfigItemPtr>::vector;

    // The first item of the kind; empty when none is of that kind (always for 11 or any value
    // that is not a kind of rule item).
    ParamConfigItemPtr GetItemByType(ParamConfigItemType type) const;
};

} // namespace Quorvant
