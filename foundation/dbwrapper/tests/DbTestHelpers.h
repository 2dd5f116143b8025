#pragma once
// Helpers of the connection tests.
#include "dbwrapper/DBConnect.h"
#include "dbwrapper/DBException.h"

#include <functional>
#include <string>
#include <vector>

namespace Quorvant::Testing {

// The key of the keyed test databases.
inline const std::string kTestKey = "t3stK3y9";

// Every row of a query, read to its end.
inline std::vector<boost::shared_ptr<DBFieldList>> Rows(DBConnect& db, const std::string& sql)
{
    std::vector<boost::shared_ptr<DBFieldList>> rows;
    const int handle = db.ExecuteQuery(sql);
    while (auto record = db.GetNextRecord(handle))
        rows.push_back(record->GetDBFieldList());
    return rows;
}

inline int64_t Count(DBConnect& db, const std::string& table)
{
    return Rows(db, "select count(*) from " + table)[0]->at(0)->AsInt64();
}

// The code of the DBException that the call raises (its message in *message), or -1 when
// it raises none.
inline int ErrorCodeOf(const std::function<void()>& call, std::string* message = nullptr)
{
    try {
        call();
    } catch (const DBException& e) {
        if (message)
            *message = e.what();
        return e.ErrorCode();
    }
    return -1;
}

} // namespace Quorvant::Testing
