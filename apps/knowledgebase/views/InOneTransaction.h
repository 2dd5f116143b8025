#pragma once
// Runs several writers (each given transaction 0) in one transaction of the connection:
// committed when all succeed, rolled back on the first failure or error.
#include "dbwrapper/DBConnect.h"

#include <boost/shared_ptr.hpp>

#include <functional>

namespace Quorvant {

bool InOneTransaction(const boost::shared_ptr<DBConnect>& conn, const std::function<bool()>& writes);

} // namespace Quorvant
