#pragma once

namespace Quorvant {

// What a cell of a sheet holds. A cell with a style but no value is empty; booleans, errors
// and dates are "other".
enum class XlsxCellType { Empty, Number, Text, Other };

} // namespace Quorvant
