/*
 * Keeps values that are not finite out of base vectors and outlines, and holds the small geometry
 * steps that several shapes repeat. The functions share no state. A refusal is told by the return
 * value alone, so a caller that ignores false from SetBaseVector simply keeps its former vector.
 */
#include "geometryfeature/ShapeRules.h"

#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"
#include "geometryfeature/GeometryText.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace Quorvant {

bool ShapeRules::Finite(double v)
{
    return std::isfinite(v);
}

bool ShapeRules::Finite(DoublePair const& p)
{
    return std::isfinite(p.X()) && std::isfinite(p.Y());
}

bool ShapeRules::SameCentre(Point2D const& a, Point2D const& b)
{
    return a.IsEqual(b, 1e-4);
}

Vector2D ShapeRules::WithLength(Vector2D v, double length)
{
    if (v.Length() == 0.0)
        return Vector2D(length, 0.0);
    v.Magnitude(length);
    return v;
}

bool ShapeRules::Measurable(Vector2D const& v)
{
    return Finite(v) && std::isfinite(v.Length());
}

bool ShapeRules::SetBaseVector(IPattern& pattern, Vector2D const& v)
{
    if (!Measurable(v))
        return false;
    pattern.SetBaseVector(v);
    return true;
}

Vector2D ShapeRules::AtAngle(double length, double angle)
{
    return Vector2D(length * std::cos(angle), length * std::sin(angle));
}

boost::shared_ptr<ILineArc2D> ShapeRules::MakeArc(Point2D const& centre, double radius, double start, double sweep)
{
    // The arc is built before it is judged, because the test needs its computed end points: a
    // finite centre and radius can still add up to an infinite point.
    boost::shared_ptr<Arc2D> arc = boost::make_shared<Arc2D>(centre, radius, start, sweep);
    if (IsDrawnArc(*arc, radius))
        return arc;
    Point2D const at = UndrawnArcPoint(centre);
    return boost::make_shared<Line2D>(at, at);
}

bool ShapeRules::IsDrawnArc(Arc2D const& arc, double radius)
{
    return radius != 0.0 && Finite(arc.GetStartPoint()) && Finite(arc.GetEndPoint());
}

Point2D ShapeRules::UndrawnArcPoint(Point2D const& centre)
{
    return Finite(centre) ? centre : Point2D();
}

bool ShapeRules::ApplyCentreRow(IPattern& pattern, int name, double value)
{
    Point2D const c = pattern.GetBasePoint();
    if (name == GeometryText::CenterX)
        pattern.SetBasePoint(Point2D(value, c.Y()));
    else if (name == GeometryText::CenterY)
        pattern.SetBasePoint(Point2D(c.X(), value));
    else
        return false;
    // True means that the row was a centre row, so the caller looks no further.
    return true;
}

} // namespace Quorvant
