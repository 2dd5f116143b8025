// Saving and loading a sheet of 1,000 part instances through the sheet manager and loader: 20
// plates of 12 loops (a boundary and 11 holes, every loop with its features), 100 single
// placements and 36 grids of 5 x 5, a loop sequence for every instance and 10 common-cut
// sequences of one group. Measured: the first save (template copy, one transaction), the
// rewrite, the load with the parts given, and the full load that opens the 20 part files
// (and so shows the cost of keying each).
//
// Anchor, the SQLCipher floor: the very rows of every table of the saved file inserted through
// the bare C API (one prepared statement per table, one transaction) into a template copy
// keyed the same way, and read back by one select per table.
// Measured (the shared 8-core host under load 12; Release / Debug with sanitizers):
//   SaveNew 101-118 / 565 ms   SaveExist 113 / 585 ms   floor write 37-40 / 56 ms
//   LoadWithPartsGiven 268-274 / 2746 ms   LoadWithPartFiles 265-312 / 2813 ms   floor read 5-6 / 20 ms
// The loads go mostly to the CAM data sets (cutting features and their start-cut caches,
// one set per placement); the 20 part files add little, their key being derived once.
#include "BenchPartsLibrary.h"
#include "sheet/SheetLoader.h"
#include "sheet/SheetManager.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/DataCenterItemLoader.h"
#include "basedata/DataCenterItemWriter.h"
#include "basedata/DatabaseKey.h"
#include "basedata/FolderNode.h"
#include "basedata/QvFileHelper.h"
#include "basedata/QvFolderHelper.h"
#include "cutsequence/ComCutSequence.h"
#include "cutsequence/tests/support/SequenceSheet.h"
#include "dbwrapper/KeyDerivationCache.h"
#include "expertlib/ParamConfigLoader.h"
#include "materiallib/MatLibLoader.h"
#include "part/PartManager.h"
#include "testsupport/TempInstallation.h"
#include "utility/RandomGen.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>
#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace fs = std::filesystem;

namespace {

// The singles and grids both pick their plate modulo this count, so the 100 singles use each plate
// five times and the 36 grids use plates 0 to 15 twice and 16 to 19 once.
constexpr int kParts = 20;

// One stored value of the floor, by its SQLite type.
struct Value {
    // Says which of the fields below holds the value; the default makes an untouched Value bind as
    // NULL.
    int type = SQLITE_NULL;
    sqlite3_int64 integer = 0;
    double real = 0;
    // Text and blob share this field, with the length kept by the string, so embedded zero bytes
    // survive the round trip.
    std::string bytes;
};
struct Table {
    std::string name;
    int columns = 0;
    std::vector<std::vector<Value>> rows;
};

// Accepts DONE and ROW beside OK, so one helper serves both exec and step. The message is the
// connection's latest error, so call this directly on the result, before any other call on that
// connection.
void Check(int rc, sqlite3* db, const char* what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "no database"));
}

// Opens the file keyed as the installation keys it: the derived raw key of its salt.
sqlite3* OpenKeyed(const fs::path& file)
{
    sqlite3* db = nullptr;
    // Without the create flag a missing file is an error here instead of a new empty database.
    Check(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), db, "open");
    const std::string key = DatabaseKey::Get();
    const std::string raw = KeyDerivationCache::RawKeyFor(file.string(), key.data(), static_cast<int>(key.size()));
    // An empty raw key falls back to the key it would have been derived from; the reference binds
    // to one of the two strings, and both live to the end of the function.
    const std::string& use = raw.empty() ? key : raw;
    // The key has to be set before anything reads the file. This call does not test it: a wrong
    // key shows only at the first statement that reads a page.
    Check(sqlite3_key(db, use.data(), static_cast<int>(use.size())), db, "key");
    // SQLite keeps this setting per connection, so every open repeats it. With it on, WriteAll's
    // inserts are checked against their parent rows.
    Check(sqlite3_exec(db, "PRAGMA foreign_keys = ON;", nullptr, nullptr, nullptr), db, "foreign keys");
    return db;
}

// Owns one prepared statement and finalizes it on every way out, exceptions included; a copy would
// finalize it twice, hence the deleted copies. If prepare fails, SQLite leaves the pointer null,
// so nothing is left to free. It must go out of scope before sqlite3_close, which refuses while
// statements are open.
struct Statement {
    sqlite3_stmt* s = nullptr;
    Statement(sqlite3* db, const std::string& sql) { Check(sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr), db, "prepare"); }
    ~Statement() { sqlite3_finalize(s); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
};

std::vector<std::string> TableNames(sqlite3* db)
{
    std::vector<std::string> names;
    // The rowid order fixes the order in which WriteAll fills the tables, so an immediately
    // checked foreign key must point to the same table or an earlier one. SQLite's own tables are
    // left out.
    Statement q(db, "select name from sqlite_master where type = 'table' and name not like 'sqlite_%' order by rowid;");
    while (sqlite3_step(q.s) == SQLITE_ROW)
        names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(q.s, 0)));
    return names;
}

// Every row of every table, in stored order.
std::vector<Table> ReadAll(sqlite3* db, bool keep)
{
    std::vector<Table> tables;
    for (const std::string& name : TableNames(db)) {
        Table table{name, 0, {}};
        Statement q(db, "select * from \"" + name + "\";");
        table.columns = sqlite3_column_count(q.s);
        while (sqlite3_step(q.s) == SQLITE_ROW) {
            std::vector<Value> row(static_cast<size_t>(table.columns));
            for (int c = 0; c < table.columns; ++c) {
                Value& v = row[static_cast<size_t>(c)];
                // The type is asked before the value is fetched, because a column accessor may
                // convert the value and the reported type is then undefined.
                v.type = sqlite3_column_type(q.s, c);
                if (v.type == SQLITE_INTEGER)
                    v.integer = sqlite3_column_int64(q.s, c);
                else if (v.type == SQLITE_FLOAT)
                    v.real = sqlite3_column_double(q.s, c);
                else if (v.type != SQLITE_NULL) {
                    // Text is taken as raw bytes too. The pointer is fetched first and the byte
                    // count after it, and the bytes are copied at once because the next step
                    // invalidates them.
                    const void* data = sqlite3_column_blob(q.s, c);
                    v.bytes.assign(static_cast<const char*>(data), static_cast<size_t>(sqlite3_column_bytes(q.s, c)));
                }
            }
            // Without keep each row is still fully decoded and copied and then dropped, so a read
            // can be timed without holding the whole file in memory; names and column counts are
            // returned either way.
            if (keep)
                table.rows.push_back(std::move(row));
        }
        tables.push_back(std::move(table));
    }
    return tables;
}

void WriteAll(sqlite3* db, const std::vector<Table>& tables)
{
    // One transaction around all tables; otherwise each insert would commit on its own and the
    // commits would dominate the time.
    Check(sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr), db, "begin");
    for (const Table& table : tables) {
        if (table.rows.empty())
            continue;
        // Three columns give: insert into "t" values (?, ?, ?). No column names are listed, so the
        // target table must have the same columns in the same order as the one read.
        std::string sql = "insert into \"" + table.name + "\" values (";
        for (int c = 0; c < table.columns; ++c)
            sql += c ? ", ?" : "?";
        Statement insert(db, sql + ");");
        for (const std::vector<Value>& row : table.rows) {
            for (int c = 0; c < table.columns; ++c) {
                const Value& v = row[static_cast<size_t>(c)];
                // Binds by the stored type, so text stays text and a blob stays a blob. Parameters
                // count from 1 and columns from 0, hence c + 1. SQLITE_STATIC makes SQLite use the
                // row's bytes without copying them, which holds because the rows outlive the step.
                if (v.type == SQLITE_INTEGER)
                    sqlite3_bind_int64(insert.s, c + 1, v.integer);
                else if (v.type == SQLITE_FLOAT)
                    sqlite3_bind_double(insert.s, c + 1, v.real);
                else if (v.type == SQLITE_TEXT)
                    sqlite3_bind_text(insert.s, c + 1, v.bytes.data(), static_cast<int>(v.bytes.size()), SQLITE_STATIC);
                else if (v.type == SQLITE_BLOB)
                    sqlite3_bind_blob(insert.s, c + 1, v.bytes.data(), static_cast<int>(v.bytes.size()), SQLITE_STATIC);
                else
                    sqlite3_bind_null(insert.s, c + 1);
            }
            Check(sqlite3_step(insert.s), db, "insert");
            // A stepped statement must be reset before it takes new bindings; every parameter is
            // bound again for the next row, so no old value remains.
            sqlite3_reset(insert.s);
        }
    }
    Check(sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr), db, "commit");
}

struct Fixture {
    TempInstallation install;
    SequenceSheet layout;
    PartList parts;
    SheetPtr sheet;
    std::vector<Table> rows;
    fs::path floorFile;

    Fixture()
    {
        const FolderNodePtr folder = OpenPartsLibrary(install);

        HoleGrid holes;
        holes.width = 6;
        holes.columns = 11;
        holes.spacing = 10;
        for (int i = 0; i < kParts; ++i) {
            // Widths run from 120 to 139, so no two parts are alike and the widest still leaves 11
            // between neighbours at the pitch of 150 used below.
            PartPtr part = SheetFixture::HolePlatePart(120 + i, 20, holes);
            if (!PartManager::SaveNewPart(part, folder, 0))
                throw std::runtime_error("a part file cannot be written");
            parts.push_back(part);
        }
        SheetFixture& s = layout.Layout();
        // Ten per row: k = 57 puts plate 17 at (1050, 150). The last column ends at 1350 + 139 =
        // 1489, short of the grids that start at 1600.
        for (int k = 0; k < 100; ++k)
            s.Place(parts[static_cast<size_t>(k % kParts)], Point2D(150.0 * (k % 10), 30.0 * (k / 10)));
        // Each grid takes 5 x 150 by 5 x 30, that is 750 x 150, inside its 800 x 200 cell. The 36
        // x 25 = 900 instances and the 100 singles make the 1,000 checked below.
        for (int g = 0; g < 36; ++g)
            s.PlaceGrid(parts[static_cast<size_t>(g % kParts)], Point2D(1600.0 + 800.0 * (g % 6), 200.0 * (g / 6)), 5, 5,
                        150, 30);
        // Runs after the last placement, since the instances taken next must cover all of them.
        layout.RebuildInstances();
        const PartInstanceListPtr insts = layout.Instances();
        if (insts->size() != 1000)
            throw std::runtime_error("not 1,000 instances");

        DataBaseMgr* const mgr = DataBaseMgr::GetInstance();
        sheet = SheetManager::CreateSheet("bench", MatLibLoader::GetDflMatSize(mgr->GetMatLibDBConnect()),
                                          ParamConfigLoader::LoadDflParamConfig(mgr->GetExpLibDBConnect())->GetID());
        sheet->SetPartPmts(s.Placements());
        sheet->SetPartInsts(insts);
        // One sequence for loop 0 of each instance; the ten common-cut sequences added below bring
        // the list to 1,010.
        for (const PartInstancePtr& inst : *insts)
            sheet->GetCutSeqs()->push_back(SequenceSheet::SequenceOf(SequenceSheet::LoopOf(inst, 0)));
        auto members = boost::make_shared<PartInstanceList>();
        members->insert(members->end(), insts->begin(), insts->begin() + 10);
        auto group = boost::make_shared<ComCutGroup>(members, boost::make_shared<AvoidData>(), 1, 0.1, 0.2, false);
        // All ten sequences share the one group and differ only in the instance ID they carry.
        for (const PartInstancePtr& member : *members)
            sheet->GetCutSeqs()->push_back(boost::make_shared<ComCutSequence>(group, member->GetID()));

        if (!SheetManager::SaveNewSheet2SheetDbFile(sheet))
            throw std::runtime_error("the sheet cannot be saved");
        // The floor's rows come from the file just saved, so FloorWrite stores the same data as
        // the sheet manager did. The file itself stays for the rewrite, the loads and FloorRead.
        sqlite3* db = OpenKeyed(QvFileHelper::GetShtDBPath(sheet->GetID()));
        rows = ReadAll(db, true);
        sqlite3_close(db);
        floorFile = install.Root() / "floor.db";
    }
    // The body runs before the members are destroyed, so the database is closed while the
    // installation object still exists.
    ~Fixture()
    {
        DataBaseMgr::GetInstance()->CloseDB();
        DataBaseMgr::ReleaseInstance();
        QvFolderHelper::SetProductPath({});
    }
};

Fixture& Data()
{
    // Built on the first call, which each benchmark makes before its timed loop. Held by a pointer
    // that is never deleted, so no teardown runs among the static destructors at exit.
    static Fixture* data = new Fixture;
    return *data;
}

void SaveNew(benchmark::State& state)
{
    Fixture& data = Data();
    // The other benchmarks find the saved file by the sheet's ID, so the original is put back
    // after the loop.
    const int64_t kept = data.sheet->GetID();
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh 63-bit ID, never negative after the cast, gives each round a file of its own, so
        // the save is a first save every time.
        data.sheet->SetID(static_cast<int64_t>(RandomGen::genrand64_int63()));
        data.sheet->SetModified(1);
        state.ResumeTiming();
        if (!SheetManager::SaveNewSheet2SheetDbFile(data.sheet))
            throw std::runtime_error("save failed");
        state.PauseTiming();
        // Deleted while the clock is paused, so the files neither pile up nor count.
        QvFileHelper::DeleteShtDB(data.sheet->GetID());
        state.ResumeTiming();
    }
    data.sheet->SetID(kept);
}
BENCHMARK(SaveNew)->Unit(benchmark::kMillisecond);

void SaveExist(benchmark::State& state)
{
    Fixture& data = Data();
    for (auto _ : state)
        if (!SheetManager::SaveExistSheet2SheetDbFile(data.sheet))
            throw std::runtime_error("save failed");
}
BENCHMARK(SaveExist)->Unit(benchmark::kMillisecond);

void LoadWithPartsGiven(benchmark::State& state)
{
    Fixture& data = Data();
    const fs::path file = QvFileHelper::GetShtDBPath(data.sheet->GetID());
    for (auto _ : state) {
        // The loaded sheet dies at the end of each round, so its destruction is part of the
        // measured time, here and in LoadWithPartFiles.
        const SheetPtr loaded = SheetLoader::LoadSheet_onlyFromSheetDbFile(file, data.sheet->GetID(), &data.parts);
        if (!loaded || loaded->GetPartInsts()->size() != 1000)
            throw std::runtime_error("load failed");
    }
}
BENCHMARK(LoadWithPartsGiven)->Unit(benchmark::kMillisecond);

void LoadWithPartFiles(benchmark::State& state)
{
    Fixture& data = Data();
    for (auto _ : state) {
        const SheetPtr loaded = SheetLoader::LoadSheetFromDb(data.sheet->GetID(), SHEETLOAD_ALL);
        if (!loaded || loaded->GetPartInsts()->size() != 1000)
            throw std::runtime_error("load failed");
    }
}
BENCHMARK(LoadWithPartFiles)->Unit(benchmark::kMillisecond);

void FloorWrite(benchmark::State& state)
{
    Fixture& data = Data();
    for (auto _ : state) {
        state.PauseTiming();
        // copy_file throws when the target exists, so the last round's file goes first; removing a
        // missing file is no error, which covers the first round.
        fs::remove(data.floorFile);
        state.ResumeTiming();
        // Copying, keying and closing are timed with the inserts, as the sheet manager's first
        // save also starts from a template copy.
        fs::copy_file(QvFileHelper::GetShtTplDBPath(), data.floorFile);
        sqlite3* db = OpenKeyed(data.floorFile);
        WriteAll(db, data.rows);
        sqlite3_close(db);
    }
}
BENCHMARK(FloorWrite)->Unit(benchmark::kMillisecond);

void FloorRead(benchmark::State& state)
{
    Fixture& data = Data();
    const fs::path file = QvFileHelper::GetShtDBPath(data.sheet->GetID());
    for (auto _ : state) {
        // A new connection each round starts with an empty page cache, so every read decrypts its
        // pages again and the keying is included.
        sqlite3* db = OpenKeyed(file);
        benchmark::DoNotOptimize(ReadAll(db, false));
        sqlite3_close(db);
    }
}
BENCHMARK(FloorRead)->Unit(benchmark::kMillisecond);

} // namespace
