#pragma once
// A uniform grid over a fixed set of boxes, numbered by their position in the vector the grid
// was built from, for finding the boxes that may meet a query box without testing every one.
// The cell width is the median box size. A box that would cover more than a few dozen cells,
// and a box with a bound that is no finite number, go to a list that every query reads; a
// box with a NaN bound meets every query, and a query with one meets every box.
#include "geometrybase/GridCellTable.h"
#include "geometrybase/Rect2D.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Quorvant {

class RectGrid {
public:
    explicit RectGrid(std::vector<Rect2D> const& boxes);

    // The numbers of the boxes that meet r, borders included, ascending; out is overwritten.
    void Meeting(Rect2D const& r, std::vector<std::size_t>& out) const;
    // Whether a and b meet, borders included; a NaN bound meets everything.
    static bool Meet(Rect2D const& a, Rect2D const& b);

private:
    struct Span {
        std::int64_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        bool valid = false;
    };
    static Span SpanOf(Rect2D const& r, double cellSize);
    static double CellSizeFor(std::vector<Rect2D> const& boxes);
    // The (cell key, box) pairs of the boxes that fit the grid; the others go to everywhere.
    static std::vector<std::pair<std::uint64_t, std::size_t>> Entries(std::vector<Rect2D> const& boxes, double cellSize,
                                                                      std::vector<std::size_t>& everywhere);

    std::vector<Rect2D> m_boxes;
    double m_cellSize = 1;
    // Filled before m_cells, which is built from the same pass.
    std::vector<std::size_t> m_everywhere;
    GridCellTable m_cells;
};

} // namespace Quorvant
