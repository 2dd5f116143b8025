/*
 * Turns rows of the machine-library tables into machine objects, lists and a tree of nodes. The
 * loaders send their statements through ReadRows, which turns a failed read into no rows, so their
 * loops need no error path. Fields are taken by position, which ties the numbers here to the
 * column order in which MacItemWriter inserts. LoadMacItem reads the machine row and then calls
 * the loaders of the parameters and type lists; LoadMacParam in turn calls LoadDriverData, all on
 * the same connection.
 */
#include "machinelib/MacItemLoader.h"

#include "machinelib/DriverPackage.h"
#include "machinelib/MacLibStore.h"
#include "machinelib/MacLibText.h"

#include <exception>

namespace Quorvant {

using namespace MacLibStore;

namespace {

// The rows of the query; none, with a warning, when the database cannot be read.
Rows ReadRows(const MacItemLoader::DBConnectPtr& conn, const std::string& sql)
{
    // A missing connection counts as no rows and, unlike a failed query, leaves no warning.
    if (!conn)
        return Rows();
    try {
        return Query(*conn, sql);
    } catch (const std::exception& e) {
        Warn(std::string("The machine library could not be read: ") + e.what());
        return Rows();
    }
}

// Column 1 is passed over: it holds the machine's id. The category and data type are stored as
// plain numbers and cast back to their enums, so the enumerators' values must stay the same for
// existing libraries.
ConditionTypePtr CondTypeOf(const DBFieldList& row)
{
    auto type = ConditionTypePtr(new ConditionType);
    type->SetID(IntAt(row, 0));
    type->SetCondName(TextAt(row, 2));
    type->SetCondCategoryType(static_cast<tagCondCategoryType>(IntAt(row, 3)));
    type->SetCondDataType(static_cast<tagBasicDataType>(IntAt(row, 4)));
    type->SetUniqueID(static_cast<int>(IntAt(row, 5)));
    type->SetCondComment(TextAt(row, 6));
    type->SetModified(0);
    return type;
}

// This table has no category column, so from the data type on each field sits one place earlier
// than in CondTypeOf: the unique id is column 4 here and 5 there.
void FillNCConfigType(NCConfigType& type, const DBFieldList& row)
{
    type.SetID(IntAt(row, 0));
    type.SetNCConfigName(TextAt(row, 2));
    type.SetNCConfigDataType(static_cast<tagBasicDataType>(IntAt(row, 3)));
    type.SetUniqueID(static_cast<int>(IntAt(row, 4)));
    type.SetComment(TextAt(row, 5));
    type.SetModified(0);
}

// A non-zero flag switches its condition on: (1, 0) picks the second statement, (0, 0) the last,
// without a filter. The texts are literals, so the returned pointer stays valid after the call.
const char* MacItemFilter(int excludeReserved, int visibleOnly)
{
    if (excludeReserved && visibleOnly)
        return "select * from macLib_macItem where isReserved = 0 and isVisible = 1 order by rowid;";
    if (excludeReserved)
        return "select * from macLib_macItem where isReserved = 0 order by rowid;";
    if (visibleOnly)
        return "select * from macLib_macItem where isVisible = 1 order by rowid;";
    return "select * from macLib_macItem order by rowid;";
}

// The order of the items matters to LoadMacLibTree, which takes the id from item 0 and the name
// from item 1.
void AppendBasicItems(const DBFieldList& row, DataProperty& prop)
{
    prop.AddProperty(DataPropItem(Variant(IntAt(row, 0))));
    prop.AddProperty(DataPropItem(Variant(TextAt(row, 1))));
    prop.AddProperty(DataPropItem(Variant(TextAt(row, 2))));
    prop.AddProperty(DataPropItem(Variant(IntAt(row, 3))));
    prop.AddProperty(DataPropItem(Variant(IntAt(row, 4))));
}

MachineLibNodePtr NamedNode(int textId, tagMacLibNodeType kind, int64_t dataID)
{
    return MachineLibNodePtr(new MachineLibNode(MacLibText::TranslateString(textId), kind, dataID));
}

} // namespace

MachineItemPtr MacItemLoader::LoadMacItem(const DBConnectPtr& conn, int64_t machineID)
{
    MachineItemPtr item;
    for (const Row& row : ReadRows(conn, SelectBy(MacItemTable, "id", machineID))) {
        item = MachineItemPtr(new MachineItem);
        item->SetID(IntAt(*row, 0));
        item->SetName(TextAt(*row, 1));
        item->SetComment(TextAt(*row, 2));
        item->SetCreateTime(IntAt(*row, 3));
        item->SetModifyTime(IntAt(*row, 4));
        item->IsReserved(static_cast<int32_t>(IntAt(*row, 5)));
        item->IsVisible(static_cast<int32_t>(IntAt(*row, 6)));
    }
    // Without a machine row the parts are not queried, so parameter or type rows left under that
    // id are not returned.
    if (!item)
        return item;
    item->SetMacParam(LoadMacParam(conn, machineID));
    item->SetCondTypeList(LoadMacConds(conn, machineID));
    item->SetNCConfigTypeList(LoadMacNCConfigType(conn, machineID));
    // Cleared after the setters, so that whatever they do to the flag, a freshly loaded machine
    // counts as unchanged.
    item->SetModified(0);
    return item;
}

int64_t MacItemLoader::GetReserverdMacItem(const DBConnectPtr& conn)
{
    // The -1 stands both for a library without a reserved machine and for one that could not be
    // read.
    int64_t id = -1;
    for (const Row& row : ReadRows(conn, "select * from macLib_macItem where isReserved = 1 order by rowid;"))
        id = IntAt(*row, 0);
    return id;
}

IntegerListPtr MacItemLoader::GetVisibleMacList(const DBConnectPtr& conn)
{
    auto ids = IntegerListPtr(new IntegerList);
    for (const Row& row : ReadRows(conn, "select * from macLib_macItem where isVisible = 1 order by rowid;"))
        ids->AddInt(IntAt(*row, 0));
    return ids;
}

int MacItemLoader::GetMacItemProp(const DBConnectPtr& conn, int64_t machineID, DataProperty& prop)
{
    int found = 0;
    for (const Row& row : ReadRows(conn, SelectBy(MacItemTable, "id", machineID))) {
        AppendBasicItems(*row, prop);
        found = 1;
    }
    return found;
}

int MacItemLoader::GetMacItemPropList(const DBConnectPtr& conn, std::vector<DataProperty>& rows,
                                      int excludeReserved, int visibleOnly)
{
    int found = 0;
    for (const Row& row : ReadRows(conn, MacItemFilter(excludeReserved, visibleOnly))) {
        DataProperty prop;
        AppendBasicItems(*row, prop);
        // Column 6 becomes item 5, because column 5, the reserved flag, is left out.
        prop.AddProperty(DataPropItem(Variant(IntAt(*row, 6))));
        rows.push_back(prop);
        found = 1;
    }
    return found;
}

MachineLibNodePtr MacItemLoader::LoadMacLibTree(const DBConnectPtr& conn, int excludeReserved, int visibleOnly)
{
    MachineLibNodePtr root = NamedNode(MacLibText::MachineList, MACLIB_NODE_ROOT, -1);
    // The root needs its list before the loop, which appends through GetSubNodeList. The list
    // stays empty when the filter finds no machine or the read fails.
    root->SetSubNodeList(MachineLibNodeListPtr(new MachineLibNodeList));
    std::vector<DataProperty> rows;
    GetMacItemPropList(conn, rows, excludeReserved, visibleOnly);
    for (const DataProperty& row : rows) {
        const int64_t id = row.GetItem(0).GetValue().ToInt64();
        auto machine = MachineLibNodePtr(new MachineLibNode(row.GetItem(1).GetValue().ToText(), MACLIB_NODE_MACHINE, id));
        auto children = MachineLibNodeListPtr(new MachineLibNodeList);
        // The three children carry the machine's id, not that of a parameter or type row, so it
        // can go straight to the loaders that take machineID.
        children->push_back(NamedNode(MacLibText::MachineParameter, MACLIB_NODE_MAC_PARAM, id));
        children->push_back(NamedNode(MacLibText::MachineConditions, MACLIB_NODE_MAC_COND, id));
        children->push_back(NamedNode(MacLibText::NCParams, MACLIB_NODE_NC_CONFIG, id));
        machine->SetSubNodeList(children);
        root->GetSubNodeList()->push_back(machine);
    }
    return root;
}

MachineParamPtr MacItemLoader::LoadMacParam(const DBConnectPtr& conn, int64_t machineID)
{
    MachineParamPtr param;
    for (const Row& row : ReadRows(conn, SelectBy(ParamTable, "macItemID", machineID))) {
        param = MachineParamPtr(new MachineParam);
        param->SetID(IntAt(*row, 0));
        // Columns 2 to 13 follow the insert in WriteParam: table size X and Y, over-travel minimum
        // X and Y, then maximum X and Y, the NC postfix in 8, the clamp flag in 9, and the clamp's
        // centre, width and height.
        auto table = MachineTablePtr(new MachineTable(RealAt(*row, 2), RealAt(*row, 3)));
        auto overTravel = OverTravelPtr(new OverTravel(RealAt(*row, 4), RealAt(*row, 5), RealAt(*row, 6), RealAt(*row, 7)));
        auto clamp = ClampParamPtr(new ClampParam(IsIntegerOne(*row, 9), RealAt(*row, 10), RealAt(*row, 11),
                                                  RealAt(*row, 12), RealAt(*row, 13)));
        table->SetModified(0);
        overTravel->SetModified(0);
        clamp->SetModified(0);
        param->SetMacTable(table);
        param->SetOverTravel(overTravel);
        param->SetClampParam(clamp);
        param->SetNCPostfix(TextAt(*row, 8));
        // A row stored before the encoding was a setting has no value: its files were code
        // page 936.
        const bool stored = row->size() > ParamCodePageColumn && row->at(ParamCodePageColumn) &&
                            row->at(ParamCodePageColumn)->GetFieldVal().vt() == VT_I8;
        // The default covers a row too short to have the column, a missing field and a value that
        // is not a 64-bit integer, such as NULL.
        param->SetNCCodePage(stored ? static_cast<int>(IntAt(*row, ParamCodePageColumn)) : NCEncoding::Stored);
    }
    if (!param)
        return param;
    param->SetDriverData(LoadDriverData(conn, machineID));
    param->SetModified(0);
    return param;
}

DriverDataPtr MacItemLoader::LoadDriverData(const DBConnectPtr& conn, int64_t machineID)
{
    // One object is refilled by each row and returned even without one, so callers must look at
    // the name or bytes, not the pointer, to see whether a package is stored.
    auto driver = DriverDataPtr(new DriverData);
    for (const Row& row : ReadRows(conn, SelectBy(DriverTable, "macItemID", machineID))) {
        driver->SetID(IntAt(*row, 0));
        driver->SetDriName(TextAt(*row, 2));
        driver->SetDriData(BytesAt(*row, 3));
    }
    driver->SetModified(0);
    return driver;
}

std::string MacItemLoader::GetDriverVersion(const DriverDataPtr& driver)
{
    return DriverPackage::GetVersion(driver);
}

ConditionTypePtr MacItemLoader::LoadMacCond(const DBConnectPtr& conn, int64_t condTypeID)
{
    // An unknown id gives an empty pointer here, whereas LoadNCConfigTypeByID answers with a
    // default object.
    ConditionTypePtr type;
    for (const Row& row : ReadRows(conn, SelectBy(CondTypeTable, "id", condTypeID)))
        type = CondTypeOf(*row);
    return type;
}

ConditionTypeListPtr MacItemLoader::LoadMacConds(const DBConnectPtr& conn, int64_t machineID)
{
    auto list = ConditionTypeListPtr(new ConditionTypeList);
    for (const Row& row : ReadRows(conn, SelectBy(CondTypeTable, "macItemID", machineID)))
        list->push_back(CondTypeOf(*row));
    list->SetModified(0);
    return list;
}

NCConfigTypeListPtr MacItemLoader::LoadMacNCConfigType(const DBConnectPtr& conn, int64_t machineID)
{
    auto list = NCConfigTypeListPtr(new NCConfigTypeList);
    for (const Row& row : ReadRows(conn, SelectBy(NCConfigTypeTable, "macItemID", machineID))) {
        auto type = NCConfigTypePtr(new NCConfigType);
        FillNCConfigType(*type, *row);
        list->push_back(type);
    }
    list->SetModified(0);
    return list;
}

NCConfigTypePtr MacItemLoader::LoadNCConfigTypeByID(const DBConnectPtr& conn, int64_t ncConfigTypeID)
{
    auto type = NCConfigTypePtr(new NCConfigType);
    for (const Row& row : ReadRows(conn, SelectBy(NCConfigTypeTable, "id", ncConfigTypeID)))
        FillNCConfigType(*type, *row);
    // FillNCConfigType already clears the flag for a found row; this call serves the case without
    // a row.
    type->SetModified(0);
    return type;
}

} // namespace Quorvant
