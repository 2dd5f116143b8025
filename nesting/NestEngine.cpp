#include "nesting/NestEngine.h"

#include "nesting/NestCompactor.h"
#include "nesting/NestEngineData.h"
#include "nesting/NestMaterialCheck.h"

#include "utility/MessageSink.h"

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <numeric>
#include <random>
#include <sstream>
#include <thread>
#include <unordered_map>

namespace Quorvant {

using namespace NestInternal;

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

constexpr double kPi = 3.14159265358979323846;

} // namespace

namespace NestInternal {

// One pool of threads for the whole run. ForEach runs the body for every index on the pool
// and the calling thread and returns when all are done; called from inside a body it runs
// the indexes on the calling thread alone.
class EnginePool {
public:
    explicit EnginePool(int threads)
    {
        for (int t = 1; t < threads; ++t)
            m_threads.emplace_back([this] { Work(); });
    }
    ~EnginePool()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_quit = true;
        }
        m_wake.notify_all();
        for (std::thread& t : m_threads)
            t.join();
    }
    EnginePool(const EnginePool&) = delete;
    EnginePool& operator=(const EnginePool&) = delete;

    void ForEach(size_t n, const std::function<void(size_t)>& body)
    {
        if (n == 0)
            return;
        if (t_inside || m_threads.empty() || n == 1) {
            for (size_t i = 0; i < n; ++i)
                body(i);
            return;
        }
        std::unique_lock<std::mutex> lock(m_mutex);
        m_body = &body;
        m_count = n;
        m_next = 0;
        m_busy = 0;
        ++m_round;
        lock.unlock();
        m_wake.notify_all();
        Drain();
        lock.lock();
        m_done.wait(lock, [&] { return m_busy == 0 && m_next >= m_count; });
        m_body = nullptr;
    }

private:
    // Takes indexes of the current round until none is left.
    void Drain()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        const std::function<void(size_t)>* body = m_body;
        while (body && m_next < m_count) {
            const size_t i = m_next++;
            ++m_busy;
            lock.unlock();
            t_inside = true;
            (*body)(i);
            t_inside = false;
            lock.lock();
            --m_busy;
        }
        if (m_busy == 0)
            m_done.notify_all();
    }
    void Work()
    {
        unsigned long seen = 0;
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_wake.wait(lock, [&] { return m_quit || (m_round != seen && m_body); });
                if (m_quit)
                    return;
                seen = m_round;
            }
            Drain();
        }
    }

    static thread_local bool t_inside;
    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_wake, m_done;
    const std::function<void(size_t)>* m_body = nullptr;
    size_t m_count = 0, m_next = 0, m_busy = 0;
    unsigned long m_round = 0;
    bool m_quit = false;
};

thread_local bool EnginePool::t_inside = false;

} // namespace NestInternal

namespace {

struct EngineIndividual {
    EngineGenome genome;
    EngineEvaluation eval;
};

Path EngineRing(const NestRing& ring, double angleDeg, double scale)
{
    const double a = angleDeg * kPi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    Path p;
    p.reserve(ring.size());
    for (const NestPoint& q : ring) {
        const double x = q.x * c - q.y * s, y = q.x * s + q.y * c;
        p.emplace_back(static_cast<cInt>(std::llround(x * scale)), static_cast<cInt>(std::llround(y * scale)));
    }
    return p;
}

// The part's outer ring and its further pieces turned, moved and counter-clockwise.
Paths EngineOutlines(const NestPart& part, double angleDeg, double scale, IntPoint by)
{
    Paths out;
    auto add = [&](const NestRing& r) {
        Path p = EngineRing(r, angleDeg, scale);
        for (IntPoint& q : p) {
            q.X += by.X;
            q.Y += by.Y;
        }
        if (!ClipperLib::Orientation(p))
            ClipperLib::ReversePath(p);
        out.push_back(std::move(p));
    };
    add(part.outer);
    for (const NestRing& r : part.pieces)
        add(r);
    return out;
}

double EngineRingArea(const NestRing& ring)
{
    double a = 0.0;
    for (size_t i = 0; i < ring.size(); ++i) {
        const NestPoint& p = ring[i];
        const NestPoint& q = ring[(i + 1) % ring.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a / 2.0;
}

} // namespace

void NestEngine::Data::Prepare()
{
    double extent = 1.0;
    for (const NestSheet& s : sheets) {
        extent = std::max({extent, std::fabs(s.width), std::fabs(s.height)});
        for (const NestPoint& p : s.outline)
            extent = std::max({extent, std::fabs(p.x), std::fabs(p.y)});
    }
    for (const NestPart& p : parts) {
        for (const NestPoint& q : p.outer)
            extent = std::max({extent, std::fabs(q.x), std::fabs(q.y)});
        for (const NestRing& piece : p.pieces)
            for (const NestPoint& q : piece)
                extent = std::max({extent, std::fabs(q.x), std::fabs(q.y)});
    }
    // Coordinates stay below 2^30 with room for sums of two shapes and the margin boxes.
    scale = 1.0e8 / extent;
    cache.SetLimit([this] { return AtLimit(); });
    const double half = settings.CopyDistance() / 2.0;
    const std::vector<double> common = NestRotations(settings);

    for (size_t i = 0; i < parts.size(); ++i) {
        const NestPart& part = parts[i];
        angles.push_back(part.rotations.empty() ? common : part.rotations);
        shapeIndex.emplace_back();
        partArea.push_back(std::fabs(EngineRingArea(part.outer)));
        for (const NestRing& piece : part.pieces)
            partArea.back() += std::fabs(EngineRingArea(piece));
        for (double a : angles.back()) {
            Paths raw = EngineOutlines(part, a, scale, {0, 0});
            if (settings.partsInHoles)
                for (const NestRing& h : part.holes) {
                    Path hole = EngineRing(h, a, scale);
                    if (ClipperLib::Orientation(hole))
                        ClipperLib::ReversePath(hole);
                    raw.push_back(hole);
                }
            EngineShape shape;
            shape.part = static_cast<int>(i);
            shape.angle = a;
            shape.raw = UnionOf(raw);
            shape.rawBox = BoxOf(shape.raw);
            shape.paths = Offset(raw, half * scale);
            ClipperLib::CleanPolygons(shape.paths, 1.415);
            shape.box = BoxOf(shape.paths);
            shapeIndex.back().push_back(static_cast<int>(shapes.size()));
            shapes.push_back(std::move(shape));
        }
        for (int k = 0; k < std::max(0, part.quantity); ++k)
            copyPart.push_back(static_cast<int>(i));
        totalArea += partArea.back() * std::max(0, part.quantity);
    }

    for (const NestSheet& s : sheets) {
        EngineSheetType t;
        const bool polygon = s.outline.size() >= 3;
        const bool alongX = settings.direction == NestAxis::X;
        if (!polygon) {
            const double x0 = settings.marginLeft, x1 = s.width - settings.marginRight;
            const double y0 = settings.marginBottom, y1 = s.height - settings.marginTop;
            t.usableArea = std::max(0.0, x1 - x0) * std::max(0.0, y1 - y0);
            t.region = {static_cast<cInt>(std::llround(x0 * scale)), static_cast<cInt>(std::llround(y0 * scale)),
                        static_cast<cInt>(std::llround(x1 * scale)), static_cast<cInt>(std::llround(y1 * scale))};
            t.primaryLength = std::max(1e-9, alongX ? x1 - x0 : y1 - y0);
            if (!s.unusable.empty()) {
                Paths bad;
                for (const NestRing& u : s.unusable)
                    bad.push_back(EngineRing(u, 0.0, scale));
                t.obstacles = UnionOf(bad);
            }
        } else {
            Paths outline{EngineRing(s.outline, 0.0, scale)};
            if (!ClipperLib::Orientation(outline[0]))
                ClipperLib::ReversePath(outline[0]);
            const double m = std::max(0.0, settings.marginPolygon);
            Paths usable = Offset(outline, -m * scale);
            Paths bad;
            for (const NestRing& u : s.unusable)
                bad.push_back(EngineRing(u, 0.0, scale));
            Paths badGrown = bad.empty() ? Paths() : Offset(UnionOf(bad), m * scale);
            t.usableArea = AreaOf(Difference(usable, badGrown)) / (scale * scale);
            const Paths& region = usable;
            t.region = BoxOf(region);
            const IBox u = BoxOf(usable);
            t.primaryLength = std::max(1e-9, (alongX ? u.x1 - u.x0 : u.y1 - u.y0) / scale);
            if (!t.region.Empty()) {
                const cInt pad = std::max<cInt>(1000, (t.region.x1 - t.region.x0) / 10);
                Paths big{RectPath(t.region.x0 - pad, t.region.y0 - pad, t.region.x1 + pad, t.region.y1 + pad)};
                Paths outside = Difference(big, region);
                if (!badGrown.empty()) {
                    outside.insert(outside.end(), badGrown.begin(), badGrown.end());
                    outside = UnionOf(outside);
                }
                t.obstacles = outside;
            }
        }
        types.push_back(std::move(t));
    }

}

void NestEngine::Data::FindFits()
{
    fitsType.assign(types.size(), std::vector<char>(parts.size(), 0));
    std::vector<std::pair<size_t, int>> tries; // sheet type, shape
    for (size_t t = 0; t < types.size(); ++t)
        for (size_t k = 0; k < shapes.size(); ++k)
            tries.emplace_back(t, static_cast<int>(k));
    std::vector<char> fits(tries.size(), 0);
    // With cells, each shape is tried on an empty sheet's cells of each size.
    std::vector<std::unique_ptr<RasterSheet>> empties;
    for (size_t t = 0; cellShapes && t < types.size(); ++t) {
        empties.push_back(std::make_unique<RasterSheet>(cellShapes->frame, types[t].region, cellShapes->pad));
        empties.back()->AddObstacles(types[t].obstacles);
    }
    pool->ForEach(tries.size(), [&](size_t i) {
        if (AtLimit())
            return; // the first layout ends at once and reports every copy as not placed
        if (cellShapes) {
            const size_t t = tries[i].first, k = static_cast<size_t>(tries[i].second);
            int row = 0, bit = 0;
            fits[i] = !types[t].region.Empty() && !shapes[k].rawBox.Empty() &&
                      empties[t]->FirstFree(cellShapes->grown[k], cellShapes->obstacles ? &cellShapes->raw[k] : nullptr,
                                            0, row, bit);
            return;
        }
        EngineSheetState empty;
        empty.type = static_cast<int>(tries[i].first);
        EnginePlaced at;
        double score = 0;
        fits[i] = Place(empty, tries[i].second, at, score) ? 1 : 0;
    });
    for (size_t i = 0; i < tries.size(); ++i)
        if (fits[i])
            fitsType[tries[i].first][static_cast<size_t>(shapes[static_cast<size_t>(tries[i].second)].part)] = 1;
}

double NestEngine::Data::Key(const EngineSheetType& type, const IBox& b, cInt& primaryFar) const
{
    const NestCorner c = settings.startCorner;
    const bool left = c == NestCorner::LeftBottom || c == NestCorner::LeftTop;
    const bool bottom = c == NestCorner::LeftBottom || c == NestCorner::RightBottom;
    const cInt u0 = left ? b.x0 - type.region.x0 : type.region.x1 - b.x1;
    const cInt u1 = left ? b.x1 - type.region.x0 : type.region.x1 - b.x0;
    const cInt v0 = bottom ? b.y0 - type.region.y0 : type.region.y1 - b.y1;
    const cInt v1 = bottom ? b.y1 - type.region.y0 : type.region.y1 - b.y0;
    const bool alongX = settings.direction == NestAxis::X;
    const cInt p0 = alongX ? u0 : v0, p1 = alongX ? u1 : v1, s0 = alongX ? v0 : u0;
    primaryFar = p1;
    return 0.1 * double(p0) + 0.01 * double(s0);
}

bool NestEngine::Data::Place(EngineSheetState& sheet, int shapeId, EnginePlaced& at, double& score, bool onPool) const
{
    const EngineSheetType& type = types[static_cast<size_t>(sheet.type)];
    const EngineShape& shape = shapes[static_cast<size_t>(shapeId)];
    if (type.region.Empty() || shape.rawBox.Empty())
        return false;
    // The inner-fit rectangle of the region's box; a range narrower than the grid's tolerance
    // is widened for the clipping and the position brought back into it.
    const IBox& sb = shape.rawBox;
    IBox ifp{type.region.x0 - sb.x0, type.region.y0 - sb.y0, type.region.x1 - sb.x1, type.region.y1 - sb.y1};
    constexpr cInt tol = 2;
    if (ifp.x1 < ifp.x0 - tol || ifp.y1 < ifp.y0 - tol)
        return false;
    const IBox exact = ifp;
    if (ifp.x1 < ifp.x0 + tol)
        ifp.x1 = ifp.x0 + tol;
    if (ifp.y1 < ifp.y0 + tol)
        ifp.y1 = ifp.y0 + tol;

    if (sheet.forbidden.size() < shapes.size())
        sheet.forbidden.resize(shapes.size());
    EngineForbidden& f = sheet.forbidden[static_cast<size_t>(shapeId)];
    if (f.full)
        return false;
    if (!f.started) {
        if (!type.obstacles.empty()) {
            const NfpCache::Entry* e = cache.Obstacle(sheet.type, type.obstacles, shapeId, shape.raw);
            if (!e)
                return false; // at the limit, another thread computing it
            f.region = e->paths;
        }
        f.started = true;
    }
    if (f.merged < sheet.placed.size()) {
        // At the limit no polygon of a new pair is computed and no union begun: the copies
        // merged so far stay merged, and the caller ends the layout.
        if (AtLimit())
            return false;
        if (onPool && pool) {
            // The polygons this shape lacks against the new copies' shapes, on the pool.
            std::vector<int> missing;
            for (size_t k = f.merged; k < sheet.placed.size(); ++k) {
                const int other = sheet.placed[k].shape;
                if (std::find(missing.begin(), missing.end(), other) == missing.end() && !cache.Has(other, shapeId))
                    missing.push_back(other);
            }
            if (missing.size() > 1)
                pool->ForEach(missing.size(), [&](size_t i) {
                    if (AtLimit())
                        return;
                    const int other = missing[i];
                    cache.Get(other, shapes[static_cast<size_t>(other)].paths, shapeId, shape.paths);
                });
        }
        Paths grown = std::move(f.region);
        bool added = false;
        size_t k = f.merged;
        for (; k < sheet.placed.size() && !AtLimit(); ++k) {
            const EnginePlaced& p = sheet.placed[k];
            const NfpCache::Entry* e = cache.Get(p.shape, shapes[static_cast<size_t>(p.shape)].paths, shapeId, shape.paths);
            if (!e)
                break;
            IBox moved{e->box.x0 + p.x, e->box.y0 + p.y, e->box.x1 + p.x, e->box.y1 + p.y};
            if (!EngineBoxesMeet(moved, ifp))
                continue;
            Paths t = Translated(e->paths, p.x, p.y);
            grown.insert(grown.end(), t.begin(), t.end());
            added = true;
        }
        f.region = added ? UnionOf(grown) : std::move(grown); // a union already when nothing is added
        f.merged = k;
        if (k < sheet.placed.size())
            return false;
    }
    const Paths window{RectPath(ifp.x0, ifp.y0, ifp.x1, ifp.y1)};
    const Paths feasible = f.region.empty() ? window : Difference(window, f.region);
    bool found = false;
    double best = 0;
    for (const Path& ring : feasible)
        for (const IntPoint& v : ring) {
            const cInt x = std::clamp(v.X, exact.x0, std::max(exact.x0, exact.x1));
            const cInt y = std::clamp(v.Y, exact.y0, std::max(exact.y0, exact.y1));
            IBox b{sb.x0 + x, sb.y0 + y, sb.x1 + x, sb.y1 + y};
            cInt far = 0;
            const double s = Key(type, b, far) + double(std::max(far, sheet.extent));
            if (!found || s < best || (s == best && (x < at.x || (x == at.x && y < at.y)))) {
                found = true;
                best = s;
                at = {shapeId, x, y};
            }
        }
    score = best;
    f.full = !found;
    if (f.full)
        Paths().swap(f.region); // never needed again
    return found;
}

void NestEngine::Data::BuildCells()
{
    auto cells = std::make_shared<RasterShapes>();
    const NestCorner c = settings.startCorner;
    cells->frame.alongX = settings.direction == NestAxis::X;
    cells->frame.left = c == NestCorner::LeftBottom || c == NestCorner::LeftTop;
    cells->frame.bottom = c == NestCorner::LeftBottom || c == NestCorner::RightBottom;
    // Cells of one size for every sheet, no sheet of more than about four million.
    constexpr double kMostCells = 4.0e6;
    double cell = 1.0;
    for (const EngineSheetType& t : types)
        if (!t.region.Empty())
            cell = std::max(cell, std::ceil(std::sqrt(double(t.region.x1 - t.region.x0) *
                                                      double(t.region.y1 - t.region.y0) / kMostCells)));
    cells->frame.cell = static_cast<cInt>(cell);
    // A grown shape reaches up to twice the growth beyond the shape (its squared corners).
    cells->pad = static_cast<int>(2 * HalfUnits() / cells->frame.cell) + 2;
    for (const EngineSheetType& t : types)
        cells->obstacles = cells->obstacles || !t.obstacles.empty();
    cells->grown.resize(shapes.size());
    cells->raw.resize(cells->obstacles ? shapes.size() : 0);
    pool->ForEach(shapes.size(), [&](size_t k) {
        cells->grown[k] = RasterOf(shapes[k].paths, shapes[k].raw, cells->frame);
        if (cells->obstacles)
            cells->raw[k] = RasterLike(shapes[k].raw, cells->grown[k], cells->frame);
    });
    cellShapes = std::move(cells);
}

double NestEngine::Data::NfpSecondsEstimate(int threads) const
{
    // A sum of two shapes of n and m vertices takes about this long per n x m on one core.
    constexpr double kSecondsPerProduct = 4.0e-7;
    double vertices = 0;
    for (const EngineShape& s : shapes)
        for (const Path& ring : s.paths)
            vertices += double(ring.size());
    return vertices * vertices * kSecondsPerProduct / std::max(1, threads);
}

bool NestEngine::Data::PlaceOnCells(EngineSheetState& sheet, int shapeId, EnginePlaced& at, double& score, int& row,
                                    int& bit) const
{
    const EngineSheetType& type = types[static_cast<size_t>(sheet.type)];
    const EngineShape& shape = shapes[static_cast<size_t>(shapeId)];
    if (type.region.Empty() || shape.rawBox.Empty())
        return false;
    int& from = sheet.raster->fromRow[static_cast<size_t>(shapeId)];
    if (from == std::numeric_limits<int>::max())
        return false;
    const RasterShapes& cells = *cellShapes;
    if (!sheet.raster->sheet.FirstFree(cells.grown[static_cast<size_t>(shapeId)],
                                      cells.obstacles ? &cells.raw[static_cast<size_t>(shapeId)] : nullptr, from, row,
                                      bit)) {
        from = std::numeric_limits<int>::max();
        return false;
    }
    from = row;
    cInt x = 0, y = 0;
    sheet.raster->sheet.Translation(cells.grown[static_cast<size_t>(shapeId)], row, bit, x, y);
    at = {shapeId, x, y};
    const IBox& sb = shape.rawBox;
    const IBox b{sb.x0 + x, sb.y0 + y, sb.x1 + x, sb.y1 + y};
    cInt far = 0;
    score = Key(type, b, far) + double(std::max(far, sheet.extent));
    return true;
}

EngineEvaluation NestEngine::Data::Evaluate(const EngineGenome& genome, EngineAtLimit atLimit, bool onPool,
                                            bool onCells) const
{
    EngineEvaluation ev;
    ev.unplaced.assign(parts.size(), 0);
    std::vector<int> stock;
    for (const NestSheet& s : sheets)
        stock.push_back(std::max(0, s.stock));
    double unplacedArea = 0.0;
    // The copies from `from` on are not reached; the layout so far stands.
    auto cutShort = [&](size_t from) {
        for (size_t k = from; k < genome.size(); ++k) {
            const int rest = copyPart[static_cast<size_t>(genome[k].copy)];
            ++ev.unplaced[static_cast<size_t>(rest)];
            unplacedArea += partArea[static_cast<size_t>(rest)];
        }
        ev.cutShort = true;
    };
    for (size_t gi = 0; gi < genome.size(); ++gi) {
        const EngineGene& g = genome[gi];
        if (AtLimit()) {
            if (atLimit == EngineAtLimit::Abort)
                return EngineEvaluation();
            cutShort(gi);
            break;
        }
        const int part = copyPart[static_cast<size_t>(g.copy)];
        const std::vector<int>& turns = shapeIndex[static_cast<size_t>(part)];
        bool placed = false;
        auto tryOn = [&](EngineSheetState& sheet) {
            if (sheet.forbidden.size() < shapes.size())
                sheet.forbidden.resize(shapes.size());
            if (onCells && !sheet.raster) {
                const EngineSheetType& type = types[static_cast<size_t>(sheet.type)];
                sheet.raster = std::make_shared<RasterSheetState>(
                    RasterSheetState{RasterSheet(cellShapes->frame, type.region, cellShapes->pad), std::vector<int>(shapes.size(), 0)});
                sheet.raster->sheet.AddObstacles(type.obstacles);
            }
            // The cell of each turn's place, on cells.
            std::vector<std::pair<int, int>> cellOf(onCells ? turns.size() : 0);
            auto place = [&](size_t k, EnginePlaced& at, double& score) {
                return onCells ? PlaceOnCells(sheet, turns[k], at, score, cellOf[k].first, cellOf[k].second)
                               : Place(sheet, turns[k], at, score, onPool);
            };
            const size_t firstIndex = static_cast<size_t>(g.rotation) % turns.size();
            EnginePlaced at;
            double score = 0;
            size_t chosen = firstIndex;
            bool ok = place(firstIndex, at, score);
            // Every turn competes (the gene's first, which wins ties), or only stands in when
            // the gene's turn does not fit; the turns are tried side by side on the pool (at
            // the limit none is tried: the layout ends).
            if (turns.size() > 1 && (!ok || settings.tryEveryTurn) && !AtLimit()) {
                std::vector<EnginePlaced> ats(turns.size());
                std::vector<double> scores(turns.size(), 0.0);
                std::vector<char> oks(turns.size(), 0);
                auto one = [&](size_t k) {
                    if (k != firstIndex)
                        oks[k] = place(k, ats[k], scores[k]) ? 1 : 0;
                };
                if (onPool && pool)
                    pool->ForEach(turns.size(), one);
                else
                    for (size_t k = 0; k < turns.size(); ++k)
                        one(k);
                for (size_t k = 0; k < turns.size(); ++k)
                    if (oks[k] && (!ok || scores[k] < score)) {
                        ok = true;
                        at = ats[k];
                        score = scores[k];
                        chosen = k;
                    }
            }
            if (!ok)
                return false;
            sheet.placed.push_back(at);
            if (onCells)
                sheet.raster->sheet.Add(cellShapes->grown[static_cast<size_t>(at.shape)], cellOf[chosen].first,
                                       cellOf[chosen].second);
            const EngineShape& sh = shapes[static_cast<size_t>(at.shape)];
            IBox b{sh.rawBox.x0 + at.x, sh.rawBox.y0 + at.y, sh.rawBox.x1 + at.x, sh.rawBox.y1 + at.y};
            cInt far = 0;
            Key(types[static_cast<size_t>(sheet.type)], b, far);
            sheet.extent = std::max(sheet.extent, far);
            return true;
        };
        for (EngineSheetState& sheet : ev.sheets)
            if ((placed = tryOn(sheet)))
                break;
        if (!placed && AtLimit()) {
            // The placement gave up at the limit: this copy was not reached either (and
            // takes no new sheet that an earlier one might have had room for).
            if (atLimit == EngineAtLimit::Abort)
                return EngineEvaluation();
            cutShort(gi);
            break;
        }
        for (size_t t = 0; !placed && t < types.size(); ++t) {
            if (stock[t] <= 0 || !fitsType[t][static_cast<size_t>(part)])
                continue;
            EngineSheetState fresh;
            fresh.type = static_cast<int>(t);
            if (tryOn(fresh)) {
                --stock[t];
                ev.sheets.push_back(std::move(fresh));
                placed = true;
            }
        }
        if (!placed) {
            ++ev.unplaced[static_cast<size_t>(part)];
            unplacedArea += partArea[static_cast<size_t>(part)];
        }
    }
    double last = 0.0;
    if (!ev.sheets.empty()) {
        const EngineSheetState& s = ev.sheets.back();
        last = double(s.extent) / scale / types[static_cast<size_t>(s.type)].primaryLength;
    }
    ev.fitness = (totalArea > 0 ? unplacedArea / totalArea : 0.0) * 1e6 + double(ev.sheets.size()) * 1e3 + last;
    ev.valid = true;
    for (EngineSheetState& sheet : ev.sheets) {
        sheet.forbidden = {};
        sheet.raster.reset();
    }
    return ev;
}

NestResult NestEngine::Data::ToResult(const EngineEvaluation& eval) const
{
    NestResult r;
    r.unplaced = eval.unplaced;
    int gridGroup = 0;
    for (const EngineSheetState& s : eval.sheets) {
        NestSheetLayout layout;
        layout.sheet = s.type;
        layout.usableArea = types[static_cast<size_t>(s.type)].usableArea;
        layout.usedLength = double(s.extent) / scale;
        for (const EnginePlaced& p : s.placed) {
            const EngineShape& sh = shapes[static_cast<size_t>(p.shape)];
            NestPlacement np;
            np.part = sh.part;
            np.angle = sh.angle;
            np.x = double(p.x) / scale;
            np.y = double(p.y) / scale;
            const size_t k = layout.placements.size();
            if (k < s.cells.size() && s.cells[k].group >= 0) {
                np.grid = gridGroup + s.cells[k].group;
                np.gridRow = s.cells[k].row;
                np.gridColumn = s.cells[k].column;
            }
            layout.partArea += partArea[static_cast<size_t>(sh.part)];
            layout.placements.push_back(np);
        }
        gridGroup += static_cast<int>(s.blocks.size());
        r.sheets.push_back(std::move(layout));
    }
    return r;
}

int NestEngine::Data::Check(NestResult& result) const
{
    EnginePool alone(1);
    EnginePool& on = pool ? *pool : alone;
    // Built from the parts and the placements alone: the parts' own rings turned and moved,
    // the sheet's outline less its margins and unusable regions. Each copy is grown by half
    // the part distance less a hair (so that copies that touch at the distance pass) and
    // checked against every copy whose box meets its box; each copy less a hair must lie in
    // the usable region.
    const double half = settings.CopyDistance() / 2.0;
    constexpr double hair = 100.0;       // grid units: 10^-6 of the largest extent
    constexpr double areaFault = 1.0e4;  // grid units squared
    auto ring = [&](const NestRing& r, const NestPlacement& p) {
        Path out = EngineRing(r, p.angle, scale);
        const cInt dx = static_cast<cInt>(std::llround(p.x * scale)), dy = static_cast<cInt>(std::llround(p.y * scale));
        for (IntPoint& q : out) {
            q.X += dx;
            q.Y += dy;
        }
        return out;
    };
    std::ostringstream log;
    int faults = 0;
    if (result.unplaced.size() < parts.size())
        result.unplaced.resize(parts.size(), 0);
    for (size_t li = 0; li < result.sheets.size(); ++li) {
        NestSheetLayout& layout = result.sheets[li];
        // A placement of no known part is no copy; one on no known sheet fits nowhere.
        std::vector<NestPlacement> known;
        for (const NestPlacement& p : layout.placements) {
            if (p.part < 0 || p.part >= static_cast<int>(parts.size())) {
                ++faults;
                log << " a placement of no part;";
            } else {
                known.push_back(p);
            }
        }
        layout.placements.swap(known);
        const bool sheetKnown = layout.sheet >= 0 && layout.sheet < static_cast<int>(sheets.size());
        static const NestSheet none;
        const NestSheet& sheet = sheetKnown ? sheets[static_cast<size_t>(layout.sheet)] : none;
        Paths usable;
        if (!sheetKnown) {
            log << " a layout on no sheet;";
        } else if (sheet.outline.size() < 3) {
            usable = {RectPath(static_cast<cInt>(std::llround(settings.marginLeft * scale)),
                               static_cast<cInt>(std::llround(settings.marginBottom * scale)),
                               static_cast<cInt>(std::llround((sheet.width - settings.marginRight) * scale)),
                               static_cast<cInt>(std::llround((sheet.height - settings.marginTop) * scale)))};
        } else {
            Paths outline{EngineRing(sheet.outline, 0.0, scale)};
            if (!ClipperLib::Orientation(outline[0]))
                ClipperLib::ReversePath(outline[0]);
            usable = Offset(outline, -std::max(0.0, settings.marginPolygon) * scale);
        }
        if (!sheet.unusable.empty()) {
            Paths bad;
            for (const NestRing& u : sheet.unusable)
                bad.push_back(EngineRing(u, 0.0, scale));
            usable = Difference(usable, UnionOf(bad));
        }
        const size_t n = layout.placements.size();
        std::vector<Paths> grown(n);
        std::vector<IBox> boxes(n);
        std::vector<char> outside(n, 0);
        on.ForEach(n, [&](size_t i) {
            const NestPlacement& p = layout.placements[i];
            const NestPart& part = parts[static_cast<size_t>(p.part)];
            Paths raw = EngineOutlines(part, p.angle, scale,
                                       {static_cast<cInt>(std::llround(p.x * scale)), static_cast<cInt>(std::llround(p.y * scale))});
            if (settings.partsInHoles)
                for (const NestRing& h : part.holes) {
                    Path hole = ring(h, p);
                    if (ClipperLib::Orientation(hole))
                        ClipperLib::ReversePath(hole);
                    raw.push_back(hole);
                }
            const Paths body = Offset(raw, -hair);
            outside[i] = AreaOf(Difference(body, usable)) > areaFault ? 1 : 0;
            grown[i] = half * scale > hair ? Offset(raw, half * scale - hair) : body;
            boxes[i] = BoxOf(grown[i]);
        });
        // Pairs whose boxes meet, by a sweep along x.
        std::vector<size_t> order(n);
        std::iota(order.begin(), order.end(), size_t(0));
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return boxes[a].x0 < boxes[b].x0; });
        std::vector<std::pair<size_t, size_t>> pairs;
        for (size_t a = 0; a < n; ++a)
            for (size_t b = a + 1; b < n && boxes[order[b]].x0 <= boxes[order[a]].x1; ++b)
                if (EngineBoxesMeet(boxes[order[a]], boxes[order[b]]))
                    pairs.emplace_back(std::min(order[a], order[b]), std::max(order[a], order[b]));
        std::vector<char> overlap(pairs.size(), 0);
        on.ForEach(pairs.size(), [&](size_t k) {
            overlap[k] = AreaOf(Intersection(grown[pairs[k].first], grown[pairs[k].second])) > areaFault ? 1 : 0;
        });
        // The later copy of an overlapping pair goes, unless one of the two went already.
        std::sort(pairs.begin(), pairs.end());
        std::vector<char> rejected(outside);
        for (size_t k = 0; k < pairs.size(); ++k) {
            if (!overlap[k])
                continue;
            const size_t i = pairs[k].first, j = pairs[k].second;
            if (rejected[i] || rejected[j])
                continue;
            rejected[j] = 1;
            log << " sheet " << li + 1 << ": " << parts[static_cast<size_t>(layout.placements[j].part)].name
                << " overlaps " << parts[static_cast<size_t>(layout.placements[i].part)].name << ";";
        }
        // Then the copies' material from their parts' own loops, apart from the rings above.
        if (sheetKnown)
            CheckMaterial(parts, sheet, settings, layout.placements, rejected, log,
                          " sheet " + std::to_string(li + 1) + ": ",
                          [&](size_t count, const std::function<void(size_t)>& body) { on.ForEach(count, body); });
        std::vector<NestPlacement> kept;
        for (size_t i = 0; i < n; ++i) {
            const NestPlacement& p = layout.placements[i];
            if (!rejected[i]) {
                kept.push_back(p);
                continue;
            }
            if (outside[i])
                log << " sheet " << li + 1 << ": " << parts[static_cast<size_t>(p.part)].name << " leaves the usable region;";
            ++faults;
            ++result.unplaced[static_cast<size_t>(p.part)];
            layout.partArea -= partArea[static_cast<size_t>(p.part)];
        }
        layout.placements.swap(kept);
    }
    if (faults == 0)
        return 0;
    result.rejected += faults;
    result.sheets.erase(std::remove_if(result.sheets.begin(), result.sheets.end(),
                                       [](const NestSheetLayout& l) { return l.placements.empty(); }),
                        result.sheets.end());
    MessageSink::WriteEventLog("Nesting: the layout's check took " + std::to_string(faults) +
                               " copies out and reports them as not placed:" + log.str());
    return faults;
}

bool NestEngine::Data::PlaceBlock(const EngineSheetState& sheet, const std::vector<IBox>& blocks, const IBox& block,
                                  cInt& x, cInt& y, double& score) const
{
    const EngineSheetType& type = types[static_cast<size_t>(sheet.type)];
    // Against the sheet the block less half the part distance all round: the copies' cells
    // are grown by that half.
    const cInt hs = std::min(HalfUnits(), std::min(block.x1 - block.x0, block.y1 - block.y0) / 2);
    const IBox inner{block.x0 + hs, block.y0 + hs, block.x1 - hs, block.y1 - hs};
    IBox ifp{type.region.x0 - inner.x0, type.region.y0 - inner.y0, type.region.x1 - inner.x1, type.region.y1 - inner.y1};
    constexpr cInt tol = 2;
    if (ifp.x1 < ifp.x0 - tol || ifp.y1 < ifp.y0 - tol)
        return false;
    const IBox exact = ifp;
    ifp.x1 = std::max(ifp.x1, ifp.x0 + tol);
    ifp.y1 = std::max(ifp.y1, ifp.y0 + tol);
    const Paths blockPaths{RectPath(inner.x0, inner.y0, inner.x1, inner.y1)};
    Paths clip;
    if (!type.obstacles.empty())
        clip = NoFitPolygon(type.obstacles, blockPaths);
    for (const IBox& b : blocks) // rectangles: their no-fit polygon is a rectangle
        clip.push_back(RectPath(b.x0 - block.x1, b.y0 - block.y1, b.x1 - block.x0, b.y1 - block.y0));
    const Paths feasible = Difference(Paths{RectPath(ifp.x0, ifp.y0, ifp.x1, ifp.y1)}, clip);
    bool found = false;
    for (const Path& ring : feasible)
        for (const IntPoint& v : ring) {
            const cInt px = std::clamp(v.X, exact.x0, std::max(exact.x0, exact.x1));
            const cInt py = std::clamp(v.Y, exact.y0, std::max(exact.y0, exact.y1));
            IBox b{block.x0 + px, block.y0 + py, block.x1 + px, block.y1 + py};
            cInt far = 0;
            const double s = Key(type, b, far) + double(std::max(far, sheet.extent));
            if (!found || s < score || (s == score && (px < x || (px == x && py < y)))) {
                found = true;
                score = s;
                x = px;
                y = py;
            }
        }
    return found;
}

EngineEvaluation NestEngine::Data::EvaluateGrids() const
{
    EngineEvaluation ev;
    ev.unplaced.assign(parts.size(), 0);
    std::vector<int> stock;
    for (const NestSheet& s : sheets)
        stock.push_back(std::max(0, s.stock));
    std::vector<int> order(parts.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return partArea[static_cast<size_t>(a)] > partArea[static_cast<size_t>(b)];
    });
    const bool alongX = settings.direction == NestAxis::X;
    double unplacedArea = 0.0;
    for (int part : order) {
        int left = std::max(0, parts[static_cast<size_t>(part)].quantity);
        while (left > 0) {
            if (AtLimit()) {
                ev.unplaced[static_cast<size_t>(part)] += left;
                unplacedArea += left * partArea[static_cast<size_t>(part)];
                ev.cutShort = true;
                break;
            }
            // The best block on an open sheet, else on the first new sheet that takes one.
            struct Try {
                int sheet = -1, shape = 0, count = 0, along = 0, across = 0;
                cInt x = 0, y = 0;
                double score = 0;
            } best;
            auto tryOn = [&](const EngineSheetState& sheet, int index) {
                const EngineSheetType& type = types[static_cast<size_t>(sheet.type)];
                for (int s : shapeIndex[static_cast<size_t>(part)]) {
                    const IBox& cell = shapes[static_cast<size_t>(s)].box;
                    const cInt w = cell.x1 - cell.x0, h = cell.y1 - cell.y0;
                    if (w <= 0 || h <= 0)
                        continue;
                    // Cells across the direction fill first (a column along Y for X).
                    const cInt spanAcross = (alongX ? type.region.y1 - type.region.y0 : type.region.x1 - type.region.x0) + 2 * HalfUnits();
                    const cInt spanAlong = (alongX ? type.region.x1 - type.region.x0 : type.region.y1 - type.region.y0) + 2 * HalfUnits();
                    const int across = static_cast<int>(std::min<cInt>(left, (spanAcross + 2) / (alongX ? h : w)));
                    const int alongMax = static_cast<int>((spanAlong + 2) / (alongX ? w : h));
                    if (across < 1 || alongMax < 1)
                        continue;
                    for (int along = std::min(alongMax, (left + across - 1) / across); along >= 1 && !AtLimit(); --along) {
                        const int count = std::min(left, along * across);
                        const int nx = alongX ? along : across, ny = alongX ? across : along;
                        IBox block{cell.x0, cell.y0, cell.x0 + nx * w, cell.y0 + ny * h};
                        cInt x = 0, y = 0;
                        double score = 0;
                        if (!PlaceBlock(sheet, sheet.blocks, block, x, y, score))
                            continue;
                        if (best.sheet < 0 || count > best.count || (count == best.count && score < best.score))
                            best = {index, s, count, along, across, x, y, score};
                        break;
                    }
                }
            };
            for (size_t i = 0; i < ev.sheets.size(); ++i)
                tryOn(ev.sheets[i], static_cast<int>(i));
            for (size_t t = 0; best.sheet < 0 && t < types.size(); ++t) {
                if (stock[t] <= 0)
                    continue;
                EngineSheetState fresh;
                fresh.type = static_cast<int>(t);
                tryOn(fresh, static_cast<int>(ev.sheets.size()));
                if (best.sheet >= 0) {
                    --stock[t];
                    ev.sheets.push_back(std::move(fresh));
                }
            }
            if (best.sheet < 0) {
                ev.unplaced[static_cast<size_t>(part)] += left;
                unplacedArea += left * partArea[static_cast<size_t>(part)];
                break;
            }
            EngineSheetState& sheet = ev.sheets[static_cast<size_t>(best.sheet)];
            const IBox& cell = shapes[static_cast<size_t>(best.shape)].box;
            const cInt w = cell.x1 - cell.x0, h = cell.y1 - cell.y0;
            const int group = static_cast<int>(sheet.blocks.size());
            const int nx = alongX ? best.along : best.across, ny = alongX ? best.across : best.along;
            for (int k = 0; k < best.count; ++k) {
                // Copy k: the k-th cell, across first.
                const int along = k / best.across, across = k % best.across;
                const int column = alongX ? along : across, row = alongX ? across : along;
                sheet.placed.push_back({best.shape, best.x + column * w, best.y + row * h});
                sheet.cells.push_back({group, row, column});
            }
            IBox laid{cell.x0 + best.x, cell.y0 + best.y, cell.x0 + best.x + nx * w, cell.y0 + best.y + ny * h};
            sheet.blocks.push_back(laid);
            cInt far = 0;
            Key(types[static_cast<size_t>(sheet.type)], laid, far);
            sheet.extent = std::max(sheet.extent, far);
            left -= best.count;
        }
    }
    double last = 0.0;
    if (!ev.sheets.empty()) {
        const EngineSheetState& s = ev.sheets.back();
        last = double(s.extent) / scale / types[static_cast<size_t>(s.type)].primaryLength;
    }
    ev.fitness = (totalArea > 0 ? unplacedArea / totalArea : 0.0) * 1e6 + double(ev.sheets.size()) * 1e3 + last;
    ev.valid = true;
    return ev;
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

namespace {

double EngineUtilization(const NestResult& r)
{
    double parts = 0, usable = 0;
    for (const NestSheetLayout& s : r.sheets) {
        parts += s.partArea;
        usable += s.usableArea;
    }
    return usable > 0 ? parts / usable : 0.0;
}

} // namespace

NestResult NestEngine::Run(const std::atomic<bool>* stop, const Progress& progress)
{
    Data& d = *m_data;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const double limit = std::max(0.0, d.settings.timeLimitSeconds);
    d.deadlinePassed = false;
    d.firstPassed = false;
    d.firstBounded = false;
    d.cellShapes.reset();
    d.stop = stop;
    // The first layout by no-fit polygons ends at this share of the time, and one on cells
    // follows, so that every copy has a place early whatever the polygons cost.
    constexpr double firstShare = 0.05;
    auto timeUp = [&] {
        return std::chrono::duration<double>(Clock::now() - start).count() >= limit;
    };
    // A watch that tells every phase when the time is up.
    std::atomic<bool> watching{true};
    std::mutex watchMutex;
    std::condition_variable watchWake;
    std::thread watch([&] {
        std::unique_lock<std::mutex> lock(watchMutex);
        while (watching.load()) {
            if (timeUp()) {
                d.deadlinePassed = true;
                return;
            }
            if (std::chrono::duration<double>(Clock::now() - start).count() >= limit * firstShare)
                d.firstPassed = true;
            watchWake.wait_for(lock, std::chrono::milliseconds(5));
        }
    });
    const int threads = d.settings.threads > 0 ? d.settings.threads : UsableCores();
    EnginePool pool(threads);
    d.pool = &pool;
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
    } runEnd{d, watching, watchMutex, watchWake, watch};

    auto finish = [&](const EngineEvaluation& eval) {
        NestResult r = d.ToResult(eval);
        r.cutShort = eval.cutShort;
        d.Check(r);
        return r;
    };

    if (d.settings.gridOnly) {
        NestResult grids = finish(d.EvaluateGrids());
        grids.evaluations = 1;
        grids.stopped = stop && stop->load();
        if (progress)
            progress(grids, EngineUtilization(grids));
        return grids;
    }
    // The greedy layout goes on cells where the no-fit polygons of the shapes' pairs would take
    // more than the first layout's share of the time (and then the search, whose every layout
    // would want those polygons too, leaves its time to the compaction, and which parts fit
    // each sheet is told on the cells as well), or where they are not done within that share.
    const bool costly = d.NfpSecondsEstimate(threads) > firstShare * limit;
    if (costly)
        d.BuildCells();
    d.FindFits();

    std::mt19937_64 rng(d.settings.seed);
    const size_t copies = d.copyPart.size();
    EngineGenome first(copies);
    for (size_t k = 0; k < copies; ++k)
        first[k] = {static_cast<int>(k), 0};
    std::stable_sort(first.begin(), first.end(), [&](const EngineGene& a, const EngineGene& b) {
        return d.partArea[static_cast<size_t>(d.copyPart[static_cast<size_t>(a.copy)])] >
               d.partArea[static_cast<size_t>(d.copyPart[static_cast<size_t>(b.copy)])];
    });

    auto turnsOf = [&](const EngineGene& g) {
        return static_cast<int>(d.shapeIndex[static_cast<size_t>(d.copyPart[static_cast<size_t>(g.copy)])].size());
    };
    auto mutate = [&](EngineGenome& g, double rate) {
        std::uniform_real_distribution<double> u(0.0, 1.0);
        for (size_t i = 0; i < g.size(); ++i) {
            if (u(rng) < rate && i + 1 < g.size())
                std::swap(g[i], g[i + 1]);
            if (u(rng) < rate) {
                const int n = turnsOf(g[i]);
                g[i].rotation = n > 1 ? static_cast<int>(rng() % static_cast<std::uint64_t>(n)) : 0;
            }
        }
    };
    auto crossover = [&](const EngineGenome& a, const EngineGenome& b) {
        const size_t cut = a.empty() ? 0 : static_cast<size_t>(rng() % a.size());
        EngineGenome child(a.begin(), a.begin() + static_cast<long>(cut));
        std::vector<char> used(copies, 0);
        for (const EngineGene& g : child)
            used[static_cast<size_t>(g.copy)] = 1;
        for (const EngineGene& g : b)
            if (!used[static_cast<size_t>(g.copy)])
                child.push_back(g);
        return child;
    };
    // The candidates of one generation side by side on the pool (each laid out on one
    // thread); at the limit the unfinished ones are dropped.
    auto evaluateAll = [&](std::vector<EngineIndividual>& pop, size_t from) {
        if (from >= pop.size())
            return;
        pool.ForEach(pop.size() - from,
                     [&](size_t i) { pop[from + i].eval = d.Evaluate(pop[from + i].genome, EngineAtLimit::Abort, false); });
    };

    // The greedy layout of the largest copies first, its turns and no-fit polygons on the
    // pool; at the limit what it has laid stands and the rest is not placed.
    bool onCells = costly;
    EngineEvaluation firstLayout;
    if (!onCells) {
        d.firstBounded = true;
        firstLayout = d.Evaluate(first, EngineAtLimit::KeepPartial, true);
        d.firstBounded = false;
        onCells = firstLayout.cutShort && !d.AtLimit();
    }
    if (onCells) {
        if (!d.cellShapes)
            d.BuildCells();
        EngineEvaluation cells = d.Evaluate(first, EngineAtLimit::KeepPartial, true, true);
        if (!firstLayout.valid || cells.fitness < firstLayout.fitness)
            firstLayout = std::move(cells);
    }
    EngineIndividual best{first, std::move(firstLayout)};
    NestResult bestResult = finish(best.eval);
    // A layout's fitness with the copies its check took out counted as not placed.
    auto penalise = [&](EngineEvaluation& eval, const NestResult& checked) {
        if (checked.rejected == 0 || d.totalArea <= 0)
            return;
        double area = 0;
        for (size_t p = 0; p < d.parts.size() && p < checked.unplaced.size(); ++p)
            area += (checked.unplaced[p] - (p < eval.unplaced.size() ? eval.unplaced[p] : 0)) * d.partArea[p];
        eval.fitness += area / d.totalArea * 1e6;
    };
    penalise(best.eval, bestResult);
    // A layout of the search better than the best replaces it only when its check took no
    // copy out; one it took copies out of keeps them counted as not placed.
    auto offer = [&](EngineIndividual& candidate) {
        if (!candidate.eval.valid || candidate.eval.fitness >= best.eval.fitness)
            return;
        NestResult checked = finish(candidate.eval);
        if (checked.rejected != 0) {
            penalise(candidate.eval, checked);
            return;
        }
        best = candidate;
        bestResult = std::move(checked);
        if (progress)
            progress(bestResult, EngineUtilization(bestResult));
    };
    int generations = 0;
    long evaluations = 1;
    if (progress)
        progress(bestResult, EngineUtilization(bestResult));

    const int popSize = std::max(2, d.settings.populationSize);
    // The search has the first part of the time, the compaction the rest.
    constexpr double searchShare = 0.3;
    auto limitReached = [&] {
        if (d.AtLimit())
            return true;
        if (d.settings.maxGenerations > 0)
            return generations >= d.settings.maxGenerations;
        return std::chrono::duration<double>(Clock::now() - start).count() >= limit * searchShare;
    };
    std::vector<EngineIndividual> pop;
    if (copies > 1 && !costly && !limitReached()) {
        pop.push_back(best);
        for (int i = 1; i < popSize; ++i) {
            EngineGenome g = first;
            mutate(g, 0.3);
            pop.push_back({g, {}});
        }
        evaluateAll(pop, 1);
        evaluations += popSize - 1;
        while (!limitReached()) {
            std::stable_sort(pop.begin(), pop.end(), [](const EngineIndividual& a, const EngineIndividual& b) {
                return a.eval.fitness < b.eval.fitness;
            });
            offer(pop.front());
            // Parents by rank: the better half is drawn more often.
            auto pick = [&]() -> const EngineIndividual& {
                const double u = std::uniform_real_distribution<double>(0.0, 1.0)(rng);
                return pop[static_cast<size_t>(u * u * static_cast<double>(pop.size()))];
            };
            std::vector<EngineIndividual> next;
            next.push_back(pop.front());
            while (static_cast<int>(next.size()) < popSize) {
                const EngineIndividual& a = pick();
                const EngineIndividual& b = pick();
                EngineGenome child = crossover(a.genome, b.genome);
                mutate(child, d.settings.mutationRate);
                next.push_back({child, {}});
            }
            evaluateAll(next, 1);
            evaluations += popSize - 1;
            pop.swap(next);
            ++generations;
        }
        for (EngineIndividual& i : pop)
            offer(i);
    }
    // After the search, rounds of workers on the pool. While the layout takes more than one
    // sheet, every other worker tries to empty the last sheet: it moves a few of the last
    // sheet's copies (those farthest from the start corner first) into the free room of an
    // earlier sheet and separates them there. The others (all of them on one sheet) compact the
    // last sheet toward the start corner: they shrink its used length and separate the copies
    // the shrink made overlap. The moves of a round into distinct sheets are all taken (an
    // emptied last sheet is dropped), else the shortest compaction; the new layout replaces
    // the best only when it passes the check. A bounded search (by generations) has as many
    // rounds, on a fixed number of workers, so that the result does not depend on the threads.
    int rounds = 0, compactions = 0, sheetMoves = 0, emptied = 0;
    // Rounds in a row that gave no better layout, read off the counts of those accepted.
    int idleRounds = 0, acceptedBefore = 0;
    if (copies > 1 && !best.eval.sheets.empty() && !d.AtLimit()) {
        const bool bounded = d.settings.maxGenerations > 0;
        const int lanes = bounded ? 4 : threads;
        // A round of the timed compaction lasts a share of the time left, so that the workers
        // end it together; a bounded one is counted in attempts.
        const int attempts = bounded ? 2 : 1;
        std::vector<std::unique_ptr<Data::Compactor>> workers;
        for (int k = 0; k < lanes; ++k)
            workers.push_back(std::make_unique<Data::Compactor>(
                d, best.eval.sheets.back().type, d.settings.seed * 7919u + static_cast<std::uint64_t>(k) + 1u));
        auto lastTerm = [&](const EngineSheetState& s) {
            return double(s.extent) / d.scale / d.types[static_cast<size_t>(s.type)].primaryLength;
        };
        auto farOf = [&](const EngineSheetState& s, const EnginePlaced& p) {
            const EngineShape& sh = d.shapes[static_cast<size_t>(p.shape)];
            const IBox b{sh.rawBox.x0 + p.x, sh.rawBox.y0 + p.y, sh.rawBox.x1 + p.x, sh.rawBox.y1 + p.y};
            cInt far = 0;
            d.Key(d.types[static_cast<size_t>(s.type)], b, far);
            return far;
        };
        // A new layout replaces the best when it passes the check (which logs its faults).
        auto accept = [&](EngineEvaluation& layout, int& counter) {
            NestResult checked = finish(layout);
            if (checked.rejected != 0)
                return false;
            best.eval = std::move(layout);
            bestResult = std::move(checked);
            ++counter;
            if (progress)
                progress(bestResult, EngineUtilization(bestResult));
            return true;
        };
        struct SheetMove {
            int target = -1;            // the earlier sheet
            std::vector<size_t> taken;  // copies of the last sheet
            EngineSheetState out;       // the earlier sheet with them
        };
        while (!d.AtLimit() && !(bounded && rounds >= d.settings.maxGenerations)) {
            std::vector<EngineSheetState> outs(static_cast<size_t>(lanes));
            std::vector<SheetMove> moves(static_cast<size_t>(lanes));
            std::vector<char> ok(static_cast<size_t>(lanes), 0);
            const EngineSheetState& last = best.eval.sheets.back();
            const size_t earlier = best.eval.sheets.size() - 1;
            // The workers that empty the last sheet, and its copies farthest first; each such
            // worker draws from its own share of them, so that the moves of a round are apart.
            std::vector<int> emptying;
            for (int k = 0; k < lanes && earlier > 0; ++k)
                if (lanes == 1 ? rounds % 2 == 0 : k % 2 == 0)
                    emptying.push_back(k);
            std::vector<size_t> farthest(last.placed.size());
            std::iota(farthest.begin(), farthest.end(), size_t(0));
            std::stable_sort(farthest.begin(), farthest.end(), [&](size_t a, size_t b) {
                return farOf(last, last.placed[a]) > farOf(last, last.placed[b]);
            });
            // The earlier sheets, the most free area first.
            std::vector<size_t> roomiest(earlier);
            std::iota(roomiest.begin(), roomiest.end(), size_t(0));
            auto freeArea = [&](size_t i) {
                const EngineSheetState& s = best.eval.sheets[i];
                double used = 0;
                for (const EnginePlaced& p : s.placed)
                    used += d.partArea[static_cast<size_t>(d.shapes[static_cast<size_t>(p.shape)].part)];
                return d.types[static_cast<size_t>(s.type)].usableArea - used;
            };
            std::stable_sort(roomiest.begin(), roomiest.end(), [&](size_t a, size_t b) { return freeArea(a) > freeArea(b); });
            // A round after one without a better layout lasts twice as long, after two or more
            // four times (never more than half the time left): by then the workers' shrinks
            // take long separations, which a round's end cuts short and throws away.
            const double left = limit - std::chrono::duration<double>(Clock::now() - start).count();
            idleRounds = rounds > 0 && compactions + sheetMoves == acceptedBefore ? idleRounds + 1 : 0;
            acceptedBefore = compactions + sheetMoves;
            const double stretch = double(1 << std::min(idleRounds, 2));
            const Clock::time_point until =
                bounded ? Clock::time_point::min()
                        : Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                                             std::min(std::clamp(left * 0.05, 0.1, 1.0) * stretch, std::max(0.1, left * 0.5))));
            const int round = rounds;
            pool.ForEach(static_cast<size_t>(lanes), [&](size_t k) {
                const auto lane = std::find(emptying.begin(), emptying.end(), static_cast<int>(k));
                if (lane == emptying.end()) {
                    ok[k] = workers[k]->Run(last, attempts, until, outs[k]) ? 1 : 0;
                    return;
                }
                const size_t share = static_cast<size_t>(lane - emptying.begin()), shares = emptying.size();
                std::vector<size_t> mine;
                for (size_t r = share; r < farthest.size(); r += shares)
                    mine.push_back(farthest[r]);
                if (mine.empty())
                    return;
                std::mt19937_64 rng(d.settings.seed * 104729u + static_cast<std::uint64_t>(round) * 131u + k);
                for (int a = 0; (a < attempts || Clock::now() < until) && !d.AtLimit(); ++a) {
                    // One to three copies, each taken with even odds in the order farthest first
                    // (after four passes each one still free).
                    const size_t want = std::min(mine.size(), static_cast<size_t>(1 + rng() % 3));
                    SheetMove m;
                    for (size_t r = 0, step = 0; m.taken.size() < want; r = (r + 1) % mine.size(), ++step)
                        if (std::find(m.taken.begin(), m.taken.end(), mine[r]) == m.taken.end() &&
                            (rng() % 2 == 0 || step >= 4 * mine.size()))
                            m.taken.push_back(mine[r]);
                    m.target = static_cast<int>(roomiest[(share + static_cast<size_t>(round) + static_cast<size_t>(a)) % earlier]);
                    std::vector<int> parts;
                    for (size_t c : m.taken)
                        parts.push_back(d.shapes[static_cast<size_t>(last.placed[c].shape)].part);
                    if (workers[k]->Absorb(best.eval.sheets[static_cast<size_t>(m.target)], parts, m.out)) {
                        moves[k] = std::move(m);
                        ok[k] = 1;
                        return;
                    }
                }
            });
            ++rounds;
            // The moves into distinct sheets, the emptied copies dropped from the last sheet.
            EngineEvaluation moved = best.eval;
            std::vector<char> into(earlier, 0), gone(last.placed.size(), 0);
            bool anyMove = false;
            for (int k : emptying) {
                SheetMove& m = moves[static_cast<size_t>(k)];
                if (!ok[static_cast<size_t>(k)] || into[static_cast<size_t>(m.target)])
                    continue;
                into[static_cast<size_t>(m.target)] = 1;
                for (size_t c : m.taken)
                    gone[c] = 1;
                moved.sheets[static_cast<size_t>(m.target)] = std::move(m.out);
                anyMove = true;
            }
            if (anyMove) {
                EngineSheetState rest;
                rest.type = last.type;
                for (size_t c = 0; c < last.placed.size(); ++c)
                    if (!gone[c]) {
                        rest.placed.push_back(last.placed[c]);
                        rest.extent = std::max(rest.extent, farOf(rest, last.placed[c]));
                    }
                const bool empty = rest.placed.empty();
                if (empty)
                    moved.sheets.pop_back();
                else
                    moved.sheets.back() = std::move(rest);
                moved.fitness = best.eval.fitness - lastTerm(last) +
                                (empty ? lastTerm(moved.sheets.back()) - 1e3 : lastTerm(moved.sheets.back()));
                if (accept(moved, sheetMoves))
                    emptied += empty ? 1 : 0;
                continue;
            }
            int pick = -1;
            for (int k = 0; k < lanes; ++k)
                if (ok[static_cast<size_t>(k)] && outs[static_cast<size_t>(k)].extent < last.extent &&
                    (pick < 0 || outs[static_cast<size_t>(k)].extent < outs[static_cast<size_t>(pick)].extent))
                    pick = k;
            if (pick < 0)
                continue;
            EngineEvaluation shorter = best.eval;
            shorter.fitness += lastTerm(outs[static_cast<size_t>(pick)]) - lastTerm(last);
            shorter.sheets.back() = std::move(outs[static_cast<size_t>(pick)]);
            accept(shorter, compactions);
        }
    }
    bestResult.compactionRounds = rounds;
    bestResult.compactions = compactions;
    bestResult.sheetMoves = sheetMoves;
    bestResult.emptiedSheets = emptied;
    bestResult.generations = generations;
    bestResult.evaluations = static_cast<int>(evaluations);
    bestResult.stopped = stop && stop->load();
    return bestResult;
}

} // namespace Quorvant