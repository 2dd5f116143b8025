// The drawing road of a drawing of many short open lines, from the file to the candidate
// parts, as the program's read task runs it on its worker (read, contours, joining the open
// lines, topology, candidates): the fixture array-lines.dxf (an array insert of 100 x 400
// lines in 206 bytes), the same insert of 1000 x 400 lines, and a file of the 40,000 lines of
// the first written out one by one (1.5 MB). Wall time from the task's start to its finishing
// report; counter peak_mb is the process's peak resident set after the row (it only grows,
// so the rows run from the smallest). The anchor is dxflib's own parse of the 1.5 MB file.
// Figures in docs/benchmarks.md.
#include "basedata/HeadlessProgressSink.h"
#include "dxfdwg/DxfDwgConvertor.h"
#include "options/QVOptionInfo.h"
#include "part/DrawingReadTask.h"
#include "part/Loop2PartPresenter.h"
#include "part/PartBuilder.h"
#include "testsupport/LineDrawings.h"
#include "utility/HeadlessMessageSink.h"

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <benchmark/benchmark.h>

#include <boost/make_shared.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

using namespace Quorvant;

namespace {

std::filesystem::path Folder()
{
    static std::filesystem::path const folder = [] {
        std::filesystem::path p = std::filesystem::temp_directory_path() / ("qv-bench-array-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        return p;
    }();
    return folder;
}

std::string Fixture()
{
    return (std::filesystem::path(QV_BENCH_SOURCE_DIR) / "tests" / "fixtures" / "dxf" / "array-lines.dxf").string();
}

std::string ArrayOf(int cols, int rows)
{
    std::string const path = (Folder() / ("array-" + std::to_string(cols) + "x" + std::to_string(rows) + ".dxf")).string();
    Testing::WriteArrayOfLines(path, cols, rows);
    return path;
}

// The 100 x 400 lines of the fixture, one LINE each.
std::string LinesFile()
{
    std::string const path = (Folder() / "lines-40000.dxf").string();
    if (!std::filesystem::exists(path))
        Testing::WriteLinesOneByOne(path, 100, 400);
    return path;
}

double PeakMb()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void Road(benchmark::State& state, std::string const& path)
{
    auto messages = std::make_shared<HeadlessMessageSink>();
    messages->SetEchoToStderr(false);
    ScopedMessageSink scopeMessages(messages);
    ScopedOptionInfo scope(boost::make_shared<QVOptionInfo>());
    for (auto _ : state) {
        auto task = boost::make_shared<DrawingReadTask>(path, DxfDwgConvertor::KindDxf, "lines", true);
        HeadlessProgressSink sink(task->GetProgressData());
        auto const begin = std::chrono::steady_clock::now();
        if (sink.RunTask(task, std::chrono::minutes(10)) != 0 || !task->GetGeometry()) {
            state.SkipWithError("the road did not end with the geometry");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
        state.counters["loops"] = static_cast<double>(task->GetGeometry()->GetPatternLoopList()->size());
        state.counters["candidates"] = static_cast<double>(task->GetParts().GetCandidates().size());
    }
    state.counters["file_kb"] = static_cast<double>(std::filesystem::file_size(path)) / 1024.0;
    state.counters["peak_mb"] = PeakMb();
}

void A_DxflibParseOfTheLinesFile(benchmark::State& state)
{
    std::string const path = LinesFile();
    for (auto _ : state) {
        DL_CreationAdapter nothing;
        DL_Dxf dxf;
        auto const begin = std::chrono::steady_clock::now();
        dxf.in(path, &nothing);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    }
}

void B_Array100x400(benchmark::State& state)
{
    Road(state, Fixture());
}

void C_LinesFile40000(benchmark::State& state)
{
    Road(state, LinesFile());
}

void D_Array1000x400(benchmark::State& state)
{
    Road(state, ArrayOf(1000, 400));
}

// The steps of the road of D_Array1000x400 one after the other on this thread, as the read
// task takes them: seconds and the peak resident set after each (counters <step>_s,
// <step>_mb).
void E_Array1000x400ByStep(benchmark::State& state)
{
    auto messages = std::make_shared<HeadlessMessageSink>();
    messages->SetEchoToStderr(false);
    ScopedMessageSink scopeMessages(messages);
    ScopedOptionInfo scope(boost::make_shared<QVOptionInfo>());
    std::string const path = ArrayOf(1000, 400);
    for (auto _ : state) {
        auto const begin = std::chrono::steady_clock::now();
        auto at = begin;
        auto lap = [&](std::string const& step) {
            auto const now = std::chrono::steady_clock::now();
            state.counters[step + "_s"] = std::chrono::duration<double>(now - at).count();
            state.counters[step + "_mb"] = PeakMb();
            at = now;
        };
        DxfReadError error;
        DxfDataPtr drawing = DxfDwgConvertor::ExtractDrawing(path, DxfDwgConvertor::KindDxf, error);
        lap("1read");
        DrawingEntities entities = drawing->TakeEntities();
        PatternListPtr polylines = drawing->GetPolylines();
        drawing.reset();
        std::vector<MessageRequest> notices;
        PartCadDataPtr const geometry =
            PartBuilder::BuildExtGeometry("lines", std::move(entities), std::move(polylines), &notices);
        lap("2contours");
        Loop2PartPresenter parts;
        parts.Init(geometry, path, -1);
        parts.BuildCandidates();
        lap("3candidates");
        benchmark::DoNotOptimize(parts.GetCandidates().size());
        state.SetIterationTime(std::chrono::duration<double>(at - begin).count());
    }
}

} // namespace

BENCHMARK(A_DxflibParseOfTheLinesFile)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(B_Array100x400)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(C_LinesFile40000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(D_Array1000x400)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(E_Array1000x400ByStep)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
