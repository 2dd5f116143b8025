#pragma once
// Reads expert library items from the expert library database: items alone or with their
// configurations, item lists, the tree of items and their configurations that the library
// page and the chooser show, and the lookups between items and machines.
// Statements read in stored (rowid) order; a single-value lookup keeps the last row. A
// database that cannot be read gives the empty result and an event-log warning.
#include "basedata/DataProperty.h"
#include "dbwrapper/DBConnect.h"
#include "expertlib/ExpertLibItem.h"
#include "expertlib/IExpertLibNode.h"
#include "machinelib/MachineItem.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Quorvant {

// How much LoadExpLibItem reads: 0 the item's row and its machine, 1 also its configurations
// with their rule items; any other value nothing (a new empty item).
enum tagExpLibItemLoadType : int { EXPLIB_ITEM_LOAD_BASIC = 0, EXPLIB_ITEM_LOAD_CONFIGS = 1 };

class ExpLibItemLoader {
public:
    using DBConnectPtr = boost::shared_ptr<DBConnect>;

    // One row per item in stored order: id (VT_I8), name, comment, machine id (VT_I8). With
    // hideReserved set the item of the reserved machine of the machine library (the database
    // manager's, or the one given) is left out.
    static std::vector<DataProperty> GetExpLibItemInfoList(const DBConnectPtr& conn, int hideReserved);
    static std::vector<DataProperty> GetExpLibItemInfoList(const DBConnectPtr& conn, const DBConnectPtr& macConn,
                                                           int hideReserved);
    // Never empty. For the load types 0 and 1 an item with the values of its row (the row
    // stored last) and its machine from the database manager's machine library; with 1 and a
    // machine also its configuration list. A missing row leaves the new item's defaults; a
    // missing row or machine leaves no configuration list. The modified flag is cleared.
    static ExpertLibItemPtr LoadExpLibItem(const DBConnectPtr& conn, int64_t itemID, tagExpLibItemLoadType loadType);
    // The same with the machine given (bound first, whatever the row names).
    static ExpertLibItemPtr LoadExpLibItemEx(const DBConnectPtr& conn, int64_t itemID, tagExpLibItemLoadType loadType,
                                             const MachineItemPtr& machine);
    // The id of the machine's item (the row stored last); -1 when there is none.
    static int64_t GetExpLibItemID(const DBConnectPtr& conn, int64_t macID);
    // The id of the item of exactly that name; -1 when there is none.
    static int64_t GetExpLibItemIDByName(const DBConnectPtr& conn, const std::string& name);

    // The root (kind 10, the translated "Expert Library", data id -1) with one item node
    // (kind 11, the item's id and name) per item, each with its configuration nodes. With
    // hideReserved set the item of the machine library's reserved machine is left out, with
    // visibleOnly set the items of machines that are not visible; the machine library is the
    // database manager's connection (no filter applies without one).
    static IExpertLibNodePtr LoadExpLibTree(const DBConnectPtr& conn, int hideReserved, int visibleOnly);
    // Gives the item node (its data id the item id) a sub-node list with one node (kind 20,
    // the configuration's id and name) per configuration of the item.
    static void InitExpLibItem(const DBConnectPtr& conn, const IExpertLibNodePtr& itemNode);
    // The item's name; empty when there is no item.
    static std::string GetExpLibItemName(const DBConnectPtr& conn, int64_t itemID);
    // The item's machine id; -1 when there is no item.
    static int64_t GetMacIDByExpLibItem(const DBConnectPtr& conn, int64_t itemID);
};

} // namespace Quorvant
