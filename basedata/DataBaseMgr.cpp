/*
 * Opens, checks and closes the databases of an installation: five shared ones held by the single
 * instance, and the files of parts, sheets, tasks and copies, which are handed to the caller. Both
 * kinds go through OpenKeyed, which connects first and applies the key second. InitDB collects
 * failures in a list so that one bad shared file does not keep the others shut, while the
 * functions that open a single file throw. InitDB has to run before the instance holds a
 * connection.
 */
#include "basedata/DataBaseMgr.h"

#include "basedata/DatabaseKey.h"
#include "basedata/DataText.h"
#include "basedata/ObjectFileCheck.h"
#include "basedata/QvFileHelper.h"
#include "basedata/SaveJournal.h"
#include "dbwrapper/DBException.h"
#include "dbwrapper/KeyDerivationCache.h"
#include "dbwrapper/SqlText.h"

#include <boost/make_shared.hpp>

#include <mutex>
#include <system_error>

namespace Quorvant {

namespace fs = std::filesystem;

DataBaseMgr* DataBaseMgr::pDataBaseMgr = nullptr;

namespace {

std::mutex g_factoryLock;
DataBaseMgr::ConnectionFactory g_factory;

// The factory is copied under the lock and called after its release, so a factory may itself call
// SetConnectionFactory without a deadlock. An empty factory means a plain SQLiteConnect.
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
    // Moves on only once ConnectDB has returned, so the one catch below can tell a file that did
    // not open from a key that was refused.
    DBOpenFailure::Reason step = DBOpenFailure::Reason::CannotOpen;
    try {
        connection->ConnectDB(file.string(), mode);
        step = DBOpenFailure::Reason::KeyRejected;
        ApplyKey(*connection);
    } catch (const DBException& e) {
        connection->CloseConnection();
        // Without a failure record the original exception goes on with its error code, which
        // ConnectExisting examines. A null result therefore occurs only for callers that passed a
        // record.
        if (!failure)
            throw;
        // A probe that reads malformed pages meets a damaged file, not a wrong key.
        if (step == DBOpenFailure::Reason::KeyRejected && e.ErrorCode() == ObjectFileCheck::CorruptCode)
            step = DBOpenFailure::Reason::Damaged;
        *failure = DBOpenFailure{file, step, e.what()};
        return boost::shared_ptr<SQLiteConnect>();
    }
    return connection;
}

// The damaged-file check of a shared database that opened; false with the failure filled.
bool CheckShared(SQLiteConnect& connection, const fs::path& file, const fs::path& templateFile,
                 DBOpenFailure& failure)
{
    // The connection stays open on failure; closing it is left to the caller.
    try {
        ObjectFileCheck::Check(connection, file, templateFile);
        return true;
    } catch (const DBException& e) {
        failure = DBOpenFailure{file, DBOpenFailure::Reason::Damaged, e.what()};
        return false;
    }
}

// A file that failed the key probe but cannot be a whole database at all: empty, or not a
// whole number of pages (every page size is a multiple of 512 bytes).
// A wrong key leaves a file of whole pages.
bool LooksCut(const fs::path& file)
{
    // A file of 5000 bytes leaves 392 over 512 and counts as cut; one of 4096 leaves 0 and does
    // not. If the size cannot be read the answer is false, and the reason found earlier stands.
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    return !ec && (size == 0 || size % 512 != 0);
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

// May be called again to reopen everything. An empty result means that all five databases opened
// and passed their check.
std::vector<DBOpenFailure> DataBaseMgr::InitDB()
{
    struct Shared {
        boost::shared_ptr<DBConnect>* held;
        fs::path file;
        fs::path templateFile;
    };
    const Shared shared[] = {
        {&m_mainDB, QvFileHelper::GetMainDBPath(), QvFileHelper::GetMainTplDBPath()},
        {&m_macLibDB, QvFileHelper::GetMacLibDBPath(), QvFileHelper::GetMacLibTplDBPath()},
        {&m_expLibDB, QvFileHelper::GetExpLibDBPath(), QvFileHelper::GetExpLibTplDBPath()},
        {&m_matLibDB, QvFileHelper::GetMatLibDBPath(), QvFileHelper::GetMatLibTplDBPath()},
        {&m_rptLibDB, QvFileHelper::GetRptLibDBPath(), QvFileHelper::GetRptLibTplDBPath()},
    };
    std::vector<DBOpenFailure> failures;
    for (const Shared& s : shared) {
        // The old connection goes first; it closes once nobody else holds it.
        s.held->reset();
        std::error_code ec;
        // Tested before opening so that an absent file is reported as Missing, not as CannotOpen.
        // A directory, or a path whose state cannot be read, also ends here.
        if (!fs::is_regular_file(s.file, ec)) {
            failures.push_back(DBOpenFailure{s.file, DBOpenFailure::Reason::Missing, "no such file"});
            continue;
        }
        DBOpenFailure failure;
        boost::shared_ptr<SQLiteConnect> connection = OpenKeyed(s.file, SQLiteConnect::OpenMode::Existing, &failure);
        // Either OpenKeyed or CheckShared has filled the failure whenever the connection is null
        // after this block.
        if (connection && !CheckShared(*connection, s.file, s.templateFile, failure)) {
            connection->CloseConnection();
            connection.reset();
        }
        if (!connection) {
            if (failure.reason == DBOpenFailure::Reason::KeyRejected && LooksCut(s.file))
                failure.reason = DBOpenFailure::Reason::Damaged;
            failures.push_back(failure);
            continue;
        }
        *s.held = connection;
    }
    // Runs after the loop, when each of the other shared databases has been opened or reported,
    // and is skipped if the main one failed.
    if (m_mainDB)
        SaveJournal::Recover(m_mainDB);
    return failures;
}

int DataBaseMgr::FailureTextId(const DBOpenFailure& failure)
{
    return failure.reason == DBOpenFailure::Reason::Damaged ? DataText::DamagedSharedDatabase
                                                             : DataText::SharedDatabaseNotOpened;
}

// Closes the connection objects themselves, so anyone else who shares one loses it too. The
// pointers stay set, to closed connections, until InitDB or the destructor drops them.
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

// Returns null for a file that does not exist, so callers must test the result; a file that exists
// but cannot be opened or is damaged throws.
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
    // A separate try, because the connection is open by now and must be closed here; after a
    // failed OpenKeyed that has already been done.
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

// With no rollback journal and no waiting for the disk, writing is fast, but a crash midway can
// ruin the file. Use it only for files that can be made again.
boost::shared_ptr<DBConnect> DataBaseMgr::ConnectCopy(const fs::path& file)
{
    boost::shared_ptr<SQLiteConnect> connection = OpenKeyed(file, SQLiteConnect::OpenMode::Existing, nullptr);
    try {
        connection->ExecuteModify("PRAGMA journal_mode = OFF;", 0);
        connection->ExecuteModify("PRAGMA synchronous = OFF;", 0);
    } catch (const DBException&) {
        connection->CloseConnection();
        throw;
    }
    return connection;
}

// The schema goes into the statement as it stands and must be a valid SQL identifier; the path and
// the key are quoted.
void DataBaseMgr::AttachDB(DBConnect& connection, const fs::path& file, const std::string& schema)
{
    std::error_code ec;
    // ATTACH can create an absent file as an empty database, so existence is tested first.
    if (!fs::is_regular_file(file, ec))
        throw DBException(14, "SQLITE_CANTOPEN", "The database " + file.string() + " does not exist.");
    const std::string key = DatabaseKey::Get();
    // Files of other templates have salts of their own: the main file's derived key is not theirs.
    std::string raw = KeyDerivationCache::RawKeyFor(file.string(), key.data(), static_cast<int>(key.size()));
    // With no derived key at hand, the passphrase itself is given.
    if (raw.empty())
        raw = key;
    try {
        connection.ExecuteModify("ATTACH DATABASE " + SqlText::Text(file.string()) + " AS " + schema + " KEY " +
                                     SqlText::Text(raw) + ";",
                                 0);
    } catch (const DBException& e) {
        // The new message names only the file, so nothing of the statement, which contains the
        // key, gets into it.
        throw DBException(e.ErrorCode(), e.ErrorName(), "The database " + file.string() + " cannot be attached.");
    }
}

// Applies to connections made from now on; an empty factory brings back the plain ones.
void DataBaseMgr::SetConnectionFactory(ConnectionFactory factory)
{
    std::lock_guard<std::mutex> lock(g_factoryLock);
    g_factory = std::move(factory);
}

} // namespace Quorvant
