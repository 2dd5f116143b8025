#pragma once
// What the sheet's background tasks share on their worker thread: connections of their own to
// the expert, material and machine libraries for one run (a connection serves one thread at a
// time; the database manager's belong to the UI thread), closed when the run ends, and the
// report of library data that a task cannot do without.
#include "dbwrapper/DBConnect.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace Quorvant {

class SheetTaskRun {
public:
    using DBConnectPtr = boost::shared_ptr<DBConnect>;
    static constexpr const char* LogTaskName = "Sheet task";

    // Opens the three libraries of the installation; one that cannot be opened stays empty.
    SheetTaskRun();
    SheetTaskRun(const SheetTaskRun&) = delete;
    SheetTaskRun& operator=(const SheetTaskRun&) = delete;
    ~SheetTaskRun();

    const DBConnectPtr& ExpLib() const { return m_exp; }
    const DBConnectPtr& MatLib() const { return m_mat; }
    const DBConnectPtr& MacLib() const { return m_mac; }

    // The debug warning of the code (handed to the UI thread, the worker goes on) and an
    // event-log error "<task>: <what> is missing." naming the object.
    static void ReportMissing(const std::string& code, const std::string& task, const std::string& what);

private:
    DBConnectPtr m_exp;
    DBConnectPtr m_mat;
    DBConnectPtr m_mac;
};

} // namespace Quorvant
