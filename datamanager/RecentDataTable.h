#pragma once
// The table of the recent-data list in the main database. Internal to the library.
namespace Quorvant::RecentDataTable {

inline constexpr const char* Name = "dataMgr_recentData";
// Made by the writer on a main database that predates the table.
inline constexpr const char* Create = "CREATE TABLE IF NOT EXISTS dataMgr_recentData ("
                                      "id INTEGER NOT NULL UNIQUE, dataID INTEGER, dataPath TEXT, ord INTEGER);";

} // namespace Quorvant::RecentDataTable
