#pragma once
// The no-fit polygons of the engine, computed once per pair of turned parts (and per sheet
// size and turned part for the sheet's obstacles) and shared by every search thread. The
// geometry kernel's trace gives the polygon of two convex outlines; every other pair (and a
// kernel trace that does not agree with the Minkowski sum) takes the exact sum.
//
// A pair's two orders share one polygon: the positions of B that overlap A are those of A that
// overlap B turned by 180 degrees, so the order with the higher fixed id is the other one's
// mirror (its paths negated, its index the other one's, asked at the negated position): each
// pair's polygon is computed and indexed once.
//
// Each polygon is computed by one thread only: a thread that asks for a polygon another one is
// computing waits for it. Once the limit (the time or the stop) is reached every thread gives
// up (nullptr): the waiting ones at once, the computing one within a step of the sum, and no
// new polygon is begun.
#include "nesting/NestShapes.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

namespace Quorvant::NestInternal {

class NfpCache {
public:
    // Aligned so that what every depth reads (the box, whether the index is built, where its
    // cells lie and how positions map onto them) takes one cache line.
    struct alignas(64) Entry {
        IBox box;
        struct Edge {
            cInt ax, ay, bx, by;
        };
        // The edges of every ring, indexed for the depth when it is first asked for (the
        // first layout never asks): a grid of cells over `box`, each split into kFine x kFine
        // parts, and each cell's record of what a position in it reads, laid out so that a
        // position's look-up reads its cell's line and then one stretch of its record.
        // The cell's line holds one 16-bit word per part, read before anything else: 0 where
        // the part lies wholly outside, 1 where the boundary comes within three units of it,
        // else wholly inside and at least (word - 2) x `quantum` deep (the least distance of
        // the cell's candidates, which hold the nearest edge of every position in it). Most
        // positions a sum asks about lie deep inside a neighbour's polygon, or in a part clear
        // of its boundary: they need neither the crossings nor, where the sum only asks
        // whether the depth reaches what is left to its bound, the candidates.
        // The record, in 32-bit offsets from the box's corner (a polygon spans less than 2^31
        // units; the engine's coordinates stay below 2^30): first the candidates, the edges
        // that can be the nearest one to a position in the cell (those whose distance to the
        // cell is at most the least, over the edges, of the farthest distance from the cell to
        // the edge), as segments (start, vector, the vector's length squared) in blocks of two
        // that the distance reads two at a time (an odd list ends with its last segment
        // twice); then, for each of the cell's rows of parts, the crossings' edges: of the
        // edges that cross the row's heights on the right of some position in the cell, those
        // that do not cross every height of the row wholly beyond the cell (their count's
        // parity is the cell's row bit), by their far end across, the farthest first (the
        // crossings stop at the first edge that ends before the position).
        struct Index {
            static constexpr int kFine = 4;
            // Set once the index is built: read first, most asks find it built. Moved only
            // before the entry is shared.
            struct Built {
                std::atomic<bool> done{false};
                Built() = default;
                Built(const Built& o) noexcept : done(o.done.load()) {}
                Built& operator=(const Built& o) noexcept
                {
                    done.store(o.done.load());
                    return *this;
                }
            };
            Built built;
            // Too wide for the offsets (never in the engine): the depth reads the paths.
            bool wide = false;
            // The index of the polygon this one mirrors: its box and cells, asked at the
            // position turned by 180 degrees.
            bool mirrored = false;
            std::int16_t partCols = 0, partRows = 0; // 0 for an empty index; kFine per cell
            double partColScale = 1.0, partRowScale = 1.0; // parts per unit across and up
            // One cache line a cell: its parts, the depth unit and where its record lies.
            struct alignas(64) Cell {
                std::uint16_t parts[kFine * kFine]; // part (a, b) of the cell at b * kFine + a
                double quantum; // the parts' depth unit
                std::uint32_t record; // the record's start, in 16-byte units from `cells`
                std::uint32_t blocks; // the candidates' blocks at the record's start
                // Row b's crossings' edges end `rowEnd[b] & kCount` edges after the blocks
                // (and begin where row b - 1's end); the top bit is the row's bit.
                std::uint32_t rowEnd[kFine];
                static constexpr std::uint32_t kCount = 0x7fffffffu;
            };
            struct RowEdge {
                std::int32_t ax, ay, bx, by;
            };
            // Two segments: their starts {ax ax' ay ay'} and vectors {dx dx' dy dy'}, then
            // their vectors' lengths squared.
            struct Block {
                std::int32_t at[4], along[4];
                double l2[2];
            };
            // cell (c, r) at r * (partCols / kFine) + c, the records after the cells
            const Cell* cells = nullptr;
            // What the cells and records lie in, held by the polygon that built them.
            struct Storage {
                struct Free {
                    void operator()(Cell* p) const { ::operator delete[](p, std::align_val_t(alignof(Cell))); }
                };
                std::unique_ptr<Cell, Free> cells;
            };
        };
        mutable Index index;
        static_assert(sizeof(Index) == 32, "the box and the index's header share one cache line");
        Paths paths;
        // The polygon of the reverse order whose mirror this one is (its index shared), or null.
        const Entry* mirrorOf = nullptr;
        mutable std::unique_ptr<std::once_flag> once = std::make_unique<std::once_flag>();
        mutable std::unique_ptr<Index::Storage> storage;
    };
    // The edge index of an entry, built from its paths and box by the first thread that asks.
    static const Entry::Index& IndexOf(const Entry& entry)
    {
        if (!entry.index.built.done.load(std::memory_order_acquire))
            BuildIndexOnce(entry);
        return entry.index;
    }

    // Whether the engine's limit is reached: a thread waiting for another's computation then
    // stops waiting, one computing a polygon stops computing it. Set before the cache is
    // shared by threads.
    void SetLimit(std::function<bool()> atLimit) { m_atLimit = std::move(atLimit); }

    // The positions of the moving shape (by id) that overlap the fixed one placed at the
    // origin; nullptr only when the limit is reached before it is there. With the fixed id
    // above the moving one, the mirror of the reverse pair's polygon (computed for it).
    const Entry* Get(int fixedId, const Paths& fixed, int movingId, const Paths& moving) const;
    // Whether the polygon of the pair (or of the reverse pair, its mirror) is computed already
    // or being computed.
    bool Has(int fixedId, int movingId) const;
    // The positions of the moving shape that overlap the sheet size's obstacles (nullptr as
    // for Get).
    const Entry* Obstacle(int sheetType, const Paths& obstacles, int movingId, const Paths& moving) const;

    // The polygons computed (mirrors not counted).
    long Computed() const { return m_computed.load(); }
    long FromKernel() const { return m_fromKernel.load(); }
    // How often a thread waited for a polygon another one was computing.
    long Waits() const { return m_waits.load(); }

private:
    static void BuildIndex(const Entry& entry, Entry::Index& index);
    static void BuildIndexOnce(const Entry& entry);
    struct Slot {
        Entry entry;
        bool ready = false; // under the mutex
    };
    // `make` fills the entry's paths (and `mirrorOf`); false when it was cut short at the limit.
    const Entry* Find(std::uint64_t key, const std::function<bool(Entry&)>& make) const;

    std::function<bool()> m_atLimit;
    mutable std::shared_mutex m_mutex;
    mutable std::condition_variable_any m_done;
    mutable std::unordered_map<std::uint64_t, std::unique_ptr<Slot>> m_entries;
    mutable std::atomic<long> m_computed{0};
    mutable std::atomic<long> m_fromKernel{0};
    mutable std::atomic<long> m_waits{0};
};

// The compaction's measure of overlap: the depth of a position inside a no-fit polygon, its
// distance to the polygon's boundary (at least one unit) where it lies inside (holes are
// outside), 0 where it is outside or on the boundary. Most positions looked at lie outside:
// the crossings are counted first, in exact integers and only over the edges of the
// position's row of parts in its cell; the nearest edge is looked for only inside, among the
// candidates of the position's cell; near the boundary the position is classified exactly.
// The position lies inside the polygon's box (NfpDepth looks).
// With `enough`: the depth, or once the position is known to lie at least `enough` deep, a
// value between `enough` and the depth (a sum that only has to reach a bound needs no more).
double NfpDepthInBox(const NfpCache::Entry& nfp, cInt px, cInt py, double enough);
inline double NfpDepth(const NfpCache::Entry& nfp, cInt px, cInt py,
                       double enough = std::numeric_limits<double>::infinity())
{
    const IBox& box = nfp.box;
    if (px <= box.x0 || px >= box.x1 || py <= box.y0 || py >= box.y1)
        return 0.0;
    return NfpDepthInBox(nfp, px, py, enough);
}

} // namespace Quorvant::NestInternal
