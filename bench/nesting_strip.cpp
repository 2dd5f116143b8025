// Density of automatic nesting on the twelve strip-packing instances of the nesting research
// (one sheet of the strip's height and an ample length, part distance 0, margins 0, the
// instance's turns): the used length (the largest x of any placed copy) and the density (the
// copies' area over height x used length) after a budget of QV_NEST_SECONDS seconds (default
// 10) on QV_NEST_THREADS threads (default 3). The instances are read at run time from the
// folder QV_NEST_INSTANCES in the text form scripts/bench-nesting writes; scripts/bench-nesting
// runs this and the peer side by side. A layout that leaves a copy out gives no figures; the
// test NestStripInstance.LaidOutWithoutOverlap checks the instances' layouts in full. Beside
// them, the first layout of a shop's parts (below).
#include "NestStripInstance.h"

#include "nesting/NestEngine.h"
#include "nesting/tests/NestShopParts.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>

using namespace Quorvant;

namespace {

double StripSeconds()
{
    const char* s = std::getenv("QV_NEST_SECONDS");
    return s ? std::atof(s) : 10.0;
}

int StripThreads()
{
    const char* s = std::getenv("QV_NEST_THREADS");
    return s ? std::atoi(s) : 3;
}

// QV_NEST_ROUNDS=N: a bounded run instead of a timed one (N generations of the search, then N
// rounds of the compaction on a fixed number of workers), which gives the same layout for the
// same seed whatever the threads and the load: for telling whether a change to the engine
// keeps its results while timing it (CPU of the process).
int StripRounds()
{
    const char* s = std::getenv("QV_NEST_ROUNDS");
    return s ? std::atoi(s) : 0;
}

double ProcessCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + 1e-9 * double(ts.tv_nsec);
}

void NestStrip(benchmark::State& state, const NestStripInstance& inst)
{
    std::vector<NestPart> parts;
    for (const NestStripItem& it : inst.items) {
        NestPart p;
        p.name = inst.name + "#" + std::to_string(parts.size());
        for (const auto& q : it.points)
            p.outer.push_back({q.first, q.second});
        p.quantity = it.demand;
        p.rotations = it.angles;
        parts.push_back(p);
    }
    NestSheet strip;
    strip.name = inst.name;
    strip.width = inst.AmpleLength();
    strip.height = inst.height;
    NestSettings s;
    s.timeLimitSeconds = StripSeconds();
    s.threads = StripThreads();
    s.direction = NestAxis::X;
    s.rotationStep = 0;
    s.partDistance = 0;
    if (StripRounds() > 0) {
        s.maxGenerations = StripRounds();
        s.timeLimitSeconds = 1e6;
    }
    NestResult r;
    double cpu = 0;
    for (auto _ : state) {
        const double c0 = ProcessCpuSeconds();
        NestEngine engine(parts, {strip}, s);
        r = engine.Run();
        cpu = ProcessCpuSeconds() - c0;
    }
    if (r.UnplacedCount() != 0 || r.sheets.size() != 1) {
        state.SkipWithError("not every copy placed on the strip");
        return;
    }
    double length = 0.0;
    for (const NestPlacement& p : r.sheets[0].placements) {
        const NestPart& part = parts[static_cast<size_t>(p.part)];
        const double a = p.angle * 3.14159265358979323846 / 180.0;
        for (const NestPoint& q : part.outer)
            length = std::max(length, q.x * std::cos(a) - q.y * std::sin(a) + p.x);
    }
    state.counters["length"] = length;
    state.counters["density_pct"] = 100.0 * inst.Area() / (inst.height * length);
    state.counters["generations"] = r.generations;
    state.counters["compaction_rounds"] = r.compactionRounds;
    state.counters["compactions"] = r.compactions;
    std::cout << "RESULT " << inst.name << " " << StripSeconds() << " " << length << " "
              << 100.0 * inst.Area() / (inst.height * length) << std::endl;
    if (StripRounds() > 0) {
        // The layout's digest (every placement in order), to compare two builds' layouts.
        std::uint64_t digest = 1469598103934665603ull;
        auto mix = [&](double v) {
            std::uint64_t bits = 0;
            std::memcpy(&bits, &v, sizeof bits);
            digest = (digest ^ bits) * 1099511628211ull;
        };
        for (const NestPlacement& p : r.sheets[0].placements) {
            mix(p.part);
            mix(p.x);
            mix(p.y);
            mix(p.angle);
        }
        std::cout << "BOUNDED " << inst.name << " rounds " << StripRounds() << " compactions " << r.compactions
                  << " digest " << std::hex << digest << std::dec << " cpu_s " << cpu << std::endl;
    }
}

bool RegisterStrips()
{
    const char* dir = std::getenv("QV_NEST_INSTANCES");
    if (!dir)
        return false;
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".txt")
            files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        auto inst = std::make_shared<NestStripInstance>();
        if (!ReadNestStripInstance(f.string(), *inst)) {
            std::cerr << "cannot read " << f << "\n";
            continue;
        }
        benchmark::RegisterBenchmark(("NestStrip/" + inst->name).c_str(),
                                     [inst](benchmark::State& st) { NestStrip(st, *inst); })
            ->Iterations(1)
            ->Unit(benchmark::kSecond)
            ->UseRealTime();
    }
    return true;
}

const bool nestStripRegistered = RegisterStrips();

// Beyond the twelve: seeded random strips whose best density is known - rectangles cut by
// guillotine cuts from a 100 x 40 rectangle (30 pieces, turns of 90 degrees) fill a strip of
// height 40 in a length of 100, i.e. at 100 %. Same settings, budget and threads as the strips.
void NestRandomStrip(benchmark::State& state)
{
    const std::vector<NestPart> parts =
        Testing::NestGuillotinePieces(static_cast<std::uint64_t>(state.range(0)), 100, 40, 30);
    NestSheet strip;
    strip.name = "strip";
    strip.width = 400;
    strip.height = 40;
    NestSettings s;
    s.timeLimitSeconds = StripSeconds();
    s.threads = StripThreads();
    s.direction = NestAxis::X;
    s.rotationStep = 90;
    NestResult r;
    for (auto _ : state)
        r = NestEngine(parts, {strip}, s).Run();
    if (r.UnplacedCount() != 0 || r.sheets.size() != 1) {
        state.SkipWithError("not every copy placed on the strip");
        return;
    }
    state.counters["length"] = r.sheets[0].usedLength;
    state.counters["density_pct"] = 100.0 * 100.0 / r.sheets[0].usedLength;
    state.counters["compactions"] = r.compactions;
    std::cout << "RANDOM " << state.range(0) << " " << StripSeconds() << " " << r.sheets[0].usedLength << " "
              << 100.0 * 100.0 / r.sheets[0].usedLength << std::endl;
}

BENCHMARK(NestRandomStrip)->Arg(1)->Arg(2)->Arg(3)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// What a shop nests: kinds of plates, brackets, disks and frames with cutouts (the frames'
// cutouts take smaller parts), ten copies of each, on 3000 x 1500 sheets at part distance 5,
// turns of 90 degrees. Timed: the first layout (the run is stopped when it is reported), wall
// time and the CPU of every thread of the process; the anchor is the same first layout on one
// thread.
// The shop's sheet of the sheet benchmarks: 3000 x 1500, twenty in stock.
NestSheet ShopSheet()
{
    NestSheet sheet;
    sheet.name = "3000x1500";
    sheet.width = 3000;
    sheet.height = 1500;
    sheet.stock = 20;
    return sheet;
}

void NestShopFirstLayout(benchmark::State& state)
{
    Testing::NestShopMix mix;
    mix.sizeStep = 11;
    mix.sizes = 13;
    mix.diskVertices = 64;
    mix.frameWidth = 3;
    const std::vector<NestPart> parts = Testing::NestShopParts(static_cast<int>(state.range(0)), 10, mix);
    const NestSheet sheet = ShopSheet();
    NestSettings s;
    s.timeLimitSeconds = 600;
    s.partDistance = 5;
    s.partsInHoles = true;
    s.rotationStep = 90;
    double wall = 0, cpu = 0, oneThread = 0;
    int unplaced = 0, sheets = 0;
    for (auto _ : state) {
        for (int threads : {StripThreads(), 1}) {
            s.threads = threads;
            std::atomic<bool> stop{false};
            const auto w0 = std::chrono::steady_clock::now();
            const double c0 = ProcessCpuSeconds();
            NestEngine engine(parts, {sheet}, s);
            const NestResult r = engine.Run(&stop, [&](const NestResult&, double) { stop = true; });
            const double w = std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
            if (threads == 1) {
                oneThread = w;
            } else {
                wall = w;
                cpu = ProcessCpuSeconds() - c0;
                unplaced = r.UnplacedCount();
                sheets = static_cast<int>(r.sheets.size());
            }
        }
    }
    state.counters["wall_s"] = wall;
    state.counters["cpu_s"] = cpu;
    state.counters["one_thread_s"] = oneThread;
    state.counters["unplaced"] = unplaced;
    state.counters["sheets"] = sheets;
}

BENCHMARK(NestShopFirstLayout)->Arg(10)->Arg(30)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// Sheets as a shop fills them: 17 kinds of the shop's parts, 11 copies each (187 copies, from
// 30 to 350 in size), on 3000 x 1500 sheets, part distance 5, margins 10, parts inside cutouts,
// turns of 90 degrees, for QV_NEST_SECONDS. Counted: the sheets used against the area bound
// (the parts' net area over a sheet's usable area) and how far the last sheet is used along
// the direction.
void NestShopSheets(benchmark::State& state)
{
    Testing::NestShopMix mix;
    mix.sizeStep = 20;
    mix.sizes = 17;
    const std::vector<NestPart> parts = Testing::NestShopParts(17, 11, mix);
    const NestSheet sheet = ShopSheet();
    NestSettings s;
    s.timeLimitSeconds = StripSeconds();
    s.threads = StripThreads();
    s.partDistance = 5;
    s.marginLeft = s.marginRight = s.marginTop = s.marginBottom = 10;
    s.partsInHoles = true;
    s.rotationStep = 90;
    NestResult r;
    for (auto _ : state)
        r = NestEngine(parts, {sheet}, s).Run();
    auto ringArea = [](const NestRing& ring) {
        double a = 0;
        for (size_t i = 0; i < ring.size(); ++i)
            a += ring[i].x * ring[(i + 1) % ring.size()].y - ring[(i + 1) % ring.size()].x * ring[i].y;
        return std::fabs(a) / 2;
    };
    double net = 0;
    for (const NestPart& p : parts) {
        double a = ringArea(p.outer);
        for (const NestRing& h : p.holes)
            a -= ringArea(h);
        net += a * p.quantity;
    }
    const double usable = (3000 - 20) * (1500 - 20);
    state.counters["sheets"] = static_cast<double>(r.sheets.size());
    state.counters["area_bound"] = net / usable;
    state.counters["unplaced"] = r.UnplacedCount();
    state.counters["last_sheet_used_pct"] =
        r.sheets.empty() ? 0.0 : 100.0 * r.sheets.back().usedLength / (3000 - 20);
    state.counters["compactions"] = r.compactions;
    state.counters["sheet_moves"] = r.sheetMoves;
    state.counters["emptied_sheets"] = r.emptiedSheets;
}

BENCHMARK(NestShopSheets)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
