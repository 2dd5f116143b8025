// Drawings that would multiply: the fixture drawings that the reader refuses (10^12 lines
// through nested blocks, a block that inserts itself three times, a spline of degree 1,600,
// arrays of arrays of an empty block), each timed from the file to the refusal; drawings of
// thousands of copies on top of each other (lines, circles) or of circles whose boxes all
// overlap, timed from the file to the part's geometry; and a drawing of one block inserted in rows and
// columns to exactly the default element limit, which still imports, with the memory its
// patterns hold (counter rss_mb, the growth of the resident set while they live).
#include "dxfdwg/DxfDwgConvertor.h"
#include "geometryfeature/PartCadData.h"
#include "geometryfeature/PatternLoopBuilder.h"
#include "options/OptionDefaults.h"
#include "options/QVOptionInfo.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace Quorvant;

namespace {

std::string Fixture(char const* name)
{
    return (std::filesystem::path(QV_BENCH_SOURCE_DIR) / "tests" / "fixtures" / "dxf" / name).string();
}

double ResidentMb()
{
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void Refused(benchmark::State& state, char const* name)
{
    std::string const file = Fixture(name);
    for (auto _ : state) {
        DxfReadError error;
        benchmark::DoNotOptimize(DxfDwgConvertor::ExtractPatList(file, DxfDwgConvertor::KindDxf, error));
        if (error.GetTextId() != DxfReadError::Damaged)
            state.SkipWithError("the drawing was not refused");
    }
}

void Built(benchmark::State& state, char const* name)
{
    std::string const file = Fixture(name);
    ScopedOptionInfo scope(boost::make_shared<QVOptionInfo>());
    for (auto _ : state) {
        DxfDataPtr const data = DxfDwgConvertor::ExtractPatList(file, DxfDwgConvertor::KindDxf);
        if (!data) {
            state.SkipWithError("the drawing was refused");
            break;
        }
        boost::shared_ptr<PartCadData> const part =
            PatternLoopBuilder::BuildPartCadData(data->GetPatterns(), data->GetPolylines(), 1, 1);
        state.counters["loops"] = static_cast<double>(part->GetPatternLoopList()->size());
    }
}

void AtTheLimit(benchmark::State& state)
{
    // A block of one line, inserted in a square grid of the limit's copies.
    auto const side = static_cast<long>(std::sqrt(static_cast<double>(OptionDefaults::kImportElementLimit)));
    std::string const file = (std::filesystem::temp_directory_path() /
                              ("qv-bench-limit-" + std::to_string(::getpid()) + ".dxf"))
                                 .string();
    std::ofstream(file) << "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nB\n70\n0\n10\n0\n20\n0\n30\n0\n"
                           "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n0\nENDBLK\n0\nENDSEC\n"
                           "0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nB\n10\n0\n20\n0\n30\n0\n70\n"
                        << side << "\n71\n" << side << "\n44\n2\n45\n2\n0\nENDSEC\n0\nEOF\n";
    for (auto _ : state) {
        double const before = ResidentMb();
        DxfDataPtr const data = DxfDwgConvertor::ExtractPatList(file, DxfDwgConvertor::KindDxf);
        state.counters["rss_mb"] = ResidentMb() - before;
        state.counters["patterns"] = data ? static_cast<double>(data->GetPatterns()->size()) : 0.0;
    }
    std::filesystem::remove(file);
}

} // namespace

BENCHMARK_CAPTURE(Refused, Multiply, "multiply.dxf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Refused, SelfInsert, "self-insert.dxf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Refused, SplineDegree, "spline-degree.dxf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Refused, EmptyArrays, "empty-arrays.dxf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Refused, EmptyCopies, "empty-copies.dxf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Built, CoincidentLines, "coincident-lines.dxf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Built, CoincidentCircles, "coincident-circles.dxf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Built, OverlappingCircles, "overlapping-circles.dxf")->Unit(benchmark::kMillisecond);
BENCHMARK(AtTheLimit)->Unit(benchmark::kMillisecond)->Iterations(1);
