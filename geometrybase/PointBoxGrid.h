#pragma once
// The boxes of a fixed list that hold a point, found through a grid of cells over them instead
// of reading every box: the copies of an array loop for the point tests of the loops inside it.
// About one cell a box and no cell narrower than the widest box (or lower than the tallest), so
// a box meets at most two cells each way, also where the boxes lie over one another (then in
// few cells). A point lies in one cell: each box holding it is handed over once, in the order
// of the list. A box meets the cells of the boxes that meet it: each such box is handed over
// once, from the first cell both of them cover.
#include "geometrybase/Point2D.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Quorvant {

class PointBoxGrid {
public:
    struct Box {
        double xLo = 0, xHi = 0, yLo = 0, yHi = 0;
        bool Holds(Point2D const& p) const { return p.X() >= xLo && p.X() <= xHi && p.Y() >= yLo && p.Y() <= yHi; }
        // Every bound a number, none an infinity: only such boxes can be filed in cells.
        bool Finite() const;
        bool Meets(Box const& b) const { return !(b.xLo > xHi || xLo > b.xHi || b.yLo > yHi || yLo > b.yHi); }
    };

    // Every box finite (Box::Finite); the caller reads its list whole otherwise.
    explicit PointBoxGrid(std::vector<Box> boxes);

    // f(k) for each box k of the list that holds p, borders included, ascending; f returns
    // false to stop.
    template <class F> void ForEachHolding(Point2D const& p, F&& f) const
    {
        if (m_boxes.empty() ||
            !(p.X() >= m_x0 && p.X() <= m_x1 && p.Y() >= m_y0 && p.Y() <= m_y1))
            return;
        size_t const cell = Cell(p.Y(), m_y0, m_ch, m_ny) * m_nx + Cell(p.X(), m_x0, m_cw, m_nx);
        for (uint32_t k = m_cellBegin[cell]; k < m_cellBegin[cell + 1]; ++k)
            if (m_boxes[m_cellBoxes[k]].Holds(p) && !f(size_t(m_cellBoxes[k])))
                return;
    }

    // f(k) for each box k of the list that meets q, borders included, once each in no set order;
    // f returns false to stop. q finite (Box::Finite), no low bound above its high one.
    template <class F> void ForEachMeeting(Box const& q, F&& f) const
    {
        if (m_boxes.empty() || !q.Meets(Box{m_x0, m_x1, m_y0, m_y1}))
            return;
        size_t const x0 = Cell(q.xLo, m_x0, m_cw, m_nx), x1 = Cell(q.xHi, m_x0, m_cw, m_nx);
        size_t const y0 = Cell(q.yLo, m_y0, m_ch, m_ny), y1 = Cell(q.yHi, m_y0, m_ch, m_ny);
        for (size_t y = y0; y <= y1; ++y)
            for (size_t x = x0; x <= x1; ++x) {
                size_t const cell = y * m_nx + x;
                for (uint32_t k = m_cellBegin[cell]; k < m_cellBegin[cell + 1]; ++k) {
                    Box const& b = m_boxes[m_cellBoxes[k]];
                    // Filed in every cell it covers: handed over from the first one q covers too.
                    if (b.Meets(q) && x == std::max(x0, Cell(b.xLo, m_x0, m_cw, m_nx)) &&
                        y == std::max(y0, Cell(b.yLo, m_y0, m_ch, m_ny)) && !f(size_t(m_cellBoxes[k])))
                        return;
                }
            }
    }

    size_t size() const { return m_boxes.size(); }

private:
    static constexpr size_t kMostCellsASide = 512;

    static size_t Cell(double v, double lo, double size, size_t count)
    {
        double const at = (v - lo) / size;
        return at <= 0 ? 0 : (at >= double(count) ? count - 1 : static_cast<size_t>(at));
    }

    std::vector<Box> m_boxes;
    double m_x0 = 0, m_x1 = 0, m_y0 = 0, m_y1 = 0, m_cw = 1, m_ch = 1;
    size_t m_nx = 1, m_ny = 1;
    std::vector<uint32_t> m_cellBegin, m_cellBoxes;
};

} // namespace Quorvant
