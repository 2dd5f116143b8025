#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace Quorvant {

// The cells of a grid of columns x rows (numbered row by row) in square rings about the cell
// (cx, cy): the cell itself, then the ring one cell out, and so on until the grid is covered
// or stop(r) is true before ring r; visit(cell) for each cell of the grid in a ring. The
// nearest-point searches over a grid take it: a point of ring r lies at least r - 1 cells
// from any point of the middle cell.
template <typename Stop, typename Visit>
void VisitCellsInRings(int64_t cx, int64_t cy, int64_t columns, int64_t rows, Stop stop, Visit visit)
{
    int64_t const reach = std::max(columns, rows);
    for (int64_t r = 0; r <= reach && !stop(r); ++r) {
        for (int64_t y = cy - r; y <= cy + r; ++y) {
            if (y < 0 || y >= rows)
                continue;
            bool const edge = y == cy - r || y == cy + r;
            for (int64_t x = cx - r; x <= cx + r; x += edge ? 1 : 2 * std::max<int64_t>(r, 1))
                if (x >= 0 && x < columns)
                    visit(static_cast<size_t>(y) * static_cast<size_t>(columns) + static_cast<size_t>(x));
        }
    }
}

} // namespace Quorvant
