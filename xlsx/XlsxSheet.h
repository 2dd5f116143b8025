#pragma once
// One worksheet of an XlsxBook: the cells that hold a value, read and written by row and
// column (both from 0). Writes edit the sheet's XML in place, so styles and everything else
// of the sheet stay; the book rewrites only the sheets that changed.
#include "xlsx/XlsxCellType.h"

#include <memory>
#include <string>

namespace Quorvant {

class XlsxSheet {
public:
    ~XlsxSheet();
    XlsxSheet(const XlsxSheet&) = delete;
    XlsxSheet& operator=(const XlsxSheet&) = delete;

    const std::string& Name() const;

    XlsxCellType CellType(int row, int col) const;
    // The text of a text cell; empty for any other cell.
    std::string ReadText(int row, int col) const;
    // The value of a number cell; false, leaving value alone, for any other cell.
    bool ReadNumber(int row, int col, double& value) const;

    // Text goes in as an inline string, a number as a plain value; the cell keeps its style
    // and loses a formula. False outside the sheet's limits, or for a number that is not finite.
    bool WriteText(int row, int col, const std::string& text);
    bool WriteNumber(int row, int col, double value);
    // Opens an empty row at the given index. Only rows at or after the last used row can be
    // inserted (nothing needs to move there); false for a row above it.
    bool InsertRow(int row);

    // Bounds of the cells that hold a value: the first used row and column, and the last
    // ones as one past the end. All four are 0 on a sheet without values.
    int FirstRow() const;
    int LastRow() const;
    int FirstCol() const;
    int LastCol() const;

private:
    friend class XlsxBook;
    struct Impl;
    explicit XlsxSheet(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

} // namespace Quorvant
