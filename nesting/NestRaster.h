#pragma once
// Inside the nesting library only: shapes and sheets as cells of one square size, for a first
// layout whose cost grows with the copies and the cells they cover, not with the pairs of
// shapes and their vertices. A shape's cells are every cell its material meets (the cells
// cover it), so two shapes whose cells are apart do not overlap, and a position found on the
// cells is a valid position of the exact shape. Cells run along the secondary axis of the
// nesting direction in 64-bit words, one row of words for each step along the primary axis,
// both counted from the start corner: the first free place in row order is the one nearest
// the start corner along the direction.
#include "nesting/NestShapes.h"

#include <cstdint>
#include <vector>

namespace Quorvant::NestInternal {

// The frame of the cells: which way the primary and secondary axes run on the grid.
struct RasterFrame {
    bool alongX = true; // the primary axis is x
    bool left = true;   // x grows away from the start corner
    bool bottom = true; // y grows away from the start corner
    cInt cell = 1;      // grid units per cell

    // The grid point in the frame (primary, secondary), and back (the frame is its own
    // inverse up to the exchange of the axes).
    void ToFrame(cInt x, cInt y, cInt& u, cInt& v) const;
    void FromFrame(cInt u, cInt v, cInt& x, cInt& y) const;
};

// A shape's cells from the corner of its box in the frame.
struct RasterShape {
    int rows = 0, bits = 0, words = 0;
    cInt u0 = 0, v0 = 0; // the box's corner in the frame
    std::vector<std::uint64_t> cells; // rows x words
    std::vector<std::vector<std::pair<int, int>>> runs; // per row, the runs of set cells
    std::vector<std::pair<int, int>> wordRange;          // per row, the first and last word set
    std::vector<int> order; // the rows as a test reads them: the one of the longest run first
    // The box of the shape as it is (not grown) in the frame, relative to u0, v0, in grid units.
    cInt rawU0 = 0, rawU1 = 0, rawV0 = 0, rawV1 = 0;
};

// The cells every part of `paths` (outer rings and holes, as Clipper gives them) meets, from
// the corner (u0, v0) of the frame, `rows` x `bits` cells.
void RasterCells(const Paths& paths, const RasterFrame& frame, cInt u0, cInt v0, int rows, int bits, int words,
                 std::vector<std::uint64_t>& cells);
// The shape's cells (`paths`, grown) with the box of `raw` (the shape as it is).
RasterShape RasterOf(const Paths& paths, const Paths& raw, const RasterFrame& frame);
// The cells of `paths` on the corner and size of `like` (the shape as it is on its grown
// shape's cells).
RasterShape RasterLike(const Paths& paths, const RasterShape& like, const RasterFrame& frame);

// The cells taken on one sheet: by the placed copies, and by the sheet's obstacles.
class RasterSheet {
public:
    // The sheet's usable box in grid units; `pad` cells around it take the copies' growth.
    RasterSheet(const RasterFrame& frame, const IBox& region, int pad);
    void AddObstacles(const Paths& obstacles);
    // The first free place (row, bit) of the shape from row `fromRow` on, in row order; the
    // shape's cells `raw` (as it is, the same corner) are held against the obstacles.
    bool FirstFree(const RasterShape& shape, const RasterShape* raw, int fromRow, int& row, int& bit) const;
    void Add(const RasterShape& shape, int row, int bit);
    // The grid translation that puts the shape's corner on the cell.
    void Translation(const RasterShape& shape, int row, int bit, cInt& x, cInt& y) const;

private:
    // Whether the shape's cells meet no copy's and `raw`'s (when given) no obstacle's at the
    // place; where they do, `next` is the first bit of the row that can be free.
    bool Free(const RasterShape& shape, const RasterShape* raw, int row, int bit, int& next) const;
    // The rows and bits the shape's corner may take (its box as it is inside the region).
    bool Range(const RasterShape& shape, int& r0, int& r1, int& b0, int& b1) const;

    RasterFrame m_frame;
    cInt m_u0 = 0, m_v0 = 0;   // the corner of cell (0, 0) in the frame
    cInt m_ru0 = 0, m_ru1 = 0, m_rv0 = 0, m_rv1 = 0; // the region in the frame
    int m_rows = 0, m_bits = 0, m_words = 0;
    std::vector<std::uint64_t> m_taken;
    std::vector<std::uint64_t> m_obstacles; // empty without obstacles
};

// The first layout's cells: every shape's (grown, and as it is where a sheet has obstacles)
// in one frame, and one sheet's cells with the first row each shape may still take there (a
// sheet only fills, so a shape's first free place never comes back nearer).
struct RasterShapes {
    RasterFrame frame;
    int pad = 1;
    bool obstacles = false;
    std::vector<RasterShape> grown, raw;
};

struct RasterSheetState {
    RasterSheet sheet;
    std::vector<int> fromRow;
};

} // namespace Quorvant::NestInternal
