#include "nesting/NestEngine.h"

#include "nesting/NfpCache.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <numeric>
#include <random>
#include <thread>

namespace Quorvant {

using namespace NestInternal;

namespace {

constexpr double kPi = 3.14159265358979323846;

// One part turned by one angle, offset by half the part distance, on the integer grid.
struct EngineShape {
    int part = 0;
    double angle = 0.0;
    Paths paths;
    IBox box;
};

// One sheet size prepared: the region a shape's grown outline may cover, and the outside and
// unusable regions as obstacles.
struct EngineSheetType {
    IBox region;
    Paths obstacles;
    double usableArea = 0.0; // real units
    double primaryLength = 1.0; // real units, along the nesting direction
};

struct EnginePlaced {
    int shape = 0;
    cInt x = 0, y = 0;
};

struct EngineGridCell {
    int group = -1, row = 0, column = 0;
};

struct EngineSheetState {
    int type = 0;
    std::vector<EnginePlaced> placed;
    std::vector<EngineGridCell> cells; // grid nesting: the cell of every placed copy
    std::vector<IBox> blocks;          // grid nesting: the blocks laid
    cInt extent = 0; // the largest primary key of a placed copy
};

struct EngineEvaluation {
    double fitness = std::numeric_limits<double>::infinity();
    std::vector<EngineSheetState> sheets;
    std::vector<int> unplaced;
    bool valid = false;
};

// A gene: one copy (its part) and the index of its turn in the part's angles.
struct EngineGene {
    int copy = 0;
    int rotation = 0;
};
using EngineGenome = std::vector<EngineGene>;

struct EngineIndividual {
    EngineGenome genome;
    EngineEvaluation eval;
};

} // namespace

struct NestEngine::Data {
    std::vector<NestPart> parts;
    std::vector<NestSheet> sheets;
    NestSettings settings;
    double scale = 1.0;
    std::vector<std::vector<double>> angles;    // per part
    std::vector<std::vector<int>> shapeIndex;    // per part, per angle
    std::vector<EngineShape> shapes;
    std::vector<EngineSheetType> types;
    std::vector<double> partArea; // real units, outer loop
    std::vector<int> copyPart;    // the part of every copy
    std::vector<std::vector<char>> fitsType; // per sheet type, per part: some turn fits an empty sheet
    double totalArea = 0.0;
    NfpCache cache;
    std::atomic<bool> deadlinePassed{false};

    void Prepare();
    // The best position of the shape on the sheet, or false when it fits nowhere.
    bool Place(const EngineSheetState& sheet, int shape, EnginePlaced& at, double& score) const;
    EngineEvaluation Evaluate(const EngineGenome& genome, const std::atomic<bool>* stop, bool mayAbort) const;
    // Grid nesting: each part's copies as rectangular blocks of cells, largest parts first.
    EngineEvaluation EvaluateGrids() const;
    bool PlaceBlock(const EngineSheetState& sheet, const std::vector<IBox>& blocks, const IBox& block, cInt& x, cInt& y,
                    double& score) const;
    NestResult ToResult(const EngineEvaluation& eval) const;
    double Key(const EngineSheetType& type, const IBox& b, cInt& primaryFar) const;
};

namespace {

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

bool EngineBoxesMeet(const IBox& a, const IBox& b)
{
    return !(a.x1 < b.x0 || b.x1 < a.x0 || a.y1 < b.y0 || b.y1 < a.y0);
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
    for (const NestPart& p : parts)
        for (const NestPoint& q : p.outer)
            extent = std::max({extent, std::fabs(q.x), std::fabs(q.y)});
    // Coordinates stay below 2^30 with room for sums of two shapes and the margin boxes.
    scale = 1.0e8 / extent;
    const double half = std::max(0.0, settings.partDistance) / 2.0;
    const std::vector<double> common = NestRotations(settings);

    for (size_t i = 0; i < parts.size(); ++i) {
        const NestPart& part = parts[i];
        angles.push_back(part.rotations.empty() ? common : part.rotations);
        shapeIndex.emplace_back();
        partArea.push_back(std::fabs(EngineRingArea(part.outer)));
        for (double a : angles.back()) {
            Paths raw{EngineRing(part.outer, a, scale)};
            if (!ClipperLib::Orientation(raw[0]))
                ClipperLib::ReversePath(raw[0]);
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
            t.region = {static_cast<cInt>(std::llround((x0 - half) * scale)), static_cast<cInt>(std::llround((y0 - half) * scale)),
                        static_cast<cInt>(std::llround((x1 + half) * scale)), static_cast<cInt>(std::llround((y1 + half) * scale))};
            t.primaryLength = std::max(1e-9, alongX ? x1 - x0 : y1 - y0);
            if (!s.unusable.empty()) {
                Paths bad;
                for (const NestRing& u : s.unusable)
                    bad.push_back(EngineRing(u, 0.0, scale));
                t.obstacles = Offset(UnionOf(bad), -half * scale);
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
            Paths region = Offset(usable, half * scale);
            t.region = BoxOf(region);
            const IBox u = BoxOf(usable);
            t.primaryLength = std::max(1e-9, (alongX ? u.x1 - u.x0 : u.y1 - u.y0) / scale);
            if (!t.region.Empty()) {
                const cInt pad = std::max<cInt>(1000, (t.region.x1 - t.region.x0) / 10);
                Paths big{RectPath(t.region.x0 - pad, t.region.y0 - pad, t.region.x1 + pad, t.region.y1 + pad)};
                Paths outside = Difference(big, region);
                if (!badGrown.empty()) {
                    Paths inner = Offset(badGrown, -half * scale);
                    outside.insert(outside.end(), inner.begin(), inner.end());
                    outside = UnionOf(outside);
                }
                t.obstacles = outside;
            }
        }
        types.push_back(std::move(t));
    }

    fitsType.assign(types.size(), std::vector<char>(parts.size(), 0));
    for (size_t t = 0; t < types.size(); ++t) {
        EngineSheetState empty;
        empty.type = static_cast<int>(t);
        for (size_t p = 0; p < parts.size(); ++p)
            for (int s : shapeIndex[p]) {
                EnginePlaced at;
                double score = 0;
                if (Place(empty, s, at, score)) {
                    fitsType[t][p] = 1;
                    break;
                }
            }
    }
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

bool NestEngine::Data::Place(const EngineSheetState& sheet, int shapeId, EnginePlaced& at, double& score) const
{
    const EngineSheetType& type = types[static_cast<size_t>(sheet.type)];
    const EngineShape& shape = shapes[static_cast<size_t>(shapeId)];
    if (type.region.Empty() || shape.box.Empty())
        return false;
    // The inner-fit rectangle of the region's box; a range narrower than the grid's tolerance
    // is widened for the clipping and the position brought back into it.
    IBox ifp{type.region.x0 - shape.box.x0, type.region.y0 - shape.box.y0, type.region.x1 - shape.box.x1,
             type.region.y1 - shape.box.y1};
    constexpr cInt tol = 2;
    if (ifp.x1 < ifp.x0 - tol || ifp.y1 < ifp.y0 - tol)
        return false;
    const IBox exact = ifp;
    if (ifp.x1 < ifp.x0 + tol)
        ifp.x1 = ifp.x0 + tol;
    if (ifp.y1 < ifp.y0 + tol)
        ifp.y1 = ifp.y0 + tol;

    Paths clip;
    if (!type.obstacles.empty()) {
        const NfpCache::Entry& e = cache.Obstacle(sheet.type, type.obstacles, shapeId, shape.paths);
        clip.insert(clip.end(), e.paths.begin(), e.paths.end());
    }
    for (const EnginePlaced& p : sheet.placed) {
        const NfpCache::Entry& e = cache.Get(p.shape, shapes[static_cast<size_t>(p.shape)].paths, shapeId, shape.paths);
        IBox moved{e.box.x0 + p.x, e.box.y0 + p.y, e.box.x1 + p.x, e.box.y1 + p.y};
        if (!EngineBoxesMeet(moved, ifp))
            continue;
        Paths t = Translated(e.paths, p.x, p.y);
        clip.insert(clip.end(), t.begin(), t.end());
    }
    Paths feasible = clip.empty() ? Paths{RectPath(ifp.x0, ifp.y0, ifp.x1, ifp.y1)}
                                  : Difference(Paths{RectPath(ifp.x0, ifp.y0, ifp.x1, ifp.y1)}, clip);
    bool found = false;
    double best = 0;
    for (const Path& ring : feasible)
        for (const IntPoint& v : ring) {
            const cInt x = std::clamp(v.X, exact.x0, std::max(exact.x0, exact.x1));
            const cInt y = std::clamp(v.Y, exact.y0, std::max(exact.y0, exact.y1));
            IBox b{shape.box.x0 + x, shape.box.y0 + y, shape.box.x1 + x, shape.box.y1 + y};
            cInt far = 0;
            const double s = Key(type, b, far) + double(std::max(far, sheet.extent));
            if (!found || s < best || (s == best && (x < at.x || (x == at.x && y < at.y)))) {
                found = true;
                best = s;
                at = {shapeId, x, y};
            }
        }
    score = best;
    return found;
}

EngineEvaluation NestEngine::Data::Evaluate(const EngineGenome& genome, const std::atomic<bool>* stop, bool mayAbort) const
{
    EngineEvaluation ev;
    ev.unplaced.assign(parts.size(), 0);
    std::vector<int> stock;
    for (const NestSheet& s : sheets)
        stock.push_back(std::max(0, s.stock));
    double unplacedArea = 0.0;
    for (const EngineGene& g : genome) {
        if (mayAbort && (deadlinePassed.load(std::memory_order_relaxed) || (stop && stop->load())))
            return EngineEvaluation();
        const int part = copyPart[static_cast<size_t>(g.copy)];
        const std::vector<int>& turns = shapeIndex[static_cast<size_t>(part)];
        bool placed = false;
        auto tryOn = [&](EngineSheetState& sheet) {
            const int first = turns[static_cast<size_t>(g.rotation) % turns.size()];
            EnginePlaced at;
            double score = 0;
            bool ok = Place(sheet, first, at, score);
            // Every turn competes (the gene's first, which wins ties), or only stands in when
            // the gene's turn does not fit.
            for (int s : turns) {
                if (s == first || (ok && !settings.tryEveryTurn))
                    continue;
                EnginePlaced other;
                double otherScore = 0;
                if (Place(sheet, s, other, otherScore) && (!ok || otherScore < score)) {
                    ok = true;
                    at = other;
                    score = otherScore;
                }
            }
            if (!ok)
                return false;
            sheet.placed.push_back(at);
            const EngineShape& sh = shapes[static_cast<size_t>(at.shape)];
            IBox b{sh.box.x0 + at.x, sh.box.y0 + at.y, sh.box.x1 + at.x, sh.box.y1 + at.y};
            cInt far = 0;
            Key(types[static_cast<size_t>(sheet.type)], b, far);
            sheet.extent = std::max(sheet.extent, far);
            return true;
        };
        for (EngineSheetState& sheet : ev.sheets)
            if ((placed = tryOn(sheet)))
                break;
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

bool NestEngine::Data::PlaceBlock(const EngineSheetState& sheet, const std::vector<IBox>& blocks, const IBox& block,
                                  cInt& x, cInt& y, double& score) const
{
    const EngineSheetType& type = types[static_cast<size_t>(sheet.type)];
    IBox ifp{type.region.x0 - block.x0, type.region.y0 - block.y0, type.region.x1 - block.x1, type.region.y1 - block.y1};
    constexpr cInt tol = 2;
    if (ifp.x1 < ifp.x0 - tol || ifp.y1 < ifp.y0 - tol)
        return false;
    const IBox exact = ifp;
    ifp.x1 = std::max(ifp.x1, ifp.x0 + tol);
    ifp.y1 = std::max(ifp.y1, ifp.y0 + tol);
    const Paths blockPaths{RectPath(block.x0, block.y0, block.x1, block.y1)};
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
                    const cInt spanAcross = alongX ? type.region.y1 - type.region.y0 : type.region.x1 - type.region.x0;
                    const cInt spanAlong = alongX ? type.region.x1 - type.region.x0 : type.region.y1 - type.region.y0;
                    const int across = static_cast<int>(std::min<cInt>(left, (spanAcross + 2) / (alongX ? h : w)));
                    const int alongMax = static_cast<int>((spanAlong + 2) / (alongX ? w : h));
                    if (across < 1 || alongMax < 1)
                        continue;
                    for (int along = std::min(alongMax, (left + across - 1) / across); along >= 1; --along) {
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
    auto timeUp = [&] {
        return std::chrono::duration<double>(Clock::now() - start).count() >= limit;
    };

    if (d.settings.gridOnly) {
        NestResult grids = d.ToResult(d.EvaluateGrids());
        grids.evaluations = 1;
        if (progress)
            progress(grids, EngineUtilization(grids));
        return grids;
    }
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

    const int threads = d.settings.threads > 0 ? d.settings.threads
                                                : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    auto evaluateAll = [&](std::vector<EngineIndividual>& pop, size_t from) {
        std::atomic<size_t> next{from};
        auto work = [&] {
            for (size_t i; (i = next.fetch_add(1)) < pop.size();)
                pop[i].eval = d.Evaluate(pop[i].genome, stop, true);
        };
        std::vector<std::thread> pool;
        const size_t n = std::min<size_t>(static_cast<size_t>(threads), pop.size() - std::min(from, pop.size()));
        for (size_t t = 1; t < n; ++t)
            pool.emplace_back(work);
        work();
        for (std::thread& t : pool)
            t.join();
    };

    // The greedy layout of the largest copies first: always finished, whatever the limits.
    EngineIndividual best{first, d.Evaluate(first, stop, false)};
    NestResult bestResult = d.ToResult(best.eval);
    int generations = 0;
    long evaluations = 1;
    if (progress)
        progress(bestResult, EngineUtilization(bestResult));

    const int popSize = std::max(2, d.settings.populationSize);
    auto limitReached = [&] {
        if (stop && stop->load())
            return true;
        if (d.settings.maxGenerations > 0 && generations >= d.settings.maxGenerations)
            return true;
        return timeUp();
    };
    // A watch that tells the evaluations in flight when the time is up.
    std::atomic<bool> watching{true};
    std::thread watch([&] {
        while (watching.load()) {
            if (timeUp() && d.settings.maxGenerations <= 0) {
                d.deadlinePassed = true;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    std::vector<EngineIndividual> pop;
    if (copies > 1 && !limitReached()) {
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
            if (pop.front().eval.valid && pop.front().eval.fitness < best.eval.fitness) {
                best = pop.front();
                bestResult = d.ToResult(best.eval);
                if (progress)
                    progress(bestResult, EngineUtilization(bestResult));
            }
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
        for (const EngineIndividual& i : pop)
            if (i.eval.valid && i.eval.fitness < best.eval.fitness) {
                best = i;
                bestResult = d.ToResult(best.eval);
                if (progress)
                    progress(bestResult, EngineUtilization(bestResult));
            }
    }
    watching = false;
    watch.join();
    bestResult.generations = generations;
    bestResult.evaluations = static_cast<int>(evaluations);
    bestResult.stopped = stop && stop->load();
    return bestResult;
}

} // namespace Quorvant
