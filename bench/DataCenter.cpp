// The database manager and the data-center writer on keyed files of a private installation:
//   Open*:   the cost of every ConnectPartDB (open + key + probe, which SQLCipher's key
//            derivation of 64,000 PBKDF2 rounds dominates), against the same file opened
//            with a raw key (x'...', no derivation) and with a low kdf_iter;
//   Insert*: 10,000 data-center items written by CreateDataCenterItem, all in one
//            transaction or each in its own, against the same statements run by the
//            sqlcipher shell in one transaction.
#include "basedata/DataBaseMgr.h"
#include "basedata/DataCenterItemWriter.h"
#include "basedata/DataItem.h"
#include "basedata/QvFileHelper.h"
#include "basedata/QvFolderHelper.h"
#include "dbwrapper/DBTransaction.h"
#include "dbwrapper/SqlText.h"

#include <sqlcipher/sqlite3.h>

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/wait.h>

extern char** environ;

using namespace Quorvant;
namespace fs = std::filesystem;

namespace {

constexpr int kItems = 10000;
const std::string kKey = "b3nchK3y";
const std::string kRawKey = "x'2DD29CA851E7B56E4697B0E1F08507293D761A05CE4D1B628663F411A8086D99'";

// A private installation for the run: the folders, the key setting and an empty Main.db.
class BenchInstallation {
public:
    BenchInstallation()
    {
        std::string pattern = (fs::temp_directory_path() / "qvbench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary folder");
        m_root = pattern;
        for (const char* d : {"Data/Part", "Option", "Journal"})
            fs::create_directories(m_root / d);
        std::ofstream(m_root / "Option" / "Database.key") << kKey << "\n";
        QvFolderHelper::SetProductPath(m_root);
    }
    ~BenchInstallation()
    {
        QvFolderHelper::SetProductPath({});
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }
    const fs::path& Root() const { return m_root; }

private:
    fs::path m_root;
};

const BenchInstallation& Installation()
{
    static BenchInstallation installation;
    return installation;
}

std::string Schema()
{
    std::ifstream in(fs::path(QV_BENCH_SOURCE_DIR) / "dbtemplates" / "MainTemplate.sql");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Check(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// Opens a file, keys it (after the given pragma, if any) and reads the schema once.
void OpenKeyProbe(const fs::path& file, const std::string& key, const char* pragma)
{
    sqlite3* db = nullptr;
    Check(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), db);
    Check(sqlite3_key(db, key.data(), static_cast<int>(key.size())), db);
    if (pragma)
        Check(sqlite3_exec(db, pragma, nullptr, nullptr, nullptr), db);
    Check(sqlite3_exec(db, "select count(*) from sqlite_master;", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

// A keyed file with the main schema.
void MakeDatabase(const fs::path& file, const std::string& key, const char* pragma = nullptr)
{
    fs::remove(file);
    sqlite3* db = nullptr;
    Check(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), db);
    Check(sqlite3_key(db, key.data(), static_cast<int>(key.size())), db);
    if (pragma)
        Check(sqlite3_exec(db, pragma, nullptr, nullptr, nullptr), db);
    Check(sqlite3_exec(db, Schema().c_str(), nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

void BM_OpenConnectPartDB(benchmark::State& state)
{
    Installation();
    MakeDatabase(QvFileHelper::GetPartDBPath(1), kKey);
    for (auto _ : state)
        benchmark::DoNotOptimize(DataBaseMgr::ConnectPartDB(1));
}
BENCHMARK(BM_OpenConnectPartDB)->Unit(benchmark::kMillisecond);

void BM_OpenRawKey(benchmark::State& state)
{
    const fs::path file = Installation().Root() / "raw.db";
    MakeDatabase(file, kRawKey);
    for (auto _ : state)
        OpenKeyProbe(file, kRawKey, nullptr);
}
BENCHMARK(BM_OpenRawKey)->Unit(benchmark::kMillisecond);

void BM_OpenLowKdfIter(benchmark::State& state)
{
    const fs::path file = Installation().Root() / "lowkdf.db";
    MakeDatabase(file, kKey, "PRAGMA kdf_iter = 1000;");
    for (auto _ : state)
        OpenKeyProbe(file, kKey, "PRAGMA kdf_iter = 1000;");
}
BENCHMARK(BM_OpenLowKdfIter)->Unit(benchmark::kMillisecond);

// A fresh main database with the two fixed folders.
boost::shared_ptr<DBConnect> FreshMain()
{
    MakeDatabase(QvFileHelper::GetMainDBPath(), kKey);
    auto db = DataBaseMgr::ConnectDB(QvFileHelper::GetMainDBPath());
    DataCenterItemWriter::CheckWorkspaceFolder(db);
    DataCenterItemWriter::CheckPartLibraryFolder(db);
    return db;
}

DataItemPtr Item(int i)
{
    auto item = boost::make_shared<DataItem>(100000 + i, DataCenterItemWriter::PartLibraryFolderID, DATANODE_PART,
                                             "part " + std::to_string(i), 1700000000, 1700000000);
    item->SetID(i + 1);
    return item;
}

// range(0): 1 all items in one transaction, 0 each item in a transaction of its own.
void BM_InsertItems(benchmark::State& state)
{
    Installation();
    const bool oneTransaction = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto db = FreshMain();
        state.ResumeTiming();
        bool ok = true;
        if (oneTransaction) {
            DBTransaction transaction(*db);
            for (int i = 0; i < kItems; ++i)
                ok = DataCenterItemWriter::CreateDataCenterItem(db, Item(i), 0) && ok;
            transaction.Commit();
        } else {
            for (int i = 0; i < kItems; ++i)
                ok = DataCenterItemWriter::CreateDataCenterItem(db, Item(i), 1) && ok;
        }
        if (!ok)
            state.SkipWithError("an insert failed");
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_InsertItems)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The anchor: the same inserts in one transaction, run by the sqlcipher shell.
void BM_InsertItemsShell(benchmark::State& state)
{
    const fs::path script = Installation().Root() / "insert.sql";
    {
        std::ofstream out(script);
        out << "PRAGMA key = " << SqlText::Text(kKey) << ";\nBEGIN;\n";
        for (int i = 0; i < kItems; ++i) {
            const DataItemPtr item = Item(i);
            out << "insert into productStruct_data values (" << item->GetID() << ", " << item->GetDataID() << ", 0, "
                << SqlText::Text(item->GetName()) << ", '', 1700000000, 1700000000, 234);\n";
        }
        out << "COMMIT;\n";
    }
    fs::permissions(script, fs::perms::owner_read | fs::perms::owner_write);
    for (auto _ : state) {
        state.PauseTiming();
        FreshMain();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, script.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        const std::string file = QvFileHelper::GetMainDBPath().string();
        char* argv[] = {const_cast<char*>("sqlcipher"), const_cast<char*>(file.c_str()), nullptr};
        state.ResumeTiming();
        pid_t pid = 0;
        const int rc = posix_spawnp(&pid, "sqlcipher", &actions, nullptr, argv, environ);
        int status = 0;
        if (rc == 0)
            waitpid(pid, &status, 0);
        state.PauseTiming();
        posix_spawn_file_actions_destroy(&actions);
        state.ResumeTiming();
        if (rc != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the sqlcipher shell is not available or failed");
            break;
        }
    }
    fs::remove(script);
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_InsertItemsShell)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace
