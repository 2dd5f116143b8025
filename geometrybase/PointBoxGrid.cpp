/*
 * Files a fixed list of boxes in a uniform grid so that later queries read one cell or a few
 * instead of the whole list. The constructor finds the common bounds, picks the cell counts, then
 * packs the box numbers of all cells into one array, with m_cellBegin giving where each cell's run
 * starts. Nothing changes after that.
 */
#include "geometrybase/PointBoxGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quorvant {

bool PointBoxGrid::Box::Finite() const
{
    return std::isfinite(xLo) && std::isfinite(xHi) && std::isfinite(yLo) && std::isfinite(yHi);
}

PointBoxGrid::PointBoxGrid(std::vector<Box> boxes)
    : m_boxes(std::move(boxes))
{
    if (m_boxes.empty())
        return;
    m_x0 = m_y0 = std::numeric_limits<double>::infinity();
    m_x1 = m_y1 = -std::numeric_limits<double>::infinity();
    double widest = 0, tallest = 0;
    for (Box const& b : m_boxes) {
        m_x0 = std::min(m_x0, b.xLo);
        m_x1 = std::max(m_x1, b.xHi);
        m_y0 = std::min(m_y0, b.yLo);
        m_y1 = std::max(m_y1, b.yHi);
        widest = std::max(widest, b.xHi - b.xLo);
        tallest = std::max(tallest, b.yHi - b.yLo);
    }
    double const side = std::min(double(kMostCellsASide), std::ceil(std::sqrt(double(m_boxes.size()))));
    // With 16 boxes, an extent of 100 and a widest box of 30, side is 4 but floor(100 / 30) limits
    // it to 3 columns.
    m_nx = static_cast<size_t>(std::max(1.0, std::min(side, std::floor((m_x1 - m_x0) / widest))));
    m_ny = static_cast<size_t>(std::max(1.0, std::min(side, std::floor((m_y1 - m_y0) / tallest))));
    m_cw = (m_x1 - m_x0) / double(m_nx);
    m_ch = (m_y1 - m_y0) / double(m_ny);
    // Boxes that all lie on one x leave a width of 0; one column of width 1 keeps Cell from
    // dividing by it.
    if (!(m_cw > 0)) {
        m_cw = 1;
        m_nx = 1;
    }
    if (!(m_ch > 0)) {
        m_ch = 1;
        m_ny = 1;
    }
    m_cellBegin.assign(m_nx * m_ny + 1, 0);
    auto const forCells = [&](Box const& b, auto&& f) {
        size_t const x0 = Cell(b.xLo, m_x0, m_cw, m_nx), x1 = Cell(b.xHi, m_x0, m_cw, m_nx);
        size_t const y0 = Cell(b.yLo, m_y0, m_ch, m_ny), y1 = Cell(b.yHi, m_y0, m_ch, m_ny);
        for (size_t y = y0; y <= y1; ++y)
            for (size_t x = x0; x <= x1; ++x)
                f(y * m_nx + x);
    };
    // Counts go one slot late, so the running sum turns slot k into the start of cell k.
    for (Box const& b : m_boxes)
        forCells(b, [&](size_t cell) { ++m_cellBegin[cell + 1]; });
    for (size_t k = 1; k < m_cellBegin.size(); ++k)
        m_cellBegin[k] += m_cellBegin[k - 1];
    m_cellBoxes.resize(m_cellBegin.back());
    std::vector<uint32_t> fill(m_cellBegin.begin(), m_cellBegin.end() - 1);
    // Filing in list order keeps each cell's run ascending, which ForEachHolding relies on.
    for (uint32_t k = 0; k < m_boxes.size(); ++k)
        forCells(m_boxes[k], [&](size_t cell) { m_cellBoxes[fill[cell]++] = k; });
}

} // namespace Quorvant
