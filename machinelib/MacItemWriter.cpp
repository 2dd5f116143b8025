/*
 * Stores machines by replacement: the rows of a part are deleted by machine id and inserted
 * afresh, while names, dates and visibility have updates of their own. The Save methods hand a
 * Write function to Run and clear the modified flags only when it reports success, so a failed
 * save leaves the objects marked. WriteMachine calls the part writers, and WriteParam calls
 * WriteDriver; they open no transaction themselves and share the one around the outermost call.
 * Apart from the driver's, the inserts name no columns, so the order of their values must match
 * the positions MacItemLoader reads.
 */
#include "machinelib/MacItemWriter.h"

#include "basedata/StoreWrite.h"

#include "dbwrapper/DBFieldList.h"
#include "dbwrapper/DBTransaction.h"
#include "dbwrapper/SqlText.h"
#include "machinelib/MacLibStore.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace Quorvant {

using namespace MacLibStore;

namespace {

using DBConnectPtr = MacItemWriter::DBConnectPtr;

// Runs the work, in one transaction when asked; false, with the transaction undone, when a
// statement fails.
template <class Work>
bool Run(const DBConnectPtr& conn, int transaction, const char* what, Work&& work)
{
    return StoreWrite::Run(conn, transaction, LogTask, "The machine library", what, std::forward<Work>(work));
}

// Enum values also pass through here by implicit conversion and are stored as their numbers.
std::string Int(int value)
{
    return std::to_string(value);
}

// Fits only the tables that have a macItemID column; the machine table is keyed by id and is
// handled separately.
void DeleteByMachine(DBConnect& conn, const char* table, int64_t machineID)
{
    conn.ExecuteModify(std::string("delete from ") + table + " where macItemID = " + SqlText::Id(machineID) + ";", 0);
}

// A library made before the NC encoding was a setting gets its column (empty in the rows
// stored before, which read as code page 936), inside the writer's transaction.
void AddCodePageColumn(DBConnect& conn)
{
    const Rows columns = Query(conn, std::string("pragma table_info(") + ParamTable + ");");
    const bool present = std::any_of(columns.begin(), columns.end(),
                                     [](const Row& column) { return TextAt(*column, 1) == ParamCodePageName; });
    // An empty answer means that the table does not exist, so there is nothing to alter. SQLite
    // adds a new column at the end, which is where WriteParam puts the code page.
    if (!columns.empty() && !present)
        conn.ExecuteModify(std::string("alter table ") + ParamTable + " add column " + ParamCodePageName + " INTEGER;", 0);
}

// The statements of each writer; every failure throws.
void WriteDriver(DBConnect& conn, int64_t machineID, const DriverDataPtr& driver, int isNew)
{
    // With isNew set the caller vouches that the machine has no package row yet, and the delete is
    // skipped.
    if (!isNew)
        DeleteByMachine(conn, DriverTable, machineID);
    // The old row is already gone here, so a null driver on an existing machine removes its
    // package.
    if (!driver)
        return;
    auto fields = boost::shared_ptr<DBFieldList>(new DBFieldList);
    fields->push_back(boost::shared_ptr<DBField>(new DBField("id", Variant(driver->GetID()))));
    fields->push_back(boost::shared_ptr<DBField>(new DBField("macItemID", Variant(machineID))));
    fields->push_back(boost::shared_ptr<DBField>(new DBField("driverName", Variant(driver->GetDriName()))));
    fields->push_back(boost::shared_ptr<DBField>(new DBField("driverData", Variant(driver->GetDriData()))));
    conn.InsertRecord(DriverTable, fields, 0);
}

void WriteParam(DBConnect& conn, int64_t machineID, const MachineParamPtr& param, int isNew)
{
    if (!isNew)
        DeleteByMachine(conn, ParamTable, machineID);
    if (!param)
        return;
    const MachineTablePtr table = param->GetMacTable();
    const OverTravelPtr ot = param->GetOverTravel();
    const ClampParamPtr clamp = param->GetClampParam();
    std::string sql = std::string("insert into ") + ParamTable + " values (" + SqlText::Id(param->GetID()) + ", " +
                      SqlText::Id(machineID) + ", ";
    // A missing table, over-travel or clamp is stored as zeros, and the loader builds objects from
    // them: a null table comes back as a table of size 0 by 0, not as null.
    sql += SqlText::Real(table ? table->GetTableSizeX() : 0.0) + ", " + SqlText::Real(table ? table->GetTableSizeY() : 0.0);
    sql += ", " + SqlText::Real(ot ? ot->GetMinOTX() : 0.0) + ", " + SqlText::Real(ot ? ot->GetMinOTY() : 0.0);
    sql += ", " + SqlText::Real(ot ? ot->GetMaxOTX() : 0.0) + ", " + SqlText::Real(ot ? ot->GetMaxOTY() : 0.0);
    // The flag is 0 both for a missing clamp and for one switched off; in the second case its
    // centre and size are still stored.
    sql += ", " + SqlText::Text(param->GetNCPostfix()) + ", " + Int(clamp && clamp->GetIsHaveClamp() ? 1 : 0);
    sql += ", " + SqlText::Real(clamp ? clamp->GetClampCenterX() : 0.0) + ", " +
           SqlText::Real(clamp ? clamp->GetClampCenterY() : 0.0);
    sql += ", " + SqlText::Real(clamp ? clamp->GetClampWidth() : 0.0) + ", " +
           SqlText::Real(clamp ? clamp->GetClampHeight() : 0.0) + ", " + Int(param->GetNCCodePage()) + ");";
    // Must come before the insert, which supplies a value for the code page too and would be
    // rejected by a table without that column.
    AddCodePageColumn(conn);
    conn.ExecuteModify(sql, 0);
    // The package is replaced along with the parameters, so param must carry the driver that is to
    // remain.
    WriteDriver(conn, machineID, param->GetDriverData(), isNew);
}

void WriteConds(DBConnect& conn, int64_t machineID, const ConditionTypeListPtr& list, int isNew)
{
    if (!isNew)
        DeleteByMachine(conn, CondTypeTable, machineID);
    // A null list and an empty one end alike: with isNew 0 the machine's old types are gone and
    // none are stored.
    if (!list)
        return;
    for (const ConditionTypePtr& type : *list) {
        if (!type)
            continue;
        conn.ExecuteModify(std::string("insert into ") + CondTypeTable + " values (" + SqlText::Id(type->GetID()) +
                               ", " + SqlText::Id(machineID) + ", " + SqlText::Text(type->GetCondName()) + ", " +
                               Int(type->GetCondCategoryType()) + ", " + Int(type->GetCondDataType()) + ", " +
                               Int(type->GetUniqueID()) + ", " + SqlText::Text(type->GetCondComment()) + ");",
                           0);
    }
}

void WriteNCConfigTypes(DBConnect& conn, int64_t machineID, const NCConfigTypeListPtr& list, int isNew)
{
    if (!isNew)
        DeleteByMachine(conn, NCConfigTypeTable, machineID);
    if (!list)
        return;
    for (const NCConfigTypePtr& type : *list) {
        if (!type)
            continue;
        conn.ExecuteModify(std::string("insert into ") + NCConfigTypeTable + " values (" +
                               SqlText::Id(type->GetID()) + ", " + SqlText::Id(machineID) + ", " +
                               SqlText::Text(type->GetNCConfigName()) + ", " + Int(type->GetNCConfigDataType()) +
                               ", " + Int(type->GetUniqueID()) + ", " + SqlText::Text(type->GetComment()) + ");",
                           0);
    }
}

void WriteMachine(DBConnect& conn, const MachineItem& item, int isNew)
{
    // An existing machine is rewritten whole, so the item must be fully loaded: a type list that
    // is null or empty here leaves the machine without those types.
    if (!isNew)
        conn.ExecuteModify(std::string("delete from ") + MacItemTable + " where id = " + SqlText::Id(item.GetID()) + ";",
                           0);
    conn.ExecuteModify(std::string("insert into ") + MacItemTable + " values (" + SqlText::Id(item.GetID()) + ", " +
                           SqlText::Text(item.GetName()) + ", " + SqlText::Text(item.GetComment()) + ", " +
                           SqlText::Id(item.GetCreateTime()) + ", " + SqlText::Id(item.GetModifyTime()) + ", " +
                           Int(item.IsReserved()) + ", " + Int(item.IsVisible()) + ");",
                       0);
    // The parts follow the machine row because they refer to it by id, and a connection that
    // enforces foreign keys needs the parent first.
    WriteParam(conn, item.GetID(), item.GetMacParam(), isNew);
    WriteConds(conn, item.GetID(), item.GetCondTypeList(), isNew);
    WriteNCConfigTypes(conn, item.GetID(), item.GetNCConfigTypeList(), isNew);
}

// The flags of what was written.
void ClearDriver(const DriverDataPtr& driver)
{
    if (driver)
        driver->SetModified(0);
}

void ClearParam(const MachineParamPtr& param)
{
    if (!param)
        return;
    // The cast to the common base IData lets one loop serve three types; a part that the
    // parameters lack becomes a null pointer and is skipped.
    for (IData* part : {static_cast<IData*>(param->GetMacTable().get()), static_cast<IData*>(param->GetOverTravel().get()),
                        static_cast<IData*>(param->GetClampParam().get())}) {
        if (part)
            part->SetModified(0);
    }
    ClearDriver(param->GetDriverData());
    param->SetModified(0);
}

template <class List>
void ClearList(const boost::shared_ptr<List>& list)
{
    if (!list)
        return;
    for (const auto& type : *list) {
        if (type)
            type->SetModified(0);
    }
    list->SetModified(0);
}

// Field 5 is where WriteMachine stores the reserved flag. An unknown id gives false, so
// DeleteMacItem then runs its deletes without finding a machine row.
bool IsReservedMachine(DBConnect& conn, int64_t machineID)
{
    for (const Row& row : Query(conn, SelectBy(MacItemTable, "id", machineID))) {
        if (IntAt(*row, 5) == 1)
            return true;
    }
    return false;
}

} // namespace

bool MacItemWriter::UpdateBasicData(const DBConnectPtr& conn, const MachineItemPtr& item, int transaction)
{
    // The shared helper receives the bare item pointer, null included, and a callable that binds
    // this connection, transaction choice and label to Run.
    return StoreWrite::UpdateNameAndComment(conn, MacItemTable, item.get(),
                                            [&](auto&& work) { return Run(conn, transaction, "basic data", work); });
}

bool MacItemWriter::UpdateModifyDate(const DBConnectPtr& conn, int64_t machineID, int64_t modifyTime, int transaction)
{
    // Only the row changes; a MachineItem already in memory keeps its old modify time.
    return Run(conn, transaction, "modify date", [&] {
        conn->ExecuteModify(StoreWrite::ModifyDateUpdate(MacItemTable, "id", machineID, modifyTime), 0);
    });
}

bool MacItemWriter::SaveMacItem(const DBConnectPtr& conn, const MachineItemPtr& item, int isNew, int transaction)
{
    if (!item)
        return false;
    const bool done = Run(conn, transaction, "machine", [&] { WriteMachine(*conn, *item, isNew); });
    // With transaction 0 the flags are cleared as soon as the statements succeed, before the
    // caller ends any transaction of its own.
    if (done) {
        ClearParam(item->GetMacParam());
        ClearList(item->GetCondTypeList());
        ClearList(item->GetNCConfigTypeList());
        item->SetModified(0);
    }
    return done;
}

bool MacItemWriter::SaveMacParam(const DBConnectPtr& conn, int64_t machineID, const MachineParamPtr& param, int isNew,
                                 int transaction)
{
    // Null is refused here, although WriteParam would take it as a removal.
    if (!param)
        return false;
    const bool done = Run(conn, transaction, "parameters", [&] { WriteParam(*conn, machineID, param, isNew); });
    if (done)
        ClearParam(param);
    return done;
}

bool MacItemWriter::SaveDriverData(const DBConnectPtr& conn, int64_t machineID, const DriverDataPtr& driver, int isNew,
                                   int transaction)
{
    if (!driver)
        return false;
    const bool done = Run(conn, transaction, "driver package", [&] { WriteDriver(*conn, machineID, driver, isNew); });
    if (done)
        ClearDriver(driver);
    return done;
}

bool MacItemWriter::SaveMacConds(const DBConnectPtr& conn, int64_t machineID, const ConditionTypeListPtr& list,
                                 int isNew, int transaction)
{
    // Only null is refused. An empty list is valid and, with isNew 0, deletes the machine's
    // condition types.
    if (!list)
        return false;
    const bool done = Run(conn, transaction, "condition types", [&] { WriteConds(*conn, machineID, list, isNew); });
    if (done)
        ClearList(list);
    return done;
}

bool MacItemWriter::SaveNCConfigTypes(const DBConnectPtr& conn, int64_t machineID, const NCConfigTypeListPtr& list,
                                      int isNew, int transaction)
{
    if (!list)
        return false;
    const bool done =
        Run(conn, transaction, "NC configuration types", [&] { WriteNCConfigTypes(*conn, machineID, list, isNew); });
    if (done)
        ClearList(list);
    return done;
}

bool MacItemWriter::DeleteMacItem(const DBConnectPtr& conn, int64_t machineID, int transaction)
{
    bool reserved = false;
    const bool done = Run(conn, transaction, "delete", [&] {
        // The check runs in the same unit of work as the deletes. Returning early is no error to
        // Run, so the refusal travels out through the captured flag: done may be true while
        // reserved makes the method return false.
        if (IsReservedMachine(*conn, machineID)) {
            reserved = true;
            return;
        }
        // The child rows go by their cascades; they are named too, so that a connection
        // without foreign keys leaves nothing behind either.
        for (const char* table : {DriverTable, ParamTable, CondTypeTable, NCConfigTypeTable})
            DeleteByMachine(*conn, table, machineID);
        // The machine row goes last, after the rows that refer to it.
        conn->ExecuteModify(std::string("delete from ") + MacItemTable + " where id = " + SqlText::Id(machineID) + ";",
                            0);
    });
    if (reserved)
        Warn("The reserved machine is the template of new machines and is not deleted.");
    return done && !reserved;
}

bool MacItemWriter::SetVisibleMac(const DBConnectPtr& conn, const IntegerListPtr& ids)
{
    // The transaction is fixed at 1, since a failure after the first update would otherwise leave
    // the machines hidden.
    return Run(conn, 1, "visible machines", [&] {
        // Hiding all first makes the list the complete new choice: with machines 1, 3 and 7 and
        // the ids 3 and 7, machine 1 ends hidden. A null or empty list hides every machine, a
        // repeated id changes nothing more, and an unknown one matches no row.
        conn->ExecuteModify(std::string("update ") + MacItemTable + " set isVisible = 0;", 0);
        if (!ids)
            return;
        for (int64_t id : *ids)
            conn->ExecuteModify(std::string("update ") + MacItemTable + " set isVisible = 1 where id = " +
                                    SqlText::Id(id) + ";",
                                0);
    });
}

} // namespace Quorvant
