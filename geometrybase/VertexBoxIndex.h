#pragma once

#include "geometrybase/CellRings.h"
#include "geometrybase/Point2D.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <vector>

namespace Quorvant {

// Answers "the first vertex in map order within 1e-4 of p in x and in y (strict)" as a scan
// of the map from its beginning does (Scan), and "the nearest vertex" (Nearest), without the
// scan: the vertices are numbered
// once in map order and filed by cells of 1e-4, so the answer is the candidate of the lowest
// number in the cells about p. Vertices erased from the map are dropped here first (Drop);
// none may be added. For the first queries, for a few vertices, and where a coordinate is too
// large for cells this fine (1e9 and over), the scan answers.
template <typename Map>
class VertexBoxIndex {
public:
    using Vertex = typename Map::iterator;

    explicit VertexBoxIndex(Map& vertices) : m_vertices(vertices) {}

    // The same answer from the map itself, by the scan.
    static Vertex Scan(Map& vertices, Point2D const& p)
    {
        for (Vertex it = vertices.begin(); it != vertices.end(); ++it)
            if (std::fabs(it->first.X() - p.X()) < 1e-4 && std::fabs(it->first.Y() - p.Y()) < 1e-4)
                return it;
        return vertices.end();
    }

    Vertex FirstNear(Point2D const& p)
    {
        if (!m_built) {
            if (++m_queries <= kScans || m_vertices.size() <= kScanned)
                return Scan(m_vertices, p);
            Build();
        }
        if (m_scan || !Fits(p))
            return Scan(m_vertices, p);
        int64_t const cx = Cell(p.X()), cy = Cell(p.Y());
        size_t best = m_byRank.size();
        // Two points less than 1e-4 apart lie at most two cells apart, rounding included.
        for (int64_t x = cx - 2; x <= cx + 2; ++x) {
            auto it = std::lower_bound(m_entries.begin(), m_entries.end(), Entry{x, cy - 2, 0});
            for (; it != m_entries.end() && it->cx == x && it->cy <= cy + 2; ++it) {
                if (it->rank >= best || !m_alive[it->rank])
                    continue;
                Point2D const& v = m_byRank[it->rank]->first;
                if (std::fabs(v.X() - p.X()) < 1e-4 && std::fabs(v.Y() - p.Y()) < 1e-4)
                    best = it->rank;
            }
        }
        return best == m_byRank.size() ? m_vertices.end() : m_byRank[best];
    }

    // The nearest vertex, the first in map order of equally near ones, End() for an empty map:
    // the answer of the scan (LineGraph's Nearest), through a grid of about a vertex a cell,
    // searched in rings of cells about p until a ring lies further off than the nearest found.
    // Where the distance to the map's first vertex is no number, the scan keeps that vertex: so
    // does this. For a point that is not finite, a coordinate too large for the fine cells, or
    // no finite vertex left in the grid, the scan answers.
    Vertex Nearest(Point2D const& p)
    {
        if (!m_built) {
            if (++m_nearQueries <= kScans || m_vertices.size() <= kScanned)
                return ScanNearest(p);
            Build();
        }
        if (m_vertices.empty())
            return m_vertices.end();
        if (std::isnan(m_vertices.begin()->first.SquareDistanceTo(p)))
            return m_vertices.begin();
        if (m_scan || m_byRank.empty() || !std::isfinite(p.X()) || !std::isfinite(p.Y()))
            return ScanNearest(p);
        size_t best = m_byRank.size();
        double bestD = 0;
        // One ring more than the nearest found needs, for rounding.
        auto stop = [&](int64_t r) { return best != m_byRank.size() && static_cast<double>(r - 2) * m_side > std::sqrt(bestD); };
        VisitCellsInRings(Column(p.X()), Row(p.Y()), m_columns, m_rows, stop, [&](size_t c) {
            for (size_t k = m_cellFirst[c]; k < m_cellFirst[c + 1]; ++k) {
                size_t const rank = m_cellRanks[k];
                if (!m_alive[rank])
                    continue;
                double const d = m_byRank[rank]->first.SquareDistanceTo(p);
                if (best == m_byRank.size() || d < bestD || (d == bestD && rank < best)) {
                    best = rank;
                    bestD = d;
                }
            }
        });
        return best == m_byRank.size() ? ScanNearest(p) : m_byRank[best];
    }

    // To be called before v is erased from the map.
    void Drop(Vertex v)
    {
        if (!m_built || m_scan)
            return;
        Point2D const& p = v->first;
        if (!std::isfinite(p.X()) || !std::isfinite(p.Y()))
            return;
        int64_t const cx = Cell(p.X()), cy = Cell(p.Y());
        for (auto it = std::lower_bound(m_entries.begin(), m_entries.end(), Entry{cx, cy, 0});
             it != m_entries.end() && it->cx == cx && it->cy == cy; ++it)
            if (m_byRank[it->rank] == v)
                m_alive[it->rank] = false;
    }

private:
    // The first queries, and every query on so few vertices, are answered by the scan: filing
    // the vertices costs about as much as a few scans.
    static constexpr size_t kScans = 16;
    static constexpr size_t kScanned = 32;

    struct Entry {
        int64_t cx, cy;
        size_t rank;
        bool operator<(Entry const& o) const { return std::tie(cx, cy, rank) < std::tie(o.cx, o.cy, o.rank); }
    };

    void Build()
    {
        m_built = true;
        for (Vertex it = m_vertices.begin(); it != m_vertices.end(); ++it) {
            Point2D const& p = it->first;
            if (!std::isfinite(p.X()) || !std::isfinite(p.Y()))
                continue; // no difference from it is ever below 1e-4
            if (!Fits(p)) {
                m_scan = true;
                return;
            }
            m_entries.push_back(Entry{Cell(p.X()), Cell(p.Y()), m_byRank.size()});
            m_byRank.push_back(it);
        }
        std::sort(m_entries.begin(), m_entries.end());
        m_alive.assign(m_byRank.size(), true);
        FileCoarse();
    }

    // The scan of LineGraph's Nearest.
    Vertex ScanNearest(Point2D const& p)
    {
        Vertex best = m_vertices.end();
        double bestD = 0;
        for (Vertex it = m_vertices.begin(); it != m_vertices.end(); ++it) {
            double const d = it->first.SquareDistanceTo(p);
            if (best == m_vertices.end() || d < bestD) {
                best = it;
                bestD = d;
            }
        }
        return best;
    }

    // The finite vertices by cells of about one vertex each, by rank within a cell.
    void FileCoarse()
    {
        size_t const n = m_byRank.size();
        if (n == 0)
            return;
        double x0 = m_byRank[0]->first.X(), x1 = x0, y0 = m_byRank[0]->first.Y(), y1 = y0;
        for (Vertex v : m_byRank) {
            x0 = std::min(x0, v->first.X());
            x1 = std::max(x1, v->first.X());
            y0 = std::min(y0, v->first.Y());
            y1 = std::max(y1, v->first.Y());
        }
        double const w = x1 - x0, h = y1 - y0, dn = static_cast<double>(n);
        m_side = std::max({std::sqrt(w * h / dn), std::max(w, h) / dn, 1e-6});
        m_x0 = x0;
        m_y0 = y0;
        m_columns = static_cast<int64_t>(std::floor(w / m_side)) + 1;
        m_rows = static_cast<int64_t>(std::floor(h / m_side)) + 1;
        size_t const cells = static_cast<size_t>(m_columns) * static_cast<size_t>(m_rows);
        m_cellFirst.assign(cells + 1, 0);
        std::vector<size_t> cellOf(n);
        for (size_t rank = 0; rank < n; ++rank) {
            Point2D const& q = m_byRank[rank]->first;
            cellOf[rank] = static_cast<size_t>(Row(q.Y())) * static_cast<size_t>(m_columns) + static_cast<size_t>(Column(q.X()));
            ++m_cellFirst[cellOf[rank] + 1];
        }
        for (size_t c = 0; c < cells; ++c)
            m_cellFirst[c + 1] += m_cellFirst[c];
        m_cellRanks.resize(n);
        std::vector<size_t> fill(m_cellFirst.begin(), m_cellFirst.end() - 1);
        for (size_t rank = 0; rank < n; ++rank)
            m_cellRanks[fill[cellOf[rank]]++] = rank;
    }
    int64_t Column(double x) const { return Clamped(std::floor((x - m_x0) / m_side), m_columns); }
    int64_t Row(double y) const { return Clamped(std::floor((y - m_y0) / m_side), m_rows); }
    static int64_t Clamped(double c, int64_t count)
    {
        return c <= 0 ? 0 : c >= static_cast<double>(count - 1) ? count - 1 : static_cast<int64_t>(c);
    }

    static bool Fits(Point2D const& p) { return std::fabs(p.X()) < 1e9 && std::fabs(p.Y()) < 1e9; }
    static int64_t Cell(double c) { return static_cast<int64_t>(std::floor(c * 1e4)); }

    Map& m_vertices;
    std::vector<Entry> m_entries;
    std::vector<Vertex> m_byRank;
    std::vector<bool> m_alive;
    // The coarse grid of Nearest.
    double m_x0 = 0, m_y0 = 0, m_side = 1;
    int64_t m_columns = 1, m_rows = 1;
    std::vector<size_t> m_cellFirst, m_cellRanks;
    size_t m_queries = 0, m_nearQueries = 0;
    bool m_built = false;
    bool m_scan = false; // a coordinate too large for the cells
};

} // namespace Quorvant
