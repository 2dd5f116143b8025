// The pattern loader on 10^4 and 10^5 stored patterns (circles, with every tenth pattern a
// circle array tied to the circle before it by a relation pair), against the bare iteration
// of "select *" over both tables on the same connection, which every load has to pay; and the
// check a part file takes at connect, on the same file keyed.
#include "BenchPartFolder.h"

#include "basedata/DatabaseKey.h"
#include "basedata/ObjectFileCheck.h"

#include "dbwrapper/DBTransaction.h"
#include "dbwrapper/SQLiteConnect.h"
#include "geometryfeature/PatternLoader.h"
#include "utility/NumberText.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <cinttypes>
#include <map>

using namespace Quorvant;

namespace {

// A part file with the template's schema and count pattern rows.
class BenchPartFile {
public:
    explicit BenchPartFile(int count, std::string const& key = std::string()) : m_folder(key)
    {
        DBTransaction tx(*m_conn);
        int64_t relation = 1;
        for (int i = 1; i <= count; ++i) {
            if (i % 10 == 0) {
                m_conn->ExecuteModify(NumberText::Format("insert into geometry_patternData values (%d, 302, %.16f, "
                                                         "%.16f, 20.0, 0.0, 0, 0, 0, 0, 8, 0);",
                                                         i, i * 0.5, i * 0.25),
                                      0);
                m_conn->ExecuteModify(NumberText::Format("insert into geometry_patrelation values (%" PRId64
                                                         ", %d, %d, 100);",
                                                         relation++, i, i - 1),
                                      0);
                m_conn->ExecuteModify(NumberText::Format("insert into geometry_patrelation values (%" PRId64
                                                         ", %d, %d, 101);",
                                                         relation++, i - 1, i),
                                      0);
            } else {
                m_conn->ExecuteModify(NumberText::Format("insert into geometry_patternData values (%d, 204, %.16f, "
                                                         "%.16f, 2.5, 0, 0, 0, 0, 0, 0, 0);",
                                                         i, i * 0.5, i * 0.25),
                                      0);
            }
        }
        tx.Commit();
    }
    boost::shared_ptr<SQLiteConnect> const& Conn() const { return m_folder.Conn(); }
    std::filesystem::path Path() const { return m_folder.File(); }

private:
    BenchPartFolder m_folder;
    boost::shared_ptr<SQLiteConnect> m_conn = m_folder.Conn();
};

BenchPartFile& File(int count)
{
    static std::map<int, std::unique_ptr<BenchPartFile>> files;
    auto& f = files[count];
    if (!f)
        f = std::make_unique<BenchPartFile>(count);
    return *f;
}

// The same file of 10^4 patterns keyed with the installation's key.
BenchPartFile& KeyedFile()
{
    static BenchPartFile file(10000, DatabaseKey::Get());
    return file;
}

void BM_LoadPatternList(benchmark::State& state)
{
    BenchPartFile& file = File(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto list = boost::make_shared<PatternList>();
        PatternLoader::LoadPatternList(file.Conn(), list);
        benchmark::DoNotOptimize(list->size());
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The anchor: every row of both tables read field by field, nothing built.
void BM_SelectAllAnchor(benchmark::State& state)
{
    BenchPartFile& file = File(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        double sum = 0;
        for (const char* sql : {"select * from geometry_patternData;", "select * from geometry_patrelation;"}) {
            int const h = file.Conn()->ExecuteQuery(sql);
            while (auto record = file.Conn()->GetNextRecord(h)) {
                for (auto const& f : *record->GetDBFieldList())
                    sum += f->AsDouble();
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The check a part file takes when it is connected (quick_check, page count, the template's
// tables, here the file's own), on the keyed file of 10^4 patterns.
void BM_ObjectFileCheck(benchmark::State& state)
{
    BenchPartFile& file = KeyedFile();
    std::filesystem::path const path = file.Path();
    for (auto _ : state)
        ObjectFileCheck::Check(*file.Conn(), path, path);
}

} // namespace

BENCHMARK(BM_ObjectFileCheck)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPatternList)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectAllAnchor)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
