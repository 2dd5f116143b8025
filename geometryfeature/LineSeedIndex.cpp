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
    if (!std::isfinite(m_cell))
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
    std::vector<uint32_t> fill(m_starts.begin(), m_starts.end() - 1);
    for (size_t i = 0; i < points.size(); ++i)
        m_members[fill[cellOf[i]]++] = static_cast<uint32_t>(i);
    m_usable = true;
}

int64_t LineSeedIndex::Column(double x) const
{
    return std::clamp(static_cast<int64_t>(std::floor((x - m_minX) / m_cell)), int64_t(0), m_columns - 1);
}

int64_t LineSeedIndex::Row(double y) const
{
    return std::clamp(static_cast<int64_t>(std::floor((y - m_minY) / m_cell)), int64_t(0), m_rows - 1);
}

void LineSeedIndex::Near(Point2D const& at, double radius, std::vector<uint32_t>& out) const
{
    double const x0 = at.X() - radius, x1 = at.X() + radius, y0 = at.Y() - radius, y1 = at.Y() + radius;
    double const maxX = m_minX + static_cast<double>(m_columns) * m_cell;
    double const maxY = m_minY + static_cast<double>(m_rows) * m_cell;
    if (!(x1 >= m_minX && x0 <= maxX && y1 >= m_minY && y0 <= maxY))
        return;
    int64_t const c0 = Column(x0), c1 = Column(x1), r0 = Row(y0), r1 = Row(y1);
    for (int64_t r = r0; r <= r1; ++r)
        for (int64_t c = c0; c <= c1; ++c) {
            size_t const cell = static_cast<size_t>(r * m_columns + c);
            out.insert(out.end(), m_members.begin() + m_starts[cell], m_members.begin() + m_starts[cell + 1]);
        }
}

void LineSeedIndex::Begin(uint32_t a)
{
    // Every seed (a, b) has d within the points' span: the radius for the largest d serves
    // them all.
    m_nearFirst.clear();
    Near(m_points[a], 1.5e-4 * (1 + m_span) + 1e-6, m_nearFirst);
}

void LineSeedIndex::Candidates(uint32_t a, uint32_t b, std::vector<uint32_t>& out) const
{
    // With c at r from a, |angle(a, c) - angle(a, b)| <= 1e-4 and ||b - c| - d| <= 1e-4,
    // | r - d | differs from |b - c| by at most 1e-4 d, so r lies within 1e-4 (1 + d) of 2d
    // or of 0: c lies within 1e-4 (1 + 3d) of b + (b - a), or within 1e-4 (1 + d) of a.
    // The radii below have half as much again to spare for rounding.
    Point2D const& pa = m_points[a];
    Point2D const& pb = m_points[b];
    double const d = pa.DistanceTo(pb);
    Point2D const far(2 * pb.X() - pa.X(), 2 * pb.Y() - pa.Y());
    Near(far, 1.5e-4 * (1 + 3 * d) + 1e-6, out);
    out.insert(out.end(), m_nearFirst.begin(), m_nearFirst.end());
}

} // namespace Quorvant
