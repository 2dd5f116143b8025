#pragma once
// Test-only connection that runs nothing: it records every statement given to ExecuteModify
// and the transaction calls ("begin", "commit", "rollback"), and can be told to fail the n-th
// statement (counted from 1) with the database layer's exception. Queries give no rows.
#include "dbwrapper/DBConnect.h"
#include "dbwrapper/DBException.h"

#include <string>
#include <vector>

namespace Quorvant::Testing {

class RecordingConnect : public DBConnect {
public:
    std::vector<std::string> log;
    int failAt = 0;

    void BeginTransaction() override { log.push_back("begin"); }
    void CommitTransaction() override { log.push_back("commit"); }
    void RollbackTransaction() override { log.push_back("rollback"); }
    int ExecuteQuery(const std::string&) override { return 0; }
    boost::shared_ptr<DBRecord> GetNextRecord(int) override { return boost::shared_ptr<DBRecord>(); }
    int ExecuteModify(const std::string& sql, int) override
    {
        if (++m_statements == failAt)
            throw DBException(19, "SQLITE_CONSTRAINT", "the test fails this statement");
        log.push_back(sql);
        return 1;
    }
    int InsertRecord(const std::string&, boost::shared_ptr<DBFieldList>, int) override { return 1; }
    boost::shared_ptr<std::vector<std::string>> GetTableNameList() override
    {
        return boost::shared_ptr<std::vector<std::string>>(new std::vector<std::string>);
    }
    std::string GetTableInsertSQL(const std::string&) override { return std::string(); }
    boost::shared_ptr<std::vector<std::string>> GetColFormatList(const std::string&) override
    {
        return boost::shared_ptr<std::vector<std::string>>(new std::vector<std::string>);
    }
    void EnableFKConstraint(int) override {}
    void CloseConnection() override {}

private:
    int m_statements = 0;
};

} // namespace Quorvant::Testing
