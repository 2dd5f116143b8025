#pragma once
// The column traits and cell rules the two type pages share.
#include "machinelib/ui/MacLibGrid.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace Quorvant {

class TypeColumns {
public:
    // A column of the string table's header text (or the literal text when id is 0).
    static GridColumn Column(int textId, const char* literal, int width, GridCellKind kind,
                             const boost::shared_ptr<std::vector<std::string>>& choices = {});
    // "Num" 40, "Name" 90, ..., as both pages begin and end.
    static GridColumn Num();
    static GridColumn Name();
    static GridColumn DataType();
    static GridColumn UniqueID();
    static GridColumn Comment(int width);
    // The unique id of a cell's text: its leading whole number in the "C" locale, 0 without digits.
    static int UniqueIDOf(const std::string& text);
};

} // namespace Quorvant
