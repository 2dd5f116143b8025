// The engine's layouts: a copy's best position on a sheet (by no-fit polygons or on cells),
// a genome's layout, grid nesting's blocks and a layout turned into the result.
#include "nesting/NestEngineData.h"
#include "nesting/NestEnginePool.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numeric>
#include <unordered_map>
#include <vector>

namespace Quorvant {

using namespace NestInternal;

// Distances are measured inward from the start corner's two sides, so the same formula serves all
// four corners. With a region from 0 to 1,000, the left bottom corner and direction X, a box from
// 100 to 300 in x and 50 to 150 in y gives 0.1 * 100 + 0.01 * 50 = 10.5 and a `primaryFar` of 300.
// The callers that choose places add the larger of `primaryFar` and the sheet's extent, so the key
// mostly decides among places that do not lengthen the layout.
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

// The shape's positions are translations of its own coordinates. The forbidden region is kept per
// shape on the sheet and only grown by the copies laid since the last call; the free places are
// what is left of the window after taking it away, and BestCorner picks among their vertices.
// False can mean no room or the limit, so a caller that must tell them apart asks AtLimit
// afterwards.
bool NestEngine::Data::Place(EngineSheetState& sheet, int shapeId, EnginePlaced& at, double& score, bool onPool,
                             const IBox* within) const
{
    const EngineSheetType& type = types[static_cast<size_t>(sheet.type)];
    const EngineShape& shape = shapes[static_cast<size_t>(shapeId)];
    if (type.region.Empty() || shape.rawBox.Empty())
        return false;
    // The inner-fit rectangle of the region's box; a range narrower than the grid's tolerance
    // is widened for the clipping and the position brought back into it.
    const IBox& sb = shape.rawBox;
    // The translations that keep the unoffset box inside the region: for a region from 0 to 1,000
    // and a box from 0 to 300, x runs from 0 to 700. The raw box serves here because the part
    // distance holds between copies, not against the sheet.
    IBox ifp{type.region.x0 - sb.x0, type.region.y0 - sb.y0, type.region.x1 - sb.x1, type.region.y1 - sb.y1};
    constexpr cInt tol = 2;
    if (ifp.x1 < ifp.x0 - tol || ifp.y1 < ifp.y0 - tol)
        return false;
    // The places looked at: the whole rectangle, or its part that keeps the box within
    // `within`; the forbidden region is kept up to date over the whole.
    IBox exact = ifp;
    // The window can only narrow the range, never reach beyond the sheet's own. A shape larger
    // than the window by more than the tolerance is turned away before any polygon is computed,
    // and is not marked full, since the rest of the sheet may still take it.
    if (within) {
        exact.x0 = std::max(exact.x0, within->x0 - sb.x0);
        exact.y0 = std::max(exact.y0, within->y0 - sb.y0);
        exact.x1 = std::min(exact.x1, within->x1 - sb.x1);
        exact.y1 = std::min(exact.y1, within->y1 - sb.y1);
        if (exact.x1 < exact.x0 - tol || exact.y1 < exact.y0 - tol)
            return false;
    }
    // A range of no width encloses no area and the clipping would give nothing for it. A range
    // from 10 to 9 becomes 10 to 12 here, and BestCorner clamps the vertex found back to 10
    // through `exact`.
    auto widened = [&](IBox b) {
        b.x1 = std::max(b.x1, b.x0 + tol);
        b.y1 = std::max(b.y1, b.y0 + tol);
        return b;
    };
    const IBox win = widened(exact);
    ifp = widened(ifp);

    // One entry per shape, reached by the shape's index. PlaceCopy has sized the vector before it
    // tries turns side by side, so there this does not resize it.
    if (sheet.forbidden.size() < shapes.size())
        sheet.forbidden.resize(shapes.size());
    EngineForbidden& f = sheet.forbidden[static_cast<size_t>(shapeId)];
    if (f.full)
        return false;
    if (!f.started) {
        if (!type.obstacles.empty()) {
            // The obstacles are met by the shape as it is, without the half part distance, in
            // keeping with the raw box used for the range.
            const NfpCache::Entry* e = cache.Obstacle(sheet.type, type.obstacles, shapeId, shape.raw);
            if (!e)
                return false; // at the limit, another thread computing it
            f.region = e->paths;
        }
        // Set only once the obstacles are in the region; after the return above the next call asks
        // the cache for them again.
        f.started = true;
    }
    // Copies are only appended to `placed`, so those before `merged` are in the region already and
    // only the tail is new.
    if (f.merged < sheet.placed.size()) {
        // At the limit no polygon of a new pair is computed and no union begun: the copies
        // merged so far stay merged, and the caller ends the layout.
        if (AtLimit())
            return false;
        if (onPool && pool) {
            // The polygons this shape lacks against the new copies' shapes, on the pool.
            std::vector<int> missing;
            // Many copies share a shape and the polygon depends on the pair of shapes alone, so
            // each shape is listed once however many copies of it are new.
            for (size_t k = f.merged; k < sheet.placed.size(); ++k) {
                const int other = sheet.placed[k].shape;
                if (std::find(missing.begin(), missing.end(), other) == missing.end() && !cache.Has(other, shapeId))
                    missing.push_back(other);
            }
            // A single missing polygon gains nothing from the pool; the merging loop below
            // computes it on this thread.
            if (missing.size() > 1)
                pool->ForEach(missing.size(), [&](size_t i) {
                    if (AtLimit())
                        return;
                    const int other = missing[i];
                    // The result is not used here: the call fills the cache, from which the loop
                    // below reads it in the order of the copies.
                    cache.Get(other, shapes[static_cast<size_t>(other)].paths, shapeId, shape.paths);
                });
        }
        // The region is moved out to spare a copy, so `f.region` must be given back below on each
        // way out of the loop, a break included.
        Paths grown = std::move(f.region);
        bool added = false;
        size_t k = f.merged;
        for (; k < sheet.placed.size() && !AtLimit(); ++k) {
            const EnginePlaced& p = sheet.placed[k];
            // The cached polygon belongs to the other shape at the origin; moving it by the copy's
            // own translation gives the positions forbidden by this copy.
            const NfpCache::Entry* e = cache.Get(p.shape, shapes[static_cast<size_t>(p.shape)].paths, shapeId, shape.paths);
            if (!e)
                break;
            // The box is held against the whole inner-fit rectangle and not against the window:
            // the region is kept for later calls, whose windows may lie elsewhere. A copy skipped
            // here still counts as merged, as it can forbid no position on this sheet.
            IBox moved{e->box.x0 + p.x, e->box.y0 + p.y, e->box.x1 + p.x, e->box.y1 + p.y};
            if (!EngineBoxesMeet(moved, ifp))
                continue;
            Paths t = Translated(e->paths, p.x, p.y);
            grown.insert(grown.end(), t.begin(), t.end());
            added = true;
        }
        f.region = added ? UnionOf(grown) : std::move(grown); // a union already when nothing is added
        // Counts exactly the copies looked at, so a loop ended early leaves a region that is right
        // for the first `k` copies and can be continued from there.
        f.merged = k;
        // A region lacking some copies would offer places on top of them, so no position is given
        // from it.
        if (k < sheet.placed.size())
            return false;
    }
    const Paths window{RectPath(win.x0, win.y0, win.x1, win.y1)};
    const Paths feasible = f.region.empty() ? window : Difference(window, f.region);
    cInt x = 0, y = 0;
    double best = 0;
    bool found = BestCorner(feasible, exact, sb, type, sheet, x, y, best);
    if (!found && gapFits.load(std::memory_order_relaxed) && !sheet.placed.empty() && !AtLimit()) {
        // A copy that fits exactly between copies laid before has a line or a point there,
        // which the union of their polygons closes: each drawn back by kFitUnits leaves it a
        // place twice as wide, the copy so coming up to that much nearer to them than the
        // distance.
        Paths drawn;
        // The sheet's obstacles are taken as they are, not drawn back like the copies: their slack
        // was put in when the sheet was prepared (`kEdgeUnits`).
        if (!type.obstacles.empty())
            if (const NfpCache::Entry* e = cache.Obstacle(sheet.type, type.obstacles, shapeId, shape.raw))
                drawn = e->paths;
        // The region built above is of no use here, since its union has already closed the gaps;
        // the polygons are collected again one by one, drawn back, and then united. This costs a
        // pass over all placed copies, which is why it runs only after the plain search found
        // nothing.
        for (const EnginePlaced& p : sheet.placed) {
            const NfpCache::Entry* e = cache.Get(p.shape, shapes[static_cast<size_t>(p.shape)].paths, shapeId, shape.paths);
            if (!e)
                return false;
            const IBox moved{e->box.x0 + p.x, e->box.y0 + p.y, e->box.x1 + p.x, e->box.y1 + p.y};
            // Nothing of this pass is kept for later calls, so here the smaller window is enough
            // to sort the copies out.
            if (!EngineBoxesMeet(moved, win))
                continue;
            const Paths t = Offset(Translated(e->paths, p.x, p.y), -double(kFitUnits));
            drawn.insert(drawn.end(), t.begin(), t.end());
        }
        found = BestCorner(Difference(window, UnionOf(drawn)), exact, sb, type, sheet, x, y, best);
    }
    // `at` is left as it was when no place is found; `score` is written either way and means
    // something only with a true result.
    if (found)
        at = {shapeId, x, y};
    score = best;
    f.full = !found && !within; // a window's lack of room says nothing of the rest
    if (f.full)
        Paths().swap(f.region); // never needed again
    return found;
}

// The counterpart of Place on the raster: the first free cell in the raster's own search order is
// taken, without comparing places by Key. The score is still formed as in BestCorner, so that
// PlaceCopy can compare the turns by it.
bool NestEngine::Data::PlaceOnCells(EngineSheetState& sheet, int shapeId, EnginePlaced& at, double& score, int& row,
                                    int& bit) const
{
    const EngineSheetType& type = types[static_cast<size_t>(sheet.type)];
    const EngineShape& shape = shapes[static_cast<size_t>(shapeId)];
    if (type.region.Empty() || shape.rawBox.Empty())
        return false;
    // The row from which this shape's next search starts. Copies are only added to the sheet, so
    // rows found full for the shape stay full and need not be looked at again; the largest int
    // marks a shape with no place left.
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
    // The row itself is kept, not the one after it: the place found may go unused when another
    // turn wins, and the row may hold further free cells.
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

bool NestEngine::Data::PlaceCopy(EngineSheetState& sheet, int part, int rotation, bool onPool, bool onCells,
                                 const IBox* within) const
{
    // The turns of the part are indices into `shapes`, one for each of its angles.
    const std::vector<int>& turns = shapeIndex[static_cast<size_t>(part)];
    // Done before the turns are tried on the pool: the vector would otherwise be resized by one
    // thread while others hold references into it.
    if (sheet.forbidden.size() < shapes.size())
        sheet.forbidden.resize(shapes.size());
    // The cells are made on the first copy tried on the sheet, with the obstacles entered once;
    // each search row starts at 0.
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
                       : Place(sheet, turns[k], at, score, onPool, within);
    };
    // The gene's turn is wrapped into the part's own count, so a turn of 5 for a part with 4
    // angles means index 1. The part must have at least one turn.
    const size_t firstIndex = static_cast<size_t>(rotation) % turns.size();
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
        // Each call writes only its own slots of the arrays, and the choice is made afterwards on
        // one thread in index order, so it does not depend on which turn was finished first.
        auto one = [&](size_t k) {
            if (k != firstIndex)
                oks[k] = place(k, ats[k], scores[k]) ? 1 : 0;
        };
        if (onPool && pool)
            pool->ForEach(turns.size(), one);
        else
            for (size_t k = 0; k < turns.size(); ++k)
                one(k);
        // The comparison is strict, so equal scores leave the earlier choice standing. When the
        // gene's turn failed, the first turn that fits is taken and then has to hold against the
        // others by score, also without `tryEveryTurn`.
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
    // The cells are marked with those of the winning turn; `cellOf` holds one pair per turn for
    // this reason.
    if (onCells)
        sheet.raster->sheet.Add(cellShapes->grown[static_cast<size_t>(at.shape)], cellOf[chosen].first,
                               cellOf[chosen].second);
    const EngineShape& sh = shapes[static_cast<size_t>(at.shape)];
    IBox b{sh.rawBox.x0 + at.x, sh.rawBox.y0 + at.y, sh.rawBox.x1 + at.x, sh.rawBox.y1 + at.y};
    cInt far = 0;
    // Called for `far` alone; the key itself is not needed. The extent is taken from the raw box,
    // so the half distance around the copy does not count as used length.
    Key(types[static_cast<size_t>(sheet.type)], b, far);
    sheet.extent = std::max(sheet.extent, far);
    return true;
}

// A greedy layout: each copy goes to the first open sheet that takes it, and a new sheet is opened
// only when none does. Scores choose the place on one sheet, never between sheets. The genome's
// order therefore decides the outcome, and it is what a search can vary.
EngineEvaluation NestEngine::Data::Evaluate(const EngineGenome& genome, EngineAtLimit atLimit, bool onPool,
                                            bool onCells) const
{
    EngineEvaluation ev;
    ev.unplaced.assign(parts.size(), 0);
    std::vector<int> stock;
    for (const NestSheet& s : sheets)
        stock.push_back(std::max(0, s.stock));
    double unplacedArea = 0.0;
    // The genes laid ahead of their turn into a cutout.
    const bool fill = fillCutouts && !onCells;
    std::vector<char> ahead(fill ? genome.size() : 0, 0);
    // The copies from `from` on are not reached; the layout so far stands.
    auto cutShort = [&](size_t from) {
        // Copies already laid in a cutout are placed, though their turn has not come, and must not
        // be counted as unplaced.
        for (size_t k = from; k < genome.size(); ++k) {
            if (fill && ahead[k])
                continue;
            const int rest = copyPart[static_cast<size_t>(genome[k].copy)];
            ++ev.unplaced[static_cast<size_t>(rest)];
            unplacedArea += partArea[static_cast<size_t>(rest)];
        }
        ev.cutShort = true;
    };
    for (size_t gi = 0; gi < genome.size(); ++gi) {
        const EngineGene& g = genome[gi];
        if (fill && ahead[gi])
            continue;
        if (AtLimit()) {
            // The default evaluation has `valid` false and an infinite fitness, so it cannot win a
            // comparison by lowest fitness.
            if (atLimit == EngineAtLimit::Abort)
                return EngineEvaluation();
            cutShort(gi);
            break;
        }
        const int part = copyPart[static_cast<size_t>(g.copy)];
        bool placed = false;
        EngineSheetState* on = nullptr;
        auto tryOn = [&](EngineSheetState& sheet) { return PlaceCopy(sheet, part, g.rotation, onPool, onCells); };
        for (EngineSheetState& sheet : ev.sheets)
            if ((placed = tryOn(sheet))) {
                on = &sheet;
                break;
            }
        if (!placed && AtLimit()) {
            // The placement gave up at the limit: this copy was not reached either (and
            // takes no new sheet that an earlier one might have had room for).
            if (atLimit == EngineAtLimit::Abort)
                return EngineEvaluation();
            cutShort(gi);
            break;
        }
        // Sheet sizes are tried in their given order and the first that takes the copy is used,
        // not the best. `fitsType` spares the attempt where no turn fits even an empty sheet.
        for (size_t t = 0; !placed && t < stock.size(); ++t) {
            if (stock[t] <= 0 || !fitsType[t][static_cast<size_t>(part)])
                continue;
            EngineSheetState fresh;
            fresh.type = static_cast<int>(t);
            // The stock is reduced only after the copy is laid, so a failed attempt uses up no
            // sheet.
            if (tryOn(fresh)) {
                --stock[t];
                ev.sheets.push_back(std::move(fresh));
                // The pointer is taken after the push, which may move all the sheets; it is used
                // before the next push and not kept beyond this gene.
                on = &ev.sheets.back();
                placed = true;
            }
        }
        // The copy just laid is the last in `placed`. Only genes after this one are offered to its
        // cutouts, as the earlier ones have had their turn.
        if (placed && fill)
            FillCutouts(*on, on->placed.size() - 1, genome, gi + 1, ahead, onPool);
        if (!placed) {
            ++ev.unplaced[static_cast<size_t>(part)];
            unplacedArea += partArea[static_cast<size_t>(part)];
        }
    }
    ev.fitness = Fitness(unplacedArea, ev.sheets);
    ev.valid = true;
    for (EngineSheetState& sheet : ev.sheets) {
        // The forbidden regions and cells served the placing only and can be large; the evaluation
        // keeps the placements, the extent and the type.
        sheet.forbidden = {};
        sheet.raster.reset();
    }
    return ev;
}

// Works through a stack of copies whose cutouts are still to be packed, starting with the copy at
// `index`. Packing may push further copies onto it, so parts nest inside parts to whatever depth
// fits.
void NestEngine::Data::FillCutouts(EngineSheetState& sheet, size_t index, const EngineGenome& genome, size_t from,
                                   std::vector<char>& ahead, bool onPool) const
{
    std::vector<size_t> open{index};
    // The later copies that fit the cutout, each laid at its place nearest the start corner
    // inside it while one is left; a part that found none finds none later, the cutout only
    // fills. The copies laid with cutouts of their own are noted in `open`; the area of the
    // outlines laid comes back.
    auto pack = [&](EngineSheetState& on, const IBox& cutout, std::vector<char>& laid, std::vector<size_t>& opened,
                    size_t first) {
        // Kept per part rather than per gene: PlaceCopy tries the other turns when the gene's own
        // does not fit, so a failure holds for every copy of the part. The marks last for one
        // packing only, as the next cutout may have room.
        std::vector<char> failed(parts.size(), 0);
        double area = 0;
        auto tryGene = [&](size_t j) {
            const int part = copyPart[static_cast<size_t>(genome[j].copy)];
            if (failed[static_cast<size_t>(part)])
                return;
            // The box test is cheap and comes first, sparing the no-fit polygons for parts that
            // cannot go into the cutout.
            if (!FitsBox(part, cutout) || !PlaceCopy(on, part, genome[j].rotation, onPool, false, &cutout)) {
                failed[static_cast<size_t>(part)] = 1;
                return;
            }
            laid[j] = 1;
            area += partArea[static_cast<size_t>(part)];
            if (!cutoutBoxes[static_cast<size_t>(on.placed.back().shape)].empty())
                opened.push_back(on.placed.size() - 1);
        };
        // `first` is laid ahead of the order; a value of `genome.size()` means that there is none.
        if (first < genome.size())
            tryGene(first);
        for (size_t j = from; j < genome.size() && !AtLimit(); ++j)
            if (!laid[j])
                tryGene(j);
        return area;
    };
    while (!open.empty() && !AtLimit()) {
        const size_t at = open.back();
        open.pop_back();
        // A copy, not a reference: the packing appends to `sheet.placed`, which may move its
        // elements, and a won trial replaces the whole sheet.
        const EnginePlaced frame = sheet.placed[at];
        for (const IBox& c : cutoutBoxes[static_cast<size_t>(frame.shape)]) {
            const IBox cutout{c.x0 + frame.x, c.y0 + frame.y, c.x1 + frame.x, c.y1 + frame.y};
            // Looking ahead is kept to the copy laid in its turn; copies nested in its cutouts are
            // packed plainly, which keeps the trials from multiplying with the depth.
            if (!fillLookAhead || at != index) {
                pack(sheet, cutout, ahead, open, genome.size());
                continue;
            }
            // The copy's own cutouts: each part that fits tried first (the first copy of each
            // in the order, a few of the parts), the rest packed after it, the packing that
            // lays the most area kept.
            std::vector<size_t> firsts;
            std::vector<char> seen(parts.size(), 0);
            for (size_t j = from; j < genome.size() && firsts.size() < kFillFirsts; ++j) {
                const int part = copyPart[static_cast<size_t>(genome[j].copy)];
                if (ahead[j] || seen[static_cast<size_t>(part)])
                    continue;
                // Marked before the fit is tested, so a part that does not fit is tested once and
                // takes none of the `kFillFirsts` places.
                seen[static_cast<size_t>(part)] = 1;
                if (FitsBox(part, cutout))
                    firsts.push_back(j);
            }
            // With one candidate, or none, there is nothing to compare, and the sheet need not be
            // copied.
            if (firsts.size() <= 1) {
                pack(sheet, cutout, ahead, open, genome.size());
                continue;
            }
            struct Trial {
                EngineSheetState sheet;
                std::vector<char> ahead;
                std::vector<size_t> open;
                double area = -1;
            };
            std::vector<Trial> trials(firsts.size());
            // Each trial gets its own sheet, marks and stack, so the packings can run side by side
            // and the losing ones are dropped without undoing anything.
            for (Trial& t : trials) {
                t.sheet = sheet;
                t.ahead = ahead;
                t.open = open;
            }
            auto one = [&](size_t k) {
                trials[k].area = pack(trials[k].sheet, cutout, trials[k].ahead, trials[k].open, firsts[k]);
            };
            if (onPool && pool)
                pool->ForEach(trials.size(), one);
            else
                for (size_t k = 0; k < trials.size(); ++k)
                    one(k);
            size_t best = 0;
            // On equal area the earlier trial stays, the one whose first part comes sooner in the
            // genome's order.
            for (size_t k = 1; k < trials.size(); ++k)
                if (trials[k].area > trials[best].area)
                    best = k;
            // The three belong together: the marks and the stack refer to the copies of this very
            // sheet. The index of the copy being filled stays right, since a packing only appends.
            sheet = std::move(trials[best].sheet);
            ahead = std::move(trials[best].ahead);
            open = std::move(trials[best].open);
        }
    }
}

NestResult NestEngine::Data::ToResult(const EngineEvaluation& eval) const
{
    NestResult r;
    r.unplaced = eval.unplaced;
    // Groups are numbered from 0 on each sheet and made unique over the layout here: after a sheet
    // with 3 blocks, group 0 of the next becomes 3.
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
            // The index of the placement about to be added, which is also that of its cell, as
            // grid nesting adds one cell per copy. Other layouts have no cells, and the grid
            // fields keep their defaults.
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
    // The whole block counts against other blocks: each brings its half distance, and two that
    // touch are the full distance apart. With one from 0 to 100 and the new one from 0 to 40, x
    // between -40 and 100 is forbidden, the ends themselves being free.
    for (const IBox& b : blocks) // rectangles: their no-fit polygon is a rectangle
        clip.push_back(RectPath(b.x0 - block.x1, b.y0 - block.y1, b.x1 - block.x0, b.y1 - block.y0));
    const Paths feasible = Difference(Paths{RectPath(ifp.x0, ifp.y0, ifp.x1, ifp.y1)}, clip);
    return BestCorner(feasible, exact, block, type, sheet, x, y, score);
}

bool NestEngine::Data::BestCorner(const Paths& feasible, const IBox& exact, const IBox& box, const EngineSheetType& type,
                                  const EngineSheetState& sheet, cInt& x, cInt& y, double& score) const
{
    bool found = false;
    for (const Path& ring : feasible)
        for (const IntPoint& v : ring) {
            // The window may have been widened past `exact`, so the vertex is brought back, by no
            // more than the callers' tolerance of 2 units. The inner max keeps the bounds in
            // order, which std::clamp requires, when the range is slightly negative.
            const cInt px = std::clamp(v.X, exact.x0, std::max(exact.x0, exact.x1));
            const cInt py = std::clamp(v.Y, exact.y0, std::max(exact.y0, exact.y1));
            IBox b{box.x0 + px, box.y0 + py, box.x1 + px, box.y1 + py};
            cInt far = 0;
            const double s = Key(type, b, far) + double(std::max(far, sheet.extent));
            // The tie rule makes the choice independent of the order in which the clipping gives
            // rings and vertices.
            if (!found || s < score || (s == score && (px < x || (px == x && py < y)))) {
                found = true;
                score = s;
                x = px;
                y = py;
            }
        }
    return found;
}

// Each round lays one block, the one with the most copies that an open sheet takes, and goes on
// with the copies left, so a part may end in several blocks and on several sheets. `count` is at
// least 1 in each block laid, so the rounds come to an end.
EngineEvaluation NestEngine::Data::EvaluateGrids() const
{
    EngineEvaluation ev;
    ev.unplaced.assign(parts.size(), 0);
    std::vector<int> stock;
    for (const NestSheet& s : sheets)
        stock.push_back(std::max(0, s.stock));
    std::vector<int> order(parts.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so parts of equal area keep their given order and the layout is the same each time.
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
                    // The cell is the box of the offset shape, so neighbouring cells that touch
                    // already keep the part distance.
                    const IBox& cell = shapes[static_cast<size_t>(s)].box;
                    const cInt w = cell.x1 - cell.x0, h = cell.y1 - cell.y0;
                    if (w <= 0 || h <= 0)
                        continue;
                    // Cells across the direction fill first (a column along Y for X).
                    const cInt spanAcross = (alongX ? type.region.y1 - type.region.y0 : type.region.x1 - type.region.x0) + 2 * HalfUnits();
                    // The half distance at both ends may hang over the region's edge. For copies
                    // 100 long at distance 10 on a length of 980, cells are 110 and the span 990,
                    // so 9 fit (9 * 100 + 8 * 10 = 980); without the addition it would be 8.
                    const cInt spanAlong = (alongX ? type.region.x1 - type.region.x0 : type.region.y1 - type.region.y0) + 2 * HalfUnits();
                    const int across = static_cast<int>(std::min<cInt>(left, (spanAcross + 2) / (alongX ? h : w)));
                    const int alongMax = static_cast<int>((spanAlong + 2) / (alongX ? w : h));
                    if (across < 1 || alongMax < 1)
                        continue;
                    // Starts at the rows needed for all copies left, rounded up, and shortens the
                    // block until it finds a place. With 10 left and 4 across that is 3 rows, the
                    // last holding 2. The first length that fits has the most copies for this
                    // turn, so the loop ends there.
                    for (int along = std::min(alongMax, (left + across - 1) / across); along >= 1 && !AtLimit(); --along) {
                        const int count = std::min(left, along * across);
                        const int nx = alongX ? along : across, ny = alongX ? across : along;
                        IBox block{cell.x0, cell.y0, cell.x0 + nx * w, cell.y0 + ny * h};
                        cInt x = 0, y = 0;
                        double score = 0;
                        if (!PlaceBlock(sheet, sheet.blocks, block, x, y, score))
                            continue;
                        // The number of copies comes first, the score only between equal counts;
                        // on a full tie the sheet and turn tried earlier stay.
                        if (best.sheet < 0 || count > best.count || (count == best.count && score < best.score))
                            best = {index, s, count, along, across, x, y, score};
                        break;
                    }
                }
            };
            for (size_t i = 0; i < ev.sheets.size(); ++i)
                tryOn(ev.sheets[i], static_cast<int>(i));
            for (size_t t = 0; best.sheet < 0 && t < stock.size(); ++t) {
                if (stock[t] <= 0)
                    continue;
                EngineSheetState fresh;
                fresh.type = static_cast<int>(t);
                // The index is the one the new sheet will have once it is pushed.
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
            // The whole rectangle is taken, the empty cells of an unfinished last row included, so
            // no later block is laid into them.
            IBox laid{cell.x0 + best.x, cell.y0 + best.y, cell.x0 + best.x + nx * w, cell.y0 + best.y + ny * h};
            sheet.blocks.push_back(laid);
            cInt far = 0;
            // Unlike in PlaceCopy the extent here comes from the cells, which include the half
            // distance around the copies.
            Key(types[static_cast<size_t>(sheet.type)], laid, far);
            sheet.extent = std::max(sheet.extent, far);
            left -= best.count;
        }
    }
    ev.fitness = Fitness(unplacedArea, ev.sheets);
    ev.valid = true;
    return ev;
}

} // namespace Quorvant
