#pragma once
// The extended property types defined in an installation, in order. Copies share the types.
#include "basedata/ExtPropType.h"

#include <vector>

namespace Quorvant {

class ExtPropTypeList : public std::vector<ExtPropTypePtr> {
public:
    // The first type with the name (letter case counts), or an empty pointer.
    ExtPropTypePtr GetItemByName(const std::string& name) const;
    // Removes the first type with the name; the others keep their order.
    void DeleteItemByName(const std::string& name);
};

using ExtPropTypeListPtr = boost::shared_ptr<ExtPropTypeList>;

} // namespace Quorvant
