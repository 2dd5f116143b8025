#pragma once
// Inside the nesting library only: the engine's prepared input (the parts turned on the
// integer grid, the sheet sizes with their obstacles), the state of a layout under way and the
// engine's data shared by the search and the compaction.
#include "nesting/NestEngine.h"
#include "nesting/NestRaster.h"
#include "nesting/NfpCache.h"

#include <array>
#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace Quorvant::NestInternal {

// One part turned by one angle on the integer grid: as it is (against the sheet) and offset
// by half the part distance (against the other copies, offset the same way).
struct EngineShape {
    int part = 0;
    double angle = 0.0;
    Paths raw;
    IBox rawBox;
    Paths paths;
    IBox box;
};

// One sheet size prepared: the box of its usable region, and the outside, the margins and the
// unusable regions as obstacles a copy as it is may not meet (the box reaching a few units
// beyond on the sides away from the start corner, the obstacles' sides that face it drawn back
// as far: NestEngine::Data::kEdgeUnits). (A copy grown by half the part
// distance that stays in the region grown the same way can still leave the region at its
// inner corners, and a thin unusable region shrunk by that half is gone.)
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

// The positions one shape may not take on one sheet: the union of the no-fit polygons of the
// sheet's obstacles and of its first `merged` placed copies, grown as copies are added.
struct EngineForbidden {
    Paths region;
    size_t merged = 0;
    bool started = false;
    bool full = false; // no free position left: none comes back as copies are added
};

struct EngineSheetState {
    int type = 0;
    std::vector<EnginePlaced> placed;
    std::vector<EngineForbidden> forbidden; // per shape, made on the shape's first try
    std::vector<EngineGridCell> cells; // grid nesting: the cell of every placed copy
    std::vector<IBox> blocks;          // grid nesting: the blocks laid
    cInt extent = 0; // the largest primary key of a placed copy
    std::shared_ptr<RasterSheetState> raster; // a first layout on cells: the sheet's cells
};

struct EngineEvaluation {
    double fitness = std::numeric_limits<double>::infinity();
    std::vector<EngineSheetState> sheets;
    std::vector<int> unplaced;
    bool valid = false;
    bool cutShort = false; // the limit came before the last copy
};

// What an evaluation does when the time is up or the stop is asked: a search candidate is
// dropped, the first layout keeps what it has placed and reports the rest as not placed.
enum class EngineAtLimit { Abort, KeepPartial };

class EnginePool;

// A gene: one copy (its part) and the index of its turn in the part's angles.
struct EngineGene {
    int copy = 0;
    int rotation = 0;
};
using EngineGenome = std::vector<EngineGene>;

inline bool EngineBoxesMeet(const IBox& a, const IBox& b)
{
    return !(a.x1 < b.x0 || b.x1 < a.x0 || a.y1 < b.y0 || b.y1 < a.y0);
}

} // namespace Quorvant::NestInternal

namespace Quorvant {

using namespace NestInternal;

struct NestEngine::Data {
    std::vector<NestPart> parts;
    std::vector<NestSheet> sheets;
    NestSettings settings;
    double scale = 1.0;
    std::vector<std::vector<double>> angles;    // per part
    std::vector<std::vector<int>> shapeIndex;    // per part, per angle
    std::vector<EngineShape> shapes;
    // Per shape, the boxes of its cutouts that some part's copy fits by its box, a part
    // distance all round (none unless parts go inside cutouts).
    std::vector<std::vector<IBox>> cutoutBoxes;
    // Whether a layout fills each placed copy's cutouts as soon as the copy is laid (with the
    // copies that come later in its order, see Evaluate); the first layout decides.
    bool fillCutouts = false;
    // ... and then tries a few parts first in each cutout of a copy laid in its turn (the
    // first layout).
    bool fillLookAhead = false;
    static constexpr size_t kFillFirsts = 8;
    std::vector<EngineSheetType> types; // per sheet size, then the joins of sheets (SheetJoin)
    std::vector<double> partArea; // real units, outer loop
    std::vector<int> copyPart;    // the part of every copy
    std::vector<std::vector<char>> fitsType; // per sheet type, per part: some turn fits an empty sheet
    double totalArea = 0.0;
    NfpCache cache;
    // The compactors' shrinks of the run by kind (pushed, cut, relaid): tried, separated and
    // the nanoseconds of their separations.
    struct ShrinkCounts {
        std::atomic<long> tried{0}, separated{0};
        std::atomic<long long> nanos{0};
    };
    mutable std::array<ShrinkCounts, 3> shrinks;
    std::atomic<bool> deadlinePassed{false};
    // The first layout by no-fit polygons has a share of the time: past it (`firstPassed`,
    // read while `firstBounded`) it ends as at the limit, and the layout on cells follows.
    std::atomic<bool> firstPassed{false};
    std::atomic<bool> firstBounded{false};
    const std::atomic<bool>* stop = nullptr;
    EnginePool* pool = nullptr; // while a run is on
    std::shared_ptr<const RasterShapes> cellShapes; // a first layout on cells

    void Prepare();
    // Half the part distance on the grid.
    cInt HalfUnits() const { return static_cast<cInt>(std::floor(settings.CopyDistance() / 2.0 * scale)); }
    // A shape's cutouts shrink by this many grid units less than half the part distance (at
    // distance 0 they grow by as much), so that a copy fitting a cutout exactly keeps a place
    // twice this wide both ways (wider than a sliver, which the no-fit polygons drop) instead of
    // a single point or a line, which their unions lose. A copy in a cutout may so come this
    // much nearer than the distance to the cutout's edge (reach as far into the edge at
    // distance 0), far below the check's hair (100 units). Where a shape finds no place, the
    // copies' no-fit polygons drawn back by as much are looked at too (see Place).
    static constexpr cInt kFitUnits = 5;
    // A sheet's region reaches this many grid units beyond the usable region on its two sides
    // away from the start corner, and its obstacles' sides that face the start corner lie as
    // far back (see Prepare), so that copies that fit exactly between the sheet's edges (or
    // unusable regions) and each other at the part distance (two 500 squares 5 apart
    // on a sheet 1,005 wide, or edge to edge at distance 0) keep a place as wide instead of a
    // line or a point, which the difference with the forbidden region loses, and the rounding
    // of a row of such copies onto the grid still fits. A copy comes beyond the usable region
    // only where no place inside it is left, and then by no more than this (times the square
    // root of 2 against a slanted edge).
    static constexpr cInt kEdgeUnits = 2 * kFitUnits;
    // Whether Place looks for exact fits between copies when a shape finds no place (the first
    // layout and the search; the later phases, whose separations read the polygons as they
    // are, see such a copy as overlapping its neighbours by a few units).
    std::atomic<bool> gapFits{true};
    // Whether the time is up or the stop is asked.
    bool AtLimit() const
    {
        return deadlinePassed.load(std::memory_order_relaxed) ||
               (firstBounded.load(std::memory_order_relaxed) && firstPassed.load(std::memory_order_relaxed)) ||
               (stop && stop->load());
    }
    // Which parts fit an empty sheet of each size (on the pool).
    void FindFits();
    // The best position of the shape on the sheet, or false when it fits nowhere. The sheet's
    // forbidden region of the shape is brought up to date; with the pool, the no-fit
    // polygons it lacks are computed on the pool first. With `within`, only places where the
    // shape's box lies inside that box (a cutout's, say) are looked at.
    bool Place(EngineSheetState& sheet, int shape, EnginePlaced& at, double& score, bool onPool = false,
               const IBox* within = nullptr) const;
    // The same on the cells of `cellShapes` (BuildCells first): `row` and `bit` the cell of the
    // shape's corner.
    bool PlaceOnCells(EngineSheetState& sheet, int shape, EnginePlaced& at, double& score, int& row, int& bit) const;
    // The cells of every shape, on the pool.
    void BuildCells();
    // The seconds the no-fit polygons of every pair of shapes would take on the pool (a rough
    // measure, by the products of their vertex counts).
    double NfpSecondsEstimate(int threads) const;
    // A layout of the copies in the genome's order and turns; `onCells` lays it on the cells of
    // `cellShapes` instead of by no-fit polygons. With `fillCutouts` (and not on cells), as soon
    // as a copy with cutouts is laid each cutout is packed on its own: the later copies of the
    // order that fit it, each the first of its order at its place nearest the start corner
    // inside the cutout, a copy laid there having its own cutouts packed in turn; such copies
    // are passed over when their turn comes.
    EngineEvaluation Evaluate(const EngineGenome& genome, EngineAtLimit atLimit, bool onPool, bool onCells = false) const;
    // The cutouts of the sheet's copy `index` and of what is laid into them packed from the
    // genes after `from` not yet laid (`ahead` marks those laid here).
    void FillCutouts(EngineSheetState& sheet, size_t index, const EngineGenome& genome, size_t from,
                     std::vector<char>& ahead, bool onPool) const;
    // Whether some turn of the part fits the box with a part distance all round, by its box.
    bool FitsBox(int part, const IBox& box) const;
    // One copy of the part onto the sheet at its best place in the gene's turn (every turn
    // competing under tryEveryTurn, else the others standing in where it does not fit), the
    // sheet's extent grown; false where no turn fits or at the limit.
    bool PlaceCopy(EngineSheetState& sheet, int part, int rotation, bool onPool, bool onCells,
                   const IBox* within = nullptr) const;
    // Grid nesting: each part's copies as rectangular blocks of cells, largest parts first;
    // at the limit the copies not yet laid are not placed.
    EngineEvaluation EvaluateGrids() const;
    // The layout checked copy by copy, independently of the placement: a copy that overlaps
    // one before it (each grown by half the part distance) or leaves the usable region, by its
    // rings or by its material from the part's own loops (NestMaterialCheck.h), is taken out,
    // counted as not placed and logged.
    int Check(NestResult& result) const;
    bool PlaceBlock(const EngineSheetState& sheet, const std::vector<IBox>& blocks, const IBox& block, cInt& x, cInt& y,
                    double& score) const;
    NestResult ToResult(const EngineEvaluation& eval) const;
    double Key(const EngineSheetType& type, const IBox& b, cInt& primaryFar) const;
    // A layout's fitness: the share of the area not placed weighs most, then the sheets, then
    // how far the last sheet is used along the nesting direction (`LastTerm`, in sheet lengths).
    double LastTerm(const EngineSheetState& s) const
    {
        return double(s.extent) / scale / types[static_cast<size_t>(s.type)].primaryLength;
    }
    double Fitness(double unplacedArea, const std::vector<EngineSheetState>& laid) const
    {
        const double last = laid.empty() ? 0.0 : LastTerm(laid.back());
        return (totalArea > 0 ? unplacedArea / totalArea : 0.0) * 1e6 + double(laid.size()) * 1e3 + last;
    }
    // Of the vertices of the feasible region (clamped into `exact`), the place of the box's
    // corner nearest the start corner by Key, ties to the lower x, then y; false when none.
    bool BestCorner(const Paths& feasible, const IBox& exact, const IBox& box, const EngineSheetType& type,
                    const EngineSheetState& sheet, cInt& x, cInt& y, double& score) const;
    class Compactor;
    // The move that lays earlier sheets again with the last sheet's copies (NestEngineSheets.h).
    class SheetRelayer;
    // Earlier sheets side by side as one, for a separation over all of them (NestEngineSheets.h).
    class SheetJoin;
    // The joins made so far: their sheets' types and the type each added.
    std::vector<std::pair<std::vector<int>, int>> joins;
    // One run of the engine, phase by phase (NestEngine.cpp).
    class Runner;
};

} // namespace Quorvant
