/*
 * Collects lines, arcs and other patterns in one sequence and turns them into pattern objects on
 * request. Lines and arcs are stored as plain numbers with an index into a list of layer names,
 * while other patterns go into a side list that their record points to. PatternOf makes a new
 * object for each line or arc, whereas Reset refills two objects the caller lends.
 */
#include "geometryfeature/DrawingEntities.h"

#include "geometryfeature/ArcPattern.h"
#include "geometryfeature/LinePattern.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

std::uint32_t DrawingEntities::LayerIndex(std::string const& layer)
{
    // Drawings hold few layers, and the entities of one layer mostly come together.
    for (std::size_t k = m_layers.size(); k-- > 0;)
        if (m_layers[k] == layer)
            return static_cast<std::uint32_t>(k);
    // Names are only appended until Clear drops them together with the records, so an index
    // already given out stays valid.
    m_layers.push_back(layer);
    return static_cast<std::uint32_t>(m_layers.size() - 1);
}

void DrawingEntities::AddLine(Point2D const& start, Point2D const& end, std::string const& layer, int color)
{
    Entity e;
    e.kind = Entity::Line;
    e.a = start.X();
    e.b = start.Y();
    e.c = end.X();
    e.d = end.Y();
    e.layer = LayerIndex(layer);
    e.color = color;
    m_entities.push_back(e);
}

void DrawingEntities::AddArc(Point2D const& centre, double radius, double startAngle, double moveAngle,
                             std::string const& layer, int color)
{
    Entity e;
    e.kind = Entity::Arc;
    e.a = centre.X();
    e.b = centre.Y();
    e.c = radius;
    e.d = startAngle;
    e.e = moveAngle;
    e.layer = LayerIndex(layer);
    e.color = color;
    m_entities.push_back(e);
}

void DrawingEntities::AddPattern(IPatternPtr pattern)
{
    Entity e;
    e.kind = Entity::Pattern;
    // The place is read before the push, when the size equals the index the pattern is about to
    // get. A double holds such whole numbers exactly up to 2^53.
    e.a = static_cast<double>(m_others.size());
    m_others.push_back(std::move(pattern));
    m_entities.push_back(e);
}

IPatternPtr DrawingEntities::PatternOf(Entity const& e) const
{
    IPatternPtr p;
    switch (e.kind) {
    case Entity::Line:
        p = boost::make_shared<LinePattern>(Point2D(e.a, e.b), Point2D(e.c, e.d));
        break;
    case Entity::Arc:
        p = boost::make_shared<ArcPattern>(Point2D(e.a, e.b), e.c, e.d, e.e);
        break;
    case Entity::Pattern:
        // Returns before the layer lookup: a record of this kind has no layer index of its own,
        // and the layer list may be empty. The caller shares the stored pattern.
        return Other(e);
    }
    p->SetLayerName(m_layers[e.layer]);
    p->SetColorIndex(e.color);
    p->UpdateCache();
    return p;
}

// The entity must be a line or an arc, since whatever is not a line is read as an arc. The answer
// refers to the caller's own object, so the next call with the same objects overwrites it.
IPattern& DrawingEntities::Reset(Entity const& e, LinePattern& line, ArcPattern& arc) const
{
    if (e.kind == Entity::Line) {
        Point2D const start(e.a, e.b);
        line.Reset(start, Vector2D(start, Point2D(e.c, e.d)));
        return line;
    }
    arc.Reset(Point2D(e.a, e.b), e.c, e.d, e.e);
    return arc;
}

PatternListPtr DrawingEntities::Patterns() const
{
    PatternListPtr const list = boost::make_shared<PatternList>();
    list->reserve(m_entities.size());
    for (Entity const& e : m_entities)
        list->push_back(PatternOf(e));
    return list;
}

void DrawingEntities::Clear()
{
    // Assigning new empty vectors gives the memory back, where clear() would keep the capacity.
    // References got earlier from Entities, Layer or Other are invalid afterwards.
    m_entities = std::vector<Entity>();
    m_layers = std::vector<std::string>();
    m_others = PatternList();
}

} // namespace Quorvant
