// Density of automatic nesting on the twelve strip-packing instances of the nesting research
// (one sheet of the strip's height and an ample length, part distance 0, margins 0, the
// instance's turns): the used length (the largest x of any placed copy) and the density (the
// copies' area over height x used length) after a budget of QV_NEST_SECONDS seconds (default
// 10) on QV_NEST_THREADS threads (default 4). The instances are read at run time from the
// folder QV_NEST_INSTANCES in the text form scripts/bench-nesting writes; scripts/bench-nesting
// runs this and the peer side by side. A layout that leaves a copy out gives no figures; the
// test NestStripInstance.LaidOutWithoutOverlap checks the instances' layouts in full.
#include "NestStripInstance.h"

#include "nesting/NestEngine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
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
    return s ? std::atoi(s) : 4;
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
    NestResult r;
    for (auto _ : state) {
        NestEngine engine(parts, {strip}, s);
        r = engine.Run();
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
    std::cout << "RESULT " << inst.name << " " << StripSeconds() << " " << length << " "
              << 100.0 * inst.Area() / (inst.height * length) << std::endl;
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

} // namespace
