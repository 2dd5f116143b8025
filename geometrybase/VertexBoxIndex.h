#pragma once

#include "geometrybase/Point2D.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <vector>

namespace Quorvant {

// Answers "the first vertex in map order within 1e-4 of p in x and in y (strict)" as a scan
// of the map from its beginning does (Scan), without the scan: the vertices are numbered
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
    }

    static bool Fits(Point2D const& p) { return std::fabs(p.X()) < 1e9 && std::fabs(p.Y()) < 1e9; }
    static int64_t Cell(double c) { return static_cast<int64_t>(std::floor(c * 1e4)); }

    Map& m_vertices;
    std::vector<Entry> m_entries;
    std::vector<Vertex> m_byRank;
    std::vector<bool> m_alive;
    size_t m_queries = 0;
    bool m_built = false;
    bool m_scan = false; // a coordinate too large for the cells
};

} // namespace Quorvant
