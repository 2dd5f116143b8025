#pragma once
// A hash grid of the two end points of the curves of a list, for chaining them: which curves
// still to be placed may have an end within reach of a point. Curves are named by their
// position in the caller's list; the caller reports every swap of two positions and every
// curve it places, so the grid keeps answering in positions. Cells are twice the reach wide:
// the 3 x 3 cells around a point hold every end within reach of it, with room for rounding,
// and the caller's exact test chooses among them in list order.
//
// Ends that are no finite point lie within reach of nothing and are left out. A reach that
// is no positive number finds nothing; an infinite reach finds every curve with a finite end.
#include "geometrybase/GridCellTable.h"
#include "geometrybase/Point2D.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Quorvant {

class LineArc2DList;

// The start and end points of the curves, in list order (the grid's input); both are
// overwritten.
void CollectEnds(LineArc2DList const& curves, std::vector<Point2D>& starts, std::vector<Point2D>& ends);

class EndPointGrid {
public:
    // starts[i] and ends[i] are the ends of the curve at position i.
    EndPointGrid(std::vector<Point2D> const& starts, std::vector<Point2D> const& ends, double reach);

    // The curve at pos is placed: it is no candidate any more.
    void Remove(std::size_t pos);
    // The curves at positions a and b change places in the caller's list.
    void Swap(std::size_t a, std::size_t b);
    // The positions of the curves still in the grid with an end in the cells around p,
    // ascending, each once; out is overwritten.
    void Near(Point2D const& p, std::vector<std::size_t>& out) const;
    // Appends to out, in no order and a curve possibly twice, the positions of the curves
    // still in the grid with an end in the cells around p that can hold an end within reach
    // of p (four of them where p lies clear of its cell's middle): fewer than Near lists, and
    // still every curve with an end within reach.
    void AppendNear(Point2D const& p, std::vector<std::size_t>& out) const;

private:
    struct Cell {
        std::int64_t x = 0;
        std::int64_t y = 0;
        bool valid = false;
    };
    static Cell CellOf(Point2D const& p, double cellSize);
    // The curves with an end in the 3 x 3 cells around p, or with halves in those AppendNear
    // reads, appended to out.
    void Collect(Point2D const& p, bool halves, std::vector<std::size_t>& out) const;
    static std::vector<std::pair<std::uint64_t, std::size_t>> Entries(std::vector<Point2D> const& starts,
                                                                      std::vector<Point2D> const& ends, double cellSize);

    // The entries filed for a slot, and the entries' current positions.
    void SetPosition(std::size_t slot, std::size_t pos);

    bool m_findsNothing = false;
    double m_cellSize = 0;
    // The curves by their fixed slot, the position they had at the start.
    GridCellTable m_cells;
    std::vector<char> m_removed;
    std::vector<std::size_t> m_slotAtPos;
    // By entry of the table, in its order: the current position of the entry's curve, or
    // kGone once the curve is placed. A question reads the entries of a cell in one run,
    // not a removal flag and a position per slot scattered over the list.
    static constexpr std::size_t kGone = static_cast<std::size_t>(-1);
    std::vector<std::size_t> m_posOfEntry;
    // The one or two entries of each slot (kGone where there is none).
    std::vector<std::size_t> m_entriesOfSlot;
};

} // namespace Quorvant
