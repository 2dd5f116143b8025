#pragma once
// A small reader and writer of .xlsx workbooks. Load reads the sheets in the workbook's order
// with their shared strings; Save writes back only the sheets that changed and copies every
// other part of the package untouched, replacing the file through a temporary and a rename,
// so a failed save leaves the old file whole.
#include "xlsx/XlsxSheet.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Quorvant {

class XlsxBook {
public:
    XlsxBook();
    ~XlsxBook();
    XlsxBook(const XlsxBook&) = delete;
    XlsxBook& operator=(const XlsxBook&) = delete;

    // Reads a workbook. False, with ErrorMessage() naming the file and the reason, for a file
    // that is missing, not a ZIP archive, lacks the workbook part or holds malformed XML; the
    // book is then empty.
    bool Load(const std::filesystem::path& path);
    // Makes a new book with empty sheets of these names, in this order.
    void New(const std::vector<std::string>& sheetNames);
    // A loaded book is saved to the file it came from; a new one to any path. False, with
    // ErrorMessage(), when the book holds no sheet or the file cannot be written.
    bool Save(const std::filesystem::path& path);

    int SheetCount() const;
    // The sheet at an index (from 0), or null.
    XlsxSheet* GetSheet(int index);
    const XlsxSheet* GetSheet(int index) const;

    const std::string& ErrorMessage() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace Quorvant
