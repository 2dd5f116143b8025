#pragma once
// What the sheet's loader and writer share: the names of the sheet's own tables and the task
// name of their event-log entries. Internal to the library.
#include "basedata/StoreWrite.h"

#include <utility>

namespace Quorvant::SheetStore {

inline constexpr const char* SheetDataTable = "qvSheet_sheetData";
inline constexpr const char* PreviewTable = "qvSheet_previewData";
inline constexpr const char* LogTask = "Sheet";

// Runs a writer's statements as StoreWrite::Run does, under the sheet's names.
template <class Work>
bool Write(const boost::shared_ptr<DBConnect>& conn, int trans, const char* what, Work&& work)
{
    return StoreWrite::Run(conn, trans, LogTask, "The sheet file", what, std::forward<Work>(work));
}

} // namespace Quorvant::SheetStore
