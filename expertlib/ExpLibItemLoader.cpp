#include "expertlib/ExpLibItemLoader.h"

#include "basedata/DataBaseMgr.h"
#include "expertlib/ExpLibStore.h"
#include "expertlib/ExpLibText.h"
#include "expertlib/ExpertLibNode.h"
#include "expertlib/ExpertLibNodeList.h"
#include "machinelib/MacItemLoader.h"

#include <set>

namespace Quorvant {

using namespace ExpLibStore;

namespace {

// The machines whose items are left out of the tree.
struct MachineFilter {
    int64_t reserved = -1;
    bool visibleOnly = false;
    std::set<int64_t> visible;

    bool Keeps(int64_t macID) const
    {
        if (reserved != -1 && macID == reserved)
            return false;
        return !visibleOnly || visible.count(macID) != 0;
    }
};

MachineFilter MakeFilter(int hideReserved, int visibleOnly)
{
    MachineFilter filter;
    const auto macConn = DataBaseMgr::GetInstance()->GetMacLibDBConnect();
    if (!macConn)
        return filter;
    if (hideReserved)
        filter.reserved = MacItemLoader::GetReserverdMacItem(macConn);
    if (visibleOnly) {
        filter.visibleOnly = true;
        const IntegerListPtr ids = MacItemLoader::GetVisibleMacList(macConn);
        if (ids)
            filter.visible.insert(ids->begin(), ids->end());
    }
    return filter;
}

} // namespace

IExpertLibNodePtr ExpLibItemLoader::LoadExpLibTree(const DBConnectPtr& conn, int hideReserved, int visibleOnly)
{
    IExpertLibNodePtr root(new ExpertLibNode(ExpLibText::TranslateString(ExpLibText::ExpertLibrary), EXPLIB_NODE_ROOT, -1));
    ExpertLibNodeListPtr items(new ExpertLibNodeList);
    root->SetSubNodeList(items);
    const MachineFilter filter = MakeFilter(hideReserved, visibleOnly);
    for (const Row& row : ReadRows(conn, std::string("select * from ") + ItemTable + " order by rowid;")) {
        if (!filter.Keeps(IntAt(*row, 1)))
            continue;
        IExpertLibNodePtr item(new ExpertLibNode(TextAt(*row, 2), EXPLIB_NODE_ITEM, IntAt(*row, 0)));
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
