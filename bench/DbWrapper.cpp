// The database layer against the bare SQLCipher C API, on keyed files:
//   Insert*: 100,000 rows (INTEGER id, REAL, 20-character TEXT, 64-byte BLOB) in one
//            transaction, through InsertRecord (wrap 0) or one prepared statement;
//   Read*:   the same rows read back through ExecuteQuery/GetNextRecord or a bare
//            sqlite3_step loop;
//   Open*:   ConnectDB + SetPwd + a first query, against sqlite3_open_v2 + sqlite3_key +
//            the same query; the key derivation of SQLCipher's defaults dominates both.
// The ratios Wrapper/Raw of each pair are the figures to watch.
#include "dbwrapper/SQLiteConnect.h"

#include <sqlcipher/sqlite3.h>

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

using namespace Quorvant;

namespace {

// The insert loops, the rows in the read file and the item counts all use this number, so the
// rates stay per row when it changes.
constexpr int kRows = 100000;
// Both sides share this key: the read file is written through the wrapper and then opened by
// RawOpen too.
const std::string kKey = "b3nchK3y";
const char* kCreate = "create table T(id integer primary key, x real, name text, data blob);";

// A folder of its own for the run, removed at exit.
class BenchDir {
public:
    BenchDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qvbench-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs the writable buffer of a
        // string rather than a literal.
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary folder");
        m_path = pattern;
    }
    ~BenchDir()
    {
        // With an error code, a failed removal is ignored instead of throwing out of a destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    std::string File(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

const BenchDir& Dir()
{
    // Made on the first call and kept until normal exit, so all the cases share one folder.
    static BenchDir dir;
    return dir;
}

std::string Name(int i)
{
    char text[32];
    // Five characters of prefix and 15 zero-padded digits: row 7 gives "name-000000000000007".
    std::snprintf(text, sizeof text, "name-%015d", i);  // 20 characters
    return text;
}

ByteArray Data(int i)
{
    ByteArray data(64);
    // The bytes count up from i and wrap at 256: for i = 250 the first six are 250 to 255 and the
    // seventh is 0.
    for (size_t k = 0; k < data.size(); ++k)
        data[k] = static_cast<unsigned char>(i + k);
    return data;
}

void Check(int rc, sqlite3* db)
{
    // sqlite3_step reports success as ROW or DONE rather than OK, so one check serves it and the
    // calls that return OK.
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(db));
}

sqlite3* RawOpen(const std::string& path, int flags)
{
    sqlite3* db = nullptr;
    Check(sqlite3_open_v2(path.c_str(), &db, flags, nullptr), db);
    // The key must be set before anything reads or writes a page. This call does not test it: a
    // wrong key shows only at the first statement that touches the file. The caller closes the
    // handle.
    Check(sqlite3_key(db, kKey.data(), static_cast<int>(kKey.size())), db);
    return db;
}

std::unique_ptr<SQLiteConnect> NewTable(const std::string& path)
{
    // A table left by an earlier pass would make the create statement fail. Removing a file that
    // does not exist is no error, so the first pass works too.
    std::filesystem::remove(path);
    auto db = std::make_unique<SQLiteConnect>();
    db->ConnectDB(path, SQLiteConnect::OpenMode::Create);
    db->SetPwd(kKey.data(), static_cast<int>(kKey.size()));
    db->ExecuteModify(kCreate, 0);
    return db;
}

void WrapperInsert(SQLiteConnect& db)
{
    // Without this, each insert would commit on its own and the cost of the commits would hide
    // that of the wrapper.
    db.BeginTransaction();
    for (int i = 0; i < kRows; ++i) {
        // The list and its four fields are built anew for each row, so their allocations are part
        // of the wrapper's measured cost.
        auto fields = boost::make_shared<DBFieldList>();
        fields->reserve(4);
        fields->push_back(boost::make_shared<DBField>("id", Variant(int64_t{i})));
        fields->push_back(boost::make_shared<DBField>("x", Variant(i * 0.5)));
        fields->push_back(boost::make_shared<DBField>("name", Variant(Name(i))));
        fields->push_back(boost::make_shared<DBField>("data", Variant(Data(i))));
        db.InsertRecord("T", fields, 0);
    }
    db.CommitTransaction();
}

void RawInsert(sqlite3* db)
{
    Check(sqlite3_exec(db, "begin transaction;", nullptr, nullptr, nullptr), db);
    sqlite3_stmt* stmt = nullptr;
    // Prepared once for all rows. The values are bound by position, so their order must match the
    // columns in kCreate.
    Check(sqlite3_prepare_v2(db, "insert into T values (?, ?, ?, ?);", -1, &stmt, nullptr), db);
    for (int i = 0; i < kRows; ++i) {
        const std::string name = Name(i);
        const ByteArray data = Data(i);
        sqlite3_bind_int64(stmt, 1, i);
        sqlite3_bind_double(stmt, 2, i * 0.5);
        // SQLITE_STATIC makes SQLite keep the pointer without copying, so name and data must live
        // until the step below. The next pass binds new buffers before it steps again.
        sqlite3_bind_text(stmt, 3, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
        sqlite3_bind_blob(stmt, 4, data.data(), static_cast<int>(data.size()), SQLITE_STATIC);
        Check(sqlite3_step(stmt), db);
        // A statement that has been stepped refuses new bindings until it is reset.
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    Check(sqlite3_exec(db, "commit transaction;", nullptr, nullptr, nullptr), db);
}

// The file that the reads and opens use, written once.
const std::string& ReadFile()
{
    // The initialiser runs once, on the first call, and fills the file through the wrapper.
    // Callers fetch the path before their timed loops so that this work is not measured.
    static const std::string path = [] {
        const std::string file = Dir().File("read.db");
        auto db = NewTable(file);
        WrapperInsert(*db);
        return file;
    }();
    return path;
}

void InsertWrapper(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto db = NewTable(Dir().File("insert-wrapper.db"));
        state.ResumeTiming();
        WrapperInsert(*db);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(InsertWrapper)->Unit(benchmark::kMillisecond);

void InsertRaw(benchmark::State& state)
{
    const std::string path = Dir().File("insert-raw.db");
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(path);
        sqlite3* db = RawOpen(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        Check(sqlite3_exec(db, kCreate, nullptr, nullptr, nullptr), db);
        state.ResumeTiming();
        RawInsert(db);
        // Closing the connection stays outside the time. The timer is started again afterwards
        // because the next pass begins by pausing it.
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(InsertRaw)->Unit(benchmark::kMillisecond);

void ReadWrapper(benchmark::State& state)
{
    SQLiteConnect db;
    db.ConnectDB(ReadFile());
    db.SetPwd(kKey.data(), static_cast<int>(kKey.size()));
    for (auto _ : state) {
        int64_t sum = 0;
        const int handle = db.ExecuteQuery("select id, x, name, data from T");
        while (auto record = db.GetNextRecord(handle)) {
            const DBFieldList& fields = *record->GetDBFieldList();
            // Every column is read and adds to the sum: row 3 gives 3 + 1 (1.5 truncated) + 20 +
            // 64 = 88. ReadRaw must add up the same values for the pair to compare.
            sum += fields[0]->AsInt64() + static_cast<int64_t>(fields[1]->AsDouble()) +
                   static_cast<int64_t>(fields[2]->AsText().size() + fields[3]->AsBytes().size());
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(ReadWrapper)->Unit(benchmark::kMillisecond);

void ReadRaw(benchmark::State& state)
{
    sqlite3* db = RawOpen(ReadFile(), SQLITE_OPEN_READWRITE);
    for (auto _ : state) {
        int64_t sum = 0;
        sqlite3_stmt* stmt = nullptr;
        Check(sqlite3_prepare_v2(db, "select id, x, name, data from T", -1, &stmt, nullptr), db);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            sum += sqlite3_column_int64(stmt, 0) + static_cast<int64_t>(sqlite3_column_double(stmt, 1));
            // The text and blob pointers are fetched, though not used, to match the wrapper's
            // column reads. Asking for the lengths afterwards gives the sizes of the values in
            // that form.
            sqlite3_column_text(stmt, 2);
            sqlite3_column_blob(stmt, 3);
            sum += sqlite3_column_bytes(stmt, 2) + sqlite3_column_bytes(stmt, 3);
        }
        sqlite3_finalize(stmt);
        // Keeps the compiler from dropping the sum as unused.
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(ReadRaw)->Unit(benchmark::kMillisecond);

void OpenWrapper(benchmark::State& state)
{
    const std::string& path = ReadFile();
    for (auto _ : state) {
        // A new connection in each pass makes SQLCipher derive the key again, which is the cost
        // this pair is about.
        SQLiteConnect db;
        db.ConnectDB(path);
        db.SetPwd(kKey.data(), static_cast<int>(kKey.size()));
        const int handle = db.ExecuteQuery("select name from T where id = 1");
        benchmark::DoNotOptimize(db.GetNextRecord(handle));
        // The id is the primary key, so there is at most one row, and this second call asks beyond
        // it.
        db.GetNextRecord(handle);
    }
}
BENCHMARK(OpenWrapper)->Unit(benchmark::kMillisecond);

void OpenRaw(benchmark::State& state)
{
    const std::string& path = ReadFile();
    for (auto _ : state) {
        sqlite3* db = RawOpen(path, SQLITE_OPEN_READWRITE);
        sqlite3_stmt* stmt = nullptr;
        Check(sqlite3_prepare_v2(db, "select name from T where id = 1", -1, &stmt, nullptr), db);
        // Row 1 exists because the inserts number the rows from 0 to kRows - 1.
        Check(sqlite3_step(stmt), db);
        benchmark::DoNotOptimize(sqlite3_column_text(stmt, 0));
        // The text pointer read above is valid only until this call. The statement must also go
        // before the close, since sqlite3_close refuses a connection with open statements.
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
}
BENCHMARK(OpenRaw)->Unit(benchmark::kMillisecond);

} // namespace
