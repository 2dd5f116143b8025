#pragma once
// The library databases a page works on: those of the database manager, unless a test gives
// others (a failing decorator, say).
#include "dbwrapper/DBConnect.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

struct LibConnections {
    using DBConnectPtr = boost::shared_ptr<DBConnect>;
    DBConnectPtr mac;
    DBConnectPtr exp;
    DBConnectPtr mat;

    static LibConnections FromDataBaseMgr();
};

} // namespace Quorvant
