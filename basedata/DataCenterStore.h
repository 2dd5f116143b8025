#pragma once
// What the data-center loader and writer share: the table and fixed names, whole-query
// reads, and the warnings they write to the event log. Internal to the library.
#include "dbwrapper/DBConnect.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace Quorvant::DataCenterStore {

inline constexpr const char* FolderTable = "productStruct_folder";
inline constexpr const char* DataTable = "productStruct_data";
// The task name of the data center's event-log entries.
inline constexpr const char* LogTask = "DataCenter";

using Rows = std::vector<boost::shared_ptr<DBFieldList>>;

// Every row of the query, in row order.
Rows Query(DBConnect& connection, const std::string& sql);
// The value of a column, 0 or empty when the row is shorter.
int64_t IntAt(const DBFieldList& row, size_t column);
std::string TextAt(const DBFieldList& row, size_t column);

void Warn(const std::string& text);

} // namespace Quorvant::DataCenterStore
