/*
 * Converts between A1-style references and row and column numbers. Parse splits a reference into
 * letters and digits and hands the letters to ParseColumn, so both share one column limit; each
 * writes its outputs only once the whole input has passed.
 */
#include "xlsx/XlsxCellRef.h"

namespace Quorvant {

bool XlsxCellRef::ParseColumn(std::string_view letters, int& col)
{
    if (letters.empty() || letters.size() > 3)
        return false;
    int value = 0;
    for (char ch : letters) {
        if (ch >= 'a' && ch <= 'z')
            ch = static_cast<char>(ch - 'a' + 'A');
        if (ch < 'A' || ch > 'Z')
            return false;
        // Base 26 with A as 1 and no zero digit: "AB" gives 1 * 26 + 2 = 28, stored as column 27.
        value = value * 26 + (ch - 'A' + 1);
    }
    if (value > MaxCols)
        return false;
    col = value - 1;
    return true;
}

bool XlsxCellRef::Parse(std::string_view ref, int& row, int& col)
{
    size_t i = 0;
    while (i < ref.size() && ((ref[i] >= 'A' && ref[i] <= 'Z') || (ref[i] >= 'a' && ref[i] <= 'z')))
        ++i;
    int c = 0;
    if (!ParseColumn(ref.substr(0, i), c))
        return false;
    const std::string_view digits = ref.substr(i);
    // Seven digits are enough for MaxRows and cannot overflow r.
    if (digits.empty() || digits.size() > 7 || digits[0] == '0')
        return false;
    int r = 0;
    for (char ch : digits) {
        if (ch < '0' || ch > '9')
            return false;
        r = r * 10 + (ch - '0');
    }
    if (r > MaxRows)
        return false;
    row = r - 1;
    col = c;
    return true;
}

std::string XlsxCellRef::ColumnText(int col)
{
    std::string letters;
    // Column 26 starts with n = 27 and gives 'A', then n = 1 gives the second 'A': "AA".
    for (int n = col + 1; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters;
}

std::string XlsxCellRef::Text(int row, int col)
{
    return ColumnText(col) + std::to_string(row + 1);
}

} // namespace Quorvant
