// Density of automatic nesting on the twelve strip-packing instances of the nesting research
// (one sheet of the strip's height and an ample length, part distance 0, margins 0, the
// instance's turns): the used length (the largest x of any placed copy) and the density (the
// copies' area over height x used length) after a budget of QV_NEST_SECONDS seconds (default
// 10) on QV_NEST_THREADS threads (default 3). The instances are read at run time from the
// folder QV_NEST_INSTANCES in the text form scripts/bench-nesting writes; scripts/bench-nesting
// runs this and the peer side by side. A layout that leaves a copy out gives no figures; the
// test NestStripInstance.LaidOutWithoutOverlap checks the instances' layouts in full. Beside
// them, a shop's parts (their first layout, and the sheets they take against a bound) and
// seeded random sheets (below).
#include "NestStripInstance.h"

#include "nesting/NestEngine.h"
#include "nesting/tests/NestResultCheck.h"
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
// rounds of the compaction on a fixed number of workers), for the strips, the random strips
// and the shop's sheets, which gives the same layout for the same seed whatever the threads
// and the load: for telling whether a change to the engine keeps its results while timing it
// (CPU of the process).
int StripRounds()
{
    const char* s = std::getenv("QV_NEST_ROUNDS");
    return s ? std::atoi(s) : 0;
}

// QV_NEST_SEED=N: the engine's seed (default 1), for telling a change from the spread of runs.
std::uint64_t StripSeed()
{
    const char* s = std::getenv("QV_NEST_SEED");
    return s ? std::strtoull(s, nullptr, 10) : 1;
}

double ProcessCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + 1e-9 * double(ts.tv_nsec);
}

// The layout's digest (every placement of every sheet in order), to compare two builds'
// layouts of a bounded run.
std::uint64_t LayoutDigest(const NestResult& r)
{
    std::uint64_t digest = 1469598103934665603ull;
    auto mix = [&](double v) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        digest = (digest ^ bits) * 1099511628211ull;
    };
    for (const NestSheetLayout& sheet : r.sheets)
        for (const NestPlacement& p : sheet.placements) {
            mix(p.part);
            mix(p.x);
            mix(p.y);
            mix(p.angle);
        }
    return digest;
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
    s.seed = StripSeed();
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
    // The compaction's shrinks by kind: tried, separated, and the seconds of their separations.
    const std::pair<const char*, const NestShrinkCount*> kinds[] = {
        {"pushed", &r.shrinksPushed}, {"cut", &r.shrinksCut}, {"relaid", &r.shrinksRelaid}};
    std::cout << "SHRINKS " << inst.name;
    for (const auto& [name, c] : kinds) {
        state.counters[std::string(name) + "_tried"] = c->tried;
        state.counters[std::string(name) + "_separated"] = c->separated;
        std::cout << " " << name << " " << c->separated << "/" << c->tried << " in " << c->seconds << " s";
    }
    std::cout << std::endl;
    std::cout << "RESULT " << inst.name << " " << StripSeconds() << " " << length << " "
              << 100.0 * inst.Area() / (inst.height * length) << std::endl;
    if (StripRounds() > 0) {
        std::cout << "BOUNDED " << inst.name << " rounds " << StripRounds() << " compactions " << r.compactions
                  << " digest " << std::hex << LayoutDigest(r) << std::dec << " cpu_s " << cpu << std::endl;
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
    if (StripRounds() > 0) {
        s.maxGenerations = StripRounds();
        s.timeLimitSeconds = 1e6;
    }
    NestResult r;
    double cpu = 0;
    for (auto _ : state) {
        const double c0 = ProcessCpuSeconds();
        r = NestEngine(parts, {strip}, s).Run();
        cpu = ProcessCpuSeconds() - c0;
    }
    if (r.UnplacedCount() != 0 || r.sheets.size() != 1) {
        state.SkipWithError("not every copy placed on the strip");
        return;
    }
    state.counters["length"] = r.sheets[0].usedLength;
    state.counters["density_pct"] = 100.0 * 100.0 / r.sheets[0].usedLength;
    state.counters["compactions"] = r.compactions;
    std::cout << "RANDOM " << state.range(0) << " " << StripSeconds() << " " << r.sheets[0].usedLength << " "
              << 100.0 * 100.0 / r.sheets[0].usedLength << std::endl;
    if (StripRounds() > 0)
        std::cout << "BOUNDED random" << state.range(0) << " rounds " << StripRounds() << " compactions " << r.compactions
                  << " digest " << std::hex << LayoutDigest(r) << std::dec << " cpu_s " << cpu << std::endl;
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
    return Testing::NestRectSheet("3000x1500", 3000, 1500, 20);
}

// A lower bound on the sheets of w x h that hold the parts: every copy's outline grown by half
// the part distance is apart from every other's and inside the sheet less its margins plus
// half the distance; the cutouts shrunk by half the distance are room given back, but no more
// of it than the grown copies that fit inside some cutout (with the distance all round, in a
// turn of 90 degrees) cover. The grown area is the outline's, its perimeter times the growth
// and the corners' round or overlapping pieces: exact while the outline's features are wider
// than the distance, as on the parts here. A cutout that is not convex gives back its whole
// area.
double NestSheetBound(const std::vector<NestPart>& parts, double w, double h, const NestSettings& s)
{
    const double half = s.partDistance / 2;
    // The ring's area, perimeter, the sums over its convex corners of the turn and of
    // tan(turn / 2), over its other ones of tan(turn / 2), and whether it is convex.
    struct Ring {
        double area = 0, perimeter = 0, convexTurn = 0, concaveTan = 0, convexTan = 0;
        bool convex = true;
    };
    auto measure = [](const NestRing& ring) {
        Ring m;
        const size_t n = ring.size();
        for (size_t i = 0; i < n; ++i)
            m.area += ring[i].x * ring[(i + 1) % n].y - ring[(i + 1) % n].x * ring[i].y;
        const double sign = m.area < 0 ? -1 : 1;
        m.area = std::fabs(m.area) / 2;
        for (size_t i = 0; i < n; ++i) {
            const NestPoint& a = ring[(i + n - 1) % n];
            const NestPoint& b = ring[i];
            const NestPoint& c = ring[(i + 1) % n];
            m.perimeter += std::hypot(c.x - b.x, c.y - b.y);
            const double cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
            const double dot = (b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y);
            const double turn = std::atan2(sign * cross, dot);
            if (turn >= 0) {
                m.convexTurn += turn;
                m.convexTan += std::tan(turn / 2);
            } else {
                m.concaveTan += std::tan(-turn / 2);
                m.convex = false;
            }
        }
        return m;
    };
    auto grownArea = [&](const NestRing& ring) {
        const Ring m = measure(ring);
        return m.area + m.perimeter * half + half * half * (m.convexTurn / 2 - m.concaveTan);
    };
    auto shrunkArea = [&](const NestRing& ring) {
        const Ring m = measure(ring);
        return m.convex ? m.area - m.perimeter * half + half * half * m.convexTan : m.area;
    };
    auto box = [](const NestRing& ring) {
        double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
        for (const NestPoint& q : ring) {
            x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
        }
        return std::pair<double, double>(x1 - x0, y1 - y0);
    };
    double occupied = 0, cutouts = 0, fitting = 0;
    for (const NestPart& p : parts) {
        occupied += grownArea(p.outer) * p.quantity;
        if (!s.partsInHoles)
            continue;
        for (const NestRing& hole : p.holes)
            cutouts += shrunkArea(hole) * p.quantity;
        const auto [pw, ph] = box(p.outer);
        bool fits = false;
        for (const NestPart& q : parts)
            for (const NestRing& hole : q.holes) {
                const auto [hw, hh] = box(hole);
                const double gap = 2 * s.partDistance;
                fits = fits || (pw + gap <= hw && ph + gap <= hh) || (ph + gap <= hw && pw + gap <= hh);
            }
        if (fits)
            fitting += grownArea(p.outer) * p.quantity;
    }
    const double usable = (w - s.marginLeft - s.marginRight + s.partDistance) *
                          (h - s.marginTop - s.marginBottom + s.partDistance);
    return (occupied - std::min(cutouts, fitting)) / usable;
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
// turns of 90 degrees, for QV_NEST_SECONDS (or QV_NEST_ROUNDS bounded rounds, CPU of the
// process counted). Counted: the sheets used against the area bound (the parts' net area over
// a sheet's usable area) and the sharper bound of NestSheetBound, and how far the last sheet
// is used along the direction.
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
    if (StripRounds() > 0) {
        s.maxGenerations = StripRounds();
        s.timeLimitSeconds = 1e6;
    }
    NestResult r;
    double cpu = 0;
    for (auto _ : state) {
        const double c0 = ProcessCpuSeconds();
        r = NestEngine(parts, {sheet}, s).Run();
        cpu = ProcessCpuSeconds() - c0;
    }
    state.counters["cpu_s"] = cpu;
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
    state.counters["grown_bound"] = NestSheetBound(parts, 3000, 1500, s);
    state.counters["unplaced"] = r.UnplacedCount();
    state.counters["last_sheet_used_pct"] =
        r.sheets.empty() ? 0.0 : 100.0 * r.sheets.back().usedLength / (3000 - 20);
    state.counters["compactions"] = r.compactions;
    state.counters["sheet_moves"] = r.sheetMoves;
    state.counters["emptied_sheets"] = r.emptiedSheets;
    // Each sheet checked by the tests' own check (Boost.Geometry on the parts' own loops).
    size_t faults = 0;
    for (const NestSheetLayout& layout : r.sheets)
        faults += Testing::NestSheetFaults(parts, sheet, s, layout).size();
    state.counters["faults"] = static_cast<double>(faults);
    // How much of the cutouts' area other copies' material takes (each placed copy's holes
    // against the others' material, their own holes left out, by Boost.Geometry), and the
    // outlines of the copies that lie in no cutout over the usable area of one sheet fewer:
    // the copies inside cutouts weigh much in how many sheets the shop takes.
    double holeArea = 0, holeFilled = 0, outside = 0;
    for (const NestSheetLayout& layout : r.sheets) {
        const std::vector<NestPlacement>& laid = layout.placements;
        std::vector<char> inCutout(laid.size(), 0);
        for (size_t i = 0; i < laid.size(); ++i)
            for (const NestRing& h : parts[static_cast<size_t>(laid[i].part)].holes) {
                Testing::NestCheckPolygon hole = Testing::NestCheckRing(h, laid[i].angle, laid[i].x, laid[i].y);
                boost::geometry::correct(hole);
                holeArea += std::fabs(boost::geometry::area(hole));
                for (size_t j = 0; j < laid.size(); ++j) {
                    if (j == i)
                        continue;
                    const Testing::NestCheckPolygon other =
                        Testing::NestCheckPlaced(parts[static_cast<size_t>(laid[j].part)], laid[j], true);
                    Testing::NestCheckMulti in;
                    boost::geometry::intersection(hole, other, in);
                    const double a = std::fabs(boost::geometry::area(in));
                    holeFilled += a;
                    inCutout[j] = inCutout[j] || a > 0;
                }
            }
        for (size_t j = 0; j < laid.size(); ++j)
            if (!inCutout[j])
                outside += ringArea(parts[static_cast<size_t>(laid[j].part)].outer);
    }
    state.counters["cutouts_filled_pct"] = holeArea > 0 ? 100.0 * holeFilled / holeArea : 0.0;
    state.counters["outside_cutouts_pct"] =
        r.sheets.size() > 1 ? 100.0 * outside / (usable * double(r.sheets.size() - 1)) : 0.0;
    state.counters["rearrange_tries"] = r.rearrangeTries;
    state.counters["rearranged"] = r.rearranged;
    state.counters["rearrange_emptied"] = r.rearrangeEmptied;
    state.counters["relay_rounds"] = r.relayRounds;
    state.counters["sheet_relays"] = r.sheetRelays;
    state.counters["relay_emptied"] = r.relayEmptied;
    state.counters["joined_rounds"] = r.joinedRounds;
    state.counters["joined_emptied"] = r.joinedEmptied;
    state.counters["joined_overlap_left_mm"] = r.joinedOverlapLeft;
    // How densely the sheets before the last are laid: the parts' net area over their usable
    // area (three sheets need about 86 %).
    double earlierNet = 0;
    for (size_t k = 0; k + 1 < r.sheets.size(); ++k)
        for (const NestPlacement& pl : r.sheets[k].placements) {
            const NestPart& p = parts[static_cast<size_t>(pl.part)];
            double a = ringArea(p.outer);
            for (const NestRing& h : p.holes)
                a -= ringArea(h);
            earlierNet += a;
        }
    state.counters["earlier_net_pct"] = r.sheets.size() > 1 ? 100.0 * earlierNet / (usable * double(r.sheets.size() - 1)) : 0.0;
    if (StripRounds() > 0)
        std::cout << "BOUNDED shop rounds " << StripRounds() << " compactions " << r.compactions << " digest "
                  << std::hex << LayoutDigest(r) << std::dec << " cpu_s " << cpu << std::endl;
}

BENCHMARK(NestShopSheets)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// Beyond the shop's mix: seeded random sheets whose fewest is known - three 1000 x 500
// rectangles each cut into 16 pieces by guillotine cuts, less its largest piece, on
// 1000 x 500 sheets, turns of 90 degrees: three sheets hold them, the fewest their area allows. Same
// budget and threads as the shop's sheets.
void NestRandomSheets(benchmark::State& state)
{
    std::vector<NestPart> parts;
    for (std::uint64_t k = 0; k < 3; ++k) {
        std::vector<NestPart> cut =
            Testing::NestGuillotinePieces(static_cast<std::uint64_t>(state.range(0)) * 10 + k, 1000, 500, 16);
        std::sort(cut.begin(), cut.end(), [](const NestPart& a, const NestPart& b) {
            return a.outer[2].x * a.outer[2].y > b.outer[2].x * b.outer[2].y;
        });
        cut.erase(cut.begin());
        for (NestPart& p : cut)
            p.name += " of " + std::to_string(k + 1);
        parts.insert(parts.end(), cut.begin(), cut.end());
    }
    const NestSheet sheet = Testing::NestRectSheet("1000x500", 1000, 500, 6);
    NestSettings s;
    s.timeLimitSeconds = StripSeconds();
    s.threads = StripThreads();
    s.rotationStep = 90;
    NestResult r;
    for (auto _ : state)
        r = NestEngine(parts, {sheet}, s).Run();
    double area = 0;
    for (const NestPart& p : parts)
        area += p.outer[2].x * p.outer[2].y;
    state.counters["sheets"] = static_cast<double>(r.sheets.size());
    state.counters["area_bound"] = area / (1000.0 * 500.0);
    state.counters["unplaced"] = r.UnplacedCount();
    state.counters["last_sheet_used_pct"] = r.sheets.empty() ? 0.0 : 100.0 * r.sheets.back().usedLength / 1000;
    state.counters["sheet_moves"] = r.sheetMoves;
    state.counters["emptied_sheets"] = r.emptiedSheets;
}

BENCHMARK(NestRandomSheets)->Arg(1)->Arg(2)->Arg(3)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// Large instances: 100 copies of 30 kinds of detailed parts (150 to 1,000 vertices, seeded:
// arguments 1 to 3) and 1,000 copies of the shop's parts (20 kinds, 50 each: argument 0), on
// 3000 x 1500 sheets, part distance 5, parts inside cutouts, turns of 90 degrees, on
// QV_NEST_THREADS threads. One checked run for each limit of QV_NEST_LIMITS (seconds, default
// "2,10,60").
std::vector<double> LargeLimits()
{
    std::vector<double> limits;
    const char* s = std::getenv("QV_NEST_LIMITS");
    std::string text = s ? s : "2,10,60";
    for (size_t at = 0; at < text.size();) {
        const size_t comma = text.find(',', at);
        limits.push_back(std::atof(text.substr(at, comma - at).c_str()));
        at = comma == std::string::npos ? text.size() : comma + 1;
    }
    return limits;
}

// One timed run checked: the time from the start to the first layout with every copy (from
// the progress reports), the copies placed, the sheets and how far the last is used at the
// end, and the faults the independent check (Boost.Geometry on the parts' own loops) finds.
void CheckedRun(const std::string& label, const std::vector<NestPart>& parts, const NestSheet& sheet,
                const NestSettings& s)
{
    int copies = 0;
    for (const NestPart& p : parts)
        copies += p.quantity;
    const auto t0 = std::chrono::steady_clock::now();
    double firstComplete = -1;
    NestEngine engine(parts, {sheet}, s);
    const NestResult r = engine.Run(nullptr, [&](const NestResult& now, double) {
        if (firstComplete < 0 && now.UnplacedCount() == 0)
            firstComplete = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    });
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    size_t faults = 0;
    for (const NestSheetLayout& layout : r.sheets)
        faults += Testing::NestSheetFaults(parts, sheet, s, layout).size();
    const double lastUsed = r.sheets.empty() ? 0.0 : 100.0 * r.sheets.back().usedLength / sheet.width;
    std::cout << label << " copies " << copies << " limit " << s.timeLimitSeconds << " first_complete_s " << firstComplete
              << " placed " << copies - r.UnplacedCount() << " sheets " << r.sheets.size() << " last_used_pct "
              << lastUsed << " wall_s " << wall << " nfp " << engine.NfpComputed() << " generations " << r.generations
              << " compactions " << r.compactions << " faults " << faults << std::endl;
}

void NestLargeInstance(benchmark::State& state)
{
    const int seed = static_cast<int>(state.range(0));
    std::vector<NestPart> parts;
    if (seed == 0) {
        parts = Testing::NestShopParts(20, 50);
    } else {
        parts = Testing::NestDetailedParts(static_cast<std::uint64_t>(seed), 30, 100);
    }
    const NestSheet sheet = Testing::NestRectSheet("3000x1500", 3000, 1500, 40);
    NestSettings s;
    s.threads = StripThreads();
    s.partDistance = 5;
    s.partsInHoles = true;
    s.rotationStep = 90;
    for (auto _ : state)
        for (double limit : LargeLimits()) {
            s.timeLimitSeconds = limit;
            CheckedRun("LARGE " + (seed == 0 ? std::string("shop1000") : "detailed" + std::to_string(seed)), parts, sheet, s);
        }
}

BENCHMARK(NestLargeInstance)->Arg(1)->Arg(2)->Arg(3)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The mix whose parts go into one another's cutouts (seeded), cutouts on, turns of 90
// degrees, at part distance 5 and margins 10 (argument 5) or at distance 0 and margins 0
// (argument 0), for QV_NEST_SECONDS on QV_NEST_THREADS threads, one checked run.
void NestCutoutMixRun(benchmark::State& state)
{
    const double distance = static_cast<double>(state.range(0));
    const std::uint64_t seed = static_cast<std::uint64_t>(state.range(1));
    const std::vector<NestPart> parts = Testing::NestCutoutMix(seed);
    const NestSheet sheet = Testing::NestRectSheet("3000x1500", 3000, 1500, 10);
    NestSettings s;
    s.threads = StripThreads();
    s.timeLimitSeconds = StripSeconds();
    s.partDistance = distance;
    s.marginLeft = s.marginRight = s.marginTop = s.marginBottom = distance > 0 ? 10 : 0;
    s.partsInHoles = true;
    s.rotationStep = 90;
    for (auto _ : state)
        CheckedRun("CUTOUTS seed " + std::to_string(seed) + " distance " + std::to_string(static_cast<int>(distance)), parts,
                   sheet, s);
}

BENCHMARK(NestCutoutMixRun)->ArgsProduct({{5, 0}, {1, 2, 3}})->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
