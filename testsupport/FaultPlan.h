#pragma once
// A planned database fault, as a full disk or a lost file would give: it is told of every
// change a connection is given (ExecuteModify or InsertRecord), counts them and raises a
// DBException instead at the planned one. Shared by the failing connections of the tests
// (FailingConnect wraps any connection, FailingFileConnect is a real file connection that
// DataBaseMgr::SetConnectionFactory can hand out).
//
//   AtStatement(n)          the n-th change
//   AtInsert(n)             the n-th InsertRecord, of any table
//   AtInsert(n, "table")    the n-th InsertRecord into that table
//   OnSqlPrefix("delete")   the first ExecuteModify that begins so
//   (nothing planned)       no fault, only the counts
//
// Header-only: a test that uses it links QvDbWrapper already.
#include "dbwrapper/DBException.h"

#include <string>
#include <utility>

namespace Quorvant::Testing {

class FaultPlan {
public:
    FaultPlan& AtStatement(int n)
    {
        m_failAtStatement = n;
        return *this;
    }
    FaultPlan& AtInsert(int n, std::string table = {})
    {
        m_failAtInsert = n;
        m_insertTable = std::move(table);
        return *this;
    }
    FaultPlan& OnSqlPrefix(std::string prefix)
    {
        m_sqlPrefix = std::move(prefix);
        return *this;
    }

    // Called before the change runs; raises at the planned one.
    void Modify(const std::string& sql)
    {
        ++m_statements;
        if (m_statements == m_failAtStatement || (!m_sqlPrefix.empty() && sql.rfind(m_sqlPrefix, 0) == 0))
            Fail("modify");
    }
    void Insert(const std::string& table)
    {
        ++m_statements;
        ++m_inserts;
        if (m_insertTable.empty() || table == m_insertTable)
            ++m_tableInserts;
        if (m_statements == m_failAtStatement || (m_failAtInsert > 0 && m_tableInserts == m_failAtInsert &&
                                                  (m_insertTable.empty() || table == m_insertTable)))
            Fail("insert");
    }

    // Changes given so far (the failed one included).
    int Statements() const { return m_statements; }
    int Inserts() const { return m_inserts; }
    bool Failed() const { return m_failed; }

private:
    [[noreturn]] void Fail(const char* what)
    {
        m_failed = true;
        throw DBException(1, what, "injected failure");
    }

    int m_failAtStatement = 0;
    int m_failAtInsert = 0;
    std::string m_insertTable;
    std::string m_sqlPrefix;
    int m_statements = 0;
    int m_inserts = 0;
    int m_tableInserts = 0;
    bool m_failed = false;
};

} // namespace Quorvant::Testing
