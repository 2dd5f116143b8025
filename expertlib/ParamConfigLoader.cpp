#include "expertlib/ParamConfigLoader.h"

#include "dbwrapper/SqlText.h"
#include "expertlib/ExpLibStore.h"

namespace Quorvant {

using namespace ExpLibStore;

std::string ParamConfigLoader::GetConfigName(const DBConnectPtr& conn, int64_t configID)
{
    return LastTextBy(conn, ConfigTable, "id", configID, 2);
}

int64_t ParamConfigLoader::GetExpLibItemID(const DBConnectPtr& conn, int64_t configID)
{
    return LastIntBy(conn, ConfigTable, "id", configID, 1, -1);
}

int ParamConfigLoader::GetParamConfigInfo(const DBConnectPtr& conn, int64_t configID, DataProperty& info)
{
    const std::string sql = std::string("select c.id, c.expLibItemID, c.configName, i.name from ") + ConfigTable +
                            " c join " + ItemTable + " i on i.id = c.expLibItemID where c.id = " +
                            SqlText::Id(configID) + " order by c.rowid;";
    Row found;
    for (const Row& row : ReadRows(conn, sql))
        found = row;
    if (!found)
        return 0;
    info.AddProperty(DataPropItem(Variant(IntAt(*found, 0))));
    info.AddProperty(DataPropItem(Variant(IntAt(*found, 1))));
    info.AddProperty(DataPropItem(Variant(TextAt(*found, 2))));
    info.AddProperty(DataPropItem(Variant(TextAt(*found, 3))));
    return 1;
}

} // namespace Quorvant
