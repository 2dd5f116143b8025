#pragma once
// Runs a query and hands each row, with its number from 1, to a function, to the last row:
// the one loop of every loader.
#include "dbwrapper/DBConnect.h"
#include "dbwrapper/DBFieldList.h"
#include "dbwrapper/DBRecord.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace Quorvant {

template <class F>
void ForEachRow(const boost::shared_ptr<DBConnect>& conn, const std::string& sql, F&& f)
{
    const int handle = conn->ExecuteQuery(sql);
    int rowNumber = 0;
    while (boost::shared_ptr<DBRecord> record = conn->GetNextRecord(handle))
        f(*record->GetDBFieldList(), ++rowNumber);
}

} // namespace Quorvant
