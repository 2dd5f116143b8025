// The tree of the knowledge-base program and the configuration chooser over a library of 200
// items with 10 configurations each: LoadExpLibTree reads the items and then the
// configurations of each item (one query per item); SingleJoin reads the same names and ids
// with one join of the two tables, for comparison. No machine library is open, so no item
// is filtered out.
#include "basedata/DataBaseMgr.h"
#include "basedata/QvFolderHelper.h"
#include "dbwrapper/DBTransaction.h"
#include "dbwrapper/SqlText.h"
#include "expertlib/ExpLibItemLoader.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

using namespace Quorvant;
namespace fs = std::filesystem;

namespace {

constexpr int kItems = 200;
constexpr int kConfigsPerItem = 10;

class TreeLibrary {
public:
    TreeLibrary()
    {
        std::string pattern = (fs::temp_directory_path() / "qvbench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary folder");
        m_root = pattern;
        const fs::path bin = QV_BENCH_BIN_DIR;
        fs::create_directories(m_root / "Option");
        fs::copy_file(bin / "Option" / "Database.key", m_root / "Option" / "Database.key");
        fs::copy_file(bin / "Data" / "DbTemplate" / "ExpertLibTemplate.db", m_root / "ExpertLib.db");
        QvFolderHelper::SetProductPath(m_root);
        m_conn = DataBaseMgr::ConnectDB(m_root / "ExpertLib.db");
        DBTransaction transaction(m_conn);
        for (int item = 1; item <= kItems; ++item) {
            m_conn->ExecuteModify("insert into expLib_expLibItem values (" + SqlText::Id(item) + ", " +
                                      SqlText::Id(1000 + item) + ", 'Item " + std::to_string(item) + "', '', 0, 0);",
                                  0);
            for (int c = 0; c < kConfigsPerItem; ++c)
                m_conn->ExecuteModify("insert into expLib_paramConfig values (" +
                                          SqlText::Id(100000 + item * kConfigsPerItem + c) + ", " + SqlText::Id(item) +
                                          ", 'Configuration " + std::to_string(c) + "');",
                                      0);
        }
        transaction.Commit();
    }
    ~TreeLibrary()
    {
        m_conn->CloseConnection();
        QvFolderHelper::SetProductPath({});
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }
    const boost::shared_ptr<DBConnect>& Conn() const { return m_conn; }

private:
    fs::path m_root;
    boost::shared_ptr<DBConnect> m_conn;
};

TreeLibrary& Library()
{
    static TreeLibrary library;
    return library;
}

void LoadExpLibTree(benchmark::State& state)
{
    TreeLibrary& lib = Library();
    for (auto _ : state)
        benchmark::DoNotOptimize(ExpLibItemLoader::LoadExpLibTree(lib.Conn(), 0, 0));
}
BENCHMARK(LoadExpLibTree)->Unit(benchmark::kMillisecond);

void SingleJoin(benchmark::State& state)
{
    TreeLibrary& lib = Library();
    for (auto _ : state) {
        const int handle = lib.Conn()->ExecuteQuery(
            "select i.id, i.name, c.id, c.configName from expLib_expLibItem i left join expLib_paramConfig c on "
            "c.expLibItemID = i.id order by i.rowid, c.rowid;");
        while (auto record = lib.Conn()->GetNextRecord(handle))
            benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(SingleJoin)->Unit(benchmark::kMillisecond);

} // namespace
