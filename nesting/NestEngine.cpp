#include "nesting/NestEngine.h"

#include "nesting/NestCompactor.h"
#include "nesting/NestEngineData.h"
#include "nesting/NestEnginePool.h"
#include "nesting/NestEngineSheets.h"

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <numeric>
#include <random>
#include <thread>

namespace Quorvant {

using namespace NestInternal;

namespace NestInternal {

thread_local bool EnginePool::t_inside = false;

struct EngineIndividual {
    EngineGenome genome;
    EngineEvaluation eval;
};

} // namespace NestInternal

namespace {

// The cores this process may run on (a process limited to some cores, by its start or a
// container, gets that many workers, not one for each core of the machine).
int UsableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0 && CPU_COUNT(&set) > 0)
        return CPU_COUNT(&set);
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

double EngineUtilization(const NestResult& r)
{
    double parts = 0, usable = 0;
    for (const NestSheetLayout& s : r.sheets) {
        parts += s.partArea;
        usable += s.usableArea;
    }
    return usable > 0 ? parts / usable : 0.0;
}

// The first layout by no-fit polygons ends at this share of the time, and one on cells
// follows, so that every copy has a place early whatever the polygons cost.
constexpr double kFirstShare = 0.05;
// The search has the first part of the time, the compaction the rest.
constexpr double kSearchShare = 0.3;
// Laying earlier sheets again to empty the last one ends at this share at the latest.
constexpr double kRelayShare = 0.45;
// The separation over the earlier sheets joined, with the last sheet's copies, ends at this
// share at the latest.
constexpr double kJoinedShare = 0.7;
// The tries of each worker in a bounded round of laying earlier sheets again.
constexpr int kBoundedTries = 12;
// Laying every sheet again from the start, the last sheet's copies first, ends at this share
// at the latest (after the search's).
constexpr double kRearrangeShare = 0.35;
// The tries of a bounded run's rearranging: rounds of four.
constexpr int kBoundedRearranges = 8;

} // namespace

// One run of the engine, phase by phase: the first layout, the genetic search, the compaction
// and the result. It holds the clock, the pool and the best layout found so far.
class NestEngine::Data::Runner {
public:
    Runner(Data& d, const std::atomic<bool>* stop, const Progress& progress) : m_d(d), m_stop(stop), m_progress(progress) {}

    NestResult Run();

private:
    using Clock = std::chrono::steady_clock;

    // A worker's move of copies of the last sheet into an earlier sheet.
    struct SheetMove {
        int target = -1;            // the earlier sheet
        std::vector<size_t> taken;  // copies of the last sheet
        EngineSheetState out;       // the earlier sheet with them
    };
    // What every worker of a compaction round works from.
    struct RoundPlan {
        int round = 0;
        std::vector<int> emptying;    // the workers that empty the last sheet
        std::vector<size_t> farthest; // the last sheet's copies, farthest from the start corner first
        std::vector<size_t> roomiest; // the earlier sheets, the most free area first
        Clock::time_point until;      // the end of a timed round
    };

    double Elapsed() const { return std::chrono::duration<double>(Clock::now() - m_start).count(); }
    void Report() const
    {
        if (m_progress)
            m_progress(m_bestResult, EngineUtilization(m_bestResult));
    }
    // The layout as a result, checked.
    NestResult Finish(const EngineEvaluation& eval) const;
    NestResult GridsOnly();

    // The first layout: the largest copies first, by no-fit polygons or on cells.
    EngineGenome FirstGenome() const;
    void FirstLayout(const EngineGenome& first, bool costly);
    void Penalise(EngineEvaluation& eval, const NestResult& checked) const;
    // Whether some copy's cutout fits another copy.
    bool CutoutsTakeCopies() const;
    void PackCutouts(const EngineGenome& first);
    void Offer(EngineIndividual& candidate);

    // The genetic search over the copies' order and turns.
    void Search(const EngineGenome& first);
    bool SearchLimitReached() const;
    void Mutate(EngineGenome& g, double rate);
    EngineGenome Crossover(const EngineGenome& a, const EngineGenome& b);
    void EvaluateAll(std::vector<EngineIndividual>& pop, size_t from) const;
    const EngineIndividual& Pick(const std::vector<EngineIndividual>& pop);

    // Every copy laid again from the start, the last sheet's copies first.
    void Rearrange();
    EngineGenome RearrangeOrder(const std::vector<char>& onLast, int attempt, std::uint64_t seed) const;
    // Rounds of workers that lay earlier sheets again with the last sheet's copies.
    void Relay();
    bool RelayTries(std::vector<std::unique_ptr<SheetRelayer>>& workers, const std::vector<EngineSheetState>& sheets,
                    double lastArea, bool bounded, double slice, std::vector<EngineSheetState>& out, double& outLeft);
    bool RoomForFewer(const EngineEvaluation& layout) const;
    // Rounds of workers that separate the last sheet's copies over all earlier sheets at once.
    void Joined();

    // The compaction: rounds of workers that empty the last sheet or shorten it.
    void Compact();
    RoundPlan PlanRound(int lanes, bool bounded);
    // The first `count` sheets, the most free area first.
    std::vector<size_t> Roomiest(const std::vector<EngineSheetState>& sheets, size_t count) const;
    bool MoveIntoEarlier(Compactor& worker, const RoundPlan& plan, size_t k, int attempts, SheetMove& move) const;
    bool TakeMoves(const RoundPlan& plan, std::vector<SheetMove>& moves, const std::vector<char>& ok);
    void TakeShortest(std::vector<EngineSheetState>& outs, const std::vector<char>& ok);
    bool Accept(EngineEvaluation& layout, int& counter);
    cInt FarOf(const EngineSheetState& s, const EnginePlaced& p) const;

    NestResult Result();

    Data& m_d;
    const std::atomic<bool>* m_stop;
    const Progress& m_progress;
    Clock::time_point m_start;
    double m_limit = 0;
    int m_threads = 1;
    EnginePool* m_pool = nullptr;
    std::mt19937_64 m_rng;
    EngineIndividual m_best;
    NestResult m_bestResult;
    int m_generations = 0;
    long m_evaluations = 1;
    int m_rounds = 0, m_compactions = 0, m_sheetMoves = 0, m_emptied = 0, m_relays = 0, m_relayEmptied = 0, m_relayRounds = 0;
    int m_joinedRounds = 0, m_joinedEmptied = 0, m_joinedTaken = 0;
    int m_rearranges = 0, m_rearranged = 0, m_rearrangeEmptied = 0;
    double m_joinedLeast = std::numeric_limits<double>::infinity(); // mm
    // The relay's layout of the best's sheets that leaves the least on the last (none where
    // it leaves no less than the best).
    EngineEvaluation m_relayed;
    // Rounds in a row that gave no better layout, read off the counts of those accepted.
    int m_idleRounds = 0, m_acceptedBefore = 0;
};

NestResult NestEngine::Data::Runner::Run()
{
    m_start = Clock::now();
    m_limit = std::max(0.0, m_d.settings.timeLimitSeconds);
    m_d.deadlinePassed = false;
    m_d.firstPassed = false;
    m_d.firstBounded = false;
    m_d.cellShapes.reset();
    for (Data::ShrinkCounts& c : m_d.shrinks) {
        c.tried = 0;
        c.separated = 0;
        c.nanos = 0;
    }
    m_d.stop = m_stop;
    // A watch that tells every phase when the time is up.
    std::atomic<bool> watching{true};
    std::mutex watchMutex;
    std::condition_variable watchWake;
    std::thread watch([&] {
        std::unique_lock<std::mutex> lock(watchMutex);
        while (watching.load()) {
            if (Elapsed() >= m_limit) {
                m_d.deadlinePassed = true;
                return;
            }
            if (Elapsed() >= m_limit * kFirstShare)
                m_d.firstPassed = true;
            watchWake.wait_for(lock, std::chrono::milliseconds(5));
        }
    });
    m_threads = m_d.settings.threads > 0 ? m_d.settings.threads : UsableCores();
    EnginePool pool(m_threads);
    m_d.pool = &pool;
    m_pool = &pool;
    struct RunEnd {
        Data& d;
        std::atomic<bool>& watching;
        std::mutex& m;
        std::condition_variable& wake;
        std::thread& watch;
        ~RunEnd()
        {
            {
                std::lock_guard<std::mutex> lock(m);
                watching = false;
            }
            wake.notify_all();
            watch.join();
            d.pool = nullptr;
            d.stop = nullptr;
        }
    } runEnd{m_d, watching, watchMutex, watchWake, watch};

    if (m_d.settings.gridOnly)
        return GridsOnly();
    // The greedy layout goes on cells where the no-fit polygons of the shapes' pairs would take
    // more than the first layout's share of the time (and then the search, whose every layout
    // would want those polygons too, leaves its time to the compaction, and which parts fit
    // each sheet is told on the cells as well), or where they are not done within that share.
    const bool costly = m_d.NfpSecondsEstimate(m_threads) > kFirstShare * m_limit;
    if (costly)
        m_d.BuildCells();
    m_d.FindFits();

    m_rng.seed(m_d.settings.seed);
    const EngineGenome first = FirstGenome();
    FirstLayout(first, costly);
    if (m_d.copyPart.size() > 1 && !costly && !SearchLimitReached())
        Search(first);
    m_d.gapFits.store(false);
    Rearrange();
    Relay();
    Joined();
    Compact();
    return Result();
}

NestResult NestEngine::Data::Runner::Finish(const EngineEvaluation& eval) const
{
    NestResult r = m_d.ToResult(eval);
    r.cutShort = eval.cutShort;
    m_d.Check(r);
    return r;
}

NestResult NestEngine::Data::Runner::GridsOnly()
{
    NestResult grids = Finish(m_d.EvaluateGrids());
    grids.evaluations = 1;
    grids.stopped = m_stop && m_stop->load();
    if (m_progress)
        m_progress(grids, EngineUtilization(grids));
    return grids;
}

EngineGenome NestEngine::Data::Runner::FirstGenome() const
{
    const size_t copies = m_d.copyPart.size();
    EngineGenome first(copies);
    for (size_t k = 0; k < copies; ++k)
        first[k] = {static_cast<int>(k), 0};
    std::stable_sort(first.begin(), first.end(), [&](const EngineGene& a, const EngineGene& b) {
        return m_d.partArea[static_cast<size_t>(m_d.copyPart[static_cast<size_t>(a.copy)])] >
               m_d.partArea[static_cast<size_t>(m_d.copyPart[static_cast<size_t>(b.copy)])];
    });
    return first;
}

// The greedy layout of the largest copies first, its turns and no-fit polygons on the pool; at
// the limit what it has laid stands and the rest is not placed.
void NestEngine::Data::Runner::FirstLayout(const EngineGenome& first, bool costly)
{
    bool onCells = costly;
    bool pack = false;
    EngineEvaluation firstLayout;
    if (!onCells) {
        m_d.firstBounded = true;
        firstLayout = m_d.Evaluate(first, EngineAtLimit::KeepPartial, true);
        m_d.firstBounded = false;
        onCells = firstLayout.cutShort && !m_d.AtLimit();
        pack = !firstLayout.cutShort && firstLayout.sheets.size() > 1 && CutoutsTakeCopies() &&
               Elapsed() < 0.5 * kFirstShare * m_limit;
    }
    if (onCells) {
        if (!m_d.cellShapes)
            m_d.BuildCells();
        EngineEvaluation cells = m_d.Evaluate(first, EngineAtLimit::KeepPartial, true, true);
        if (!firstLayout.valid || cells.fitness < firstLayout.fitness)
            firstLayout = std::move(cells);
    }
    m_best = EngineIndividual{first, std::move(firstLayout)};
    m_bestResult = Finish(m_best.eval);
    Penalise(m_best.eval, m_bestResult);
    m_generations = 0;
    m_evaluations = 1;
    Report();
    if (pack)
        PackCutouts(first);
}

// Where the first layout takes more than one sheet, the layout again with every cutout packed
// as its copy is laid: kept, and the search's layouts packed the same way, only where it places
// more or takes a sheet fewer (on the shop's sheets it leaves fewer copies outside the cutouts,
// but the later phases empty less of the last sheet from it). It ends at the first layout's
// share of the time and is not tried where the first layout took more than half of it; the
// first layout is reported before.
void NestEngine::Data::Runner::PackCutouts(const EngineGenome& first)
{
    m_d.fillCutouts = true;
    m_d.fillLookAhead = true;
    m_d.firstBounded = true;
    EngineIndividual packed{first, m_d.Evaluate(first, EngineAtLimit::KeepPartial, true)};
    m_d.firstBounded = false;
    m_d.fillLookAhead = false;
    ++m_evaluations;
    // The fitness in whole sheets: the area not placed, then the sheets.
    auto whole = [](const EngineEvaluation& e) { return std::floor(e.fitness / 1e3); };
    if (packed.eval.cutShort || whole(packed.eval) >= whole(m_best.eval)) {
        m_d.fillCutouts = false;
        return;
    }
    const NestResult checked = Finish(packed.eval);
    Penalise(packed.eval, checked);
    if (checked.rejected != 0 || packed.eval.fitness >= m_best.eval.fitness) {
        m_d.fillCutouts = false;
        return;
    }
    m_best = std::move(packed);
    m_bestResult = checked;
    Report();
}

bool NestEngine::Data::Runner::CutoutsTakeCopies() const
{
    for (const std::vector<IBox>& boxes : m_d.cutoutBoxes)
        if (!boxes.empty())
            return true;
    return false;
}

// A layout's fitness with the copies its check took out counted as not placed.
void NestEngine::Data::Runner::Penalise(EngineEvaluation& eval, const NestResult& checked) const
{
    if (checked.rejected == 0 || m_d.totalArea <= 0)
        return;
    double area = 0;
    for (size_t p = 0; p < m_d.parts.size() && p < checked.unplaced.size(); ++p)
        area += (checked.unplaced[p] - (p < eval.unplaced.size() ? eval.unplaced[p] : 0)) * m_d.partArea[p];
    eval.fitness += area / m_d.totalArea * 1e6;
}

// A layout of the search better than the best replaces it only when its check took no copy
// out; one it took copies out of keeps them counted as not placed.
void NestEngine::Data::Runner::Offer(EngineIndividual& candidate)
{
    if (!candidate.eval.valid || candidate.eval.fitness >= m_best.eval.fitness)
        return;
    NestResult checked = Finish(candidate.eval);
    if (checked.rejected != 0) {
        Penalise(candidate.eval, checked);
        return;
    }
    m_best = candidate;
    m_bestResult = std::move(checked);
    Report();
}

void NestEngine::Data::Runner::Search(const EngineGenome& first)
{
    const int popSize = std::max(2, m_d.settings.populationSize);
    std::vector<EngineIndividual> pop;
    pop.push_back(m_best);
    for (int i = 1; i < popSize; ++i) {
        EngineGenome g = first;
        Mutate(g, 0.3);
        pop.push_back({g, {}});
    }
    EvaluateAll(pop, 1);
    m_evaluations += popSize - 1;
    while (!SearchLimitReached()) {
        std::stable_sort(pop.begin(), pop.end(), [](const EngineIndividual& a, const EngineIndividual& b) {
            return a.eval.fitness < b.eval.fitness;
        });
        Offer(pop.front());
        std::vector<EngineIndividual> next;
        next.push_back(pop.front());
        while (static_cast<int>(next.size()) < popSize) {
            const EngineIndividual& a = Pick(pop);
            const EngineIndividual& b = Pick(pop);
            EngineGenome child = Crossover(a.genome, b.genome);
            Mutate(child, m_d.settings.mutationRate);
            next.push_back({child, {}});
        }
        EvaluateAll(next, 1);
        m_evaluations += popSize - 1;
        pop.swap(next);
        ++m_generations;
    }
    for (EngineIndividual& i : pop)
        Offer(i);
}

bool NestEngine::Data::Runner::SearchLimitReached() const
{
    if (m_d.AtLimit())
        return true;
    if (m_d.settings.maxGenerations > 0)
        return m_generations >= m_d.settings.maxGenerations;
    return Elapsed() >= m_limit * kSearchShare;
}

void NestEngine::Data::Runner::Mutate(EngineGenome& g, double rate)
{
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (size_t i = 0; i < g.size(); ++i) {
        if (u(m_rng) < rate && i + 1 < g.size())
            std::swap(g[i], g[i + 1]);
        if (u(m_rng) < rate) {
            const int n =
                static_cast<int>(m_d.shapeIndex[static_cast<size_t>(m_d.copyPart[static_cast<size_t>(g[i].copy)])].size());
            g[i].rotation = n > 1 ? static_cast<int>(m_rng() % static_cast<std::uint64_t>(n)) : 0;
        }
    }
}

EngineGenome NestEngine::Data::Runner::Crossover(const EngineGenome& a, const EngineGenome& b)
{
    const size_t cut = a.empty() ? 0 : static_cast<size_t>(m_rng() % a.size());
    EngineGenome child(a.begin(), a.begin() + static_cast<long>(cut));
    std::vector<char> used(m_d.copyPart.size(), 0);
    for (const EngineGene& g : child)
        used[static_cast<size_t>(g.copy)] = 1;
    for (const EngineGene& g : b)
        if (!used[static_cast<size_t>(g.copy)])
            child.push_back(g);
    return child;
}

// The candidates of one generation side by side on the pool (each laid out on one thread); at
// the limit the unfinished ones are dropped.
void NestEngine::Data::Runner::EvaluateAll(std::vector<EngineIndividual>& pop, size_t from) const
{
    if (from >= pop.size())
        return;
    m_pool->ForEach(pop.size() - from,
                    [&](size_t i) { pop[from + i].eval = m_d.Evaluate(pop[from + i].genome, EngineAtLimit::Abort, false); });
}

// A parent by rank: the better half is drawn more often.
const EngineIndividual& NestEngine::Data::Runner::Pick(const std::vector<EngineIndividual>& pop)
{
    const double u = std::uniform_real_distribution<double>(0.0, 1.0)(m_rng);
    return pop[static_cast<size_t>(u * u * static_cast<double>(pop.size()))];
}

// After the search, while the layout takes more than one sheet and the copies' area leaves
// room for one sheet fewer: every copy laid again from the start, in rounds of tries side by
// side on the pool (one thread each), the last sheet's copies first in the order and the rest
// after them, so that the earlier sheets are laid around what did not find room on them
// rather than the last sheet being what is left over. The tries alternate between the layout
// with each cutout packed as its copy is laid and the plain one, each group the largest first,
// then by areas weighed by random factors, and every fourth try with the two groups mixed. A
// try replaces the best where it is better (fewer sheets above all) and passes the check;
// later rounds take the last sheet of the new best. Timed rounds end at a share of the time; a
// bounded run has a fixed number of tries on four lanes, so that the result does not depend on
// the threads.
void NestEngine::Data::Runner::Rearrange()
{
    if (m_d.cellShapes || m_d.copyPart.size() <= 1 || m_best.eval.sheets.size() < 2 || m_d.AtLimit())
        return;
    const bool bounded = m_d.settings.maxGenerations > 0;
    const size_t lanes = static_cast<size_t>(bounded ? 4 : m_threads);
    const bool packed = m_d.fillCutouts;
    const bool cutouts = CutoutsTakeCopies();
    int attempt = 0;
    while (!m_d.AtLimit() && m_best.eval.sheets.size() >= 2 && RoomForFewer(m_best.eval) &&
           (bounded ? attempt < kBoundedRearranges : Elapsed() < kRearrangeShare * m_limit)) {
        std::vector<char> onLast(m_d.copyPart.size(), 0);
        // The last sheet's copies by part: the copies of a part are alike, so the first ones of
        // each part not on an earlier sheet stand for them.
        std::vector<int> onLastOfPart(m_d.parts.size(), 0);
        for (const EnginePlaced& p : m_best.eval.sheets.back().placed)
            ++onLastOfPart[static_cast<size_t>(m_d.shapes[static_cast<size_t>(p.shape)].part)];
        for (size_t c = 0; c < m_d.copyPart.size(); ++c) {
            int& left = onLastOfPart[static_cast<size_t>(m_d.copyPart[c])];
            if (left > 0) {
                onLast[c] = 1;
                --left;
            }
        }
        // The copies the layout could not place come first too.
        for (size_t p = 0; p < m_best.eval.unplaced.size(); ++p)
            if (m_best.eval.unplaced[p] > 0)
                for (size_t c = 0; c < m_d.copyPart.size(); ++c)
                    if (m_d.copyPart[c] == static_cast<int>(p))
                        onLast[c] = 1;
        // The layout with the cutouts packed, then the plain one, round by round (the plain
        // one alone where no cutout takes a copy).
        const bool fill = cutouts && (packed || (attempt / static_cast<int>(lanes)) % 2 == 0);
        std::vector<EngineIndividual> tries(lanes);
        for (size_t k = 0; k < lanes; ++k)
            tries[k].genome = RearrangeOrder(onLast, attempt + static_cast<int>(k),
                                             m_d.settings.seed * 7919u + static_cast<std::uint64_t>(attempt) + k);
        attempt += static_cast<int>(lanes);
        m_d.fillCutouts = fill;
        m_pool->ForEach(lanes, [&](size_t k) { tries[k].eval = m_d.Evaluate(tries[k].genome, EngineAtLimit::Abort, false); });
        m_d.fillCutouts = packed;
        m_rearranges += static_cast<int>(lanes);
        m_evaluations += static_cast<long>(lanes);
        if (m_d.AtLimit())
            break;
        std::stable_sort(tries.begin(), tries.end(), [](const EngineIndividual& a, const EngineIndividual& b) {
            return a.eval.fitness < b.eval.fitness;
        });
        for (EngineIndividual& t : tries) {
            if (!t.eval.valid || t.eval.fitness >= m_best.eval.fitness)
                break;
            const size_t sheets = m_best.eval.sheets.size();
            if (Accept(t.eval, m_rearranged)) {
                m_best.genome = t.genome;
                if (m_best.eval.sheets.size() < sheets)
                    ++m_rearrangeEmptied;
                break;
            }
        }
    }
    m_emptied += m_rearrangeEmptied;
}

// The order of a try: the copies of the last sheet (`onLast`) first, then the others, each
// group the largest first (the first try), then by areas weighed by random factors of 1/2 to
// 3/2 drawn from the seed; every fourth try both groups as one by those weights. The turns are
// the first of each part's (every copy takes the best of its turns where the settings say so).
EngineGenome NestEngine::Data::Runner::RearrangeOrder(const std::vector<char>& onLast, int attempt, std::uint64_t seed) const
{
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> factor(0.5, 1.5);
    const bool mixed = attempt % 4 == 3;
    std::vector<std::pair<double, int>> keys;
    for (size_t c = 0; c < m_d.copyPart.size(); ++c) {
        const double area = m_d.partArea[static_cast<size_t>(m_d.copyPart[c])];
        keys.push_back({(attempt == 0 ? area : area * factor(rng)), static_cast<int>(c)});
    }
    std::stable_sort(keys.begin(), keys.end(), [&](const std::pair<double, int>& a, const std::pair<double, int>& b) {
        const bool la = !mixed && onLast[static_cast<size_t>(a.second)], lb = !mixed && onLast[static_cast<size_t>(b.second)];
        if (la != lb)
            return la;
        return a.first > b.first;
    });
    EngineGenome genome;
    genome.reserve(keys.size());
    for (const auto& [key, copy] : keys)
        genome.push_back({copy, 0});
    return genome;
}

// After the search, while the layout takes more than one sheet and the copies' area leaves
// room for one sheet fewer: rounds of workers on the pool that each lay one or two earlier
// sheets again with the last sheet's copies (SheetRelayer). The try that leaves the least area
// on the last sheet goes on (one that leaves as little too, so that the layout drifts among
// equal ones), an emptied last sheet dropped; it replaces the best where it is better and
// passes the check. Timed rounds end at a share of the time; a bounded search has as many
// rounds as generations on a fixed number of workers.
void NestEngine::Data::Runner::Relay()
{
    if (m_best.eval.sheets.size() < 2 || !RoomForFewer(m_best.eval) || m_d.AtLimit())
        return;
    const bool bounded = m_d.settings.maxGenerations > 0;
    const size_t lanes = static_cast<size_t>(bounded ? 4 : m_threads);
    std::vector<std::unique_ptr<SheetRelayer>> workers;
    for (size_t k = 0; k < lanes; ++k)
        workers.push_back(std::make_unique<SheetRelayer>(m_d, m_d.settings.seed * 6151u + k + 1u));
    auto areaOf = [&](const EngineSheetState& s) {
        double a = 0;
        for (const EnginePlaced& p : s.placed)
            a += m_d.partArea[static_cast<size_t>(m_d.shapes[static_cast<size_t>(p.shape)].part)];
        return a;
    };
    EngineEvaluation current = m_best.eval;
    // The fitness less the sheets' terms: the copies not placed, which the moves keep.
    const double base = current.fitness - double(current.sheets.size()) * 1e3 - m_d.LastTerm(current.sheets.back());
    double lastArea = areaOf(current.sheets.back());
    // One compactor for each earlier sheet, kept from round to round (its rate and patience
    // follow its own shrinks).
    std::vector<std::unique_ptr<Compactor>> compactors;
    auto take = [&](std::vector<EngineSheetState>& sheets, double left) {
        const bool emptied = sheets.size() < current.sheets.size();
        if (emptied)
            compactors.clear();
        current.sheets = std::move(sheets);
        lastArea = emptied ? areaOf(current.sheets.back()) : left;
        current.fitness = base + double(current.sheets.size()) * 1e3 + m_d.LastTerm(current.sheets.back());
        if (emptied && current.fitness < m_best.eval.fitness) {
            EngineEvaluation better = current;
            if (Accept(better, m_relays))
                ++m_relayEmptied;
        }
    };
    for (int round = 0; !m_d.AtLimit() && current.sheets.size() >= 2 && RoomForFewer(current) &&
                        (bounded ? round < m_d.settings.maxGenerations : Elapsed() < kRelayShare * m_limit);
         ++round) {
        // The earlier sheets compacted toward the start corner side by side, then the last
        // sheet's copies laid into the room that frees.
        const size_t earlier = current.sheets.size() - 1;
        while (compactors.size() < earlier) {
            compactors.push_back(std::make_unique<Compactor>(m_d, current.sheets[compactors.size()].type,
                                                             m_d.settings.seed * 4099u + compactors.size() + 1u));
            compactors.back()->farEndRegions = false;
        }
        const double slice = bounded ? 0.0 : std::clamp((kRelayShare * m_limit - Elapsed()) * 0.1, 0.1, 1.0);
        const Clock::time_point until = bounded ? Clock::time_point::min()
                                                : Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(slice));
        ++m_relayRounds;
        std::vector<EngineSheetState> shorter(earlier);
        std::vector<char> done(earlier, 0);
        m_pool->ForEach(earlier, [&](size_t s) { done[s] = compactors[s]->Run(current.sheets[s], bounded ? 2 : 1, until, shorter[s]) ? 1 : 0; });
        if (m_d.AtLimit())
            break;
        for (size_t s = 0; s < earlier; ++s)
            if (done[s])
                current.sheets[s] = std::move(shorter[s]);
        std::vector<EngineSheetState> filled;
        double filledLeft = 0;
        if (workers[0]->Fill(current.sheets, lastArea, filled, filledLeft))
            take(filled, filledLeft);
        if (current.sheets.size() < 2 || m_d.AtLimit())
            break;
        // Then each worker's own chain of tries from the layout.
        std::vector<EngineSheetState> relaid;
        double relaidLeft = 0;
        if (RelayTries(workers, current.sheets, lastArea, bounded, slice, relaid, relaidLeft) && !m_d.AtLimit())
            take(relaid, relaidLeft);
    }
    m_emptied += m_relayEmptied;
    // What is left on the last sheet, the least so far, for the separation over the joined
    // earlier sheets to start from.
    if (current.sheets.size() == m_best.eval.sheets.size() && current.sheets.size() >= 2 &&
        lastArea < areaOf(m_best.eval.sheets.back()))
        m_relayed = std::move(current);
}

// Each worker's own chain of tries from the sheets, each try kept where it leaves no more on
// the last sheet than the one before, until the round's time (a bounded round: kBoundedTries);
// the worker's layout that takes the fewest sheets and leaves the least on the last; false
// where no try was kept.
bool NestEngine::Data::Runner::RelayTries(std::vector<std::unique_ptr<SheetRelayer>>& workers,
                                          const std::vector<EngineSheetState>& sheets, double lastArea, bool bounded,
                                          double slice, std::vector<EngineSheetState>& out, double& outLeft)
{
    const size_t lanes = workers.size();
    const Clock::time_point tryUntil =
        bounded ? Clock::time_point::min()
                : Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(slice));
    std::vector<std::vector<EngineSheetState>> outs(lanes);
    std::vector<double> left(lanes, 0.0);
    std::vector<char> ok(lanes, 0);
    m_pool->ForEach(lanes, [&](size_t k) {
        std::vector<EngineSheetState> mine, next;
        double mineLeft = lastArea, nextLeft = 0;
        for (int t = 0; (bounded ? t < kBoundedTries : Clock::now() < tryUntil) && !m_d.AtLimit(); ++t) {
            if (!workers[k]->Try(ok[k] ? mine : sheets, mineLeft, next, nextLeft))
                continue;
            mine.swap(next);
            mineLeft = nextLeft;
            ok[k] = 1;
            if (mine.size() < sheets.size())
                break;
        }
        if (ok[k]) {
            outs[k] = std::move(mine);
            left[k] = mineLeft;
        }
    });
    int pick = -1;
    for (size_t k = 0; k < lanes; ++k)
        if (ok[k] && (pick < 0 || outs[k].size() < outs[static_cast<size_t>(pick)].size() ||
                      (outs[k].size() == outs[static_cast<size_t>(pick)].size() && left[k] < left[static_cast<size_t>(pick)])))
            pick = static_cast<int>(k);
    if (pick < 0)
        return false;
    out = std::move(outs[static_cast<size_t>(pick)]);
    outLeft = left[static_cast<size_t>(pick)];
    return true;
}

// Whether the area the copies occupy (their holes left to others) leaves room for the
// layout's sheets but the last.
bool NestEngine::Data::Runner::RoomForFewer(const EngineEvaluation& layout) const
{
    double occupied = 0, room = 0;
    for (size_t s = 0; s < layout.sheets.size(); ++s) {
        for (const EnginePlaced& p : layout.sheets[s].placed)
            occupied += SheetRelayer::Occupied(m_d, m_d.shapes[static_cast<size_t>(p.shape)].part);
        if (s + 1 < layout.sheets.size())
            room += m_d.types[static_cast<size_t>(layout.sheets[s].type)].usableArea;
    }
    return occupied <= room;
}

// While the layout takes more than one sheet and the copies' area leaves room for one sheet
// fewer: rounds of workers on the pool that each take the last sheet's copies onto the earlier
// sheets joined as one (SheetJoin), every copy at its least crowded place, and separate the
// overlaps over all those sheets at once, a copy moving within its sheet or to another's least
// crowded place. A separation that ends with no overlap gives a layout of one sheet fewer; it
// replaces the best where it passes the check. Timed rounds end at a share of the time; a
// bounded search has as many rounds as generations on a fixed number of workers.
void NestEngine::Data::Runner::Joined()
{
    if (m_d.cellShapes || m_d.AtLimit())
        return;
    const bool bounded = m_d.settings.maxGenerations > 0;
    const size_t lanes = static_cast<size_t>(bounded ? 4 : m_threads);
    std::vector<std::unique_ptr<Compactor>> workers;
    for (int round = 0; !m_d.AtLimit() && m_best.eval.sheets.size() >= 2 && RoomForFewer(m_best.eval) &&
                        (bounded ? round < m_d.settings.maxGenerations : Elapsed() < kJoinedShare * m_limit);
         ++round) {
        // From the relay's layout of as many sheets where it left less on the last sheet.
        const bool relayed = m_relayed.sheets.size() == m_best.eval.sheets.size();
        const std::vector<EngineSheetState>& sheets = relayed ? m_relayed.sheets : m_best.eval.sheets;
        // The earlier sheets joined, the most free area first as far as a join reaches (the
        // others stay as they are), in their order.
        std::vector<size_t> chosen = Roomiest(sheets, sheets.size() - 1);
        std::vector<int> types;
        for (size_t k = 0; k < chosen.size(); ++k) {
            types.push_back(sheets[chosen[k]].type);
            if (types.size() > 1 && SheetJoin::Across(m_d, types) > SheetJoin::kMostAcross) {
                types.pop_back();
                chosen.resize(k);
                break;
            }
        }
        std::sort(chosen.begin(), chosen.end());
        types.clear();
        std::vector<EngineSheetState> joining;
        for (size_t k : chosen) {
            types.push_back(sheets[k].type);
            joining.push_back(sheets[k]);
        }
        // The join may add a type to the engine's: no worker runs meanwhile.
        const SheetJoin join(m_d, types);
        const EngineSheetState joined = join.Joined(joining);
        std::vector<int> parts;
        for (const EnginePlaced& p : sheets.back().placed)
            parts.push_back(m_d.shapes[static_cast<size_t>(p.shape)].part);
        while (workers.size() < lanes)
            workers.push_back(std::make_unique<Compactor>(m_d, join.Type(), m_d.settings.seed * 6007u + workers.size() + 1u));
        std::vector<EngineSheetState> outs(lanes);
        std::vector<char> ok(lanes, 0);
        m_pool->ForEach(lanes, [&](size_t k) {
            workers[k]->overlapLeft = std::numeric_limits<double>::infinity();
            ok[k] = workers[k]->Absorb(joined, parts, outs[k]) ? 1 : 0;
        });
        ++m_joinedRounds;
        if (m_d.AtLimit())
            break;
        for (size_t k = 0; k < lanes; ++k)
            if (!ok[k])
                m_joinedLeast = std::min(m_joinedLeast, workers[k]->overlapLeft / m_d.scale);
        for (size_t k = 0; k < lanes; ++k) {
            std::vector<EngineSheetState> laid;
            if (!ok[k] || !join.Split(outs[k], laid))
                continue;
            std::vector<EngineSheetState> split(sheets.begin(), sheets.end() - 1);
            for (size_t c = 0; c < chosen.size(); ++c)
                split[chosen[c]] = std::move(laid[c]);
            // The sheet used least goes last.
            const auto least = std::min_element(split.begin(), split.end(), [](const EngineSheetState& a, const EngineSheetState& b) {
                return a.extent < b.extent;
            });
            std::rotate(least, least + 1, split.end());
            EngineEvaluation fewer = m_best.eval;
            fewer.fitness = m_best.eval.fitness - m_d.LastTerm(m_best.eval.sheets.back()) - 1e3 + m_d.LastTerm(split.back());
            fewer.sheets = std::move(split);
            if (Accept(fewer, m_joinedTaken)) {
                ++m_joinedEmptied;
                m_joinedLeast = 0;
                break;
            }
        }
    }
    m_emptied += m_joinedEmptied;
}

// After the search, rounds of workers on the pool. While the layout takes more than one sheet,
// every other worker tries to empty the last sheet: it moves a few of the last sheet's copies
// (those farthest from the start corner first) into the free room of an earlier sheet and
// separates them there. The others (all of them on one sheet) compact the last sheet toward
// the start corner: they shrink its used length and separate the copies the shrink made
// overlap. The moves of a round into distinct sheets are all taken (an emptied last sheet is
// dropped), else the shortest compaction; the new layout replaces the best only when it passes
// the check. A bounded search (by generations) has as many rounds, on a fixed number of
// workers, so that the result does not depend on the threads.
void NestEngine::Data::Runner::Compact()
{
    if (m_d.copyPart.size() <= 1 || m_best.eval.sheets.empty() || m_d.AtLimit())
        return;
    const bool bounded = m_d.settings.maxGenerations > 0;
    const int lanes = bounded ? 4 : m_threads;
    // A round of the timed compaction lasts a share of the time left, so that the workers end
    // it together; a bounded one is counted in attempts.
    const int attempts = bounded ? 2 : 1;
    std::vector<std::unique_ptr<Compactor>> workers;
    for (int k = 0; k < lanes; ++k)
        workers.push_back(std::make_unique<Compactor>(
            m_d, m_best.eval.sheets.back().type, m_d.settings.seed * 7919u + static_cast<std::uint64_t>(k) + 1u));
    while (!m_d.AtLimit() && !(bounded && m_rounds >= m_d.settings.maxGenerations)) {
        std::vector<EngineSheetState> outs(static_cast<size_t>(lanes));
        std::vector<SheetMove> moves(static_cast<size_t>(lanes));
        std::vector<char> ok(static_cast<size_t>(lanes), 0);
        const RoundPlan plan = PlanRound(lanes, bounded);
        const EngineSheetState& last = m_best.eval.sheets.back();
        m_pool->ForEach(static_cast<size_t>(lanes), [&](size_t k) {
            if (std::find(plan.emptying.begin(), plan.emptying.end(), static_cast<int>(k)) == plan.emptying.end())
                ok[k] = workers[k]->Run(last, attempts, plan.until, outs[k]) ? 1 : 0;
            else
                ok[k] = MoveIntoEarlier(*workers[k], plan, k, attempts, moves[k]) ? 1 : 0;
        });
        ++m_rounds;
        if (!TakeMoves(plan, moves, ok))
            TakeShortest(outs, ok);
    }
}

std::vector<size_t> NestEngine::Data::Runner::Roomiest(const std::vector<EngineSheetState>& sheets, size_t count) const
{
    std::vector<size_t> order(count);
    std::iota(order.begin(), order.end(), size_t(0));
    auto freeArea = [&](size_t i) {
        const EngineSheetState& s = sheets[i];
        double used = 0;
        for (const EnginePlaced& p : s.placed)
            used += m_d.partArea[static_cast<size_t>(m_d.shapes[static_cast<size_t>(p.shape)].part)];
        return m_d.types[static_cast<size_t>(s.type)].usableArea - used;
    };
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return freeArea(a) > freeArea(b); });
    return order;
}

NestEngine::Data::Runner::RoundPlan NestEngine::Data::Runner::PlanRound(int lanes, bool bounded)
{
    RoundPlan plan;
    plan.round = m_rounds;
    const EngineSheetState& last = m_best.eval.sheets.back();
    const size_t earlier = m_best.eval.sheets.size() - 1;
    // The workers that empty the last sheet, and its copies farthest first; each such worker
    // draws from its own share of them, so that the moves of a round are apart.
    for (int k = 0; k < lanes && earlier > 0; ++k)
        if (lanes == 1 ? m_rounds % 2 == 0 : k % 2 == 0)
            plan.emptying.push_back(k);
    plan.farthest.resize(last.placed.size());
    std::iota(plan.farthest.begin(), plan.farthest.end(), size_t(0));
    std::stable_sort(plan.farthest.begin(), plan.farthest.end(), [&](size_t a, size_t b) {
        return FarOf(last, last.placed[a]) > FarOf(last, last.placed[b]);
    });
    // The earlier sheets, the most free area first.
    plan.roomiest = Roomiest(m_best.eval.sheets, earlier);
    // A round after one without a better layout lasts twice as long, after two or more four
    // times (never more than half the time left): by then the workers' shrinks take long
    // separations, which a round's end cuts short and throws away.
    const double left = m_limit - Elapsed();
    m_idleRounds = m_rounds > 0 && m_compactions + m_sheetMoves == m_acceptedBefore ? m_idleRounds + 1 : 0;
    m_acceptedBefore = m_compactions + m_sheetMoves;
    const double stretch = double(1 << std::min(m_idleRounds, 2));
    plan.until = bounded ? Clock::time_point::min()
                         : Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                                              std::min(std::clamp(left * 0.05, 0.1, 1.0) * stretch, std::max(0.1, left * 0.5))));
    return plan;
}

// Worker k's move of one to three copies of its share of the last sheet into an earlier sheet,
// the roomiest first, tried until the round's attempts (or its time) are spent.
bool NestEngine::Data::Runner::MoveIntoEarlier(Compactor& worker, const RoundPlan& plan, size_t k, int attempts,
                                               SheetMove& move) const
{
    const EngineSheetState& last = m_best.eval.sheets.back();
    const size_t earlier = m_best.eval.sheets.size() - 1;
    const auto lane = std::find(plan.emptying.begin(), plan.emptying.end(), static_cast<int>(k));
    const size_t share = static_cast<size_t>(lane - plan.emptying.begin()), shares = plan.emptying.size();
    std::vector<size_t> mine;
    for (size_t r = share; r < plan.farthest.size(); r += shares)
        mine.push_back(plan.farthest[r]);
    if (mine.empty())
        return false;
    std::mt19937_64 rng(m_d.settings.seed * 104729u + static_cast<std::uint64_t>(plan.round) * 131u + k);
    for (int a = 0; (a < attempts || Clock::now() < plan.until) && !m_d.AtLimit(); ++a) {
        // One to three copies, each taken with even odds in the order farthest first (after
        // four passes each one still free).
        const size_t want = std::min(mine.size(), static_cast<size_t>(1 + rng() % 3));
        SheetMove m;
        for (size_t r = 0, step = 0; m.taken.size() < want; r = (r + 1) % mine.size(), ++step)
            if (std::find(m.taken.begin(), m.taken.end(), mine[r]) == m.taken.end() &&
                (rng() % 2 == 0 || step >= 4 * mine.size()))
                m.taken.push_back(mine[r]);
        m.target = static_cast<int>(plan.roomiest[(share + static_cast<size_t>(plan.round) + static_cast<size_t>(a)) % earlier]);
        std::vector<int> parts;
        for (size_t c : m.taken)
            parts.push_back(m_d.shapes[static_cast<size_t>(last.placed[c].shape)].part);
        if (worker.Absorb(m_best.eval.sheets[static_cast<size_t>(m.target)], parts, m.out)) {
            move = std::move(m);
            return true;
        }
    }
    return false;
}

// The moves into distinct sheets, the emptied copies dropped from the last sheet; false when
// no worker moved any.
bool NestEngine::Data::Runner::TakeMoves(const RoundPlan& plan, std::vector<SheetMove>& moves, const std::vector<char>& ok)
{
    const EngineSheetState& last = m_best.eval.sheets.back();
    const size_t earlier = m_best.eval.sheets.size() - 1;
    EngineEvaluation moved = m_best.eval;
    std::vector<char> into(earlier, 0), gone(last.placed.size(), 0);
    bool anyMove = false;
    for (int k : plan.emptying) {
        SheetMove& m = moves[static_cast<size_t>(k)];
        if (!ok[static_cast<size_t>(k)] || into[static_cast<size_t>(m.target)])
            continue;
        into[static_cast<size_t>(m.target)] = 1;
        for (size_t c : m.taken)
            gone[c] = 1;
        moved.sheets[static_cast<size_t>(m.target)] = std::move(m.out);
        anyMove = true;
    }
    if (!anyMove)
        return false;
    EngineSheetState rest;
    rest.type = last.type;
    for (size_t c = 0; c < last.placed.size(); ++c)
        if (!gone[c]) {
            rest.placed.push_back(last.placed[c]);
            rest.extent = std::max(rest.extent, FarOf(rest, last.placed[c]));
        }
    const bool empty = rest.placed.empty();
    if (empty)
        moved.sheets.pop_back();
    else
        moved.sheets.back() = std::move(rest);
    moved.fitness = m_best.eval.fitness - m_d.LastTerm(last) +
                    (empty ? m_d.LastTerm(moved.sheets.back()) - 1e3 : m_d.LastTerm(moved.sheets.back()));
    if (Accept(moved, m_sheetMoves))
        m_emptied += empty ? 1 : 0;
    return true;
}

// The shortest of the workers' compactions of the last sheet, when one is shorter.
void NestEngine::Data::Runner::TakeShortest(std::vector<EngineSheetState>& outs, const std::vector<char>& ok)
{
    const EngineSheetState& last = m_best.eval.sheets.back();
    int pick = -1;
    for (size_t k = 0; k < outs.size(); ++k)
        if (ok[k] && outs[k].extent < last.extent && (pick < 0 || outs[k].extent < outs[static_cast<size_t>(pick)].extent))
            pick = static_cast<int>(k);
    if (pick < 0)
        return;
    EngineEvaluation shorter = m_best.eval;
    shorter.fitness += m_d.LastTerm(outs[static_cast<size_t>(pick)]) - m_d.LastTerm(last);
    shorter.sheets.back() = std::move(outs[static_cast<size_t>(pick)]);
    Accept(shorter, m_compactions);
}

// A new layout replaces the best when it passes the check (which logs its faults).
bool NestEngine::Data::Runner::Accept(EngineEvaluation& layout, int& counter)
{
    NestResult checked = Finish(layout);
    if (checked.rejected != 0)
        return false;
    m_best.eval = std::move(layout);
    m_bestResult = std::move(checked);
    ++counter;
    Report();
    return true;
}

cInt NestEngine::Data::Runner::FarOf(const EngineSheetState& s, const EnginePlaced& p) const
{
    const EngineShape& sh = m_d.shapes[static_cast<size_t>(p.shape)];
    const IBox b{sh.rawBox.x0 + p.x, sh.rawBox.y0 + p.y, sh.rawBox.x1 + p.x, sh.rawBox.y1 + p.y};
    cInt far = 0;
    m_d.Key(m_d.types[static_cast<size_t>(s.type)], b, far);
    return far;
}

NestResult NestEngine::Data::Runner::Result()
{
    m_bestResult.compactionRounds = m_rounds;
    m_bestResult.compactions = m_compactions;
    m_bestResult.sheetMoves = m_sheetMoves;
    m_bestResult.emptiedSheets = m_emptied;
    m_bestResult.relayRounds = m_relayRounds;
    m_bestResult.sheetRelays = m_relays;
    m_bestResult.relayEmptied = m_relayEmptied;
    m_bestResult.joinedRounds = m_joinedRounds;
    m_bestResult.joinedEmptied = m_joinedEmptied;
    m_bestResult.rearrangeTries = m_rearranges;
    m_bestResult.rearranged = m_rearranged;
    m_bestResult.rearrangeEmptied = m_rearrangeEmptied;
    m_bestResult.joinedOverlapLeft = m_joinedRounds > 0 && m_joinedEmptied == 0 ? m_joinedLeast : 0.0;
    NestShrinkCount* kinds[3] = {&m_bestResult.shrinksPushed, &m_bestResult.shrinksCut, &m_bestResult.shrinksRelaid};
    for (size_t k = 0; k < 3; ++k) {
        kinds[k]->tried = static_cast<int>(m_d.shrinks[k].tried.load());
        kinds[k]->separated = static_cast<int>(m_d.shrinks[k].separated.load());
        kinds[k]->seconds = 1e-9 * double(m_d.shrinks[k].nanos.load());
    }
    m_bestResult.generations = m_generations;
    m_bestResult.evaluations = static_cast<int>(m_evaluations);
    m_bestResult.stopped = m_stop && m_stop->load();
    return std::move(m_bestResult);
}

NestEngine::NestEngine(std::vector<NestPart> parts, std::vector<NestSheet> sheets, NestSettings settings)
    : m_data(std::make_unique<Data>())
{
    m_data->parts = std::move(parts);
    m_data->sheets = std::move(sheets);
    m_data->settings = settings;
    m_data->Prepare();
}

NestEngine::~NestEngine() = default;

NestResult NestEngine::Run(const std::atomic<bool>* stop, const Progress& progress)
{
    return Data::Runner(*m_data, stop, progress).Run();
}

int NestEngine::CheckLayout(NestResult& result) const
{
    return m_data->Check(result);
}

long NestEngine::NfpComputed() const
{
    return m_data->cache.Computed();
}

long NestEngine::NfpFromKernel() const
{
    return m_data->cache.FromKernel();
}

} // namespace Quorvant
