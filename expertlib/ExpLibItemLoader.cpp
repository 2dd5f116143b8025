/*
 * Turns rows of the item and configuration tables into item objects, property rows and tree nodes,
 * and answers single-value lookups. Item rows are read by column position (0 id, 1 machine id, 2
 * name, 3 comment, 4 create time, 5 modify time), so the readers here depend on that column order.
 * Machines live in a second database, reached through the database manager unless the caller
 * passes a connection. The list and the tree build their machine filter from it once, before they
 * walk the rows.
 */
#include "expertlib/ExpLibItemLoader.h"

#include "basedata/DataBaseMgr.h"
#include "dbwrapper/SqlText.h"
#include "expertlib/ExpLibStore.h"
#include "expertlib/ExpLibText.h"
#include "expertlib/ExpertLibNode.h"
#include "expertlib/ExpertLibNodeList.h"
#include "expertlib/ParamConfigLoader.h"
#include "machinelib/MacItemLoader.h"

#include <set>

namespace Quorvant {

using namespace ExpLibStore;

namespace {

// The machines whose items are left out of the tree.
struct MachineFilter {
    // The value -1 switches the reserved test off.
    int64_t reserved = -1;
    bool visibleOnly = false;
    std::set<int64_t> visible;

    // The reserved test comes first, so the reserved machine is dropped even when it is in the
    // visible set. With reserved 5, visibleOnly true and visible {5, 7}, machines 5 and 9 are
    // dropped and 7 is kept.
    bool Keeps(int64_t macID) const
    {
        if (reserved != -1 && macID == reserved)
            return false;
        return !visibleOnly || visible.count(macID) != 0;
    }
};

DBConnectPtr MacLib()
{
    return DataBaseMgr::GetInstance()->GetMacLibDBConnect();
}

MachineFilter MakeFilter(const DBConnectPtr& macConn, int hideReserved, int visibleOnly)
{
    MachineFilter filter;
    if (!macConn)
        return filter;
    if (hideReserved)
        filter.reserved = MacItemLoader::GetReserverdMacItem(macConn);
    if (visibleOnly) {
        // Set before the list is checked, so a null or empty list of visible machines hides all
        // items instead of none.
        filter.visibleOnly = true;
        const IntegerListPtr ids = MacItemLoader::GetVisibleMacList(macConn);
        if (ids)
            filter.visible.insert(ids->begin(), ids->end());
    }
    return filter;
}

// The item of the load type: the values of its row, the machine (given, or that of the row),
// and with type 1 and a machine its configurations.
ExpertLibItemPtr LoadItem(const DBConnectPtr& conn, int64_t itemID, tagExpLibItemLoadType loadType,
                          const MachineItemPtr* given)
{
    ExpertLibItemPtr item(new ExpertLibItem);
    if (loadType == EXPLIB_ITEM_LOAD_BASIC || loadType == EXPLIB_ITEM_LOAD_CONFIGS) {
        // A null given means "take the machine from the row". A given pointer to an empty machine
        // is bound as it is, and the row's machine is then not loaded.
        if (given)
            item->SetMacItem(*given);
        Row found;
        for (const Row& row : ReadRows(conn, SelectBy(ItemTable, "id", itemID)))
            found = row;
        // Without a row the item keeps its own new id, not itemID, so a caller cannot tell from
        // the pointer alone that nothing was found.
        if (found) {
            item->SetID(itemID);
            item->SetName(TextAt(*found, 2));
            item->SetComment(TextAt(*found, 3));
            item->SetCreateTime(IntAt(*found, 4));
            item->SetModifyTime(IntAt(*found, 5));
            if (!given) {
                const DBConnectPtr macConn = MacLib();
                if (macConn)
                    item->SetMacItem(MacItemLoader::LoadMacItem(macConn, IntAt(*found, 1)));
            }
            // Read back from the item so that a given machine and one from the row take the same
            // path. The configuration loader needs the machine's condition types and NC types, so
            // the machine must be set before this point.
            const MachineItemPtr machine = item->GetMacItem();
            if (loadType == EXPLIB_ITEM_LOAD_CONFIGS && machine)
                item->SetParamConfigList(ParamConfigLoader::LoadParamConfigList(
                    conn, itemID, machine->GetCondTypeList(), machine->GetNCConfigTypeList()));
        }
    }
    // Stays after the setters, so that a freshly loaded item does not count as changed.
    item->SetModified(0);
    return item;
}

} // namespace

std::vector<DataProperty> ExpLibItemLoader::GetExpLibItemInfoList(const DBConnectPtr& conn, int hideReserved)
{
    return GetExpLibItemInfoList(conn, MacLib(), hideReserved);
}

std::vector<DataProperty> ExpLibItemLoader::GetExpLibItemInfoList(const DBConnectPtr& conn, const DBConnectPtr& macConn,
                                                                  int hideReserved)
{
    // The 0 leaves the visibility test off, so this list can hold items of machines that the tree
    // hides.
    const MachineFilter filter = MakeFilter(macConn, hideReserved, 0);
    std::vector<DataProperty> rows;
    for (const Row& row : ReadRows(conn, std::string("select * from ") + ItemTable + " order by rowid;")) {
        if (!filter.Keeps(IntAt(*row, 1)))
            continue;
        // The properties do not follow the table's column order: the machine id, column 1 of the
        // row, goes last.
        DataProperty prop;
        prop.AddProperty(DataPropItem(Variant(IntAt(*row, 0))));
        prop.AddProperty(DataPropItem(Variant(TextAt(*row, 2))));
        prop.AddProperty(DataPropItem(Variant(TextAt(*row, 3))));
        prop.AddProperty(DataPropItem(Variant(IntAt(*row, 1))));
        rows.push_back(prop);
    }
    return rows;
}

ExpertLibItemPtr ExpLibItemLoader::LoadExpLibItem(const DBConnectPtr& conn, int64_t itemID,
                                                  tagExpLibItemLoadType loadType)
{
    return LoadItem(conn, itemID, loadType, nullptr);
}

ExpertLibItemPtr ExpLibItemLoader::LoadExpLibItemEx(const DBConnectPtr& conn, int64_t itemID,
                                                    tagExpLibItemLoadType loadType, const MachineItemPtr& machine)
{
    return LoadItem(conn, itemID, loadType, &machine);
}

int64_t ExpLibItemLoader::GetExpLibItemID(const DBConnectPtr& conn, int64_t macID)
{
    return LastIntBy(conn, ItemTable, "macID", macID, 0, -1);
}

int64_t ExpLibItemLoader::GetExpLibItemIDByName(const DBConnectPtr& conn, const std::string& name)
{
    // Each match overwrites the one before: if items 3 and 8 are stored in that order under the
    // same name, the result is 8.
    int64_t id = -1;
    for (const Row& row : ReadRows(conn, std::string("select * from ") + ItemTable + " where name = " +
                                             SqlText::Text(name) + " order by rowid;"))
        id = IntAt(*row, 0);
    return id;
}

IExpertLibNodePtr ExpLibItemLoader::LoadExpLibTree(const DBConnectPtr& conn, int hideReserved, int visibleOnly)
{
    IExpertLibNodePtr root(new ExpertLibNode(ExpLibText::TranslateString(ExpLibText::ExpertLibrary), EXPLIB_NODE_ROOT, -1));
    ExpertLibNodeListPtr items(new ExpertLibNodeList);
    // The list is attached while still empty. The nodes pushed below reach the root because both
    // hold the same list object.
    root->SetSubNodeList(items);
    const MachineFilter filter = MakeFilter(MacLib(), hideReserved, visibleOnly);
    for (const Row& row : ReadRows(conn, std::string("select * from ") + ItemTable + " order by rowid;")) {
        if (!filter.Keeps(IntAt(*row, 1)))
            continue;
        IExpertLibNodePtr item(new ExpertLibNode(TextAt(*row, 2), EXPLIB_NODE_ITEM, IntAt(*row, 0)));
        // Runs one more query per item, which the filter above spares for the items left out.
        InitExpLibItem(conn, item);
        items->push_back(item);
    }
    return root;
}

void ExpLibItemLoader::InitExpLibItem(const DBConnectPtr& conn, const IExpertLibNodePtr& itemNode)
{
    if (!itemNode)
        return;
    ExpertLibNodeListPtr configs = itemNode->GetSubNodeList();
    // An existing sub-node list is appended to, not cleared, so a second call on the same node
    // lists its configurations twice.
    if (!configs) {
        configs.reset(new ExpertLibNodeList);
        itemNode->SetSubNodeList(configs);
    }
    for (const Row& row : ReadRows(conn, SelectBy(ConfigTable, "expLibItemID", itemNode->GetDataID())))
        configs->push_back(IExpertLibNodePtr(new ExpertLibNode(TextAt(*row, 2), EXPLIB_NODE_CONFIG, IntAt(*row, 0))));
}

std::string ExpLibItemLoader::GetExpLibItemName(const DBConnectPtr& conn, int64_t itemID)
{
    return LastTextBy(conn, ItemTable, "id", itemID, 2);
}

int64_t ExpLibItemLoader::GetMacIDByExpLibItem(const DBConnectPtr& conn, int64_t itemID)
{
    return LastIntBy(conn, ItemTable, "id", itemID, 1, -1);
}

} // namespace Quorvant
