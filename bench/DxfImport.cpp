// Reading and importing a large drawing: 100,000 LINEs and ARCs made at start (a grid of
// plates with rounded-rectangle holes, slots, circles drawn as two half arcs and rows of
// equal holes; entity order shuffled, line directions random), written with dxflib's writer
// to a temporary file, and the same entities plate by plate in one direction (the ordered
// drawing of E_BuildPartCadDataOrdered). Every figure is also given as a ratio to dxflib's own parse of the
// file (counter ratio_to_parse), the median of five parses. BuildPartCadData runs with the
// default options, as the program does (merging is skipped, the drawing holds more patterns
// than the merge limit; fitting on), and once more with fitting off (optimise limit at its
// maximum). What a case returns is freed outside the timed region. F_ReadAndPart and
// F_ReadAndPartOrdered time what a user waits for, the read and the part together, beside a
// parse in the same iteration, and the peak memory of both in child processes. Then the growth
// of the same-shape comparison and of the loop topology. G_ImportToTheDialog takes the import
// up to the part recognition dialog (the read task with the drawing's part and its cutting data,
// then the dialog's geometry) beside the road of read and part. Figures in docs/benchmarks.md.
#include "basedata/HeadlessProgressSink.h"
#include "basedata/QvFolderHelper.h"
#include "bench/ThreadCpuClock.h"
#include "dxfdwg/DxfDwgConvertor.h"
#include "geometryfeature/ArrayPatternBuilder.h"
#include "geometryfeature/PartCadData.h"
#include "geometryfeature/PatternGrouper.h"
#include "geometryfeature/PatternLoopBuilder.h"
#include "geometryfeature/PatternLoopCache.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/tests/support/LoopBuilders.h"
#include "geometryfeature/tests/support/ReferenceChaining.h"
#include "options/QVOptionInfo.h"
#include "part/DrawingReadTask.h"
#include "part/Loop2PartPresenter.h"
#include "utility/HeadlessMessageSink.h"

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>
#include <dxflib/dl_writer_ascii.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

struct Entity {
    bool arc;
    double a, b, c, d, e; // line x1 y1 x2 y2; arc cx cy r start end (degrees)
};

std::vector<Entity> PlateEntities(int count)
{
    std::vector<Entity> out;
    auto line = [&](double x1, double y1, double x2, double y2) { out.push_back({false, x1, y1, x2, y2, 0}); };
    auto arc = [&](double cx, double cy, double r, double s, double e) { out.push_back({true, cx, cy, r, s, e}); };
    auto circle = [&](double cx, double cy, double r) {
        arc(cx, cy, r, 0, 180);
        arc(cx, cy, r, 180, 360);
    };
    for (int plate = 0; static_cast<int>(out.size()) < count; ++plate) {
        double const x = 400.0 * (plate % 60), y = 300.0 * (plate / 60);
        line(x, y, x + 300, y);
        line(x + 300, y, x + 300, y + 200);
        line(x + 300, y + 200, x, y + 200);
        line(x, y + 200, x, y);
        // Rounded rectangle.
        line(x + 25, y + 20, x + 75, y + 20); arc(x + 75, y + 25, 5, 270, 360);
        line(x + 80, y + 25, x + 80, y + 55); arc(x + 75, y + 55, 5, 0, 90);
        line(x + 75, y + 60, x + 25, y + 60); arc(x + 25, y + 55, 5, 90, 180);
        line(x + 20, y + 55, x + 20, y + 25); arc(x + 25, y + 25, 5, 180, 270);
        // Slot.
        arc(x + 140, y + 30, 6, 270, 90); line(x + 140, y + 36, x + 100, y + 36);
        arc(x + 100, y + 30, 6, 90, 270); line(x + 100, y + 24, x + 140, y + 24);
        // Two circles and a row of four equal holes.
        circle(x + 200, y + 150, 20);
        circle(x + 250, y + 50, 10);
        for (int k = 0; k < 4; ++k)
            circle(x + 40 + 30 * k, y + 150, 5);
    }
    out.resize(static_cast<size_t>(count));
    return out;
}

// The drawing as a file, written on first use: `shuffled` in a random order of its entities
// with about half the lines run the other way, otherwise plate by plate as made.
std::string const& DrawingFile(bool shuffled = true)
{
    static std::string paths[2];
    std::string& path = paths[shuffled ? 1 : 0];
    if (!path.empty())
        return path;
    std::vector<Entity> entities = PlateEntities(100000);
    std::mt19937_64 rng(42);
    if (shuffled)
        std::shuffle(entities.begin(), entities.end(), rng);
    std::bernoulli_distribution flip(0.5);
    std::string const file = (std::filesystem::temp_directory_path() /
                              ("qv-bench-drawing-" + std::string(shuffled ? "shuffled-" : "ordered-") +
                               std::to_string(::getpid()) + ".dxf"))
                                 .string();
    DL_Dxf dxf;
    DL_WriterA* dw = dxf.out(file.c_str(), DL_Codes::AC1009);
    dxf.writeHeader(*dw);
    dw->sectionEnd();
    dw->sectionEntities();
    DL_Attributes const attrib("0", 256, -1, "BYLAYER", 1.0);
    for (Entity const& e : entities) {
        if (e.arc)
            dxf.writeArc(*dw, DL_ArcData(e.a, e.b, 0, e.c, e.d, e.e), attrib);
        else if (shuffled && flip(rng))
            dxf.writeLine(*dw, DL_LineData(e.c, e.d, 0, e.a, e.b, 0), attrib);
        else
            dxf.writeLine(*dw, DL_LineData(e.a, e.b, 0, e.c, e.d, 0), attrib);
    }
    dw->sectionEnd();
    dw->dxfEOF();
    dw->close();
    delete dw;
    path = file;
    std::atexit([] {
        for (std::string const& p : paths)
            if (!p.empty())
                std::filesystem::remove(p);
    });
    return path;
}

// The median of five parses, so that one slow or fast parse does not set every ratio.
double ParseSeconds()
{
    DrawingFile(); // written before the clock runs
    static double const s = [] {
        std::vector<double> runs;
        for (int k = 0; k < 5; ++k)
            runs.push_back(Bench::ProcessSeconds([] {
                DL_CreationAdapter empty;
                DL_Dxf dxf;
                dxf.in(DrawingFile(), &empty);
            }));
        std::sort(runs.begin(), runs.end());
        return runs[runs.size() / 2];
    }();
    return s;
}

void Report(benchmark::State& state, double seconds)
{
    state.SetIterationTime(seconds);
    state.counters["ratio_to_parse"] = seconds / ParseSeconds();
}

QVOptionInfoPtr FittingOff()
{
    QVOptionInfoPtr options = boost::make_shared<QVOptionInfo>();
    options->GetImpExpConfig()->SetOptimizeLimit(std::numeric_limits<unsigned>::max());
    return options;
}

// The drawing is written on first use, so each case takes its path before the clock runs.
void A_DxflibParse(benchmark::State& state)
{
    std::string const& file = DrawingFile();
    for (auto _ : state)
        Report(state, Bench::ProcessSeconds([&] {
                   DL_CreationAdapter empty;
                   DL_Dxf dxf;
                   dxf.in(file, &empty);
               }));
}

void B_ExtractPatList(benchmark::State& state)
{
    std::string const& file = DrawingFile();
    for (auto _ : state)
    {
        DxfDataPtr d;
        Report(state, Bench::ProcessSeconds([&] { d = DxfDwgConvertor::ExtractPatList(file, 0); }));
        benchmark::DoNotOptimize(d.get());
    }
}

void C_BuildPatternLoops(benchmark::State& state)
{
    DxfDataPtr const d = DxfDwgConvertor::ExtractPatList(DrawingFile(), 0);
    for (auto _ : state) {
        PatternListPtr const list = boost::make_shared<PatternList>(*d->GetPatterns());
        PatternLoopListPtr loops;
        Report(state, Bench::ProcessSeconds([&] { loops = PatternLoopBuilder::BuildPatternLoops(list, 0.01); }));
        benchmark::DoNotOptimize(loops.get());
    }
}

// The plain scan on the first 10,000 entities only.
void C_ReferenceScan10k(benchmark::State& state)
{
    DxfDataPtr const d = DxfDwgConvertor::ExtractPatList(DrawingFile(), 0);
    for (auto _ : state) {
        PatternListPtr const list = boost::make_shared<PatternList>();
        list->assign(d->GetPatterns()->begin(), d->GetPatterns()->begin() + 10000);
        decltype(ReferenceBuildPolygonPatternLoops(list, 0.01)) loops;
        Report(state, Bench::ProcessSeconds([&] { loops = ReferenceBuildPolygonPatternLoops(list, 0.01); }));
        benchmark::DoNotOptimize(loops);
    }
}

void C_IndexedScan10k(benchmark::State& state)
{
    DxfDataPtr const d = DxfDwgConvertor::ExtractPatList(DrawingFile(), 0);
    for (auto _ : state) {
        PatternListPtr const list = boost::make_shared<PatternList>();
        list->assign(d->GetPatterns()->begin(), d->GetPatterns()->begin() + 10000);
        decltype(PatternLoopBuilder::BuildPolygonPatternLoops(list, 0.01)) loops;
        Report(state, Bench::ProcessSeconds([&] { loops = PatternLoopBuilder::BuildPolygonPatternLoops(list, 0.01); }));
        benchmark::DoNotOptimize(loops);
    }
}

void D_Recognition(benchmark::State& state)
{
    DxfDataPtr const d = DxfDwgConvertor::ExtractPatList(DrawingFile(), 0);
    for (auto _ : state) {
        PatternListPtr const list = boost::make_shared<PatternList>(*d->GetPatterns());
        PatternLoopListPtr const loops = PatternLoopBuilder::BuildPatternLoops(list, 0.01);
        PatternLoopProcessor::UpdateCacheEx(loops);
        Report(state, Bench::ProcessSeconds([&] {
                   PatternGrouper::BuildStdPatterns(list, loops);
                   ArrayPatternBuilder::BuildArrayPatterns(list, loops);
               }));
    }
}

// Every pattern of the part in hex floats, to compare two builds of the road bit for bit:
// its type, base point, base vector and the start and end of every element of its cache; then
// every loop with its nodes and cache.
void DumpPart(PartCadData const& part, char const* path)
{
    std::FILE* f = std::fopen(path, "w");
    if (!f)
        return;
    for (IPatternPtr const& p : *part.GetPatternList()) {
        std::fprintf(f, "%d %a %a %a %a\n", static_cast<int>(p->GetPatternType()), p->GetBasePoint().X(),
                     p->GetBasePoint().Y(), p->GetBaseVector().X(), p->GetBaseVector().Y());
        if (LineArc2DListPtr const elems = p->Calculate2DLineArcs())
            for (auto const& e : *elems)
                std::fprintf(f, "  %a %a %a %a\n", e->GetStartPoint().X(), e->GetStartPoint().Y(),
                             e->GetEndPoint().X(), e->GetEndPoint().Y());
    }
    std::fprintf(f, "%zu loops\n", part.GetPatternLoopList()->size());
    // Every loop: its kind, boundary flag, containment depth, cached box and elements, and its
    // nodes (the pattern's place in the part's list and the direction taken).
    PatternList const& patterns = *part.GetPatternList();
    for (IPatternLoopPtr const& loop : *part.GetPatternLoopList()) {
        std::fprintf(f, "loop %d %d %d\n", static_cast<int>(loop->GetLoopType()), loop->IsBoundaryLoop(),
                     loop->GetContainmentDepth());
        for (PatternLoopNodePtr const& node : *loop->GetLoopNodes()) {
            auto const at = std::find(patterns.begin(), patterns.end(), node->GetPattern());
            std::fprintf(f, "  node %td %d\n", at - patterns.begin(), node->GetIsFollowPatternLoopDirection());
        }
        if (PatternLoopCachePtr const cache = loop->GetCacheData()) {
            Rect2D const& r = cache->GetLoopRect();
            std::fprintf(f, "  box %a %a %a %a\n", r.GetXMin(), r.GetYMin(), r.GetXMax(), r.GetYMax());
            if (LineArc2DListPtr const elems = cache->GetLoopLineArc2Ds())
                for (auto const& e : *elems)
                    std::fprintf(f, "  %a %a %a %a\n", e->GetStartPoint().X(), e->GetStartPoint().Y(),
                                 e->GetEndPoint().X(), e->GetEndPoint().Y());
        }
    }
    std::fclose(f);
}

// The drawing road as the program takes it: the default options, fitting on. QV_DUMP_PART
// names a file for the part's dump (of the shuffled drawing; with "-ordered" added, of the
// ordered one; the F_ rows add "-read" and "-read-ordered" for the road of records).
void BuildPart(benchmark::State& state, bool shuffled)
{
    for (auto _ : state) {
        DxfDataPtr const d = DxfDwgConvertor::ExtractPatList(DrawingFile(shuffled), 0);
        boost::shared_ptr<PartCadData> part;
        Report(state, Bench::ProcessSeconds([&] { part = PatternLoopBuilder::BuildPartCadData(d->GetPatterns(), d->GetPolylines(), 1, 1); }));
        state.counters["loops"] = static_cast<double>(part->GetPatternLoopList()->size());
        state.counters["patterns"] = static_cast<double>(part->GetPatternList()->size());
        if (char const* dump = std::getenv("QV_DUMP_PART"))
            DumpPart(*part, (std::string(dump) + (shuffled ? "" : "-ordered")).c_str());
        for (IPatternPtr const& p : *part->GetPatternList())
            p->SetPatRelationList(PatternRelationListPtr());
    }
}

void E_BuildPartCadData(benchmark::State& state)
{
    BuildPart(state, true);
}

void E_BuildPartCadDataOrdered(benchmark::State& state)
{
    BuildPart(state, false);
}

void E_BuildPartCadDataFittingOff(benchmark::State& state)
{
    ScopedOptionInfo scope(FittingOff());
    for (auto _ : state) {
        DxfDataPtr const d = DxfDwgConvertor::ExtractPatList(DrawingFile(), 0);
        boost::shared_ptr<PartCadData> part;
        Report(state, Bench::ProcessSeconds([&] { part = PatternLoopBuilder::BuildPartCadData(d->GetPatterns(), d->GetPolylines(), 1, 1); }));
    }
}

// The road a user waits for, read and part together as the read task takes it: the file read,
// its lists handed to the road with the only hold on them, the part built with the default
// options; the part is given back for the caller to free.
boost::shared_ptr<PartCadData> ReadAndPart(std::string const& file)
{
    DxfReadError error;
    DxfDataPtr drawing = DxfDwgConvertor::ExtractDrawing(file, 0, error);
    DrawingEntities entities = drawing->TakeEntities();
    PatternListPtr polylines = drawing->GetPolylines();
    drawing.reset();
    return PatternLoopBuilder::BuildPartCadData(std::move(entities), std::move(polylines), 1, 1, std::string(), nullptr);
}

// What "From DXF/DWG file" does before the part recognition dialog shows: the read task as
// the import runs it (the geometry, the candidates and the drawing's part with its cutting data
// and its check for narrow material), then what the dialog builds on the candidates (the
// preview's lines and arcs of them all, each one's size text). The number of candidates is
// given back, or -1 when the task ended without the geometry.
double ImportToTheDialog(std::string const& file)
{
    // The release tree's installation beside this program: its expert library gives the
    // drawing's part the tools of the default configuration, as in the program.
    std::filesystem::path const installation = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "bin";
    if (std::filesystem::exists(installation / "Data" / "CamLib" / "ExpertLib.db"))
        QvFolderHelper::SetProductPath(installation);
    auto messages = std::make_shared<HeadlessMessageSink>();
    messages->SetEchoToStderr(false);
    ScopedMessageSink scopeMessages(messages);
    auto task = boost::make_shared<DrawingReadTask>(file, DxfDwgConvertor::KindDxf, "plates", true);
    task->SetMakePart(true);
    HeadlessProgressSink sink(task->GetProgressData());
    if (sink.RunTask(task, std::chrono::minutes(10)) != 0 || !task->GetGeometry() || !task->GetPart() ||
        task->GetPart()->GetCamDataList()->empty())
        return -1;
    Loop2PartPresenter const presenter = task->GetParts();
    LineArc2DListPtr const all = presenter.GetAllGeometry();
    benchmark::DoNotOptimize(Loop2PartPresenter::PreviewBox(*all));
    for (Loop2PartPresenter::Candidate const& candidate : presenter.GetCandidates())
        benchmark::DoNotOptimize(Loop2PartPresenter::SizeText(*candidate.loops));
    return static_cast<double>(presenter.GetCandidates().size());
}

// What a child run of this program does (see PeakMb): dxflib's parse of the file, or the
// road of read and part; then it writes its peak resident set in MB (VmHWM) to its standard
// output and ends at once.
constexpr char const* kPeakChild = "QV_BENCH_PEAK_CHILD";

[[maybe_unused]] bool const childRun = [] {
    char const* what = std::getenv(kPeakChild);
    if (!what)
        return false;
    std::string const request(what);
    size_t const colon = request.find(':');
    std::string const file = colon == std::string::npos ? std::string() : request.substr(colon + 1);
    if (request.compare(0, colon, "parse") == 0) {
        DL_CreationAdapter empty;
        DL_Dxf dxf;
        dxf.in(file, &empty);
    } else if (request.compare(0, colon, "import") == 0) {
        benchmark::DoNotOptimize(ImportToTheDialog(file));
    } else {
        benchmark::DoNotOptimize(ReadAndPart(file).get());
    }
    double kb = -1;
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::strncmp(line, "VmHWM:", 6) == 0)
                kb = std::atof(line + 6);
        std::fclose(status);
    }
    std::printf("%.3f\n", kb / 1024.0);
    std::fflush(nullptr);
    ::_exit(0);
}();

// The peak resident set in MB of a fresh run of this program that only does what (parse or
// road) on the file: its libraries loaded, as a user's program has them, and nothing done
// before. The child's own high-water mark: wait4's maximum would count this process's, which
// the child's start takes over.
double PeakMb(char const* what, std::string const& file)
{
    std::string const request = std::string(kPeakChild) + "=" + what + ":" + file;
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, kPeakChild, std::strlen(kPeakChild)) != 0)
            env.push_back(*e);
    env.push_back(const_cast<char*>(request.c_str()));
    env.push_back(nullptr);
    int out[2];
    if (::pipe(out) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char self[] = "/proc/self/exe";
    char* argv[] = {self, nullptr};
    pid_t pid = 0;
    int const spawned = ::posix_spawn(&pid, self, &actions, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string text;
    char buffer[64];
    for (ssize_t n; spawned == 0 && (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    ::close(out[0]);
    if (spawned != 0)
        return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return text.empty() ? -1 : std::atof(text.c_str());
}

// Read and part together, timed beside dxflib's parse of the same file in the same iteration
// (ratio_to_parse: this iteration's own parse, so both see the same load), and the peak memory
// of each in a fresh run of its own (peak_mb, parse_peak_mb, peak_ratio).
void ReadAndPartBesideTheParse(benchmark::State& state, bool shuffled)
{
    std::string const& file = DrawingFile(shuffled);
    for (auto _ : state) {
        double const parse = Bench::ProcessSeconds([&] {
            DL_CreationAdapter empty;
            DL_Dxf dxf;
            dxf.in(file, &empty);
        });
        boost::shared_ptr<PartCadData> part;
        double const road = Bench::ProcessSeconds([&] { part = ReadAndPart(file); });
        state.SetIterationTime(road);
        state.counters["ratio_to_parse"] = road / parse;
        state.counters["parse_ms"] = parse * 1000;
        state.counters["loops"] = static_cast<double>(part->GetPatternLoopList()->size());
        if (char const* dump = std::getenv("QV_DUMP_PART"))
            DumpPart(*part, (std::string(dump) + (shuffled ? "-read" : "-read-ordered")).c_str());
        for (IPatternPtr const& p : *part->GetPatternList())
            p->SetPatRelationList(PatternRelationListPtr());
        part.reset();
    }
    double const parsePeak = PeakMb("parse", file);
    double const roadPeak = PeakMb("road", file);
    state.counters["parse_peak_mb"] = parsePeak;
    state.counters["peak_mb"] = roadPeak;
    state.counters["peak_ratio"] = roadPeak / parsePeak;
}

void F_ReadAndPart(benchmark::State& state)
{
    ReadAndPartBesideTheParse(state, true);
}

void F_ReadAndPartOrdered(benchmark::State& state)
{
    ReadAndPartBesideTheParse(state, false);
}

// The import up to the part recognition dialog (see ImportToTheDialog), timed beside the road
// of read and part in the same iteration (ratio_to_road), and the peak of a fresh run that does
// the import (peak_mb) beside one that does the road alone (road_peak_mb).
void G_ImportToTheDialog(benchmark::State& state)
{
    std::string const& file = DrawingFile(true);
    for (auto _ : state) {
        double const road = Bench::ProcessSeconds([&] { benchmark::DoNotOptimize(ReadAndPart(file).get()); });
        double candidates = 0;
        double const import = Bench::ProcessSeconds([&] { candidates = ImportToTheDialog(file); });
        if (candidates < 0) {
            state.SkipWithError("the read task ended without the geometry and the part");
            return;
        }
        state.SetIterationTime(import);
        state.counters["road_ms"] = road * 1000;
        state.counters["ratio_to_road"] = import / road;
        state.counters["candidates"] = candidates;
    }
    double const roadPeak = PeakMb("road", file);
    double const peak = PeakMb("import", file);
    state.counters["road_peak_mb"] = roadPeak;
    state.counters["peak_mb"] = peak;
    state.counters["peak_ratio"] = peak / roadPeak;
}

// Two n-gons, one turned: n shifts over n vertices.
void SameShape(benchmark::State& state)
{
    int const n = static_cast<int>(state.range(0));
    std::vector<Point2D> pts, turned;
    for (int k = 0; k < n; ++k) {
        double const a = MathEx::TWO_PI * k / n;
        double const r = 100 + (k % 2);
        pts.emplace_back(r * std::cos(a), r * std::sin(a));
        turned.emplace_back(r * std::cos(a + MathEx::TWO_PI * 2 / n) + 500, r * std::sin(a + MathEx::TWO_PI * 2 / n));
    }
    IPatternLoopPtr const a = PointLoop(pts), b = PointLoop(turned);
    PatternLoopProcessor::UpdateCacheEx(a);
    PatternLoopProcessor::UpdateCacheEx(b);
    for (auto _ : state) {
        std::vector<Matrix2D> m;
        bool circle = false;
        benchmark::DoNotOptimize(PatternLoopProcessor::TwoCloseLoops_sameShape(*a, *b, m, circle));
    }
    state.SetComplexityN(n);
}

// n nested squares, listed from the innermost.
void Topology(benchmark::State& state)
{
    int const n = static_cast<int>(state.range(0));
    PatternLoopListPtr loops = boost::make_shared<PatternLoopList>();
    for (int k = 0; k < n; ++k)
        loops->push_back(SquareLoop(Point2D(-k, -k), 2.0 * k + 1));
    PatternLoopProcessor::UpdateCacheEx(loops);
    for (auto _ : state)
        benchmark::DoNotOptimize(PatternLoopProcessor::CalcLoopTopStruct(*loops));
    state.SetComplexityN(n);
}

} // namespace

BENCHMARK(A_DxflibParse)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(B_ExtractPatList)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(C_BuildPatternLoops)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(C_IndexedScan10k)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(C_ReferenceScan10k)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(D_Recognition)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(E_BuildPartCadData)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(E_BuildPartCadDataOrdered)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(E_BuildPartCadDataFittingOff)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(F_ReadAndPart)->UseManualTime()->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(F_ReadAndPartOrdered)->UseManualTime()->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(G_ImportToTheDialog)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(SameShape)->RangeMultiplier(2)->Range(125, 1000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(Topology)->RangeMultiplier(2)->Range(125, 1000)->Complexity()->Unit(benchmark::kMillisecond);
