/*
 * Builds the by-id query of the machine-library tables and reads typed columns from the rows it
 * gives. The typed reads go through FieldAt, so a row shorter than expected yields 0, empty or
 * false instead of an access past its end.
 */
#include "machinelib/MacLibStore.h"

#include "basedata/LogMgr.h"
#include "dbwrapper/SqlText.h"

namespace Quorvant::MacLibStore {

namespace {
const DBField* FieldAt(const DBFieldList& row, size_t column)
{
    return column < row.size() ? row[column].get() : nullptr;
}
} // namespace

std::string SelectBy(const char* table, const char* column, int64_t id)
{
    return std::string("select * from ") + table + " where " + column + " = " + SqlText::Id(id) + " order by rowid;";
}

double RealAt(const DBFieldList& row, size_t column)
{
    const DBField* field = FieldAt(row, column);
    return field ? field->AsDouble() : 0.0;
}

std::vector<unsigned char> BytesAt(const DBFieldList& row, size_t column)
{
    const DBField* field = FieldAt(row, column);
    return field ? field->AsBytes() : std::vector<unsigned char>();
}

bool IsIntegerOne(const DBFieldList& row, size_t column)
{
    const DBField* field = FieldAt(row, column);
    // The type is tested before the value, so a text "1" or a real 1.0 does not count.
    return field && field->GetFieldVal().vt() == VT_I8 && field->AsInt64() == 1;
}

void Warn(const std::string& text)
{
    LogMgr::WriteWarning(LogTask, text);
}

} // namespace Quorvant::MacLibStore
