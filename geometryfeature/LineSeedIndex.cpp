#include "geometryfeature/LineSeedIndex.h"

#include <algorithm>
#include <cmath>

namespace Quorvant {

LineSeedIndex::LineSeedIndex(std::vector<Point2D> const& points) : m_points(points)
{
    if (points.empty())
        return;
    double maxX = points[0].X(), maxY = points[0].Y();
    m_minX = maxX;
    m_minY = maxY;
    for (Point2D const& p : points) {
        if (!std::isfinite(p.X()) || !std::isfinite(p.Y()))
            return;
        m_minX = std::min(m_minX, p.X());
        m_minY = std::min(m_minY, p.Y());
        maxX = std::max(maxX, p.X());
        maxY = std::max(maxY, p.Y());
    }
    // About one point a cell where they spread evenly.
    double const extent = std::max(maxX - m_minX, maxY - m_minY);
    m_span = std::hypot(maxX - m_minX, maxY - m_minY);
    m_cell = std::max(extent / std::sqrt(static_cast<double>(points.size())), 1e-3);
    m_perCell = 1 / m_cell;
    if (!std::isfinite(m_cell) || !std::isfinite(m_perCell))
        return;
    m_columns = static_cast<int64_t>((maxX - m_minX) / m_cell) + 1;
    m_rows = static_cast<int64_t>((maxY - m_minY) / m_cell) + 1;
    if (m_columns * m_rows > 4 * static_cast<int64_t>(points.size()) + 16)
        return;
    std::vector<uint32_t> cellOf(points.size());
    m_starts.assign(static_cast<size_t>(m_columns * m_rows) + 1, 0);
    for (size_t i = 0; i < points.size(); ++i) {
        cellOf[i] = static_cast<uint32_t>(Row(points[i].Y()) * m_columns + Column(points[i].X()));
        ++m_starts[cellOf[i] + 1];
    }
    for (size_t c = 1; c < m_starts.size(); ++c)
        m_starts[c] += m_starts[c - 1];
    m_members.resize(points.size());
    m_places.resize(points.size());
    std::vector<uint32_t> fill(m_starts.begin(), m_starts.end() - 1);
    for (size_t i = 0; i < points.size(); ++i) {
        uint32_t const slot = fill[cellOf[i]]++;
        m_members[slot] = static_cast<uint32_t>(i);
        m_places[slot] = points[i];
    }
    m_maxX = m_minX + static_cast<double>(m_columns) * m_cell;
    m_maxY = m_minY + static_cast<double>(m_rows) * m_cell;

    // The largest radius of Candidates: its bound of d is at most 1.12 span.
    double const largest = 1.5e-4 * (1 + 3.4 * m_span) + 1e-6;
    m_blockReach = 1.05 * largest;
    m_perBlock = 1 / (2.1 * largest);
    m_blockColumns = static_cast<int64_t>((maxX - m_minX) * m_perBlock) + 2;
    m_blockRows = static_cast<int64_t>((maxY - m_minY) * m_perBlock) + 2;
    if (m_blockColumns * m_blockRows <= (int64_t(1) << 22)) {
        m_blocks.assign(static_cast<size_t>(m_blockColumns * m_blockRows + 63) / 64, 0);
        for (Point2D const& p : points) {
            int64_t const c = Band((p.X() - m_minX) * m_perBlock, m_blockColumns);
            int64_t const r = Band((p.Y() - m_minY) * m_perBlock, m_blockRows);
            for (int64_t br = std::max<int64_t>(r - 1, 0); br <= r; ++br)
                for (int64_t bc = std::max<int64_t>(c - 1, 0); bc <= c; ++bc) {
                    size_t const bit = static_cast<size_t>(br * m_blockColumns + bc);
                    m_blocks[bit >> 6] |= uint64_t(1) << (bit & 63);
                }
        }
    }
    m_usable = true;
}

void LineSeedIndex::Begin(uint32_t a)
{
    // Every seed (a, b) has d within the points' span: the radius for the largest d serves
    // them all.
    m_nearFirst.clear();
    Near(m_points[a], 1.5e-4 * (1 + m_span) + 1e-6, m_nearFirst);
    // a itself never completes a seed of its own.
    m_nearFirst.erase(std::remove(m_nearFirst.begin(), m_nearFirst.end(), a), m_nearFirst.end());
    // Every radius of Candidates is below 1.5e-4 (1 + 3.4 span) + 1e-6 (its bound of d is
    // at most 1.12 d); the window takes twice that.
    double const reach = 2 * (1.5e-4 * (1 + 3.4 * m_span) + 1e-6);
    Point2D const& pa = m_points[a];
    m_lowB = Point2D((pa.X() + m_minX - reach) / 2, (pa.Y() + m_minY - reach) / 2);
    m_highB = Point2D((pa.X() + m_maxX + reach) / 2, (pa.Y() + m_maxY + reach) / 2);
}

} // namespace Quorvant
