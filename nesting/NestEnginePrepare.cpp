// The engine's preparation: the parts turned on the integer grid, the sheet sizes with their
// obstacles, which parts fit each sheet size and the cells of a layout on cells.
#include "nesting/NestEngineData.h"
#include "nesting/NestEnginePool.h"
#include "nesting/NestEngineRings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <span>
#include <vector>

namespace Quorvant {

using namespace NestInternal;

namespace {

// Shoelace sum over the ring, with the modulo joining the last point back to the first. The result
// is signed, positive for counter-clockwise rings, so callers take fabs; an empty ring gives 0.
// The square (0,0), (1,0), (1,1), (0,1) adds 0 + 1 + 1 + 0 = 2 and returns 1.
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

// Fills the tables by appending without clearing them, so it is meant to run once per Data. The
// order matters: the scale comes from all input coordinates before any shape is built, and the
// cutout boxes at the end go through FitsBox, which reads the finished shapeIndex and shapes.
// FindFits and BuildCells work on what is left here.
void NestEngine::Data::Prepare()
{
    // Starting at 1 keeps the division below away from zero and caps the scale at 1e8. A largest
    // coordinate of 2000 gives 50000 grid units per input unit.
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
    // Each shape is grown by half the copy distance, so two grown shapes that just touch leave the
    // full distance between the parts.
    const double half = settings.CopyDistance() / 2.0;
    const std::vector<double> common = NestRotations(settings);

    for (size_t i = 0; i < parts.size(); ++i) {
        const NestPart& part = parts[i];
        // A part's own rotations replace the common ones; they are not added to them.
        angles.push_back(part.rotations.empty() ? common : part.rotations);
        shapeIndex.emplace_back();
        // Area in input units, the same for every rotation. Separate pieces are added, while holes
        // are not taken off.
        partArea.push_back(std::fabs(EngineRingArea(part.outer)));
        for (const NestRing& piece : part.pieces)
            partArea.back() += std::fabs(EngineRingArea(piece));
        for (double a : angles.back()) {
            Paths raw = EngineOutlines(part, a, scale, {0, 0});
            const Paths outlines = raw;
            Paths holes; // counter-clockwise, as outer rings
            if (settings.partsInHoles)
                for (const NestRing& h : part.holes) {
                    Path hole = EngineRing(h, a, scale);
                    // The hole is needed in both directions: counter-clockwise in holes, to be
                    // offset as a shape of its own, and clockwise in raw, where it stays a cutout
                    // of the part.
                    if (!ClipperLib::Orientation(hole))
                        ClipperLib::ReversePath(hole);
                    holes.push_back(hole);
                    ClipperLib::ReversePath(hole);
                    raw.push_back(hole);
                }
            EngineShape shape;
            shape.part = static_cast<int>(i);
            shape.angle = a;
            shape.raw = UnionOf(raw);
            shape.rawBox = BoxOf(shape.raw);
            // Holes shrink by kFitUnits less than the outline grows, which leaves a copy of
            // exactly fitting size a little play; FitsBox counts on the same amount. When
            // partsInHoles is off, raw has no hole rings and the part is treated as solid there.
            shape.paths = !holes.empty() ? Difference(Offset(outlines, half * scale),
                                                      Offset(holes, -(half * scale - double(kFitUnits))))
                                         : Offset(raw, half * scale);
            // Drops vertices that lie within about 1.4 grid units of a neighbour or of the line
            // through their neighbours. The box is taken afterwards so that it matches the cleaned
            // paths.
            ClipperLib::CleanPolygons(shape.paths, 1.415);
            shape.box = BoxOf(shape.paths);
            // The index is read before the push, so it is the position the shape is about to take.
            shapeIndex.back().push_back(static_cast<int>(shapes.size()));
            shapes.push_back(std::move(shape));
        }
        // One entry per copy, holding its part: quantities 2, 0 and 3 give 0, 0, 2, 2, 2. A
        // negative quantity counts as zero, here and in totalArea.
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
            // Each side is clamped on its own; otherwise margins larger than the sheet in both
            // directions would multiply two negative lengths into a positive area.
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
            // A negative margin is taken as zero, so the outline is never grown past the sheet.
            // The same margin is kept around the unusable areas.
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
                // The engine places within a rectangle, so everything between the usable outline
                // and a larger box around it becomes an obstacle. The box reaches beyond the
                // region by a tenth of its width, at least 1000 units, so that the obstacle also
                // has thickness where the outline touches the region's sides.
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
        // The region's sides away from the start corner a few units beyond (kEdgeUnits), and the
        // obstacles' sides that face the start corner as far back (the obstacles met with their
        // copy moved that far away from it along x, and the result with its copy moved along y).
        if (!t.region.Empty()) {
            // With LeftBottom both shifts are positive: the region's right and top sides move out,
            // and an obstacle from 100 to 200 along x, met with its copy moved by kEdgeUnits, then
            // runs from 100 + kEdgeUnits to 200. Its far side stays where it was.
            const NestCorner c = settings.startCorner;
            const cInt dx = c == NestCorner::LeftBottom || c == NestCorner::LeftTop ? kEdgeUnits : -kEdgeUnits;
            const cInt dy = c == NestCorner::LeftBottom || c == NestCorner::RightBottom ? kEdgeUnits : -kEdgeUnits;
            (dx > 0 ? t.region.x1 : t.region.x0) += dx;
            (dy > 0 ? t.region.y1 : t.region.y0) += dy;
            if (!t.obstacles.empty())
                for (const auto& [mx, my] : {std::pair{dx, cInt(0)}, std::pair{cInt(0), dy}})
                    t.obstacles = Intersection(t.obstacles, Translated(t.obstacles, mx, my));
        }
        // One entry per sheet in the same order, so types[t] belongs to sheets[t].
        types.push_back(std::move(t));
    }

    // The cutouts some copy fits by its box.
    cutoutBoxes.assign(shapes.size(), {});
    if (settings.partsInHoles)
        for (size_t k = 0; k < shapes.size(); ++k)
            for (const Path& ring : shapes[k].raw) {
                // Counter-clockwise rings of the union are outer outlines; the clockwise ones left
                // are the cutouts.
                if (ClipperLib::Orientation(ring))
                    continue;
                const IBox b = BoxOf(Paths{ring});
                for (size_t p = 0; p < parts.size(); ++p)
                    if (FitsBox(static_cast<int>(p), b)) {
                        // One fitting part is enough, and stopping here keeps the box from being
                        // listed twice.
                        cutoutBoxes[k].push_back(b);
                        break;
                    }
            }
}

// Compares bounding boxes only, over all rotations of the part, so true means a copy may fit and
// false rules it out.
bool NestEngine::Data::FitsBox(int part, const IBox& box) const
{
    // The copy grows by half the distance on each of its two sides and the hole shrinks by as
    // much, less kFitUnits, on each of its own. With HalfUnits 50 and kFitUnits 2 the room is 196,
    // so a part 100 wide needs a hole at least 296 wide.
    const cInt room = 4 * HalfUnits() - 2 * kFitUnits;
    for (int k : shapeIndex[static_cast<size_t>(part)]) {
        const IBox& b = shapes[static_cast<size_t>(k)].rawBox;
        if (b.x1 - b.x0 + room <= box.x1 - box.x0 && b.y1 - b.y0 + room <= box.y1 - box.y0)
            return true;
    }
    return false;
}

// Marks for each sheet size the parts that can be placed on it when empty, in at least one
// rotation. Needs Prepare first, and BuildCells before it if the run uses cells, since cellShapes
// decides which test is made.
void NestEngine::Data::FindFits()
{
    // The sheet sizes (not the joins of sheets a run may have added after them).
    fitsType.assign(sheets.size(), std::vector<char>(parts.size(), 0));
    std::vector<std::pair<size_t, int>> tries; // sheet type, shape
    for (size_t t = 0; t < sheets.size(); ++t)
        for (size_t k = 0; k < shapes.size(); ++k)
            tries.emplace_back(t, static_cast<int>(k));
    // Each try writes only its own element, so the pool's threads need no lock. The elements are
    // char because those of a vector<bool> share bytes.
    std::vector<char> fits(tries.size(), 0);
    // With cells, each shape is tried on an empty sheet's cells of each size.
    std::vector<std::unique_ptr<RasterSheet>> empties;
    for (size_t t = 0; cellShapes && t < sheets.size(); ++t) {
        empties.push_back(std::make_unique<RasterSheet>(cellShapes->frame, types[t].region, cellShapes->pad));
        empties.back()->AddObstacles(types[t].obstacles);
    }
    pool->ForEach(tries.size(), [&](size_t i) {
        if (AtLimit())
            return; // the first layout ends at once and reports every copy as not placed
        if (cellShapes) {
            const size_t t = tries[i].first, k = static_cast<size_t>(tries[i].second);
            int row = 0, bit = 0;
            // The raw cells are passed only when BuildCells made them; without obstacles that
            // vector is empty and must not be indexed.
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
    // Back on the calling thread: several rotations lead to the same part, and one success sets
    // its flag.
    for (size_t i = 0; i < tries.size(); ++i)
        if (fits[i])
            fitsType[tries[i].first][static_cast<size_t>(shapes[static_cast<size_t>(tries[i].second)].part)] = 1;
}

// Turns the shapes into cells. Needs the shapes and types from Prepare. The result is put together
// locally and assigned to cellShapes last, once every shape is done.
void NestEngine::Data::BuildCells()
{
    auto cells = std::make_shared<RasterShapes>();
    const NestCorner c = settings.startCorner;
    cells->frame.alongX = settings.direction == NestAxis::X;
    cells->frame.left = c == NestCorner::LeftBottom || c == NestCorner::LeftTop;
    cells->frame.bottom = c == NestCorner::LeftBottom || c == NestCorner::RightBottom;
    // Cells of one size for every sheet, no sheet of more than about four million.
    constexpr double kMostCells = 4.0e6;
    // The largest sheet sets the cell size, never below one grid unit. A region of 1e8 by 1e8
    // units gives sqrt(1e16 / 4e6) = 50000, so 2000 by 2000 cells.
    double cell = 1.0;
    const std::span<const EngineSheetType> sizes(types.data(), sheets.size());
    for (const EngineSheetType& t : sizes)
        if (!t.region.Empty())
            cell = std::max(cell, std::ceil(std::sqrt(double(t.region.x1 - t.region.x0) *
                                                      double(t.region.y1 - t.region.y0) / kMostCells)));
    cells->frame.cell = static_cast<cInt>(cell);
    // A grown shape reaches up to twice the growth beyond the shape (its squared corners).
    cells->pad = static_cast<int>(2 * HalfUnits() / cells->frame.cell) + 2;
    // One sheet size with obstacles is enough for raw cells to be made for every shape.
    for (const EngineSheetType& t : sizes)
        cells->obstacles = cells->obstacles || !t.obstacles.empty();
    // Sized before the pool starts, so that the threads write to separate elements and nothing is
    // reallocated under them.
    cells->grown.resize(shapes.size());
    cells->raw.resize(cells->obstacles ? shapes.size() : 0);
    pool->ForEach(shapes.size(), [&](size_t k) {
        cells->grown[k] = RasterOf(shapes[k].paths, shapes[k].raw, cells->frame);
        // Takes the grown cells of the same shape as its pattern, so it has to follow the line
        // that makes them.
        if (cells->obstacles)
            cells->raw[k] = RasterLike(shapes[k].raw, cells->grown[k], cells->frame);
    });
    cellShapes = std::move(cells);
}

// Every shape against every shape: the sum of n x m over all pairs is the square of the total
// vertex count. 1000 vertices give 0.4 seconds on one thread and 0.1 on four, taking the work to
// split evenly. A thread count below one is taken as one.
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

} // namespace Quorvant
