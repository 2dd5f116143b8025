#pragma once
// A list of sheets, shared: copies of the list share the sheets.
#include "sheet/Sheet.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Quorvant {

class SheetList;
using SheetListPtr = boost::shared_ptr<SheetList>;

class SheetList : public std::vector<SheetPtr> {
public:
    using std::vector<SheetPtr>::vector;

    // The first sheet of the id; without one the internal-error box "5468" and an empty
    // pointer.
    SheetPtr GetSheetByID(int64_t id) const;
    // How many pieces of the part the sheets cut: the sum of sheet count x instances.
    unsigned int GetPartNestedCount(int64_t partID) const;
    // Removes the first sheet of the id; nothing without one.
    void DeleteSheetByID(int64_t id);
    // A new list (never an empty pointer) of the sheets whose name is exactly the given one.
    SheetListPtr GetSheetsByName(const std::string& name) const;
};

} // namespace Quorvant
