#pragma once
// A drawing's single entities as the reader gives them to the drawing road: each line and arc
// a plain record of its figures, layer and colour, the other single patterns (circles,
// ellipses) as patterns, all in the drawing's order. Patterns are made from the records only
// where a step needs them (PatternOf, Patterns), so that a drawing of many lines and arcs
// costs a record each until its loops are built.
#include "geometryfeature/PatternList.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quorvant {

class ArcPattern;
class LinePattern;

class DrawingEntities {
public:
    struct Entity {
        enum Kind : std::uint8_t { Line, Arc, Pattern };
        // Line: start x, y and end x, y. Arc: centre x, y, radius, start angle and move angle
        // (radians), as ArcPattern takes them. Pattern: a is the place in the patterns.
        double a = 0, b = 0, c = 0, d = 0, e = 0;
        std::uint32_t layer = 0;
        std::int32_t color = 0;
        Kind kind = Line;
    };

    void AddLine(Point2D const& start, Point2D const& end, std::string const& layer, int color);
    void AddArc(Point2D const& centre, double radius, double startAngle, double moveAngle, std::string const& layer,
                int color);
    // A pattern of another kind, its layer, colour and cache set.
    void AddPattern(IPatternPtr pattern);

    bool Empty() const { return m_entities.empty(); }
    std::size_t Size() const { return m_entities.size(); }
    std::vector<Entity> const& Entities() const { return m_entities; }
    std::string const& Layer(std::uint32_t index) const { return m_layers[index]; }
    IPatternPtr const& Other(Entity const& e) const { return m_others[static_cast<std::size_t>(e.a)]; }
    // The pattern of an entity as the reader made it before: new for a line or arc (layer,
    // colour, cache), the pattern itself for another kind.
    IPatternPtr PatternOf(Entity const& e) const;
    // A line's or arc's figures on a pattern of its kind used again, line or arc (layer,
    // colour and cache left as they are), which is answered.
    IPattern& Reset(Entity const& e, LinePattern& line, ArcPattern& arc) const;
    // Every entity as its pattern, in order.
    PatternListPtr Patterns() const;
    // Lets go of everything.
    void Clear();

private:
    std::uint32_t LayerIndex(std::string const& layer);

    std::vector<Entity> m_entities;
    std::vector<std::string> m_layers;
    PatternList m_others;
};

} // namespace Quorvant
