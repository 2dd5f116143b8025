#pragma once
// Cell references of the sheet XML ("B12") and the limits of a sheet. Rows and columns count
// from 0 here; the XML counts rows from 1 and names columns with letters.
#include <string>
#include <string_view>

namespace Quorvant {

class XlsxCellRef {
public:
    static constexpr int MaxRows = 1048576;
    static constexpr int MaxCols = 16384;

    // "A1" -> (0, 0). False for a malformed reference or one beyond the limits.
    static bool Parse(std::string_view ref, int& row, int& col);
    // The column part alone ("AB" -> 27); false as above.
    static bool ParseColumn(std::string_view letters, int& col);
    // (0, 0) -> "A1"; the caller keeps within the limits.
    static std::string Text(int row, int col);
    static std::string ColumnText(int col);
    static bool InLimits(int row, int col) { return row >= 0 && row < MaxRows && col >= 0 && col < MaxCols; }
};

} // namespace Quorvant
