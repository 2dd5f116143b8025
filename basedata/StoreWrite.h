#pragma once
// The one way a library's writer runs its statements: in one transaction of their own when
// wrap is set (in the caller's otherwise); on the first failure everything of the
// transaction is undone, an event-log warning "<subject> could not be written (<what>): ..."
// is written under the task name, and false is returned.
#include "basedata/LogMgr.h"
#include "dbwrapper/DBConnect.h"
#include "dbwrapper/DBTransaction.h"

#include <boost/shared_ptr.hpp>

#include <exception>
#include <string>

namespace Quorvant::StoreWrite {

template <class Work>
bool Run(const boost::shared_ptr<DBConnect>& connection, int wrap, const char* task, const char* subject,
         const char* what, Work&& work)
{
    if (!connection)
        return false;
    try {
        DBTransaction::RunWrapped(*connection, wrap, work);
        return true;
    } catch (const std::exception& e) {
        LogMgr::WriteWarning(task, std::string(subject) + " could not be written (" + what + "): " + e.what());
        return false;
    }
}

} // namespace Quorvant::StoreWrite
