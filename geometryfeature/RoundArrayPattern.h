#pragma once
// What the arc and circle arrays share beyond ArrayPatternModel: a centre (the base point), a
// radius and a start angle (the direction of the base vector, a unit vector), the instances on
// the circle of that radius round the centre.
// A value that is not finite, or would take the array past the finite numbers, is refused by
// the constructors (the field keeps its default: radius 0, start angle 0), the setters and the
// rows ("Radius" a "%.4f" length, "Start Angle" in degrees).
#include "geometryfeature/ArrayPatternModel.h"

#include <cmath>

namespace Quorvant {

template <class Array>
class RoundArrayPattern : public ArrayPatternModel<Array> {
public:
    double GetRadius() const { return m_radius; }
    void SetRadius(double r)
    {
        if (std::isfinite(r))
            this->Keep(m_radius, r);
    }
    // atan2 of the base vector.
    double GetStartAngle() const { return this->m_baseVector.Angle(); }
    // The base vector becomes the unit vector at the angle.
    void SetStartAngle(double angle)
    {
        if (std::isfinite(angle))
            this->SetBaseVector(ArrayPatternBase::UnitVector(angle));
    }
    bool HasFiniteExtent() const override { return this->RoundExtentFinite(m_radius); }

protected:
    RoundArrayPattern() = default;
    RoundArrayPattern(Point2D const& centre, double radius, double startAngle, int repeatNum)
        : ArrayPatternModel<Array>(repeatNum)
    {
        PatternBase::SetBasePoint(centre);
        if (std::isfinite(startAngle))
            PatternBase::SetBaseVector(ArrayPatternBase::UnitVector(startAngle));
        if (std::isfinite(radius))
            m_radius = radius;
    }
    // The clone form: the base vector as it is.
    RoundArrayPattern(Point2D const& centre, Vector2D const& baseVector, double radius, int repeatNum)
        : ArrayPatternModel<Array>(repeatNum)
    {
        PatternBase::SetBasePoint(centre);
        PatternBase::SetBaseVector(baseVector);
        if (std::isfinite(radius))
            m_radius = radius;
    }
    RoundArrayPattern(const RoundArrayPattern& other) = default;
    RoundArrayPattern& operator=(const RoundArrayPattern& other) = default;
    ~RoundArrayPattern() override = default;

    // The first rows of a round array: "Type", "Start X", "Start Y", "Radius", "Start Angle".
    DataProperty RoundProperty(int kindTextId) const
    {
        DataProperty props = this->ArrayProperty(kindTextId);
        props.AddProperty(PatternBase::NumberItem(GeometryText::Radius, m_radius));
        props.AddProperty(ArrayPatternBase::AngleItem(GeometryText::StartAngle, GetStartAngle()));
        return props;
    }
    // Applies the "Radius" and "Start Angle" rows; false for another row.
    bool UpdateRoundRow(int name, double value)
    {
        switch (name) {
        case GeometryText::Radius: SetRadius(value); return true;
        case GeometryText::StartAngle: SetStartAngle(ArrayPatternBase::ToRadians(value)); return true;
        default: return false;
        }
    }

    double m_radius = 0.0;
};

} // namespace Quorvant
