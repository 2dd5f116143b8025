#pragma once
// The connection through which every loader and writer runs SQL: queries are opened with
// ExecuteQuery and read row by row with GetNextRecord until the empty record; changes are
// SQL text run by ExecuteModify or whole rows given to InsertRecord. Build SQL text with
// the helpers of "dbwrapper/SqlText.h".
//
// Query handles are small ints that stay valid until their own query ends: a new query
// takes the lowest free handle, so loaders that nest queries and finish them in reverse
// order see 0, 1, 2, ... A handle that names no open query raises a DBException.
//
// Every failure is a DBException; the int results are always 1. Every operation on a
// connection that is not open, or is closed, raises code 1000 ("Database not open"), except
// CloseConnection and RollbackTransaction, which do nothing then. A connection and its queries are used by one
// thread at a time. Connections are owned by shared pointers of their concrete class.
#include "dbwrapper/DBRecord.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace Quorvant {

class DBConnect {
public:
    virtual void BeginTransaction() = 0;
    virtual void CommitTransaction() = 0;
    // Runs a query and keeps it open; returns its handle.
    virtual int ExecuteQuery(const std::string& sql) = 0;
    // The next row of the query; empty when there is none, and the handle is then free.
    virtual boost::shared_ptr<DBRecord> GetNextRecord(int handle) = 0;
    // Runs one or more statements. A non-zero wrap runs them in one transaction that is
    // rolled back, undoing all of them, when one fails; unwrapped, the statements before
    // the failing one stay done. Returns 1.
    virtual int ExecuteModify(const std::string& sql, int wrap) = 0;
    // Inserts one row of the fields' values; wrap as for ExecuteModify. Returns 1.
    virtual int InsertRecord(const std::string& table, boost::shared_ptr<DBFieldList> fields, int wrap) = 0;
    // The names of the tables, in alphabetical order.
    virtual boost::shared_ptr<std::vector<std::string>> GetTableNameList() = 0;
    // An insert template with one printf placeholder per column of the table's first row.
    virtual std::string GetTableInsertSQL(const std::string& table) = 0;
    // The placeholders of the table's first row, one per column that has one.
    virtual boost::shared_ptr<std::vector<std::string>> GetColFormatList(const std::string& table) = 0;
    // Switches the checking of foreign keys on (non-zero) or off.
    virtual void EnableFKConstraint(int enable) = 0;
    // Rolls back an open transaction, ends every open query and closes the connection.
    // A second call does nothing.
    virtual void CloseConnection() = 0;

    // Undoes the open transaction; does nothing when none is open.
    virtual void RollbackTransaction() = 0;

    virtual ~DBConnect();
};

} // namespace Quorvant
