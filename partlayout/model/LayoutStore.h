#pragma once
// What the loaders and writers of the layout tables share: their event-log task, the one
// way their statements run (StoreWrite: the first failure is logged and reported, a wrapped
// run rolled back), and the readers of a row's fields by column number.
#include "basedata/LogMgr.h"
#include "basedata/StoreWrite.h"
#include "dbwrapper/DBFieldList.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

namespace Quorvant::LayoutStore {

inline constexpr const char* kLogTask = "Sheet layout";

inline void Warn(const std::string& text)
{
    LogMgr::WriteWarning(kLogTask, text);
}

template <class Work>
bool Write(const boost::shared_ptr<DBConnect>& conn, int wrap, const char* what, Work&& work)
{
    return StoreWrite::Run(conn, wrap, kLogTask, "The sheet layout", what, std::forward<Work>(work));
}

// Inside a write: a step that reported failure ends the write.
inline void Require(bool done, const char* what)
{
    if (!done)
        throw std::runtime_error(std::string(what) + " could not be written");
}

inline int64_t IdAt(const DBFieldList& row, size_t column)
{
    return column < row.size() && row[column] ? row[column]->AsInt64() : 0;
}
inline int IntAt(const DBFieldList& row, size_t column)
{
    return column < row.size() && row[column] ? row[column]->AsInt32() : 0;
}
inline double RealAt(const DBFieldList& row, size_t column)
{
    return column < row.size() && row[column] ? row[column]->AsDouble() : 0.0;
}

} // namespace Quorvant::LayoutStore
