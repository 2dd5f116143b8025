#pragma once
// What the machine-library loader and writer share: the table names, whole-query reads,
// typed field access by column and the event-log warnings. Internal to the library.
#include "basedata/DataCenterStore.h"
#include "dbwrapper/DBConnect.h"
#include "dbwrapper/DBFieldList.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Quorvant::MacLibStore {

inline constexpr const char* MacItemTable = "macLib_macItem";
inline constexpr const char* ParamTable = "macLib_param";
inline constexpr const char* DriverTable = "macLib_driverData";
inline constexpr const char* CondTypeTable = "macLib_condType";
inline constexpr const char* NCConfigTypeTable = "macLib_ncConfigType";
// The last column of the parameter table, the NC encoding; libraries made before it lack it.
inline constexpr const char* ParamCodePageName = "ncCodePage";
inline constexpr size_t ParamCodePageColumn = 14;
// The task name of the machine library's event-log entries.
inline constexpr const char* LogTask = "MachineLib";

// Whole-query reads and the integer and text fields are the data center's own.
using DataCenterStore::IntAt;
using DataCenterStore::Query;
using DataCenterStore::Rows;
using DataCenterStore::TextAt;
using Row = boost::shared_ptr<DBFieldList>;

// "select * from <table> where <column> = <id> order by rowid;"
std::string SelectBy(const char* table, const char* column, int64_t id);
// The value of a column (0-based), 0 or empty when the row is shorter.
double RealAt(const DBFieldList& row, size_t column);
std::vector<unsigned char> BytesAt(const DBFieldList& row, size_t column);
// True when the column holds exactly the integer 1.
bool IsIntegerOne(const DBFieldList& row, size_t column);

void Warn(const std::string& text);

} // namespace Quorvant::MacLibStore
