#pragma once
// The connection over a SQL Server database through ODBC (unixODBC with the driver the
// user names; Debian's FreeTDS driver registers as "FreeTDS"). Any other ODBC driver works
// through ConnectDB(connection string).
//
// Values read, by the column's ODBC type: TINYINT, SMALLINT, INTEGER -> VT_I4 (an
// unsigned value past the 32-bit range -> VT_I8); DOUBLE, FLOAT -> VT_R8; BIGINT -> VT_I8;
// character types -> VT_BSTR; binary types -> byte array; NULL -> empty VT_BSTR; any other
// type -> VT_EMPTY. Texts and bytes are read whole, in chunks.
//
// InsertRecord matches columns by the fields' names. The table list, insert template and
// column formats are empty on this connection.
#include "dbwrapper/DBConnect.h"

#include <memory>
#include <string>

namespace Quorvant {

class SQLSvrConnect : public DBConnect {
public:
    static constexpr const char* DefaultDriver = "FreeTDS";

    SQLSvrConnect();
    ~SQLSvrConnect() override;
    SQLSvrConnect(const SQLSvrConnect&) = delete;
    SQLSvrConnect& operator=(const SQLSvrConnect&) = delete;

    // Connects to a database on a server with a user name and password. Returns 1.
    int ConnectDB(const std::string& server, const std::string& database, const std::string& user,
                  const std::string& password, const std::string& driver = DefaultDriver);
    // Connects with a whole ODBC connection string. The string is never logged nor shown
    // in an error. Returns 1.
    int ConnectDB(const std::string& connectionString);
    bool IsOpen() const;

    // "Driver={d};Server={s};Database={db};UID={u};PWD={p};", every value in braces with
    // '}' doubled, so that no value can add an attribute.
    static std::string BuildConnectionString(const std::string& server, const std::string& database,
                                             const std::string& user, const std::string& password,
                                             const std::string& driver = DefaultDriver);
    // The query whose rows are the statements that switch every foreign key on (non-zero)
    // or off.
    static std::string FKConstraintQuery(int enable);
    // Runs the query, then each first-column text of its rows as a statement (unwrapped).
    void ExecuteEachRow(const std::string& query);

    void BeginTransaction() override;
    void CommitTransaction() override;
    int ExecuteQuery(const std::string& sql) override;
    boost::shared_ptr<DBRecord> GetNextRecord(int handle) override;
    int ExecuteModify(const std::string& sql, int wrap) override;
    // INSERT INTO [T] ([a], [b]) VALUES (?, ?), the columns named by the fields, run at once.
    int InsertRecord(const std::string& table, boost::shared_ptr<DBFieldList> fields, int wrap) override;
    boost::shared_ptr<std::vector<std::string>> GetTableNameList() override;
    std::string GetTableInsertSQL(const std::string& table) override;
    boost::shared_ptr<std::vector<std::string>> GetColFormatList(const std::string& table) override;
    void EnableFKConstraint(int enable) override;
    void CloseConnection() override;
    void RollbackTransaction() override;

private:
    class Impl;
    std::unique_ptr<Impl> m;
};

} // namespace Quorvant
