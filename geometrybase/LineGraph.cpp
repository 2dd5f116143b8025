/*
 * Files directed lines under their start points and hands them out by direction, as a walk needs
 * them. The constructor keys each line by its direction; RightOf and LeftOf choose the next line
 * at a vertex, and Remove takes a line out. Both removing methods tell m_near before the map
 * erases a vertex, while the iterator is still valid.
 */
#include "geometrybase/LineGraph.h"

#include <algorithm>
#include <cmath>

namespace Quorvant {

bool LineGraph::KeyOrder::operator()(DirectionKey const& a, DirectionKey const& b) const
{
    if (a.Upper != b.Upper)
        return a.Upper;
    return a.Upper ? a.Ratio > b.Ratio + 1e-9 : a.Ratio < b.Ratio - 1e-9;
}

LineGraph::LineGraph(Line2DList const& lines)
    : m_lines(lines), m_arena(m_local, kLocalBytes), m_vertices(&m_arena), m_near(m_vertices)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        Line2D const& l = *lines[i];
        Outgoing& out = m_vertices[l.GetStartPoint()];
        out.emplace(Key(l.GetStartPoint(), l.GetEndPoint()), static_cast<int>(i));
    }
}

int LineGraph::RightOf(Vertex v, DirectionKey const& query) const
{
    Outgoing const& out = v->second;
    // upper_bound passes over lines in the query direction itself, so one is returned only when
    // the vertex has no other direction. The vertex must hold at least one line.
    auto it = out.upper_bound(query);
    return it == out.end() ? out.begin()->second : it->second;
}

int LineGraph::LeftOf(Vertex v, DirectionKey const& query) const
{
    Outgoing const& out = v->second;
    auto it = out.lower_bound(query);
    return it == out.begin() ? out.rbegin()->second : std::prev(it)->second;
}

void LineGraph::Remove(Vertex v, int line)
{
    Outgoing& out = v->second;
    for (auto it = out.begin(); it != out.end(); ++it) {
        if (it->second == line) {
            out.erase(it);
            break;
        }
    }
    if (out.empty()) {
        m_near.Drop(v);
        m_vertices.erase(v);
    }
}

void LineGraph::Erase(Point2D const& p)
{
    auto [it, last] = m_vertices.equal_range(p);
    while (it != last) {
        m_near.Drop(it);
        it = m_vertices.erase(it);
    }
}

LineGraph::Vertex LineGraph::Nearest(Point2D const& p)
{
    return m_near.Nearest(p);
}

LineGraph::Vertex LineGraph::NearInBoth(Point2D const& p)
{
    return m_near.FirstNear(p);
}

} // namespace Quorvant
