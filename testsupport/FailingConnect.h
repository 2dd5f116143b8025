#pragma once
// A connection that wraps a real one and fails at one planned statement (FaultPlan): every
// call goes to the wrapped connection until the planned one, which raises a DBException
// instead of running. It also counts what it was given, so that a test can plan a fault at
// every statement of a save in turn ("fail the 1st, the 2nd, ...").
//
//   FailingConnect::AtStatement(conn, n)          the n-th change (ExecuteModify or InsertRecord)
//   FailingConnect::AtInsert(conn, n)             the n-th InsertRecord, of any table
//   FailingConnect::AtInsert(conn, n, "table")    the n-th InsertRecord into that table
//   FailingConnect::OnSqlPrefix(conn, "delete from t")  the first ExecuteModify that begins so
//   FailingConnect::Counting(conn)                 no fault, only the counts
// Queries are counted too (Queries()), so that a loader's statement count can be checked.
//
// Queries, transactions and the schema calls are never failed. Header-only: a test that uses
// it links QvDbWrapper already.
#include "dbwrapper/DBConnect.h"
#include "testsupport/FaultPlan.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <string>
#include <utility>

namespace Quorvant::Testing {

class FailingConnect : public DBConnect {
public:
    using Ptr = boost::shared_ptr<FailingConnect>;

    static Ptr AtStatement(boost::shared_ptr<DBConnect> inner, int n)
    {
        Ptr c = boost::make_shared<FailingConnect>(std::move(inner));
        c->m_plan.AtStatement(n);
        return c;
    }
    static Ptr AtInsert(boost::shared_ptr<DBConnect> inner, int n, std::string table = {})
    {
        Ptr c = boost::make_shared<FailingConnect>(std::move(inner));
        c->m_plan.AtInsert(n, std::move(table));
        return c;
    }
    static Ptr OnSqlPrefix(boost::shared_ptr<DBConnect> inner, std::string prefix)
    {
        Ptr c = boost::make_shared<FailingConnect>(std::move(inner));
        c->m_plan.OnSqlPrefix(std::move(prefix));
        return c;
    }
    static Ptr Counting(boost::shared_ptr<DBConnect> inner) { return boost::make_shared<FailingConnect>(std::move(inner)); }

    explicit FailingConnect(boost::shared_ptr<DBConnect> inner) : m_inner(std::move(inner)) {}

    // Changes given so far (ExecuteModify and InsertRecord calls, the failed one included).
    int Statements() const { return m_plan.Statements(); }
    int Inserts() const { return m_plan.Inserts(); }
    // Queries given so far (ExecuteQuery calls).
    int Queries() const { return m_queries; }
    bool Failed() const { return m_plan.Failed(); }

    void BeginTransaction() override { m_inner->BeginTransaction(); }
    void CommitTransaction() override { m_inner->CommitTransaction(); }
    int ExecuteQuery(const std::string& sql) override
    {
        ++m_queries;
        return m_inner->ExecuteQuery(sql);
    }
    boost::shared_ptr<DBRecord> GetNextRecord(int handle) override { return m_inner->GetNextRecord(handle); }
    int ExecuteModify(const std::string& sql, int wrap) override
    {
        m_plan.Modify(sql);
        return m_inner->ExecuteModify(sql, wrap);
    }
    int InsertRecord(const std::string& table, boost::shared_ptr<DBFieldList> fields, int wrap) override
    {
        m_plan.Insert(table);
        return m_inner->InsertRecord(table, fields, wrap);
    }
    boost::shared_ptr<std::vector<std::string>> GetTableNameList() override { return m_inner->GetTableNameList(); }
    std::string GetTableInsertSQL(const std::string& table) override { return m_inner->GetTableInsertSQL(table); }
    boost::shared_ptr<std::vector<std::string>> GetColFormatList(const std::string& table) override
    {
        return m_inner->GetColFormatList(table);
    }
    void EnableFKConstraint(int enable) override { m_inner->EnableFKConstraint(enable); }
    void CloseConnection() override { m_inner->CloseConnection(); }
    void RollbackTransaction() override { m_inner->RollbackTransaction(); }

private:
    boost::shared_ptr<DBConnect> m_inner;
    FaultPlan m_plan;
    int m_queries = 0;
};

} // namespace Quorvant::Testing
