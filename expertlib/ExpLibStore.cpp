/*
 * Reads rows of the expert library and builds or runs the SQL its writers use. Reads go through
 * ReadRows, which turns a failed query into a warning and no rows, so the lookups by key on top of
 * it end with their fallback. The write helpers return statement text or insert a row at once, and
 * catch nothing themselves.
 */
#include "expertlib/ExpLibStore.h"

#include "basedata/LogMgr.h"
#include "dbwrapper/SqlText.h"

namespace Quorvant::ExpLibStore {

Rows ReadRows(const DBConnectPtr& conn, const std::string& sql)
{
    // No connection gives no rows and no warning, unlike a failed query.
    if (!conn)
        return Rows();
    try {
        return MacLibStore::Query(*conn, sql);
    } catch (const std::exception& e) {
        Warn(std::string("The expert library could not be read: ") + e.what());
        return Rows();
    }
}

std::string LastTextBy(const DBConnectPtr& conn, const char* table, const char* key, int64_t id, size_t column)
{
    std::string text;
    // Later rows overwrite earlier ones; a failed read looks the same as a missing row.
    for (const Row& row : ReadRows(conn, SelectBy(table, key, id)))
        text = TextAt(*row, column);
    return text;
}

int64_t LastIntBy(const DBConnectPtr& conn, const char* table, const char* key, int64_t id, size_t column,
                  int64_t fallback)
{
    int64_t value = fallback;
    for (const Row& row : ReadRows(conn, SelectBy(table, key, id)))
        value = IntAt(*row, column);
    return value;
}

std::string DeleteBy(const char* table, const char* column, int64_t id)
{
    return std::string("delete from ") + table + " where " + column + " = " + SqlText::Id(id) + ";";
}

std::string Insert(const char* table, const std::vector<std::string>& values)
{
    std::string sql = std::string("insert into ") + table + " values (";
    // Values go in unquoted, so text has to arrive as an SQL literal: 1 and 0 for t give "insert
    // into t values (1, 0);".
    for (size_t i = 0; i < values.size(); ++i)
        sql += (i ? ", " : "") + values[i];
    return sql + ");";
}

void InsertRow(DBConnect& conn, const char* table, std::initializer_list<Variant> values)
{
    boost::shared_ptr<DBFieldList> fields(new DBFieldList);
    for (const Variant& value : values)
        fields->push_back(boost::shared_ptr<DBField>(new DBField(std::string(), value)));
    conn.InsertRecord(table, fields, 0);
}

bool HasConfiguration(const IData* rule, const char* what)
{
    // A null rule is refused like one whose parent id is -1.
    if (rule && rule->GetParentID() != -1)
        return true;
    Warn(std::string("The expert library refused a ") + what + " rule without a configuration.");
    return false;
}

int Int32At(const DBFieldList& row, size_t column)
{
    return static_cast<int>(IntAt(row, column));
}

bool NonZero(const DBFieldList& row, size_t column)
{
    return IntAt(row, column) != 0;
}

std::string Int(int value)
{
    return std::to_string(value);
}

std::string Flag(bool value)
{
    return value ? "1" : "0";
}

void Warn(const std::string& text)
{
    LogMgr::WriteWarning(LogTask, text);
}

} // namespace Quorvant::ExpLibStore
