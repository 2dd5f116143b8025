/*
 * Implements a database connection over ODBC, sending statements as UTF-16 and returning rows as
 * named fields with UTF-8 text or typed values. ConnectDB must succeed before statements can run.
 * ExecuteQuery keeps the executed statement in a slot and returns its handle; GetNextRecord
 * fetches through that handle and releases it after the last row or on a failure. ExecuteModify
 * and InsertRecord can wrap their work in a transaction, which is made by switching autocommit off
 * and back on. Failed ODBC calls generally surface as DBException with the driver's diagnostics,
 * and closing the connection drops the open queries and rolls back an open transaction.
 */
#include "dbwrapper/SQLSvrConnect.h"

#include "dbwrapper/DBException.h"
#include "dbwrapper/DBTransaction.h"
#include "dbwrapper/QuerySlots.h"
#include "dbwrapper/Utf16Text.h"

#include <sql.h>
#include <sqlext.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <limits>

namespace Quorvant {

// WidePtr and Narrow reinterpret one type as the other, so a platform with wider SQLWCHAR must
// fail to build rather than pass garbled text.
static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "ODBC wide characters are UTF-16 code units");

namespace {

std::u16string Wide(const std::string& text)
{
    return Utf16Text::FromUtf8(text);
}

// The pointer lasts only as long as the string is alive and unchanged, so callers keep the text in
// a named variable across the ODBC call.
SQLWCHAR* WidePtr(std::u16string& text)
{
    return reinterpret_cast<SQLWCHAR*>(text.data());
}

// The length is in UTF-16 code units, not bytes: a character outside the basic plane counts as 2.
SQLINTEGER WideLength(const std::u16string& text)
{
    if (text.size() > static_cast<size_t>(std::numeric_limits<SQLINTEGER>::max()))
        throw DBException(DBException::OdbcCode, "QVDB_TOO_LONG", "statement too long");
    return static_cast<SQLINTEGER>(text.size());
}

std::string Narrow(const SQLWCHAR* text, size_t length)
{
    return Utf16Text::ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(text), length));
}

// Takes every occurrence of the secrets out of a driver's message.
void Scrub(std::string& text, const std::vector<std::string>& secrets)
{
    // An empty secret would match at every position, so it is skipped. The search resumes after
    // the three asterisks, so that a secret such as "*" cannot match its own replacement for ever:
    // with "ab", "xaby" becomes "x***y" and the search goes on at index 4.
    for (const std::string& secret : secrets) {
        if (secret.empty())
            continue;
        for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 3))
            text.replace(at, secret.size(), "***");
    }
}

// The error of a failed call on the handle: the first record's SQLSTATE and native code,
// the texts of all its records.
DBException Diagnostic(SQLSMALLINT type, SQLHANDLE handle, const std::vector<std::string>& secrets = {})
{
    // The general ODBC error state, kept when the driver offers no record or there is no handle to
    // ask.
    std::string state = "HY000";
    SQLINTEGER native = 0;
    std::string text;
    // Records are numbered from 1. A null handle skips the loop, and at most 8 records are joined.
    for (SQLSMALLINT record = 1; handle && record <= 8; ++record) {
        SQLWCHAR recordState[6] = {};
        SQLINTEGER recordNative = 0;
        std::vector<SQLWCHAR> message(512);
        SQLSMALLINT length = 0;
        SQLRETURN rc = SQLGetDiagRecW(type, handle, record, recordState, &recordNative, message.data(),
                                      static_cast<SQLSMALLINT>(message.size()), &length);
        // The reported length leaves out the terminating zero, so 512 units hold a message of up
        // to 511. A longer one is read again into a buffer of length + 1.
        if (rc == SQL_SUCCESS_WITH_INFO && length >= static_cast<SQLSMALLINT>(message.size())) {
            message.resize(static_cast<size_t>(length) + 1);
            rc = SQLGetDiagRecW(type, handle, record, recordState, &recordNative, message.data(),
                                static_cast<SQLSMALLINT>(message.size()), &length);
        }
        // Normally SQL_NO_DATA, meaning that the previous record was the last.
        if (!SQL_SUCCEEDED(rc))
            break;
        if (record == 1) {
            state = Narrow(recordState, 5);
            native = recordNative;
        }
        if (!text.empty())
            text += "; ";
        text += Narrow(message.data(), std::min<size_t>(static_cast<size_t>(std::max<SQLSMALLINT>(length, 0)), message.size() - 1));
    }
    if (text.empty())
        text = "the ODBC call failed";
    // Done on the joined text, so the secrets are taken out of every record's message at once.
    Scrub(text, secrets);
    return DBException(native, state, text);
}

// SQL_SUCCESS_WITH_INFO passes as success. Check a result before making another call on the same
// handle, since that call discards the diagnostics of this one.
void CheckCall(SQLRETURN rc, SQLSMALLINT type, SQLHANDLE handle)
{
    if (!SQL_SUCCEEDED(rc))
        throw Diagnostic(type, handle);
}

// A statement handle, freed when the holder goes.
class Statement {
public:
    explicit Statement(SQLHDBC dbc)
    {
        // When the allocation fails there is no statement handle to ask, so the error is read from
        // the connection.
        CheckCall(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &m_stmt), SQL_HANDLE_DBC, dbc);
    }
    ~Statement()
    {
        if (m_stmt)
            SQLFreeHandle(SQL_HANDLE_STMT, m_stmt);
    }
    // A copy would free the same handle a second time.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    SQLHSTMT Get() const { return m_stmt; }
    void Check(SQLRETURN rc) const { CheckCall(rc, SQL_HANDLE_STMT, m_stmt); }

    // Runs the text; SQL_NO_DATA (a change that touched no row) is success.
    void ExecDirect(const std::string& sql) const
    {
        std::u16string text = Wide(sql);
        const SQLRETURN rc = SQLExecDirectW(m_stmt, WidePtr(text), WideLength(text));
        if (rc != SQL_NO_DATA)
            Check(rc);
    }

private:
    SQLHSTMT m_stmt = SQL_NULL_HSTMT;
};

struct Column {
    std::string name;
    SQLSMALLINT type = 0;
};

// An executed statement with its column descriptions, taken once so that each fetched row can be
// converted without describing the columns again.
struct Query {
    explicit Query(SQLHDBC dbc) : statement(dbc) {}
    Statement statement;
    std::vector<Column> columns;
};

// Reads a text or binary column whole: a first chunk, then the rest in one piece when the
// driver tells the length, or in growing chunks when it does not. Returns false for NULL.
bool ReadWhole(const Statement& statement, SQLUSMALLINT column, SQLSMALLINT cType, std::vector<unsigned char>& out)
{
    // A wide text chunk ends with a terminating zero character; binary data has none.
    const size_t terminator = cType == SQL_C_WCHAR ? sizeof(SQLWCHAR) : 0;
    out.clear();
    std::vector<unsigned char> buffer(4096 + terminator);
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN rc = SQLGetData(statement.Get(), column, cType, buffer.data(),
                                        static_cast<SQLLEN>(buffer.size()), &indicator);
        // An earlier pass already took the last of the data, so what has been gathered is the
        // whole value.
        if (rc == SQL_NO_DATA)
            return true;
        statement.Check(rc);
        if (indicator == SQL_NULL_DATA)
            return false;
        // Counts only the bytes that carry data: a text buffer of 4098 bytes gives 4096 and leaves
        // 2 for the terminator, which must not end up between two chunks.
        const size_t room = buffer.size() - terminator;
        // The return code alone does not prove truncation, as it also covers other warnings; the
        // indicator, the bytes that were left before this call, decides. For 10000 bytes of text
        // the first pass takes 4096 and asks for the remaining 5904, and the second finds an
        // indicator of 5904 that fits.
        const bool truncated = rc == SQL_SUCCESS_WITH_INFO && (indicator == SQL_NO_TOTAL || static_cast<size_t>(indicator) > room);
        if (!truncated) {
            out.insert(out.end(), buffer.begin(), buffer.begin() + static_cast<ptrdiff_t>(std::min<size_t>(indicator, room)));
            return true;
        }
        out.insert(out.end(), buffer.begin(), buffer.begin() + static_cast<ptrdiff_t>(room));
        // With no total known the room doubles on each pass: 4096, 8192, 16384.
        const size_t rest = indicator == SQL_NO_TOTAL ? room * 2 : static_cast<size_t>(indicator) - room;
        buffer.resize(std::max<size_t>(rest, 16) + terminator);
    }
}

// Converts the current row's value by the column's SQL type. NULL becomes an empty string for all
// types, so a caller cannot tell it from an empty text.
Variant ReadValue(const Statement& statement, SQLUSMALLINT column, const Column& info)
{
    SQLLEN indicator = 0;
    switch (info.type) {
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT: {
        // Every integer type is fetched as 64 bits and narrowed by the column type as well as the
        // value: 7 from an INTEGER column gives a 32-bit integer, 7 from a BIGINT column stays
        // 64-bit.
        SQLBIGINT value = 0;
        statement.Check(SQLGetData(statement.Get(), column, SQL_C_SBIGINT, &value, 0, &indicator));
        if (indicator == SQL_NULL_DATA)
            return Variant(std::string());
        // An unsigned INTEGER past the 32-bit range keeps its value as a 64-bit integer.
        if (info.type != SQL_BIGINT && value >= INT32_MIN && value <= INT32_MAX)
            return Variant(static_cast<int32_t>(value));
        return Variant(static_cast<int64_t>(value));
    }
    case SQL_DOUBLE:
    case SQL_FLOAT: {
        double value = 0;
        statement.Check(SQLGetData(statement.Get(), column, SQL_C_DOUBLE, &value, 0, &indicator));
        if (indicator == SQL_NULL_DATA)
            return Variant(std::string());
        return Variant(value);
    }
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_LONGVARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
    case SQL_WLONGVARCHAR: {
        // Narrow character columns are requested as wide text too, so the driver does the
        // conversion from their code page and one path to UTF-8 serves all six types.
        std::vector<unsigned char> bytes;
        if (!ReadWhole(statement, column, SQL_C_WCHAR, bytes))
            return Variant(std::string());
        std::u16string text(bytes.size() / sizeof(char16_t), u'\0');
        if (!text.empty())
            std::memcpy(text.data(), bytes.data(), text.size() * sizeof(char16_t));
        return Variant(Utf16Text::ToUtf8(text));
    }
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY: {
        ByteArray bytes;
        if (!ReadWhole(statement, column, SQL_C_BINARY, bytes))
            return Variant(std::string());
        return Variant(std::move(bytes));
    }
    default: {
        // Only whether the value is NULL matters here.
        char probe[64];
        // A value longer than the probe is cut with SQL_SUCCESS_WITH_INFO, which passes the check.
        // A non-null value of these types comes back as a default Variant, without its content.
        statement.Check(SQLGetData(statement.Get(), column, SQL_C_CHAR, probe, sizeof probe, &indicator));
        return indicator == SQL_NULL_DATA ? Variant(std::string()) : Variant();
    }
    }
}

// The value between the two marks, with the closing mark doubled inside it.
std::string Enclosed(const std::string& value, char open, char close)
{
    // Only the closing mark can end the value early, so only that one is doubled: a]b in square
    // brackets becomes [a]]b].
    std::string out(1, open);
    for (char c : value) {
        out += c;
        if (c == close)
            out += close;
    }
    return out + close;
}

// Quotes a table or column name for SQL text, where it cannot be sent as a parameter.
std::string Bracketed(const std::string& name)
{
    return Enclosed(name, '[', ']');
}

// Keeps a connection attribute in one piece even with a semicolon inside: p;}w becomes {p;}}w}.
std::string Braced(const std::string& value)
{
    return Enclosed(value, '{', '}');
}

// The value of every password attribute of a connection string, to keep out of errors.
std::vector<std::string> Secrets(const std::string& connection)
{
    // The whole string comes first so that Scrub looks for it before its parts; once a password
    // inside it had been replaced, it would no longer match.
    std::vector<std::string> secrets{connection};
    size_t i = 0;
    while (i < connection.size()) {
        const size_t equals = connection.find('=', i);
        if (equals == std::string::npos)
            break;
        std::string key = connection.substr(i, equals - i);
        // Attribute names are compared in upper case and without leading spaces, so " pwd" counts
        // as PWD.
        for (char& c : key)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        while (!key.empty() && key.front() == ' ')
            key.erase(key.begin());
        std::string value;
        size_t j = equals + 1;
        // Undoes the quoting of Braced: {a}}b} is collected as a}b, the password itself. A
        // semicolon inside the braces belongs to the value.
        if (j < connection.size() && connection[j] == '{') {
            for (++j; j < connection.size(); ++j) {
                if (connection[j] == '}') {
                    if (j + 1 < connection.size() && connection[j + 1] == '}') {
                        value += '}';
                        ++j;
                        continue;
                    }
                    ++j;
                    break;
                }
                value += connection[j];
            }
            // Whatever stands between the closing brace and the next semicolon is skipped.
            const size_t semicolon = connection.find(';', j);
            j = semicolon == std::string::npos ? connection.size() : semicolon;
        } else {
            const size_t semicolon = connection.find(';', j);
            const size_t end = semicolon == std::string::npos ? connection.size() : semicolon;
            value = connection.substr(j, end - j);
            j = end;
        }
        if (key == "PWD" || key == "PASSWORD")
            secrets.push_back(value);
        // Steps over the semicolon; after the last attribute this goes past the end and stops the
        // loop.
        i = j + 1;
    }
    return secrets;
}

// Storage for one bound value. ODBC keeps the addresses of these members and reads them when the
// statement executes, so the object must stay in place until then.
struct Parameter {
    int32_t i4 = 0;
    int64_t i8 = 0;
    double r8 = 0;
    std::u16string text;
    SQLLEN indicator = 0;
};

// Binds one value by its Variant type; index counts from 1. A null field, like a Variant of a type
// not listed, is sent as NULL.
void BindParameter(const Statement& statement, SQLUSMALLINT index, const DBField* field, Parameter& p)
{
    static unsigned char emptyBytes[1] = {0};
    static const Variant none;
    const Variant& value = field ? field->GetFieldVal() : none;
    SQLRETURN rc;
    switch (value.vt()) {
    case VT_I4:
        p.i4 = value.ToInt32();
        // Without an indicator the value counts as non-null, and the fixed-size C type makes a
        // length unnecessary.
        rc = SQLBindParameter(statement.Get(), index, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &p.i4, 0, nullptr);
        break;
    case VT_I8:
        p.i8 = value.ToInt64();
        rc = SQLBindParameter(statement.Get(), index, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &p.i8, 0, nullptr);
        break;
    case VT_R8:
        p.r8 = value.ToDouble();
        rc = SQLBindParameter(statement.Get(), index, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &p.r8, 0, nullptr);
        break;
    case VT_BSTR: {
        p.text = Wide(value.ToText());
        // The indicator is in bytes and the column size in characters: "abc" gives 6 and 3. The
        // size is kept at 1 or more for an empty text because drivers may refuse a size of 0; the
        // indicator of 0 still sends it empty. Beyond 4000 characters the long type is needed.
        p.indicator = static_cast<SQLLEN>(p.text.size() * sizeof(SQLWCHAR));
        const SQLULEN size = std::max<SQLULEN>(p.text.size(), 1);
        rc = SQLBindParameter(statement.Get(), index, SQL_PARAM_INPUT, SQL_C_WCHAR,
                              size > 4000 ? SQL_WLONGVARCHAR : SQL_WVARCHAR, size, 0, WidePtr(p.text),
                              p.indicator, &p.indicator);
        break;
    }
    case VT_BYTES: {
        // The field is alive until the statement has run: its bytes are bound in place.
        const ByteArray& bytes = value.ToBytes();
        // Here both the indicator and the size are in bytes, hence the limit of 8000 instead of
        // 4000.
        p.indicator = static_cast<SQLLEN>(bytes.size());
        const SQLULEN size = std::max<SQLULEN>(bytes.size(), 1);
        // An empty array may have a null data pointer, so a static byte gives the driver a valid
        // address. With an indicator of 0 the byte is not sent, and the value arrives empty rather
        // than NULL.
        void* data = bytes.empty() ? emptyBytes : const_cast<unsigned char*>(bytes.data());
        rc = SQLBindParameter(statement.Get(), index, SQL_PARAM_INPUT, SQL_C_BINARY,
                              size > 8000 ? SQL_LONGVARBINARY : SQL_VARBINARY, size, 0, data, p.indicator,
                              &p.indicator);
        break;
    }
    default:
        p.indicator = SQL_NULL_DATA;
        rc = SQLBindParameter(statement.Get(), index, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 1, 0, nullptr, 0,
                              &p.indicator);
        break;
    }
    statement.Check(rc);
}

} // namespace

// The connection's state. The environment handle lives as long as the object, the connection
// handle only from a successful ConnectDB to CloseConnection; inTransaction is true while
// autocommit is switched off for a transaction.
class SQLSvrConnect::Impl {
public:
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    bool inTransaction = false;
    QuerySlots<Query> queries;

    SQLHDBC Dbc() const
    {
        if (!dbc)
            throw DBException::NotOpen();
        return dbc;
    }

    // Uses the handle unchecked, so callers establish first that the connection is open. ODBC
    // takes this integer attribute in the pointer argument itself.
    void SetAutoCommit(bool on) const
    {
        CheckCall(SQLSetConnectAttrW(dbc, SQL_ATTR_AUTOCOMMIT,
                                 reinterpret_cast<SQLPOINTER>(static_cast<uintptr_t>(on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF)),
                                 SQL_IS_UINTEGER),
              SQL_HANDLE_DBC, dbc);
    }

    void EndTransaction(SQLSMALLINT completion)
    {
        // The flag falls only after the transaction has ended: a failed commit throws with it
        // still set, and the destructor of DBTransaction can then roll back. Autocommit comes
        // last, because switching it on during an open transaction would commit it.
        CheckCall(SQLEndTran(SQL_HANDLE_DBC, dbc, completion), SQL_HANDLE_DBC, dbc);
        inTransaction = false;
        SetAutoCommit(true);
    }

    // Runs the text and every result it gives, so that a failing later statement of a
    // batch is reported too.
    void Exec(const std::string& sql) const
    {
        Statement statement(Dbc());
        statement.ExecDirect(sql);
        for (;;) {
            // Moves on to the next statement's result. In a batch of two, an error in the second
            // is reported by this call, not by ExecDirect.
            const SQLRETURN rc = SQLMoreResults(statement.Get());
            if (rc == SQL_NO_DATA)
                break;
            statement.Check(rc);
        }
    }
};

SQLSvrConnect::SQLSvrConnect() : m(std::make_unique<Impl>())
{
    // Without an environment there is no handle to read diagnostics from, hence the fixed message.
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m->env)))
        throw DBException(DBException::OdbcCode, "QVDB_ODBC", "the ODBC environment cannot be created");
    // ODBC requires the version to be declared before a connection handle is allocated from the
    // environment.
    CheckCall(SQLSetEnvAttr(m->env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0),
          SQL_HANDLE_ENV, m->env);
}

SQLSvrConnect::~SQLSvrConnect()
{
    try {
        CloseConnection();
    } catch (...) {
        // Closing does not fail in a way a destructor could report.
    }
    // Comes after CloseConnection because an environment cannot be freed while it still has a
    // connection handle.
    if (m->env)
        SQLFreeHandle(SQL_HANDLE_ENV, m->env);
}

std::string SQLSvrConnect::BuildConnectionString(const std::string& server, const std::string& database,
                                                 const std::string& user, const std::string& password,
                                                 const std::string& driver)
{
    return "Driver=" + Braced(driver) + ";Server=" + Braced(server) + ";Database=" + Braced(database) +
           ";UID=" + Braced(user) + ";PWD=" + Braced(password) + ";";
}

int SQLSvrConnect::ConnectDB(const std::string& server, const std::string& database, const std::string& user,
                             const std::string& password, const std::string& driver)
{
    return ConnectDB(BuildConnectionString(server, database, user, password, driver));
}

int SQLSvrConnect::ConnectDB(const std::string& connectionString)
{
    // The old connection goes first, so a failed attempt leaves the object closed, not on its
    // former database.
    CloseConnection();
    std::u16string text = Wide(connectionString);
    // SQLDriverConnectW takes a 16-bit length, so a longer text would be cut by the cast. Checked
    // before the handle is allocated, so there is nothing to free.
    if (text.size() > static_cast<size_t>(SHRT_MAX))
        throw DBException(DBException::OdbcCode, "QVDB_TOO_LONG", "connection string too long");
    SQLHDBC dbc = SQL_NULL_HDBC;
    CheckCall(SQLAllocHandle(SQL_HANDLE_DBC, m->env, &dbc), SQL_HANDLE_ENV, m->env);
    // A server that does not answer fails the connection after this many seconds.
    SQLSetConnectAttrW(dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(static_cast<uintptr_t>(30)), SQL_IS_UINTEGER);
    // Incomplete connection details fail the call instead of opening a driver dialog.
    const SQLRETURN rc = SQLDriverConnectW(dbc, nullptr, WidePtr(text), static_cast<SQLSMALLINT>(text.size()), nullptr, 0,
                                           nullptr, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) {
        // The diagnostics belong to the handle and must be read before it is freed. The secrets
        // are passed because a driver may repeat parts of the connection string in its message.
        DBException error = Diagnostic(SQL_HANDLE_DBC, dbc, Secrets(connectionString));
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        throw error;
    }
    // Stored only on success, so a non-null handle means a connected one, which IsOpen and Dbc
    // rely on.
    m->dbc = dbc;
    return 1;
}

bool SQLSvrConnect::IsOpen() const
{
    return m->dbc != SQL_NULL_HDBC;
}

void SQLSvrConnect::BeginTransaction()
{
    // Called only for its check: it throws when the connection is not open.
    m->Dbc();
    if (m->inTransaction)
        throw DBException(DBException::TransactionCode, "QVDB_TRANSACTION", "a transaction is already open");
    // ODBC has no call to begin a transaction; with autocommit off, the next statement starts one.
    // The flag follows, so a failure here leaves no transaction recorded.
    m->SetAutoCommit(false);
    m->inTransaction = true;
}

void SQLSvrConnect::CommitTransaction()
{
    m->Dbc();
    if (!m->inTransaction)
        throw DBException(DBException::TransactionCode, "QVDB_TRANSACTION", "no transaction is open");
    m->EndTransaction(SQL_COMMIT);
}

void SQLSvrConnect::RollbackTransaction()
{
    // Unlike a commit, a rollback with nothing open is silently accepted, so DBTransaction can be
    // destroyed after the connection was closed.
    if (!m->dbc || !m->inTransaction)
        return;
    m->EndTransaction(SQL_ROLLBACK);
}

int SQLSvrConnect::ExecuteQuery(const std::string& sql)
{
    // Owned locally until the end, so a failure while describing the columns frees the statement
    // and takes up no slot.
    auto query = std::make_unique<Query>(m->Dbc());
    const Statement& statement = query->statement;
    statement.ExecDirect(sql);
    SQLSMALLINT count = 0;
    // Zero for a statement that returns no rows; the first GetNextRecord then just releases the
    // handle.
    statement.Check(SQLNumResultCols(statement.Get(), &count));
    for (SQLUSMALLINT j = 1; j <= count; ++j) {
        std::vector<SQLWCHAR> name(128);
        SQLSMALLINT length = 0;
        Column column;
        SQLULEN size = 0;
        SQLSMALLINT digits = 0;
        SQLSMALLINT nullable = 0;
        statement.Check(SQLDescribeColW(statement.Get(), j, name.data(), static_cast<SQLSMALLINT>(name.size()), &length,
                                        &column.type, &size, &digits, &nullable));
        // 128 units hold a name of 127 characters and its terminator; one of 128 is described
        // again with room for 129.
        if (length >= static_cast<SQLSMALLINT>(name.size())) {
            name.resize(static_cast<size_t>(length) + 1);
            statement.Check(SQLDescribeColW(statement.Get(), j, name.data(), static_cast<SQLSMALLINT>(name.size()),
                                            &length, &column.type, &size, &digits, &nullable));
        }
        column.name = Narrow(name.data(), static_cast<size_t>(std::max<SQLSMALLINT>(length, 0)));
        query->columns.push_back(std::move(column));
    }
    return m->queries.Add(std::move(query));
}

boost::shared_ptr<DBRecord> SQLSvrConnect::GetNextRecord(int handle)
{
    m->Dbc();
    Query& query = m->queries.At(handle);
    try {
        // A statement without a result set (no columns) has no row to fetch.
        const SQLRETURN rc = query.columns.empty() ? SQL_NO_DATA : SQLFetch(query.statement.Get());
        if (rc == SQL_NO_DATA) {
            // The handle is free from here on and the next query may take it, so a caller must
            // stop at the first empty record. The query reference is dangling after this and must
            // not be used.
            m->queries.Release(handle);
            return {};
        }
        query.statement.Check(rc);
        auto fields = boost::make_shared<DBFieldList>();
        fields->reserve(query.columns.size());
        // Columns are read from left to right, the order in which every ODBC driver supports
        // SQLGetData. Its column numbers start at 1, hence j + 1.
        for (size_t j = 0; j < query.columns.size(); ++j)
            fields->push_back(boost::make_shared<DBField>(
                query.columns[j].name, ReadValue(query.statement, static_cast<SQLUSMALLINT>(j + 1), query.columns[j])));
        return boost::make_shared<DBRecord>(std::move(fields));
    } catch (...) {
        // A failed fetch or conversion ends the query, so the caller has no handle to clean up.
        m->queries.Release(handle);
        throw;
    }
}

int SQLSvrConnect::ExecuteModify(const std::string& sql, int wrap)
{
    m->Dbc();
    // With wrap at zero the text runs in the caller's transaction, or commits by itself when none
    // is open. Success is always 1; a failure arrives as an exception.
    DBTransaction::RunWrapped(*this, wrap, [&] { m->Exec(sql); });
    return 1;
}

int SQLSvrConnect::InsertRecord(const std::string& table, boost::shared_ptr<DBFieldList> fields, int wrap)
{
    SQLHDBC dbc = m->Dbc();
    if (fields)
        fields->CheckFinite();
    const size_t count = fields ? fields->size() : 0;
    std::string names;
    std::string marks;
    for (size_t i = 0; i < count; ++i) {
        const DBField* field = (*fields)[i].get();
        // Names and marks grow in step: fields a and b give "[a], [b]" and "?, ?", so the
        // parameter numbers used for binding match the columns.
        names += (i ? ", " : "") + Bracketed(field ? field->GetFieldName() : std::string());
        marks += i ? ", ?" : "?";
    }
    const std::string sql = "INSERT INTO " + Bracketed(table) + " (" + names + ") VALUES (" + marks + ")";
    DBTransaction::RunWrapped(*this, wrap, [&] {
        Statement statement(dbc);
        std::u16string text = Wide(sql);
        statement.Check(SQLPrepareW(statement.Get(), WidePtr(text), WideLength(text)));
        // Created at full size before the first bind: growing the vector later would move the
        // parameters away from the addresses ODBC holds.
        std::vector<Parameter> parameters(count);
        for (size_t i = 0; i < count; ++i)
            BindParameter(statement, static_cast<SQLUSMALLINT>(i + 1), (*fields)[i].get(), parameters[i]);
        const SQLRETURN rc = SQLExecute(statement.Get());
        if (rc != SQL_NO_DATA)
            statement.Check(rc);
    });
    return 1;
}

boost::shared_ptr<std::vector<std::string>> SQLSvrConnect::GetTableNameList()
{
    m->Dbc();
    return boost::make_shared<std::vector<std::string>>();
}

std::string SQLSvrConnect::GetTableInsertSQL(const std::string&)
{
    m->Dbc();
    return {};
}

boost::shared_ptr<std::vector<std::string>> SQLSvrConnect::GetColFormatList(const std::string&)
{
    m->Dbc();
    return boost::make_shared<std::vector<std::string>>();
}

std::string SQLSvrConnect::FKConstraintQuery(int enable)
{
    // Builds a query whose rows are themselves statements, one for each foreign key (a) with its
    // table (b). With enable at zero a row reads like: ALTER TABLE [Part] NOCHECK CONSTRAINT
    // FK_Part;
    return std::string("select  'ALTER TABLE ['  + b.name +  '] ") + (enable ? "CHECK" : "NOCHECK") +
           " CONSTRAINT ' +  a.name +';' as DisableFK from  sysobjects  a ,sysobjects b where  a.xtype ='f' and  "
           "a.parent_obj = b.id";
}

void SQLSvrConnect::ExecuteEachRow(const std::string& query)
{
    // All rows are read before the first statement runs: a server may allow only one
    // active result on a connection.
    std::vector<std::string> statements;
    const int handle = ExecuteQuery(query);
    while (auto record = GetNextRecord(handle))
        if (!record->GetDBFieldList()->empty())
            statements.push_back(record->GetDBFieldList()->at(0)->AsText());
    // Wrap is 0, so the statements join a transaction the caller has open; without one, each
    // commits by itself and a failure halfway keeps those already run.
    for (const std::string& statement : statements)
        ExecuteModify(statement, 0);
}

void SQLSvrConnect::EnableFKConstraint(int enable)
{
    ExecuteEachRow(FKConstraintQuery(enable));
}

void SQLSvrConnect::CloseConnection()
{
    if (!m->dbc)
        return;
    // Statement handles must be freed while their connection still exists, and the open
    // transaction must end before SQLDisconnect, which refuses to disconnect during one. Results
    // are ignored from here on so that the handle is released in any case; a second call returns
    // at the check above.
    m->queries.Clear();
    if (m->inTransaction)
        SQLEndTran(SQL_HANDLE_DBC, m->dbc, SQL_ROLLBACK);
    m->inTransaction = false;
    SQLDisconnect(m->dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, m->dbc);
    m->dbc = SQL_NULL_HDBC;
}

} // namespace Quorvant
