// The database manager: opening the five shared databases with the installation's key, the
// failures it reports (damaged ones among them), and the order of opening and closing.
#include "InstallationFixture.h"

#include "basedata/DataText.h"
#include "basedata/DatabaseKey.h"
#include "basedata/QvFileHelper.h"
#include "dbwrapper/DBException.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>

using namespace Quorvant;
using namespace Quorvant::Testing;
namespace fs = std::filesystem;

namespace {

// Gives the tests raw access to the installation's files and one view of the manager's five
// connections. SharedFiles and Held list the databases in the same order, so an index means the
// same database in both.
class DataBaseManager : public InstallationTest {
protected:
    // Tests compare failure lists with this element by element, so the order is part of the
    // expectation.
    static std::vector<fs::path> SharedFiles()
    {
        return {QvFileHelper::GetMainDBPath(), QvFileHelper::GetMacLibDBPath(), QvFileHelper::GetExpLibDBPath(),
                QvFileHelper::GetMatLibDBPath(), QvFileHelper::GetRptLibDBPath()};
    }

    // Keys an installation file anew (the installation's setting must follow).
    static void Rekey(const fs::path& file, const std::string& key)
    {
        // The file must be opened with its present key before it can get a new one. That key is
        // read from the setting, so call this before WriteKeySetting changes it.
        SQLiteConnect db;
        db.ConnectDB(file.string());
        const std::string old = DatabaseKey::Get();
        db.SetPwd(old.data(), static_cast<int>(old.size()));
        db.ChangePwd(key.data(), static_cast<int>(key.size()));
    }

    static void WriteKeySetting(const std::string& key)
    {
        // The temporary stream closes at the end of the statement, so the next read of the setting
        // sees the new key. An empty key leaves a file with just a line end.
        std::ofstream(DatabaseKey::SettingPath(), std::ios::trunc) << key << "\n";
    }

    // The five held connections, in the order of opening.
    static std::vector<boost::shared_ptr<DBConnect>> Held(const DataBaseMgr& mgr)
    {
        // The vector owns shares of the connections: a test can still use them after the manager
        // has closed or replaced its own.
        return {mgr.GetMainDBConnect(), mgr.GetMacLibDBConnect(), mgr.GetExpLibDBConnect(), mgr.GetMatLibDBConnect(),
                mgr.GetRptLibDBConnect()};
    }
    static std::vector<bool> Opened(const DataBaseMgr& mgr)
    {
        std::vector<bool> opened;
        for (const auto& db : Held(mgr))
            opened.push_back(bool(db));
        return opened;
    }

    static std::string Bytes(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    static void Write(const fs::path& file, const std::string& bytes)
    {
        // Creates the file when there is none, which the damage tests use to put bytes under
        // unused ids.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }

    static std::vector<fs::path> FailedFiles(const std::vector<DBOpenFailure>& failures)
    {
        std::vector<fs::path> files;
        for (const auto& f : failures)
            files.push_back(f.path);
        return files;
    }
};

TEST_F(DataBaseManager, GettersAreEmptyBeforeInitDB)
{
    DataBaseMgr* mgr = DataBaseMgr::GetInstance();
    EXPECT_EQ(mgr, DataBaseMgr::pDataBaseMgr);
    // Round brackets make five false values, one for each connection.
    EXPECT_EQ(Opened(*mgr), std::vector<bool>(5, false));
}

TEST_F(DataBaseManager, OpensTheDefaultInstallationAndClosesEveryConnection)
{
    DataBaseMgr* mgr = DataBaseMgr::GetInstance();
    EXPECT_TRUE(mgr->InitDB().empty());
    // Taken before CloseDB, so that the connections themselves can be tried after it and not only
    // the manager's pointers.
    const std::vector<boost::shared_ptr<DBConnect>> held = Held(*mgr);
    for (const auto& db : held) {
        ASSERT_TRUE(db);
        EXPECT_NO_THROW(db->ExecuteQuery("select count(*) from sqlite_master;"));
    }
    // Foreign keys are on.
    auto handle = held[0]->ExecuteQuery("PRAGMA foreign_keys;");
    EXPECT_EQ(held[0]->GetNextRecord(handle)->GetDBFieldList()->at(0)->AsInt64(), 1);
    held[0]->GetNextRecord(handle);

    mgr->CloseDB();
    // A closed connection stays a valid object but refuses queries by throwing.
    for (const auto& db : held)
        EXPECT_THROW(db->ExecuteQuery("select count(*) from sqlite_master;"), DBException);
    EXPECT_EQ(mgr->GetRptLibDBConnect(), held[4]) << "the pointers stay set";

    // A second InitDB replaces all five.
    EXPECT_TRUE(mgr->InitDB().empty());
    // held still owns the old connection, so its address cannot have been reused and a different
    // pointer really means a new object.
    EXPECT_NE(mgr->GetMainDBConnect(), held[0]);
    EXPECT_NO_THROW(mgr->GetRptLibDBConnect()->ExecuteQuery("select 1;"));
}

// A connection that reports when it is closed.
class WatchedConnect : public SQLiteConnect {
public:
    // Only a reference to the list is kept, so the list must outlive every close of an open
    // connection.
    WatchedConnect(fs::path file, std::vector<fs::path>& closed) : m_file(std::move(file)), m_closed(closed) {}
    void CloseConnection() override
    {
        // A repeated close of the same connection is not recorded, so the list shows the order of
        // the closes that took effect.
        if (IsOpen())
            m_closed.push_back(m_file);
        SQLiteConnect::CloseConnection();
    }

private:
    fs::path m_file;
    std::vector<fs::path>& m_closed;
};

TEST_F(DataBaseManager, OpensAndClosesInTheFixedOrder)
{
    std::vector<fs::path> made;
    std::vector<fs::path> closed;
    // The factory notes each file as the manager asks for it, which gives the order of opening
    // without looking inside the manager.
    DataBaseMgr::SetConnectionFactory([&](const fs::path& file) {
        made.push_back(file);
        return boost::make_shared<WatchedConnect>(file, closed);
    });
    DataBaseMgr* mgr = DataBaseMgr::GetInstance();
    ASSERT_TRUE(mgr->InitDB().empty());
    const std::vector<fs::path> order{QvFileHelper::GetMainDBPath(), QvFileHelper::GetMacLibDBPath(),
                                      QvFileHelper::GetExpLibDBPath(), QvFileHelper::GetMatLibDBPath(),
                                      QvFileHelper::GetRptLibDBPath()};
    // Comparing whole lists also shows that the factory was asked exactly five times, with no file
    // opened twice.
    EXPECT_EQ(made, order);
    // Closes all five while both vectors are still alive; a later close would find the connections
    // no longer open and leave the list alone.
    mgr->CloseDB();
    EXPECT_EQ(closed, order);
}

TEST_F(DataBaseManager, NamesEveryFileThatFailsAndCreatesNone)
{
    // ExpertLib with a wrong key, MaterialLib a plain file without a key, ReportLib missing.
    Rekey(QvFileHelper::GetExpLibDBPath(), "notthekey");
    fs::remove(QvFileHelper::GetMatLibDBPath());
    {
        // The block ends the connection before InitDB looks at the file. Create mode is needed
        // because the keyed file was just removed.
        SQLiteConnect plain;
        plain.ConnectDB(QvFileHelper::GetMatLibDBPath().string(), SQLiteConnect::OpenMode::Create);
        plain.ExecuteModify("create table t (a integer);", 1);
    }
    fs::remove(QvFileHelper::GetRptLibDBPath());

    DataBaseMgr* mgr = DataBaseMgr::GetInstance();
    const auto failures = mgr->InitDB();
    // An assertion that stops the test, as the indexes below need three entries.
    ASSERT_EQ(failures.size(), 3u);
    EXPECT_EQ(failures[0].path, QvFileHelper::GetExpLibDBPath());
    EXPECT_EQ(failures[0].reason, DBOpenFailure::Reason::KeyRejected);
    EXPECT_EQ(failures[1].path, QvFileHelper::GetMatLibDBPath());
    // With a key set, an unencrypted file is as unreadable as one with another key, so both get
    // the same reason.
    EXPECT_EQ(failures[1].reason, DBOpenFailure::Reason::KeyRejected);
    EXPECT_EQ(failures[2].path, QvFileHelper::GetRptLibDBPath());
    EXPECT_EQ(failures[2].reason, DBOpenFailure::Reason::Missing);
    for (const auto& f : failures)
        EXPECT_EQ(f.detail.find(DatabaseKey::Get()), std::string::npos) << "the key is never in a message";
    // Opening a missing file in SQLite can create an empty one, which would hide the loss at the
    // next start.
    EXPECT_FALSE(fs::exists(QvFileHelper::GetRptLibDBPath())) << "InitDB creates no file";

    // The first two databases stay open despite the three failures. The extra round brackets keep
    // the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(Opened(*mgr), (std::vector<bool>{true, true, false, false, false}));
}

TEST_F(DataBaseManager, AMissingCamLibFolderIsReportedNotCreated)
{
    fs::remove_all(Root() / "Data" / "CamLib");
    const auto failures = DataBaseMgr::GetInstance()->InitDB();
    // The four library databases all lie in the removed folder, and each is reported by itself;
    // the main database lies elsewhere and still opens.
    EXPECT_EQ(FailedFiles(failures), (std::vector<fs::path>{QvFileHelper::GetMacLibDBPath(),
                                                            QvFileHelper::GetExpLibDBPath(),
                                                            QvFileHelper::GetMatLibDBPath(),
                                                            QvFileHelper::GetRptLibDBPath()}));
    EXPECT_FALSE(fs::exists(Root() / "Data" / "CamLib"));
    EXPECT_TRUE(DataBaseMgr::GetInstance()->GetMainDBConnect());
}

TEST_F(DataBaseManager, AFileThatIsNoDatabaseIsReported)
{
    // A file of 4096 bytes has the size of a page but no readable content, which counts as a
    // rejected key; the damage tests below cover files that are cut short or emptied.
    std::ofstream(QvFileHelper::GetMainDBPath(), std::ios::trunc) << std::string(4096, 'x');
    const auto failures = DataBaseMgr::GetInstance()->InitDB();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].path, QvFileHelper::GetMainDBPath());
    EXPECT_EQ(failures[0].reason, DBOpenFailure::Reason::KeyRejected);
}

// The key is the installation's setting: with every database keyed anew and the setting
// changed, everything opens; with the old key nothing does.
TEST_F(DataBaseManager, TheKeyComesFromTheInstallationSetting)
{
    const std::string other = "k3y0ther";
    // Were the two keys equal, the rest of the test would pass without showing anything.
    ASSERT_NE(other, DatabaseKey::Default());
    // Done while the setting still holds the old key, because Rekey reads that key to open each
    // file.
    for (const fs::path& file : SharedFiles())
        Rekey(file, other);
    // The part template needs the new key too: part 5 is created below and must then open with it.
    Rekey(QvFileHelper::GetPartTplDBPath(), other);

    // Files and setting now disagree, so all five are reported, in the order of opening.
    EXPECT_EQ(FailedFiles(DataBaseMgr::GetInstance()->InitDB()), SharedFiles()) << "the old key fails everywhere";
    WriteKeySetting(other);
    // The changed file takes effect in the running process, with no restart or reload call.
    EXPECT_EQ(DatabaseKey::Get(), other);
    EXPECT_TRUE(DataBaseMgr::GetInstance()->InitDB().empty());
    ASSERT_TRUE(QvFileHelper::CreateEmptyPrtDB(5));
    EXPECT_TRUE(DataBaseMgr::ConnectPartDB(5));

    // Without the setting file, or with an empty one, the build's default is in force.
    fs::remove(DatabaseKey::SettingPath());
    EXPECT_EQ(DatabaseKey::Get(), DatabaseKey::Default());
    WriteKeySetting("");
    EXPECT_EQ(DatabaseKey::Get(), DatabaseKey::Default());
    // Part 5 still carries the other key, so the default key cannot open it.
    EXPECT_THROW(DataBaseMgr::ConnectPartDB(5), DBException);
}

// A part file cut short (by 16 bytes, by a page), emptied, one byte long or without a table of
// its template is refused at connect as damaged, naming the file, and stays as it was; the
// good file still opens. Sheet and task files take the same check.
TEST_F(DataBaseManager, ADamagedObjectFileIsRefusedAtConnectAndLeftAsItWas)
{
    ASSERT_TRUE(QvFileHelper::CreateEmptyPrtDB(1));
    {
        auto db = DataBaseMgr::ConnectPartDB(1);
        ASSERT_TRUE(db);
        db->ExecuteModify("create table filler (b blob);", 1);
        // Forty rows of 1000 random bytes make about 40000 bytes, more than the eight pages (32768
        // bytes) required below, so a cut of one page still leaves most of the file in place.
        for (int i = 0; i < 40; ++i)
            db->ExecuteModify("insert into filler values (randomblob(1000));", 1);
    }
    // Read after the block above has let go of its connection, so the bytes are those of a
    // finished file.
    const std::string good = Bytes(QvFileHelper::GetPartDBPath(1));
    ASSERT_GT(good.size(), 8u * 4096);
    ASSERT_TRUE(QvFileHelper::CreateEmptyPrtDB(9));
    {
        auto db = DataBaseMgr::ConnectPartDB(9);
        ASSERT_TRUE(db);
        // Part 9 stays a well-formed database with the right key and lacks just this table, so
        // only a comparison with the template can find the damage.
        db->ExecuteModify("drop table geometry_loopnodeData;", 1);
    }
    const std::string noTable = Bytes(QvFileHelper::GetPartDBPath(9));

    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"cut by 16 bytes", good.substr(0, good.size() - 16)},
        {"cut by a page", good.substr(0, good.size() - 4096)},
        {"emptied", ""},
        {"one byte", good.substr(0, 1)},
        {"a table missing", noTable},
    };
    // Raised before each use, so the five cases get the files 101 to 105, clear of parts 1 and 9.
    int64_t id = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = QvFileHelper::GetPartDBPath(++id);
        Write(file, c.bytes);
        try {
            DataBaseMgr::ConnectPartDB(id);
            // Reached only when the connect did not throw.
            ADD_FAILURE() << "opened";
        } catch (const DBException& e) {
            const std::string text = e.what();
            EXPECT_NE(text.find("The file " + file.string() + " is damaged and cannot be opened."), std::string::npos)
                << text;
            // A damaged file must not be blamed on the key, which would send the user looking in
            // the wrong place.
            EXPECT_EQ(text.find("wrong key"), std::string::npos) << text;
        }
        // The refusal must neither repair nor rewrite the file.
        EXPECT_EQ(Bytes(file), c.bytes);
    }
    EXPECT_TRUE(DataBaseMgr::ConnectPartDB(1));
    // A successful connect leaves the bytes alone as well.
    EXPECT_EQ(Bytes(QvFileHelper::GetPartDBPath(1)), good);

    // Empty files stand for the damage here; the freshly created sheet and task 4 show that intact
    // ones pass the same check.
    Write(QvFileHelper::GetShtDBPath(3), "");
    Write(QvFileHelper::GetTaskDBPath(3), "");
    EXPECT_THROW(DataBaseMgr::ConnectSheetDB(3), DBException);
    EXPECT_THROW(DataBaseMgr::ConnectTaskDB(3), DBException);
    ASSERT_TRUE(QvFileHelper::CreateEmptyShtDB(4));
    ASSERT_TRUE(QvFileHelper::CreateEmptyTaskDB(4));
    EXPECT_TRUE(DataBaseMgr::ConnectSheetDB(4));
    EXPECT_TRUE(DataBaseMgr::ConnectTaskDB(4));
}

} // namespace

// Each shared database emptied, cut to its first half of pages, or cut by its last 16 bytes:
// InitDB refuses it as damaged, naming it, with the restore text, and leaves it as it was; the
// other four open.
TEST_F(DataBaseManager, ADamagedSharedDatabaseIsRefusedAtStartUpByName)
{
    // Each entry makes the damaged bytes from the whole file. "truncated" rounds half the size
    // down to full pages but keeps at least one: five pages, 20480 bytes, give 10240 and then
    // 8192. The last entry leaves a size that is no multiple of a page.
    const struct {
        const char* what;
        std::function<std::string(const std::string&)> cut;
    } damages[] = {
        {"zero length", [](const std::string&) { return std::string(); }},
        {"truncated", [](const std::string& b) { return b.substr(0, std::max<size_t>(4096, b.size() / 2 / 4096 * 4096)); }},
        {"last 16 bytes cut", [](const std::string& b) { return b.substr(0, b.size() - 16); }},
    };
    DataBaseMgr* mgr = DataBaseMgr::GetInstance();
    for (const fs::path& file : SharedFiles()) {
        const std::string whole = Bytes(file);
        // With a single page the "truncated" case would keep the whole file and damage nothing;
        // two pages, 8192 bytes, are cut to 4096.
        ASSERT_GE(whole.size(), 2u * 4096) << file;
        for (const auto& damage : damages) {
            SCOPED_TRACE(file.filename().string() + ", " + damage.what);
            const std::string cut = damage.cut(whole);
            Write(file, cut);
            // The same manager is opened again for every case without a CloseDB between, so each
            // InitDB also has to replace the connections of the round before.
            const std::vector<DBOpenFailure> failures = mgr->InitDB();
            ASSERT_EQ(failures.size(), 1u);
            EXPECT_EQ(failures[0].path, file);
            EXPECT_EQ(failures[0].reason, DBOpenFailure::Reason::Damaged) << failures[0].detail;
            EXPECT_EQ(DataBaseMgr::FailureTextId(failures[0]), DataText::DamagedSharedDatabase);
            EXPECT_EQ(Bytes(file), cut) << "the check only reads";
            // Four open connections mean that the damaged database has none, not even the one it
            // had in an earlier round.
            int open = 0;
            for (const auto& db : Held(*mgr))
                open += db ? 1 : 0;
            EXPECT_EQ(open, 4);
        }
        // Restored before the next file is damaged, so that every round has exactly one failure to
        // report.
        Write(file, whole);
    }
    // With every file restored the same manager opens all five, so the earlier refusals left
    // nothing behind.
    EXPECT_TRUE(mgr->InitDB().empty());
    // Checks the wording the user gets: the file's name filled in and the advice to go back to the
    // last backup.
    const std::string text = DataText::TranslateNaming(DataText::DamagedSharedDatabase, "X.db");
    EXPECT_NE(text.find("X.db is damaged"), std::string::npos) << text;
    EXPECT_NE(text.find("last backup"), std::string::npos) << text;
}

// A shared database that lacks a table of its template is damaged too.
TEST_F(DataBaseManager, ASharedDatabaseWithoutATableOfItsTemplateIsDamaged)
{
    {
        SQLiteConnect db;
        db.ConnectDB(QvFileHelper::GetRptLibDBPath().string());
        const std::string key = DatabaseKey::Get();
        db.SetPwd(key.data(), static_cast<int>(key.size()));
        const auto tables = db.GetTableNameList();
        // Stops the test before front() is called on an empty list.
        ASSERT_FALSE(tables->empty());
        // With foreign keys enforced, SQLite may refuse to drop a table that others refer to; the
        // test takes whichever table comes first.
        db.EnableFKConstraint(0);
        db.ExecuteModify("drop table " + tables->front() + ";", 1);
    }
    const auto failures = DataBaseMgr::GetInstance()->InitDB();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].path, QvFileHelper::GetRptLibDBPath());
    EXPECT_EQ(failures[0].reason, DBOpenFailure::Reason::Damaged);
    // The detail sets this case apart from a cut file, which is reported with the same reason.
    EXPECT_NE(failures[0].detail.find("is missing"), std::string::npos) << failures[0].detail;
}
