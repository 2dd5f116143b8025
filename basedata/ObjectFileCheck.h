#pragma once
// The check of a part's, sheet's or task's own file when it is connected: a file that opened
// and took its key may still be damaged (cut short, emptied, a table of its template
// missing), and would then load without an error and fail at every later save. The check
// only reads; a refused file stays as it is.
#include "dbwrapper/DBConnect.h"
#include "dbwrapper/DBException.h"

#include <filesystem>
#include <string>

namespace Quorvant {

class ObjectFileCheck {
public:
    ObjectFileCheck() = delete;

    // SQLITE_CORRUPT, the code of every damaged-file error.
    static constexpr int CorruptCode = 11;

    // Raises Damaged when the pages are not sound (PRAGMA quick_check), the file has no page
    // (an empty file opens as an empty database under any key) or a table of the template is
    // missing. A template that cannot be read (missing, keyed otherwise) checks no tables.
    static void Check(DBConnect& connection, const std::filesystem::path& file,
                      const std::filesystem::path& templateFile);
    // The error for a damaged file: the translated text naming the file, then the detail.
    static DBException Damaged(const std::filesystem::path& file, const std::string& detail);
    // Tells the user that the file cannot be read (the damaged-file text naming it, an error
    // box through the message sink) and writes the text with the detail to the event log
    // under the task name.
    static void ReportUnreadable(const std::filesystem::path& file, const std::string& detail,
                                 const std::string& logTask);
};

} // namespace Quorvant
