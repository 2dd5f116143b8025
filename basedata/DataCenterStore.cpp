/*
 * Reads whole query results into memory and picks single values out of the rows, with a default
 * for a short row or a null field.
 */
#include "basedata/DataCenterStore.h"

#include "basedata/LogMgr.h"
#include "dbwrapper/DBRecord.h"

namespace Quorvant::DataCenterStore {

Rows Query(DBConnect& connection, const std::string& sql)
{
    Rows rows;
    const int handle = connection.ExecuteQuery(sql);
    while (boost::shared_ptr<DBRecord> record = connection.GetNextRecord(handle))
        rows.push_back(record->GetDBFieldList());
    return rows;
}

int64_t IntAt(const DBFieldList& row, size_t column)
{
    // The size test has to come first, because indexing past the end of the row is undefined.
    return column < row.size() && row[column] ? row[column]->AsInt64() : 0;
}

std::string TextAt(const DBFieldList& row, size_t column)
{
    return column < row.size() && row[column] ? row[column]->AsText() : std::string();
}

void Warn(const std::string& text)
{
    LogMgr::WriteWarning(LogTask, text);
}

} // namespace Quorvant::DataCenterStore
