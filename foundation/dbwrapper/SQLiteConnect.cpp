#include "dbwrapper/SQLiteConnect.h"

#include "dbwrapper/DBException.h"
#include "dbwrapper/DBTransaction.h"
#include "dbwrapper/KeyDerivationCache.h"
#include "dbwrapper/QuerySlots.h"
#include "dbwrapper/SqlText.h"

#include <sqlcipher/sqlite3.h>

#include <boost/make_shared.hpp>

#include <cinttypes>
#include <climits>
#include <map>
#include <utility>

namespace Quorvant {

namespace {

const char* CodeName(int code)
{
    switch (code & 0xff) {
    case SQLITE_OK: return "SQLITE_OK";
    case SQLITE_ERROR: return "SQLITE_ERROR";
    case SQLITE_INTERNAL: return "SQLITE_INTERNAL";
    case SQLITE_PERM: return "SQLITE_PERM";
    case SQLITE_ABORT: return "SQLITE_ABORT";
    case SQLITE_BUSY: return "SQLITE_BUSY";
    case SQLITE_LOCKED: return "SQLITE_LOCKED";
    case SQLITE_NOMEM: return "SQLITE_NOMEM";
    case SQLITE_READONLY: return "SQLITE_READONLY";
    case SQLITE_INTERRUPT: return "SQLITE_INTERRUPT";
    case SQLITE_IOERR: return "SQLITE_IOERR";
    case SQLITE_CORRUPT: return "SQLITE_CORRUPT";
    case SQLITE_NOTFOUND: return "SQLITE_NOTFOUND";
    case SQLITE_FULL: return "SQLITE_FULL";
    case SQLITE_CANTOPEN: return "SQLITE_CANTOPEN";
    case SQLITE_PROTOCOL: return "SQLITE_PROTOCOL";
    case SQLITE_EMPTY: return "SQLITE_EMPTY";
    case SQLITE_SCHEMA: return "SQLITE_SCHEMA";
    case SQLITE_TOOBIG: return "SQLITE_TOOBIG";
    case SQLITE_CONSTRAINT: return "SQLITE_CONSTRAINT";
    case SQLITE_MISMATCH: return "SQLITE_MISMATCH";
    case SQLITE_MISUSE: return "SQLITE_MISUSE";
    case SQLITE_NOLFS: return "SQLITE_NOLFS";
    case SQLITE_AUTH: return "SQLITE_AUTH";
    case SQLITE_FORMAT: return "SQLITE_FORMAT";
    case SQLITE_RANGE: return "SQLITE_RANGE";
    case SQLITE_NOTADB: return "SQLITE_NOTADB";
    case SQLITE_ROW: return "SQLITE_ROW";
    case SQLITE_DONE: return "SQLITE_DONE";
    default: return "UNKNOWN_ERROR";
    }
}

// The error of a failed call; the engine's text is taken from the handle when there is one.
DBException Error(int code, sqlite3* db, const std::string& suffix = std::string())
{
    const char* text = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return DBException(code, CodeName(code), std::string(text ? text : "") + suffix);
}

int TextLength(const std::string& text)
{
    if (text.size() > static_cast<size_t>(INT_MAX))
        throw DBException(SQLITE_TOOBIG, CodeName(SQLITE_TOOBIG), "string or blob too big");
    return static_cast<int>(text.size());
}

// A prepared statement, finalised when the holder goes.
class SqliteStatement {
public:
    SqliteStatement() = default;
    explicit SqliteStatement(sqlite3_stmt* stmt) : m_stmt(stmt) {}
    ~SqliteStatement() { Finalize(); }
    SqliteStatement(SqliteStatement&& other) noexcept : m_stmt(std::exchange(other.m_stmt, nullptr)) {}
    SqliteStatement& operator=(SqliteStatement&& other) noexcept
    {
        if (this != &other) {
            Finalize();
            m_stmt = std::exchange(other.m_stmt, nullptr);
        }
        return *this;
    }

    static SqliteStatement Prepare(sqlite3* db, const std::string& sql)
    {
        sqlite3_stmt* stmt = nullptr;
        const int rc = sqlite3_prepare_v2(db, sql.data(), TextLength(sql), &stmt, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(stmt);
            throw Error(rc, db);
        }
        return SqliteStatement(stmt);
    }

    sqlite3_stmt* Get() const { return m_stmt; }
    void Finalize()
    {
        if (m_stmt)
            sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

// Reads a column into `value`, reusing the storage of a text or byte array it holds.
void ReadColumn(sqlite3_stmt* stmt, int column, Variant& value)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        value = Variant(static_cast<int64_t>(sqlite3_column_int64(stmt, column)));
        return;
    case SQLITE_FLOAT:
        value = Variant(sqlite3_column_double(stmt, column));
        return;
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        const int size = sqlite3_column_bytes(stmt, column);
        value.AssignText(text ? text : "", text ? static_cast<size_t>(size) : 0);
        return;
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const unsigned char*>(sqlite3_column_blob(stmt, column));
        const int size = sqlite3_column_bytes(stmt, column);
        value.AssignBytes(data, data ? static_cast<size_t>(size) : 0);
        return;
    }
    default:  // NULL
        value.AssignText("", 0);
        return;
    }
}

// A query opened by ExecuteQuery. Its statement is finalised as soon as the last row has
// been stepped past, so that a finished query holds no read lock while it waits for the
// GetNextRecord that gives up its handle.
struct SqliteQuery {
    SqliteStatement statement;
    std::vector<std::string> names;
    // The last row handed out, with the block its fields live in. When its reader has let go
    // of it (nothing but this query holds the record, its list or a field), the next row is
    // read into it in place.
    boost::shared_ptr<DBRecord> last;
    boost::shared_ptr<DBField[]> block;

    // The last row, when nothing outside the query holds any of it and its list is as made.
    boost::shared_ptr<DBRecord> Reusable() const
    {
        if (!last || last.use_count() != 1)
            return {};
        const boost::shared_ptr<DBFieldList>& fields = last->GetDBFieldList();
        const size_t count = names.size();
        if (!fields || fields.use_count() != 1 || fields->size() != count ||
            block.use_count() != static_cast<long>(count) + 1)
            return {};
        for (size_t j = 0; j < count; ++j)
            if ((*fields)[j].get() != &block[j] || (*fields)[j]->GetFieldName() != names[j])
                return {};
        return last;
    }

    bool Ended() const { return statement.Get() == nullptr; }

    // Moves to the next row; finalises the statement after the last one.
    void Step(sqlite3* db)
    {
        sqlite3_stmt* stmt = statement.Get();
        if (!stmt)
            return;
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW)
            return;
        if (rc == SQLITE_DONE) {
            statement.Finalize();
            return;
        }
        DBException error = Error(rc, db);
        statement.Finalize();
        throw error;
    }
};

// Binds one field to parameter `index`; the text and bytes stay owned by the field, which
// outlives the step that uses them.
int Bind(sqlite3_stmt* stmt, int index, const DBField* field)
{
    if (!field)
        return sqlite3_bind_null(stmt, index);
    const Variant& value = field->GetFieldVal();
    switch (value.vt()) {
    case VT_I4:
        return sqlite3_bind_int(stmt, index, value.ToInt32());
    case VT_I8:
        return sqlite3_bind_int64(stmt, index, value.ToInt64());
    case VT_R8:
        return sqlite3_bind_double(stmt, index, value.ToDouble());
    case VT_BSTR: {
        const std::string& text = value.ToText();
        return sqlite3_bind_text(stmt, index, text.data(), TextLength(text), SQLITE_STATIC);
    }
    case VT_BYTES: {
        const ByteArray& bytes = value.ToBytes();
        // A null data pointer would bind NULL: an empty array is an empty blob.
        if (bytes.empty())
            return sqlite3_bind_zeroblob(stmt, index, 0);
        if (bytes.size() > static_cast<size_t>(INT_MAX))
            return SQLITE_TOOBIG;
        return sqlite3_bind_blob(stmt, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
    }
    default:
        return sqlite3_bind_null(stmt, index);
    }
}

std::string InsertText(const std::string& table, size_t count)
{
    std::string sql = "insert into " + table + " values (";
    for (size_t i = 0; i < count; ++i)
        sql += i ? ", ?" : "?";
    sql += ");";
    return sql;
}

} // namespace

class SQLiteConnect::Impl {
public:
    sqlite3* db = nullptr;
    QuerySlots<SqliteQuery> queries;
    // Prepared inserts by table and field count.
    std::map<std::pair<std::string, size_t>, SqliteStatement> inserts;

    sqlite3* Db() const
    {
        if (!db)
            throw DBException::NotOpen();
        return db;
    }

    void Exec(const std::string& sql) const
    {
        sqlite3* handle = Db();
        char* message = nullptr;
        const int rc = sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, &message);
        if (rc != SQLITE_OK) {
            const std::string text = message ? message : sqlite3_errmsg(handle);
            sqlite3_free(message);
            throw DBException(rc, CodeName(rc), text);
        }
    }

    sqlite3_stmt* InsertStatement(const std::string& table, size_t count)
    {
        auto key = std::make_pair(table, count);
        auto it = inserts.find(key);
        if (it == inserts.end())
            it = inserts.emplace(std::move(key), SqliteStatement::Prepare(Db(), InsertText(table, count))).first;
        return it->second.Get();
    }

    // The storage class of every column of the table's first row; empty for an empty
    // table. The query is finalised before this returns, so no read lock stays behind.
    std::vector<int> FirstRowKinds(const std::string& table) const
    {
        SqliteStatement statement = SqliteStatement::Prepare(Db(), "select * from " + SqlText::Text(table));
        sqlite3_stmt* stmt = statement.Get();
        std::vector<int> kinds;
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE)
            return kinds;
        if (rc != SQLITE_ROW)
            throw Error(rc, db);
        const int count = sqlite3_column_count(stmt);
        for (int j = 0; j < count; ++j)
            kinds.push_back(sqlite3_column_type(stmt, j));
        return kinds;
    }
};

SQLiteConnect::SQLiteConnect() : m(std::make_unique<Impl>()) {}

SQLiteConnect::~SQLiteConnect()
{
    try {
        CloseConnection();
    } catch (...) {
        // Closing does not fail in a way a destructor could report.
    }
}

int SQLiteConnect::ConnectDB(const std::string& path, OpenMode mode)
{
    CloseConnection();
    int flags = SQLITE_OPEN_READWRITE;
    if (mode == OpenMode::Create)
        flags |= SQLITE_OPEN_CREATE;
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        DBException error = Error(rc, db, ": " + path);
        sqlite3_close(db);
        throw error;
    }
    sqlite3_busy_timeout(db, DefaultBusyTimeoutMs);
    m->db = db;
    return 1;
}

void SQLiteConnect::SetPwd(const void* key, int length)
{
    sqlite3* db = m->Db();
    // No key: the file is read as a plain database.
    if (key && length > 0) {
        // Files of one template share its salt: their key is derived once a process.
        const char* file = sqlite3_db_filename(db, "main");
        const std::string raw = KeyDerivationCache::RawKeyFor(file ? file : "", key, length);
        const int rc = raw.empty() ? sqlite3_key(db, key, length)
                                   : sqlite3_key(db, raw.data(), static_cast<int>(raw.size()));
        if (rc != SQLITE_OK)
            throw Error(rc, db);
    }
    // The key is only tried when the file is first read: read now, so that a wrong key is
    // reported here, naming the file, and not by the first loader.
    try {
        SqliteStatement probe = SqliteStatement::Prepare(db, "select count(*) from sqlite_master;");
        const int rc = sqlite3_step(probe.Get());
        if (rc != SQLITE_ROW)
            throw Error(rc, db);
    } catch (const DBException& e) {
        const char* file = sqlite3_db_filename(db, "main");
        // A keyed file cut short by whole pages reads as malformed: it is damaged, whatever
        // the key.
        const char* cause = e.ErrorCode() == SQLITE_CORRUPT ? ": the file is damaged)" : ": wrong key, or not a database)";
        throw DBException(e.ErrorCode(), e.ErrorName(),
                          std::string(sqlite3_errstr(e.ErrorCode())) + " (" + (file ? file : "") + cause);
    }
    m->Exec("PRAGMA foreign_keys = ON;");
}

void SQLiteConnect::ChangePwd(const void* key, int length)
{
    sqlite3* db = m->Db();
    // Prepared inserts would hold the old pages' schema; they are cheap to make again.
    m->inserts.clear();
    // The salt stays with the file: the new key is derived once a process, as for SetPwd.
    const char* file = sqlite3_db_filename(db, "main");
    const std::string raw = KeyDerivationCache::RawKeyFor(file ? file : "", key, length);
    const int rc = raw.empty() ? sqlite3_rekey(db, key, length)
                               : sqlite3_rekey(db, raw.data(), static_cast<int>(raw.size()));
    if (rc != SQLITE_OK)
        throw Error(rc, db);
}

void SQLiteConnect::SetBusyTimeout(int milliseconds)
{
    sqlite3_busy_timeout(m->Db(), milliseconds);
}

bool SQLiteConnect::IsOpen() const
{
    return m->db != nullptr;
}

void SQLiteConnect::BeginTransaction()
{
    m->Exec("begin transaction;");
}

void SQLiteConnect::CommitTransaction()
{
    m->Exec("commit transaction;");
}

void SQLiteConnect::RollbackTransaction()
{
    // Nothing to undo on a closed connection (closing rolled back), nor when SQLite has
    // already ended the transaction itself after an error.
    if (!m->db || sqlite3_get_autocommit(m->db))
        return;
    m->Exec("rollback transaction;");
}

int SQLiteConnect::ExecuteQuery(const std::string& sql)
{
    sqlite3* db = m->Db();
    auto query = std::make_unique<SqliteQuery>();
    query->statement = SqliteStatement::Prepare(db, sql);
    if (sqlite3_stmt* stmt = query->statement.Get()) {
        const int count = sqlite3_column_count(stmt);
        query->names.reserve(count);
        for (int j = 0; j < count; ++j) {
            const char* name = sqlite3_column_name(stmt, j);
            query->names.emplace_back(name ? name : "");
        }
    }
    query->Step(db);
    return m->queries.Add(std::move(query));
}

boost::shared_ptr<DBRecord> SQLiteConnect::GetNextRecord(int handle)
{
    sqlite3* db = m->Db();
    SqliteQuery& query = m->queries.At(handle);
    if (query.Ended()) {
        m->queries.Release(handle);
        return {};
    }
    sqlite3_stmt* stmt = query.statement.Get();
    const size_t count = query.names.size();
    boost::shared_ptr<DBRecord> record = query.Reusable();
    if (!record) {
        // The row's fields live in one block that each field's pointer shares: one
        // allocation a row in place of one a column, and none once rows are read in place.
        query.block = boost::make_shared<DBField[]>(count);
        auto fields = boost::make_shared<DBFieldList>(count);
        for (size_t j = 0; j < count; ++j) {
            query.block[j].SetFieldName(query.names[j]);
            (*fields)[j] = boost::shared_ptr<DBField>(query.block, &query.block[j]);
        }
        record = boost::make_shared<DBRecord>(std::move(fields));
        query.last = record;
    }
    for (size_t j = 0; j < count; ++j)
        ReadColumn(stmt, static_cast<int>(j), query.block[j].Value());
    try {
        query.Step(db);
    } catch (...) {
        m->queries.Release(handle);
        throw;
    }
    return record;
}

int SQLiteConnect::ExecuteModify(const std::string& sql, int wrap)
{
    m->Db();
    DBTransaction::RunWrapped(*this, wrap, [&] { m->Exec(sql); });
    return 1;
}

int SQLiteConnect::InsertRecord(const std::string& table, boost::shared_ptr<DBFieldList> fields, int wrap)
{
    sqlite3* db = m->Db();
    if (fields)
        fields->CheckFinite();
    const size_t count = fields ? fields->size() : 0;
    DBTransaction::RunWrapped(*this, wrap, [&] {
        sqlite3_stmt* stmt = m->InsertStatement(table, count);
        struct Reset {
            sqlite3_stmt* stmt;
            ~Reset()
            {
                sqlite3_reset(stmt);
                sqlite3_clear_bindings(stmt);
            }
        } reset{stmt};
        for (size_t i = 0; i < count; ++i) {
            const int rc = Bind(stmt, static_cast<int>(i + 1), (*fields)[i].get());
            if (rc != SQLITE_OK)
                throw Error(rc, db);
        }
        const int rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE)
            throw Error(rc, db);
    });
    return 1;
}

boost::shared_ptr<std::vector<std::string>> SQLiteConnect::GetTableNameList()
{
    auto names = boost::make_shared<std::vector<std::string>>();
    const int handle = ExecuteQuery("select name from sqlite_master where type='table' ORDER BY name;");
    while (auto record = GetNextRecord(handle))
        names->push_back(record->GetDBFieldList()->at(0)->AsText());
    return names;
}

namespace {

// The placeholder of a column of the given storage class; "%b" for a blob only in the
// column format list.
std::string Placeholder(int kind, bool withBlob)
{
    switch (kind) {
    case SQLITE_INTEGER: return "%" PRId64;
    case SQLITE_FLOAT: return "%f";
    case SQLITE_BLOB: return withBlob ? "%b" : "";
    default: return "'%s'";  // TEXT, and NULL, which reads as a text
    }
}

} // namespace

std::string SQLiteConnect::GetTableInsertSQL(const std::string& table)
{
    const std::vector<int> kinds = m->FirstRowKinds(table);
    if (kinds.empty())
        return {};
    std::string sql = "insert into " + table + " values (";
    for (size_t j = 0; j < kinds.size(); ++j) {
        if (j)
            sql += ", ";
        sql += Placeholder(kinds[j], false);
    }
    sql += ");";
    return sql;
}

boost::shared_ptr<std::vector<std::string>> SQLiteConnect::GetColFormatList(const std::string& table)
{
    auto formats = boost::make_shared<std::vector<std::string>>();
    for (int kind : m->FirstRowKinds(table))
        formats->push_back(Placeholder(kind, true));
    return formats;
}

void SQLiteConnect::EnableFKConstraint(int enable)
{
    m->Exec(enable ? "PRAGMA foreign_keys = ON;" : "PRAGMA foreign_keys = OFF;");
}

void SQLiteConnect::CloseConnection()
{
    if (!m->db)
        return;
    m->queries.Clear();
    m->inserts.clear();
    if (!sqlite3_get_autocommit(m->db))
        sqlite3_exec(m->db, "rollback transaction;", nullptr, nullptr, nullptr);
    sqlite3_close_v2(m->db);
    m->db = nullptr;
}

} // namespace Quorvant
