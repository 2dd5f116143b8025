#pragma once
// Reads expert library items from the expert library database: the tree of items and their
// configurations that the library page and the chooser show, and single columns of an item.
// Statements read in stored (rowid) order; a single-value lookup keeps the last row. A
// database that cannot be read gives the empty result and an event-log warning.
#include "dbwrapper/DBConnect.h"
#include "expertlib/IExpertLibNode.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace Quorvant {

class ExpLibItemLoader {
public:
    using DBConnectPtr = boost::shared_ptr<DBConnect>;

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
