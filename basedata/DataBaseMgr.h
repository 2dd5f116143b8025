#pragma once
// The connections to the five shared databases of the installation (main, machine library,
// expert library, material library, report library), opened at start-up by InitDB and closed
// at exit by CloseDB, and the opening of one part's, sheet's or task's own database file.
// Every connection is keyed with the installation's database key (DatabaseKey), its key is
// proven by a read of the schema, and foreign keys are on.
//
// The manager has no lock: InitDB and CloseDB run on the UI thread at start-up and exit; in
// between the connections are shared through copies of the pointers.
#include "dbwrapper/DBConnect.h"
#include "dbwrapper/SQLiteConnect.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Quorvant {

// A shared database that InitDB could not open. The detail is the database layer's text,
// which never holds the key.
struct DBOpenFailure {
    enum class Reason {
        Missing,      // no file at the path
        CannotOpen,   // the file cannot be opened
        KeyRejected,  // the key probe failed: a wrong key, or not a database
        Damaged,      // cut short, emptied, fails PRAGMA quick_check or lacks a table of its template
    };
    std::filesystem::path path;
    Reason reason = Reason::Missing;
    std::string detail;
};

class DataBaseMgr {
public:
    // Makes the connection object for a file, not yet open; the manager opens and keys it.
    // Tests replace it to watch the order in which files are opened and closed.
    using ConnectionFactory = std::function<boost::shared_ptr<SQLiteConnect>(const std::filesystem::path& file)>;

    // The single instance; made by the first GetInstance with all five connections empty.
    static DataBaseMgr* pDataBaseMgr;
    static DataBaseMgr* GetInstance();
    // Deletes the instance (the programs at exit); the next GetInstance makes a new one.
    static void ReleaseInstance();

    DataBaseMgr(const DataBaseMgr&) = default;
    DataBaseMgr& operator=(const DataBaseMgr&) = default;
    ~DataBaseMgr();

    // Opens the five shared databases in the order main, machine, expert, material, report,
    // each in place of the connection held so far. A file is opened only when it exists:
    // nothing is ever created here. Each opened file gets the damaged-file check of object
    // files (ObjectFileCheck, against its template in Data/DbTemplate); a damaged one is
    // closed again and never used. Returns the files that are missing, cannot be opened, fail
    // the key probe or are damaged, in that order; their connections stay empty. Empty when
    // all opened. With the main database open, a save that a kill broke off is then rolled
    // forward or back (SaveJournal::Recover).
    std::vector<DBOpenFailure> InitDB();
    // The start-up message's text id for the failure: the damaged-database text (restore from
    // the last backup with the backup program) or the cannot-be-opened text.
    static int FailureTextId(const DBOpenFailure& failure);
    // Closes the five connections in the order main, machine, expert, material, report. The
    // pointers stay set; their connections (and every copy handed out) are closed.
    void CloseDB();

    // The held connections; empty before InitDB.
    boost::shared_ptr<DBConnect> GetMainDBConnect() const { return m_mainDB; }
    boost::shared_ptr<DBConnect> GetMacLibDBConnect() const { return m_macLibDB; }
    boost::shared_ptr<DBConnect> GetExpLibDBConnect() const { return m_expLibDB; }
    boost::shared_ptr<DBConnect> GetMatLibDBConnect() const { return m_matLibDB; }
    boost::shared_ptr<DBConnect> GetRptLibDBConnect() const { return m_rptLibDB; }

    // A new keyed connection to the file; a missing file in an existing folder is created.
    // Raises the database layer's DBException when the file cannot be opened or keyed.
    static boost::shared_ptr<DBConnect> ConnectDB(const std::filesystem::path& file);
    // A new keyed connection to the object's own file; empty, and nothing created, when the
    // file does not exist. Raises as ConnectDB for a file that cannot be opened or keyed, and
    // a DBException of SQLITE_CORRUPT whose text says that the file is damaged, naming it,
    // for a file that is cut short, empty, fails PRAGMA quick_check or lacks a table of its
    // template. The check only reads: a refused file stays as it is.
    static boost::shared_ptr<DBConnect> ConnectPartDB(int64_t id);
    static boost::shared_ptr<DBConnect> ConnectSheetDB(int64_t id);
    static boost::shared_ptr<DBConnect> ConnectTaskDB(int64_t id);

    // A new keyed connection to an existing file that a save writes as a copy and syncs
    // itself before it is used (SaveJournal): no rollback journal and no syncs of SQLite's
    // own, since a copy that is not whole is thrown away. Raises as ConnectDB.
    static boost::shared_ptr<DBConnect> ConnectCopy(const std::filesystem::path& file);

    // Attaches the file to the open connection under the schema name, keyed with the
    // installation's key (derived for the file's own salt), so that one transaction of the
    // connection spans both files. Nothing is created: a missing file raises. The key never
    // appears in an error.
    static void AttachDB(DBConnect& connection, const std::filesystem::path& file, const std::string& schema);

    // Replaces the factory of connection objects; an empty one restores plain SQLiteConnect.
    static void SetConnectionFactory(ConnectionFactory factory);

private:
    DataBaseMgr() = default;

    static boost::shared_ptr<DBConnect> ConnectExisting(const std::filesystem::path& file,
                                                        const std::filesystem::path& templateFile);

    // In this order, as the connections are declared.
    boost::shared_ptr<DBConnect> m_mainDB;
    boost::shared_ptr<DBConnect> m_matLibDB;
    boost::shared_ptr<DBConnect> m_macLibDB;
    boost::shared_ptr<DBConnect> m_expLibDB;
    boost::shared_ptr<DBConnect> m_rptLibDB;
};

} // namespace Quorvant
