/*
 * Opens the three library files for one run and closes them again when the object goes. Each file
 * is tried separately, so one that is absent or fails to open leaves its own pointer empty and the
 * other two usable.
 */
#include "sheet/SheetTaskRun.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/LogMgr.h"
#include "basedata/QvFileHelper.h"
#include "utility/DateHelper.h"
#include "utility/DebugWarner.h"

#include <boost/make_shared.hpp>

#include <exception>
#include <filesystem>

namespace Quorvant {

namespace {

SheetTaskRun::DBConnectPtr Open(const std::filesystem::path& file)
{
    // With an error code the file test does not throw; a path that cannot be examined simply
    // counts as no file.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return SheetTaskRun::DBConnectPtr(); // never create a library here
    try {
        return DataBaseMgr::ConnectDB(file);
    } catch (const std::exception& e) {
        LogMgr::WriteWarning(SheetTaskRun::LogTaskName, file.filename().string() + " cannot be opened: " + e.what());
        return SheetTaskRun::DBConnectPtr();
    }
}

// Called from the destructor, where an escaping exception would end the program, so it stops here.
void CloseRunConnection(const SheetTaskRun::DBConnectPtr& conn)
{
    if (!conn)
        return;
    try {
        conn->CloseConnection();
    } catch (const std::exception&) {
        // closing a read-only connection has nothing to lose
    }
}

} // namespace

SheetTaskRun::SheetTaskRun()
    : m_exp(Open(QvFileHelper::GetExpLibDBPath())), m_mat(Open(QvFileHelper::GetMatLibDBPath())),
      m_mac(Open(QvFileHelper::GetMacLibDBPath()))
{
}

SheetTaskRun::~SheetTaskRun()
{
    CloseRunConnection(m_exp);
    CloseRunConnection(m_mat);
    CloseRunConnection(m_mac);
}

// The code goes to the debug warning only; the event log gets the readable text, such as "Auto
// Assign Sequence: The rule is missing."
void SheetTaskRun::ReportMissing(const std::string& code, const std::string& task, const std::string& what)
{
    LogMgr::WriteLog(boost::make_shared<LogMessage>(DateHelper::GetTickCount(), LOG_MSG_ERROR, LogTaskName,
                                                    task + ": " + what + " is missing."));
    DebugWarner::Warn(code);
}

} // namespace Quorvant
