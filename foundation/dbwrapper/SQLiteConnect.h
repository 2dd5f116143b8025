#pragma once
// The connection over a database file of SQLite with encryption (SQLCipher). Every database
// of the system is opened through it: construct, ConnectDB(path), SetPwd(key, length),
// then any operation; CloseConnection or the destructor at the end.
//
// Values read: INTEGER -> VT_I8, REAL -> VT_R8, TEXT -> VT_BSTR (UTF-8 as stored),
// NULL -> empty VT_BSTR, BLOB -> byte array. Values inserted: VT_I4, VT_I8, VT_R8 (finite
// only), VT_BSTR and byte arrays; any other kind inserts NULL.
#include "dbwrapper/DBConnect.h"

#include <memory>
#include <string>

namespace Quorvant {

class SQLiteConnect : public DBConnect {
public:
    enum class OpenMode {
        Existing,  // a missing file is an error
        Create,    // a missing file is created (template maker, database manager)
    };
    static constexpr int DefaultBusyTimeoutMs = 60000;

    SQLiteConnect();
    ~SQLiteConnect() override;
    SQLiteConnect(const SQLiteConnect&) = delete;
    SQLiteConnect& operator=(const SQLiteConnect&) = delete;

    // Opens the file for reading and writing, with a busy time-out of 60,000 ms; a
    // connection already open is closed first. Returns 1.
    int ConnectDB(const std::string& path, OpenMode mode = OpenMode::Existing);
    // Keys the open file, proves the key with a read of the schema (a wrong key, or no key
    // for a keyed file, raises here; a file that reads as malformed raises SQLITE_CORRUPT,
    // said to be damaged) and turns foreign keys on. An empty key opens a plain
    // file. The key never appears in an error.
    void SetPwd(const void* key, int length);
    // Changes the key of the open, keyed file.
    void ChangePwd(const void* key, int length);
    // How long a statement waits for another connection's lock before it fails.
    void SetBusyTimeout(int milliseconds);
    bool IsOpen() const;

    void BeginTransaction() override;
    void CommitTransaction() override;
    // Only the first statement of the text counts.
    int ExecuteQuery(const std::string& sql) override;
    boost::shared_ptr<DBRecord> GetNextRecord(int handle) override;
    int ExecuteModify(const std::string& sql, int wrap) override;
    // "insert into T values (?, ...);" with the fields bound in list order, one per column
    // in the table's column order (the names play no part).
    int InsertRecord(const std::string& table, boost::shared_ptr<DBFieldList> fields, int wrap) override;
    boost::shared_ptr<std::vector<std::string>> GetTableNameList() override;
    // "insert into T values (...);" with "%" PRId64 for an integer, "%f" for a real and
    // "'%s'" for a text or NULL in the table's first row, nothing for a blob; an empty table
    // gives an empty text.
    std::string GetTableInsertSQL(const std::string& table) override;
    // The same entries, with "%b" for a blob.
    boost::shared_ptr<std::vector<std::string>> GetColFormatList(const std::string& table) override;
    // PRAGMA foreign_keys ON or OFF. SQLite ignores it inside a transaction: call it
    // outside one.
    void EnableFKConstraint(int enable) override;
    void CloseConnection() override;
    void RollbackTransaction() override;

private:
    class Impl;
    std::unique_ptr<Impl> m;
};

} // namespace Quorvant
