// A part's geometry through the four tables of a keyed part file: 10^4 line patterns in 10^3
// closed loops of ten nodes each.
//  - Replacing the stored geometry (the part's three deletes, the pattern and loop writers, in
//    one transaction) against the same statements preformatted and run bare;
//  - loading it with the pattern and loop loaders against a bare "select *" walk of the four
//    tables;
//  - formatting the eight reals of a pattern row with std::to_chars (the writer) against
//    snprintf under the "C" locale.
#include "BenchPartFolder.h"

#include "dbwrapper/DBTransaction.h"
#include "dbwrapper/SQLiteConnect.h"
#include "geometryfeature/LinePattern.h"
#include "geometryfeature/PatternLoader.h"
#include "geometryfeature/PatternLoopLoader.h"
#include "geometryfeature/PatternLoopWriter.h"
#include "geometryfeature/PatternWriter.h"
#include "geometryfeature/PolygonPatternLoop.h"
#include "utility/NumberText.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <cmath>

using namespace Quorvant;

namespace {

constexpr int kLoops = 1000;
constexpr int kNodes = 10;
constexpr const char* kKey = "bench-key";

// The part: every loop a decagon of lines around its own centre.
struct BenchPart {
    PatternListPtr patterns = boost::make_shared<PatternList>();
    PatternLoopListPtr loops = boost::make_shared<PatternLoopList>();

    BenchPart()
    {
        for (int l = 0; l < kLoops; ++l) {
            Point2D const centre((l % 40) * 30.0, (l / 40) * 30.0);
            auto loop = boost::make_shared<PolygonPatternLoop>();
            for (int n = 0; n < kNodes; ++n) {
                double const a = 2 * M_PI * n / kNodes, b = 2 * M_PI * (n + 1) / kNodes;
                auto line = boost::make_shared<LinePattern>(centre + Vector2D(10 * std::cos(a), 10 * std::sin(a)),
                                                            centre + Vector2D(10 * std::cos(b), 10 * std::sin(b)));
                patterns->push_back(line);
                loop->AppendPattern(line, 1);
            }
            loops->push_back(loop);
        }
    }
};

// A keyed part file holding the part.
class BenchPartFile {
public:
    BenchPartFile() : m_folder(kKey) { Replace(); }
    // The part's way of replacing its geometry.
    void Replace()
    {
        DBTransaction transaction(*m_conn);
        Delete();
        m_part.patterns->Accept(boost::make_shared<PatternWriter>(m_conn));
        PatternLoopWriter::SavePatLoop(m_conn, m_part.loops, 0);
        transaction.Commit();
    }
    void Delete()
    {
        m_conn->ExecuteModify("delete from geometry_patternData;", 0);
        m_conn->ExecuteModify("delete from geometry_patrelation;", 0);
        m_conn->ExecuteModify("delete from geometry_loopData;", 0);
    }
    boost::shared_ptr<SQLiteConnect> const& Conn() const { return m_conn; }
    BenchPart const& Part() const { return m_part; }

private:
    BenchPartFolder m_folder;
    boost::shared_ptr<SQLiteConnect> m_conn = m_folder.Conn();
    BenchPart m_part;
};

BenchPartFile& File()
{
    static BenchPartFile file;
    return file;
}

// The statements the writers give, collected once.
class CollectingConnect : public SQLiteConnect {
public:
    std::vector<std::string> statements;
    int ExecuteModify(const std::string& sql, int) override
    {
        statements.push_back(sql);
        return 1;
    }
};

void BM_ReplaceGeometry(benchmark::State& state)
{
    BenchPartFile& file = File();
    for (auto _ : state)
        file.Replace();
    state.SetItemsProcessed(state.iterations() * kLoops * kNodes);
}

// The anchor: the same statements, already formatted, run in the same transaction.
void BM_ReplaceGeometryPreformattedAnchor(benchmark::State& state)
{
    BenchPartFile& file = File();
    auto collect = boost::make_shared<CollectingConnect>();
    file.Part().patterns->Accept(boost::make_shared<PatternWriter>(collect));
    PatternLoopWriter::SavePatLoop(collect, file.Part().loops, 0);
    for (auto _ : state) {
        DBTransaction transaction(*file.Conn());
        file.Delete();
        for (std::string const& sql : collect->statements)
            file.Conn()->ExecuteModify(sql, 0);
        transaction.Commit();
    }
    state.SetItemsProcessed(state.iterations() * kLoops * kNodes);
}

void BM_LoadGeometry(benchmark::State& state)
{
    BenchPartFile& file = File();
    for (auto _ : state) {
        auto patterns = boost::make_shared<PatternList>();
        auto loops = boost::make_shared<PatternLoopList>();
        PatternLoader::LoadPatternList(file.Conn(), patterns);
        PatternLoopLoader::LoadPatLoops(file.Conn(), patterns, loops);
        benchmark::DoNotOptimize(loops->size());
    }
    state.SetItemsProcessed(state.iterations() * kLoops * kNodes);
}

// The anchor: every row of the four tables read field by field, nothing built.
void BM_SelectAllAnchor(benchmark::State& state)
{
    BenchPartFile& file = File();
    for (auto _ : state) {
        double sum = 0;
        for (const char* sql : {"select * from geometry_patternData;", "select * from geometry_patrelation;",
                                "select * from geometry_loopData;",
                                "select * from geometry_loopnodeData order by 4;"}) {
            int const h = file.Conn()->ExecuteQuery(sql);
            while (auto record = file.Conn()->GetNextRecord(h)) {
                for (auto const& f : *record->GetDBFieldList())
                    sum += f->AsDouble();
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kLoops * kNodes);
}

PatternWriter::Row SampleRow()
{
    return PatternWriter::Row{{123.456789, -98.7654321, 1e-7, 3.141592653589793, 2.5, -0.125, 0, 0}, 3, 4};
}

void BM_PatternRowToChars(benchmark::State& state)
{
    PatternWriter::Row const row = SampleRow();
    for (auto _ : state)
        benchmark::DoNotOptimize(PatternWriter::PatternStatement(4711, 303, row));
}

void BM_PatternRowSnprintfCLocale(benchmark::State& state)
{
    PatternWriter::Row const row = SampleRow();
    auto const& r = row.reals;
    for (auto _ : state)
        benchmark::DoNotOptimize(NumberText::Format(
            "insert into geometry_patternData values (%d, %d, %.16f, %.16f, %.16f, %.16f, %.16f, %.16f, %.16f, "
            "%.16f, %d, %d);",
            4711, 303, r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], row.int1, row.int2));
}

} // namespace

BENCHMARK(BM_ReplaceGeometry)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceGeometryPreformattedAnchor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadGeometry)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectAllAnchor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PatternRowToChars);
BENCHMARK(BM_PatternRowSnprintfCLocale);
