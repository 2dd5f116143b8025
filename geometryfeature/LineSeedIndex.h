#pragma once
// The places where the third member of a line array seed (a, b, c) can lie, looked up in a
// grid of the base points instead of tried one by one. A line seed needs c in the direction
// of b from a (1e-4 rad) and b-c as long as a-b (1e-4): c then lies near b + (b - a), or near
// a itself. The lookup answers every point that may pass those tests, and some that do not
// (those within a slightly larger radius); the caller tests each one as before.
#include "geometrybase/Point2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace Quorvant {

class LineSeedIndex {
public:
    explicit LineSeedIndex(std::vector<Point2D> const& points);

    // False when the points do not suit a grid (a coordinate not finite); every point is then
    // a candidate.
    bool Usable() const { return m_usable; }
    // Starts the seeds of first member a: finds the points other than a that lie near it.
    void Begin(uint32_t a);
    // Every point may make a seed with a: no list of partners.
    std::vector<uint32_t> const* Partners() const { return nullptr; }
    // No point b to the right of this x has a candidate with a, the point of the last Begin.
    double RightmostB() const
    {
        return m_nearFirst.empty() ? m_highB.X() : std::numeric_limits<double>::infinity();
    }
    // Appends to `out` the indices of the points that may complete the seed (a, b), a the
    // point of the last Begin.
    void Candidates(uint32_t a, uint32_t b, std::vector<uint32_t>& out) const
    {
        // With c at r from a, |angle(a, c) - angle(a, b)| <= 1e-4 and ||b - c| - d| <= 1e-4,
        // | r - d | differs from |b - c| by at most 1e-4 d, so r lies within 1e-4 (1 + d) of 2d
        // or of 0: c lies within 1e-4 (1 + 3d) of b + (b - a), or within 1e-4 (1 + d) of a.
        // The radii below have half as much again to spare for rounding, and take for d the
        // bound max + min / 2 of the legs (at most 12 % over d), which needs no root.
        Point2D const& pb = m_points[b];
        // b + (b - a) beyond the box of the points by more than the largest radius: nothing
        // is near it, and nothing is near a but m_nearFirst.
        if (!(pb.X() >= m_lowB.X() && pb.X() <= m_highB.X() && pb.Y() >= m_lowB.Y() && pb.Y() <= m_highB.Y())) {
            if (!m_nearFirst.empty())
                out.insert(out.end(), m_nearFirst.begin(), m_nearFirst.end());
            return;
        }
        Point2D const& pa = m_points[a];
        Point2D const far(2 * pb.X() - pa.X(), 2 * pb.Y() - pa.Y());
        if (Occupied(far)) {
            double const dx = std::fabs(pb.X() - pa.X()), dy = std::fabs(pb.Y() - pa.Y());
            double const over = std::max(dx, dy) + 0.5 * std::min(dx, dy);
            Near(far, 1.5e-4 * (1 + 3 * over) + 1e-6, out);
        }
        if (!m_nearFirst.empty())
            out.insert(out.end(), m_nearFirst.begin(), m_nearFirst.end());
    }

    // Appends to `out` the indices of the points within `radius` of `at` (and perhaps a few
    // just beyond it, by rounding).
    void Within(Point2D const& at, double radius, std::vector<uint32_t>& out) const { Near(at, radius, out); }

private:
    // False when no point lies within the largest radius of Candidates about `at`: the block
    // of 2 x 2 blocks of side 2.1 times that radius from at - 1.05 times it holds the disc.
    bool Occupied(Point2D const& at) const
    {
        if (m_blocks.empty())
            return true;
        int64_t const c = Band((at.X() - m_blockReach - m_minX) * m_perBlock, m_blockColumns);
        int64_t const r = Band((at.Y() - m_blockReach - m_minY) * m_perBlock, m_blockRows);
        size_t const bit = static_cast<size_t>(r * m_blockColumns + c);
        return (m_blocks[bit >> 6] >> (bit & 63)) & 1;
    }
    // The points within `radius` of `at`.
    void Near(Point2D const& at, double radius, std::vector<uint32_t>& out) const
    {
        double const x0 = at.X() - radius, x1 = at.X() + radius, y0 = at.Y() - radius, y1 = at.Y() + radius;
        if (!(x1 >= m_minX && x0 <= m_maxX && y1 >= m_minY && y0 <= m_maxY))
            return;
        // The square of the radius with room for its own rounding and the distance's.
        double const reach = radius * radius * (1 + 1e-12);
        int64_t const c0 = Column(x0), c1 = Column(x1), r0 = Row(y0), r1 = Row(y1);
        for (int64_t r = r0; r <= r1; ++r)
            for (int64_t c = c0; c <= c1; ++c) {
                size_t const cell = static_cast<size_t>(r * m_columns + c);
                for (uint32_t slot = m_starts[cell]; slot < m_starts[cell + 1]; ++slot)
                    if (!(m_places[slot].SquareDistanceTo(at) > reach))
                        out.push_back(m_members[slot]);
            }
    }
    // Any rounding serves, as the points are filed and looked up by the same functions and
    // they keep the order of the coordinates.
    int64_t Column(double x) const { return Band((x - m_minX) * m_perCell, m_columns); }
    int64_t Row(double y) const { return Band((y - m_minY) * m_perCell, m_rows); }
    // floor(t) clamped to [0, count - 1] (the conversion truncates, which is the floor from 0 on).
    static int64_t Band(double t, int64_t count)
    {
        if (!(t > 0))
            return 0;
        return t < static_cast<double>(count - 1) ? static_cast<int64_t>(t) : count - 1;
    }

    std::vector<Point2D> const& m_points;
    bool m_usable = false;
    double m_minX = 0, m_minY = 0, m_cell = 1, m_perCell = 1, m_maxX = 0, m_maxY = 0;
    int64_t m_columns = 0, m_rows = 0;
    // The points of cell (column, row) are m_members[m_starts[c] .. m_starts[c + 1]).
    std::vector<uint32_t> m_starts;
    std::vector<uint32_t> m_members;
    // The places of m_members, in the same order.
    std::vector<Point2D> m_places;
    double m_span = 0;
    std::vector<uint32_t> m_nearFirst;
    // Bit c + r * columns: a point lies in block column c or c + 1 and row r or r + 1 (blocks
    // of 1 / m_perBlock from the least corner); empty where they would be too many.
    std::vector<uint64_t> m_blocks;
    double m_perBlock = 1, m_blockReach = 0;
    int64_t m_blockColumns = 0, m_blockRows = 0;
    // Where b must lie for b + (b - a) to come near the box, a the point of the last Begin.
    Point2D m_lowB, m_highB;
};

} // namespace Quorvant
