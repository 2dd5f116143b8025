#pragma once
// What the expert library's loaders and writers share: the table names, whole-query reads
// that warn instead of throwing, the run of a writer's statements with its transaction, and
// the value formats of their SQL. Internal to the library.
#include "basedata/IData.h"
#include "basedata/StoreWrite.h"
#include "dbwrapper/DBConnect.h"
#include "dbwrapper/DBTransaction.h"
#include "machinelib/MacLibStore.h"
#include "utility/Variant.h"

#include <boost/shared_ptr.hpp>

#include <exception>
#include <initializer_list>
#include <string>
#include <vector>

namespace Quorvant::ExpLibStore {

inline constexpr const char* ItemTable = "expLib_expLibItem";
inline constexpr const char* ConfigTable = "expLib_paramConfig";
inline constexpr const char* SequenceTable = "expLib_sequenceInfo";
inline constexpr const char* ComCutTable = "expLib_comcutParam";
inline constexpr const char* CollisionTable = "expLib_collisionAvoidParam";
inline constexpr const char* BdgeCutTable = "expLib_bdgeCutParam";
inline constexpr const char* GridCutTable = "expLib_gridCutParam";
inline constexpr const char* FlyCutTable = "expLib_flyCutParam";
inline constexpr const char* ChainCutTable = "expLib_chainCutParam";
inline constexpr const char* NCConfigTable = "expLib_ncConfigInfo";
inline constexpr const char* NestTable = "expLib_nestParamInfo";
inline constexpr const char* ToolInfoTable = "expLib_toolAssignInfo";
inline constexpr const char* SizeRuleTable = "expLib_toolAssignRule";
inline constexpr const char* LayerMapTable = "expLib_dxfLayerToolMap";
inline constexpr const char* ColorMapTable = "expLib_dxfColorToolMap";
inline constexpr const char* ToolTable = "expLib_toolInstance";
inline constexpr const char* CondValTable = "expLib_toolInstance_condVal";
inline constexpr const char* LeadTable = "expLib_geomLeadInOut";
inline constexpr const char* CornerLeadTable = "expLib_cornerLeadInOut";
inline constexpr const char* PierceTable = "expLib_pierceLocInfo";
inline constexpr const char* MicroJointTable = "expLib_bmjInfo";
inline constexpr const char* MicroJointRangeTable = "expLib_bmjrangeinfo";
inline constexpr const char* CornerTable = "expLib_cornerAssignInfo";
inline constexpr const char* RangeCornerTable = "expLib_rangeCornerInfo";
inline constexpr const char* DflConfigTable = "expLib_dflParamConfig";
// The rule tables keyed by the configuration id (paramConfigID); the rows that hang on them
// cascade from their rows.
inline constexpr const char* RuleTables[] = {ToolInfoTable, LeadTable,     CornerLeadTable, PierceTable, MicroJointTable,
                                             CornerTable,   SequenceTable, NCConfigTable,   NestTable};
// The task name of the expert library's event-log entries.
inline constexpr const char* LogTask = "ExpertLib";

using DBConnectPtr = boost::shared_ptr<DBConnect>;
using MacLibStore::IntAt;
using MacLibStore::IsIntegerOne;
using MacLibStore::RealAt;
using MacLibStore::Row;
using MacLibStore::Rows;
using MacLibStore::SelectBy;
using MacLibStore::TextAt;

// Every row of the query in order; none, with an event-log warning, when it cannot be read.
Rows ReadRows(const DBConnectPtr& conn, const std::string& sql);
// A column of the last row stored whose key column holds the id: its text (empty without a
// row) or its integer (fallback without a row).
std::string LastTextBy(const DBConnectPtr& conn, const char* table, const char* key, int64_t id, size_t column);
int64_t LastIntBy(const DBConnectPtr& conn, const char* table, const char* key, int64_t id, size_t column,
                  int64_t fallback);
// "delete from <table> where <column> = <id>;"
std::string DeleteBy(const char* table, const char* column, int64_t id);
// "insert into <table> values (a, b, ...);"
std::string Insert(const char* table, const std::vector<std::string>& values);
// Inserts one row of the values, in column order, bound to the table's prepared insert.
void InsertRow(DBConnect& conn, const char* table, std::initializer_list<Variant> values);
// Whether the rule names its configuration (parent id not -1); a warning when it does not.
bool HasConfiguration(const IData* rule, const char* what);
// The value of a column as a 32-bit integer or a flag (not 0).
int Int32At(const DBFieldList& row, size_t column);
bool NonZero(const DBFieldList& row, size_t column);
// "%d"; a flag as 0 or 1.
std::string Int(int value);
std::string Flag(bool value);

void Warn(const std::string& text);

// Runs a writer's statements, in one transaction of their own when transaction is not 0 (in
// the caller's otherwise); false, with an event-log warning naming what, when one fails.
template <class Work>
bool Run(const DBConnectPtr& conn, int transaction, const char* what, Work&& work)
{
    return StoreWrite::Run(conn, transaction, LogTask, "The expert library", what, std::forward<Work>(work));
}

} // namespace Quorvant::ExpLibStore
