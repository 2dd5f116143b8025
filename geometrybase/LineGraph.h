#pragma once

#include "geometrybase/DirectionKey.h"
#include "geometrybase/Line2DList.h"
#include "geometrybase/Point2D.h"
#include "geometrybase/VertexBoxIndex.h"

#include <cmath>
#include <cstddef>
#include <map>
#include <memory_resource>

namespace Quorvant {

// The planar graph of a set of directed lines that the boundary tracers walk: the start
// points as vertices (ordered by Point2D::operator<, so starts within 1e-4 join one vertex,
// which keeps the first point entered), and at each vertex its outgoing lines by direction.
// Directions run counter-clockwise from +x: every upward direction (dy > 1e-9) first, by
// falling ratio, then the others by rising ratio, so (1, 0) comes last as 2pi; ratios within
// 1e-9 are equal and keep their entry order. Lines are referred to by their index in the
// input list, which is read, never changed. A walked line is removed at once, and an emptied
// vertex with it. The vertices and their lines live in one arena of the graph's own, freed
// with it.
class LineGraph {
public:
    struct KeyOrder {
        bool operator()(DirectionKey const& a, DirectionKey const& b) const;
    };
    struct PointOrder {
        bool operator()(Point2D const& a, Point2D const& b) const { return a < b; }
    };
    using Outgoing = std::pmr::multimap<DirectionKey, int, KeyOrder>;
    using Vertices = std::pmr::map<Point2D, Outgoing, PointOrder>;
    using Vertex = Vertices::iterator;

    explicit LineGraph(Line2DList const& lines);
    LineGraph(LineGraph const&) = delete;
    LineGraph& operator=(LineGraph const&) = delete;

    bool Empty() const { return m_vertices.empty(); }
    Vertex Begin() { return m_vertices.begin(); }
    Vertex End() { return m_vertices.end(); }
    Vertices const& All() const { return m_vertices; }
    Line2D const& LineAt(int index) const { return *m_lines[static_cast<size_t>(index)]; }

    // The line reached first turning counter-clockwise from the query direction (the
    // sharpest right turn), and clockwise (the sharpest left turn); wrapping.
    int RightOf(Vertex v, DirectionKey const& query) const;
    int LeftOf(Vertex v, DirectionKey const& query) const;
    // Removes the line from v, and v when it has no line left.
    void Remove(Vertex v, int line);
    // Removes the vertices equivalent to p, with their lines.
    void Erase(Point2D const& p);

    // The first vertex not less than p; End() when none.
    Vertex NotLessThan(Point2D const& p) { return m_vertices.lower_bound(p); }
    // The vertex equivalent to p; End() when none.
    Vertex Find(Point2D const& p) { return m_vertices.find(p); }
    // The nearest vertex (first of equally near ones in map order); End() when empty.
    Vertex Nearest(Point2D const& p);
    // The first vertex in map order within 1e-4 of p in x and in y (strict); End() when none.
    Vertex NearInBoth(Point2D const& p);

    // The key of the direction from `from` to `to`.
    static DirectionKey Key(Point2D const& from, Point2D const& to) { return DirectionKey(to.X() - from.X(), to.Y() - from.Y()); }

private:
    // A small graph lives in a buffer of its own (no heap block to take and give back for each
    // small polygon); a larger one goes on in blocks from the heap.
    static constexpr size_t kLocalBytes = 32 * 1024;

    Line2DList const& m_lines;
    alignas(std::max_align_t) std::byte m_local[kLocalBytes];
    std::pmr::monotonic_buffer_resource m_arena;
    Vertices m_vertices;
    VertexBoxIndex<Vertices> m_near;
};

} // namespace Quorvant
