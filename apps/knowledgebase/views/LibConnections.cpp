/*
 * Collects the database manager's three library connections in the member order mac, exp, mat.
 */
#include "views/LibConnections.h"

#include "basedata/DataBaseMgr.h"

namespace Quorvant {

LibConnections LibConnections::FromDataBaseMgr()
{
    DataBaseMgr* mgr = DataBaseMgr::GetInstance();
    return {mgr->GetMacLibDBConnect(), mgr->GetExpLibDBConnect(), mgr->GetMatLibDBConnect()};
}

} // namespace Quorvant
