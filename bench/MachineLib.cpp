// The machine library on a keyed file of a private installation:
//   LoadMacItem:      a machine with 100 NC configuration types and 50 condition types (the
//                     NC task loads a machine per sheet), against the same rows read with one
//                     prepared statement per table through the SQLCipher API;
//   GetDriverVersion: a 4 MiB package unpacked and its version read, against the openssl and
//                     unzip tools doing the same to the same bytes (aim: below 200 ms).
#include "basedata/DataBaseMgr.h"
#include "basedata/QvFileHelper.h"
#include "basedata/QvFolderHelper.h"
#include "machinelib/DriverPackage.h"
#include "machinelib/MacItemLoader.h"
#include "machinelib/MacItemWriter.h"
#include "utility/ProcessSpawner.h"

#include <sqlcipher/sqlite3.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>

using namespace Quorvant;
namespace fs = std::filesystem;

namespace {

// The fixture writes this text to Option/Database.key and the raw benchmark passes it to
// sqlite3_key, so both uses must keep the same value.
const std::string kDbKey = "b3nchK3y";
// Three places depend on this value: the key file, the Pack call in MakePackage and the password
// handed to openssl.
const std::string kPackageKey = "BE7C4A11";

// Row and done are normal outcomes of stepping a statement, so they pass along with OK. Any other
// code becomes an exception with the connection's own message.
void Check(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// A private installation with a machine library of one large machine and a 4 MiB package.
class Bench {
public:
    // The order matters: folders and key files exist before the product path points at them, and
    // the path is set before the library and the package are made.
    Bench()
    {
        std::string pattern = (fs::temp_directory_path() / "qvbench-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and
        // m_root can take the name only afterwards.
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary folder");
        m_root = pattern;
        for (const char* d : {"Data/CamLib", "Option", "Journal", "Cache"})
            fs::create_directories(m_root / d);
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before the next step runs.
        std::ofstream(m_root / "Option" / "Database.key") << kDbKey << "\n";
        std::ofstream(m_root / "Option" / "DriverPackage.key") << kPackageKey << "\n";
        // MakeLibrary asks QvFileHelper for the database path instead of building it from m_root,
        // so this has to come first.
        QvFolderHelper::SetProductPath(m_root);
        MakeLibrary();
        MakePackage();
    }
    // Runs at program exit, because the one instance is a static in Shared. The error_code
    // overload keeps a failed removal from throwing out of the destructor.
    ~Bench()
    {
        QvFolderHelper::SetProductPath({});
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }

    const fs::path& Root() const { return m_root; }
    int64_t MachineID() const { return m_machine; }
    const DriverDataPtr& Package() const { return m_package; }
    fs::path PackageFile() const { return m_root / "Big.QVDri"; }

private:
    // Runs the schema script from the source tree on the new database, builds the machine as
    // objects in memory and stores it with one SaveMacItem call.
    void MakeLibrary()
    {
        std::ifstream in(fs::path(QV_BENCH_SOURCE_DIR) / "dbtemplates" / "MachineLibTemplate.sql");
        std::ostringstream schema;
        schema << in.rdbuf();
        auto conn = DataBaseMgr::ConnectDB(QvFileHelper::GetMacLibDBPath());
        conn->ExecuteModify(schema.str(), 1);
        auto item = MachineItemPtr(new MachineItem("Bench", "a large machine"));
        auto param = MachineParamPtr(new MachineParam);
        param->SetMacTable(MachineTablePtr(new MachineTable(3000, 1500)));
        param->SetOverTravel(OverTravelPtr(new OverTravel(-10, -10, 3010, 1510)));
        param->SetClampParam(ClampParamPtr(new ClampParam(true, 10, 10, 50, 50)));
        // The machine gets a DriverData with nothing set. The 4 MiB package is kept apart in
        // m_package, so its bytes add nothing to the load timings.
        param->SetDriverData(DriverDataPtr(new DriverData));
        item->SetMacParam(param);
        auto conds = ConditionTypeListPtr(new ConditionTypeList);
        // The remainder cycles the category through 0, 1 and 2: conditions 0, 3, up to 48 get 0.
        // That makes 17, 17 and 16 conditions per category.
        for (int i = 0; i < 50; ++i)
            conds->push_back(ConditionTypePtr(new ConditionType("cond " + std::to_string(i),
                                                                tagCondCategoryType(i % 3), BDT_DOUBLE, "comment")));
        item->SetCondTypeList(conds);
        auto ncs = NCConfigTypeListPtr(new NCConfigTypeList);
        // BM_LoadMacItem checks for exactly this count of 100, so change both together.
        for (int i = 0; i < 100; ++i)
            ncs->push_back(NCConfigTypePtr(new NCConfigType("nc " + std::to_string(i), BDT_INT, "comment")));
        item->SetNCConfigTypeList(ncs);
        if (!MacItemWriter::SaveMacItem(conn, item, 1, 1))
            throw std::runtime_error("the bench machine cannot be saved");
        m_machine = item->GetID();
    }

    // Packs a folder of three files into Big.QVDri, then reads that file back into m_package. The
    // in-memory benchmark and the tools therefore work on the same bytes.
    void MakePackage()
    {
        const fs::path folder = m_root / "driver";
        fs::create_directories(folder);
        std::ofstream(folder / "version.txt") << "3.5\n";
        std::ofstream(folder / "DriFacade.py") << "class DriFacade:\n    pass\n";
        // With a fixed seed the standard generator gives the same sequence, so the payload is
        // identical in each run and timings stay comparable.
        std::mt19937 random(7);
        // 4,194,304 - 4,096 = 4,190,208 bytes. Random bytes hardly compress, so the package stays
        // close to 4 MiB after zipping.
        std::string noise(4 * 1024 * 1024 - 4096, '\0');
        for (char& c : noise)
            c = static_cast<char>(random());
        std::ofstream(folder / "payload.bin", std::ios::binary) << noise;
        std::string error;
        if (!DriverPackage::Pack(folder, PackageFile(), kPackageKey, error))
            throw std::runtime_error(error);
        m_package = DriverDataPtr(new DriverData);
        m_package->SetDriName("Big");
        DriverData::Bytes bytes;
        if (!DriverPackage::ReadFile(PackageFile(), bytes))
            throw std::runtime_error("the bench package is too large");
        m_package->SetDriData(bytes);
    }

    fs::path m_root;
    int64_t m_machine = -1;
    DriverDataPtr m_package;
};

// The first call builds the installation and later calls reuse it. Each benchmark calls this ahead
// of its timed loop, so the set-up is not measured, even when the library runs the function again
// with more iterations.
Bench& Shared()
{
    static Bench bench;
    return bench;
}

void BM_LoadMacItem(benchmark::State& state)
{
    // Shared() must run before the path is requested below, since it sets the product path.
    const int64_t id = Shared().MachineID();
    auto conn = DataBaseMgr::ConnectDB(QvFileHelper::GetMacLibDBPath());
    for (auto _ : state) {
        MachineItemPtr item = MacItemLoader::LoadMacItem(conn, id);
        // The null test comes first, so the list is only touched on a machine that loaded.
        if (!item || item->GetNCConfigTypeList()->size() != 100)
            state.SkipWithError("the machine did not load");
        benchmark::DoNotOptimize(item);
    }
}
BENCHMARK(BM_LoadMacItem)->Unit(benchmark::kMicrosecond);

// The anchor: every row of the machine read with one prepared statement per table.
void BM_LoadMacItemRawStatements(benchmark::State& state)
{
    const int64_t id = Shared().MachineID();
    sqlite3* db = nullptr;
    // Without the create flag a missing file is an error here, not a new empty database.
    Check(sqlite3_open_v2(QvFileHelper::GetMacLibDBPath().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), db);
    // SQLCipher needs the key before the first access to the file. The call does not test the key;
    // a wrong one shows up when a statement first reads the database.
    Check(sqlite3_key(db, kDbKey.data(), static_cast<int>(kDbKey.size())), db);
    // The first statement matches the machine's own id and the other four its macItemID, so one
    // bound value serves all five.
    const char* statements[] = {
        "select * from macLib_macItem where id = ?1 order by rowid;",
        "select * from macLib_param where macItemID = ?1 order by rowid;",
        "select * from macLib_driverData where macItemID = ?1 order by rowid;",
        "select * from macLib_condType where macItemID = ?1 order by rowid;",
        "select * from macLib_ncConfigType where macItemID = ?1 order by rowid;",
    };
    std::vector<sqlite3_stmt*> prepared;
    for (const char* sql : statements) {
        sqlite3_stmt* stmt = nullptr;
        // Preparing happens once outside the timed loop, so the anchor measures binding, stepping
        // and reading but no SQL parsing.
        Check(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr), db);
        prepared.push_back(stmt);
    }
    for (auto _ : state) {
        size_t values = 0;
        for (sqlite3_stmt* stmt : prepared) {
            sqlite3_bind_int64(stmt, 1, id);
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                    // Text is copied into a string because SQLite's pointer is valid only until
                    // the next step. Other kinds are read as integers, with SQLite converting a
                    // real and giving 0 for a null.
                    if (sqlite3_column_type(stmt, c) == SQLITE_TEXT)
                        benchmark::DoNotOptimize(std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c))));
                    else
                        benchmark::DoNotOptimize(sqlite3_column_int64(stmt, c));
                    ++values;
                }
            }
            // SQLite refuses to bind a value to a statement that has been stepped and not reset,
            // so the next pass depends on this call.
            sqlite3_reset(stmt);
        }
        benchmark::DoNotOptimize(values);
    }
    // Statements go before the connection, because sqlite3_close refuses to close while any are
    // still open.
    for (sqlite3_stmt* stmt : prepared)
        sqlite3_finalize(stmt);
    sqlite3_close(db);
}
BENCHMARK(BM_LoadMacItemRawStatements)->Unit(benchmark::kMicrosecond);

void BM_GetDriverVersion(benchmark::State& state)
{
    const DriverDataPtr& package = Shared().Package();
    for (auto _ : state) {
        if (MacItemLoader::GetDriverVersion(package) != "3.5")
            state.SkipWithError("the package did not read 3.5");
    }
    // Reports the packed size beside the time, so a change in the package can be told from a
    // change in speed.
    state.counters["package_bytes"] = package->GetDriSize();
}
BENCHMARK(BM_GetDriverVersion)->Unit(benchmark::kMillisecond);

// The anchor: the openssl and unzip tools deciphering and unpacking the same file.
void BM_GetDriverVersionTools(benchmark::State& state)
{
    const fs::path file = Shared().PackageFile();
    const fs::path out = Shared().Root() / "tools-out";
    // openssl picks the password up through the env: argument below, which keeps it off the
    // command line.
    setenv("QV_BENCH_PASS", kPackageKey.c_str(), 1);
    for (auto _ : state) {
        // Clearing the folder on each pass keeps an earlier version.txt from hiding a failed run.
        // On the first pass there is nothing to remove, which is no error. This work is part of
        // the measured time.
        fs::remove_all(out);
        fs::create_directories(out);
        // The cipher, digest, iteration count and salt must match what Pack used, or the output is
        // no readable zip. The two adjacent literals after -S join into one argument of 16 hex
        // digits; a comma between them would break the command.
        const int dec = ProcessSpawner::Run({"openssl", "enc", "-d", "-aes-256-cbc", "-md", "sha256", "-pbkdf2", "-iter",
                                             "101", "-S", "517644727650" "6b67", "-pass", "env:QV_BENCH_PASS", "-in",
                                             file.string(), "-out", (out / "plain.zip").string()},
                                            std::chrono::seconds(60));
        // With -o unzip overwrites without asking, so it cannot stop at a prompt.
        const int unz = ProcessSpawner::Run({"unzip", "-q", "-o", (out / "plain.zip").string(), "-d", out.string()},
                                            std::chrono::seconds(60));
        std::ifstream in(out / "version.txt");
        std::string line;
        // Both exit codes must be 0. getline drops the line end, so the stored "3.5\n" compares
        // equal to "3.5".
        if (dec != 0 || unz != 0 || !std::getline(in, line) || line != "3.5")
            state.SkipWithError("the tools did not read the package");
    }
    unsetenv("QV_BENCH_PASS");
    fs::remove_all(out);
}
BENCHMARK(BM_GetDriverVersionTools)->Unit(benchmark::kMillisecond);

} // namespace
