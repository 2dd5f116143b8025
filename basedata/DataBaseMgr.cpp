#include "basedata/DataBaseMgr.h"

#include "basedata/DatabaseKey.h"
#include "basedata/ObjectFileCheck.h"
#include "basedata/QvFileHelper.h"
#include "dbwrapper/DBException.h"

#include <boost/make_shared.hpp>

#include <mutex>
#include <system_error>

namespace Quorvant {

namespace fs = std::filesystem;

DataBaseMgr* DataBaseMgr::pDataBaseMgr = nullptr;

namespace {

std::mutex g_factoryLock;
DataBaseMgr::ConnectionFactory g_factory;

boost::shared_ptr<SQLiteConnect> MakeConnection(const fs::path& file)
{
    DataBaseMgr::ConnectionFactory factory;
    {
        std::lock_guard<std::mutex> lock(g_factoryLock);
        factory = g_factory;
    }
    return factory ? factory(file) : boost::make_shared<SQLiteConnect>();
}

void ApplyKey(SQLiteConnect& connection)
{
    const std::string key = DatabaseKey::Get();
    connection.SetPwd(key.data(), static_cast<int>(key.size()));
}

// Opens and keys a connection; the failure says which step failed.
boost::shared_ptr<SQLiteConnect> OpenKeyed(const fs::path& file, SQLiteConnect::OpenMode mode,
                                           DBOpenFailure* failure)
{
    boost::shared_ptr<SQLiteConnect> connection = MakeConnection(file);
    DBOpenFailure::Reason step = DBOpenFailure::Reason::CannotOpen;
    try {
        connection->ConnectDB(file.string(), mode);
        step = DBOpenFailure::Reason::KeyRejected;
        ApplyKey(*connection);
    } catch (const DBException& e) {
        connection->CloseConnection();
        if (!failure)
            throw;
        *failure = DBOpenFailure{file, step, e.what()};
        return boost::shared_ptr<SQLiteConnect>();
    }
    return connection;
}

} // namespace

DataBaseMgr* DataBaseMgr::GetInstance()
{
    if (!pDataBaseMgr)
        pDataBaseMgr = new DataBaseMgr;
    return pDataBaseMgr;
}

void DataBaseMgr::ReleaseInstance()
{
    delete pDataBaseMgr;
    pDataBaseMgr = nullptr;
}

DataBaseMgr::~DataBaseMgr() = default;

std::vector<DBOpenFailure> DataBaseMgr::InitDB()
{
    struct Shared {
        boost::shared_ptr<DBConnect>* held;
        fs::path file;
    };
    const Shared shared[] = {
        {&m_mainDB, QvFileHelper::GetMainDBPath()},
        {&m_macLibDB, QvFileHelper::GetMacLibDBPath()},
        {&m_expLibDB, QvFileHelper::GetExpLibDBPath()},
        {&m_matLibDB, QvFileHelper::GetMatLibDBPath()},
        {&m_rptLibDB, QvFileHelper::GetRptLibDBPath()},
    };
    std::vector<DBOpenFailure> failures;
    for (const Shared& s : shared) {
        // The old connection goes first; it closes once nobody else holds it.
        s.held->reset();
        std::error_code ec;
        if (!fs::is_regular_file(s.file, ec)) {
            failures.push_back(DBOpenFailure{s.file, DBOpenFailure::Reason::Missing, "no such file"});
            continue;
        }
        DBOpenFailure failure;
        *s.held = OpenKeyed(s.file, SQLiteConnect::OpenMode::Existing, &failure);
        if (!*s.held)
            failures.push_back(failure);
    }
    return failures;
}

void DataBaseMgr::CloseDB()
{
    for (const boost::shared_ptr<DBConnect>* held : {&m_mainDB, &m_macLibDB, &m_expLibDB, &m_matLibDB, &m_rptLibDB})
        if (*held)
            (*held)->CloseConnection();
}

boost::shared_ptr<DBConnect> DataBaseMgr::ConnectDB(const fs::path& file)
{
    return OpenKeyed(file, SQLiteConnect::OpenMode::Create, nullptr);
}

boost::shared_ptr<DBConnect> DataBaseMgr::ConnectExisting(const fs::path& file, const fs::path& templateFile)
{
    std::error_code ec;
    if (!fs::exists(file, ec))
        return boost::shared_ptr<DBConnect>();
    boost::shared_ptr<SQLiteConnect> connection;
    try {
        connection = OpenKeyed(file, SQLiteConnect::OpenMode::Existing, nullptr);
    } catch (const DBException& e) {
        // A file cut short by whole pages fails the key probe as malformed, not as keyed
        // otherwise.
        if (e.ErrorCode() == ObjectFileCheck::CorruptCode)
            throw ObjectFileCheck::Damaged(file, e.what());
        throw;
    }
    try {
        ObjectFileCheck::Check(*connection, file, templateFile);
    } catch (const DBException&) {
        connection->CloseConnection();
        throw;
    }
    return connection;
}

boost::shared_ptr<DBConnect> DataBaseMgr::ConnectPartDB(int64_t id)
{
    return ConnectExisting(QvFileHelper::GetPartDBPath(id), QvFileHelper::GetPartTplDBPath());
}

boost::shared_ptr<DBConnect> DataBaseMgr::ConnectSheetDB(int64_t id)
{
    return ConnectExisting(QvFileHelper::GetShtDBPath(id), QvFileHelper::GetShtTplDBPath());
}

boost::shared_ptr<DBConnect> DataBaseMgr::ConnectTaskDB(int64_t id)
{
    return ConnectExisting(QvFileHelper::GetTaskDBPath(id), QvFileHelper::GetTaskTplDBPath());
}

void DataBaseMgr::SetConnectionFactory(ConnectionFactory factory)
{
    std::lock_guard<std::mutex> lock(g_factoryLock);
    g_factory = std::move(factory);
}

} // namespace Quorvant
