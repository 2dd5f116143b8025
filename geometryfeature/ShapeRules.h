#pragma once
// What the arc and the standard shapes share: the angle constants of their property rows,
// the centre test, the sizing of the base vector, the arc elements of their expansions and
// the centre rows of their property lists.
#include "geometrybase/ILineArc2D.h"
#include "geometryfeature/IPattern.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class Arc2D;

class ShapeRules {
public:
    // Property rows show degrees (radians times RadToDeg) and take them back with DegToRad.
    static constexpr double RadToDeg = 57.29577951308;
    static constexpr double DegToRad = 0.01745329251994;
    static constexpr double TwoPi = 6.283185307179586;
    static constexpr double HalfPi = 1.5707963267948966;

    static bool Finite(double v);
    static bool Finite(DoublePair const& p);
    // Two centres are the same when |dx| + |dy| < 1e-4.
    static bool SameCentre(Point2D const& a, Point2D const& b);
    // v rescaled to the length with its direction kept (Vector2D::Magnitude); a zero vector has
    // no direction and takes (1, 0).
    static Vector2D WithLength(Vector2D v, double length);
    // Components and length finite (a vector of finite components can still be too long to
    // measure).
    static bool Measurable(Vector2D const& v);
    // Sets the pattern's base vector when it is Measurable; false, with nothing changed,
    // otherwise.
    static bool SetBaseVector(IPattern& pattern, Vector2D const& v);
    // (length cos angle, length sin angle).
    static Vector2D AtAngle(double length, double angle);
    // Arc2D(centre, radius, start, sweep). An arc without a radius has no direction to its
    // points: it becomes a line of length 0 at the centre, so that the expansion keeps its
    // element count and every value stays finite.
    static boost::shared_ptr<ILineArc2D> MakeArc(Point2D const& centre, double radius, double start, double sweep);
    // MakeArc's two answers: whether the arc it made is the curve, and where the line of length 0
    // lies otherwise.
    static bool IsDrawnArc(Arc2D const& arc, double radius);
    static Point2D UndrawnArcPoint(Point2D const& centre);
    // Applies a Center X or Center Y row to the base point; false for every other row.
    static bool ApplyCentreRow(IPattern& pattern, int name, double value);
};

} // namespace Quorvant
