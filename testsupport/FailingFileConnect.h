#pragma once
// A real file connection that fails at one planned change (FaultPlan), for code that opens
// its databases itself: DataBaseMgr::SetConnectionFactory hands it out for the files a test
// names, and the test keeps a pointer to plan the fault and read the counts.
#include "dbwrapper/SQLiteConnect.h"
#include "testsupport/FaultPlan.h"

namespace Quorvant::Testing {

class FailingFileConnect : public SQLiteConnect {
public:
    FaultPlan& Plan() { return m_plan; }

    int ExecuteModify(const std::string& sql, int wrap) override
    {
        m_plan.Modify(sql);
        return SQLiteConnect::ExecuteModify(sql, wrap);
    }
    int InsertRecord(const std::string& table, boost::shared_ptr<DBFieldList> fields, int wrap) override
    {
        m_plan.Insert(table);
        return SQLiteConnect::InsertRecord(table, fields, wrap);
    }

private:
    FaultPlan m_plan;
};

} // namespace Quorvant::Testing
