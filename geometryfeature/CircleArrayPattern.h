#pragma once
// The array round a full circle (type 302): n instances at equal steps s = 2 pi / n,
// instance k at centre + r * (cos(a + k s), sin(a + k s)), with a the start angle (the
// direction of the base vector, a unit vector). The instances are translated, not turned.
// An array of no instance (n < 1) has a step of 0, no expansion and no repeat data.
//
// Stored as centre, radius, start angle (radians) and the repeat number.
#include "geometryfeature/RoundArrayPattern.h"

#include <tuple>

namespace Quorvant {

class CircleArrayPattern : public RoundArrayPattern<CircleArrayPattern> {
public:
    // Centre (0, 0), start angle 0, radius 0, one instance.
    CircleArrayPattern();
    CircleArrayPattern(Point2D const& centre, double radius, double startAngle, int repeatNum);
    // As above, holding the given relation list (shared, not copied).
    CircleArrayPattern(PatternRelationListPtr relations, Point2D const& centre, double radius, double startAngle,
                       int repeatNum);
    // The loader's constructor: as above, then the id is set.
    CircleArrayPattern(int64_t id, Point2D const& centre, double radius, double startAngle, int repeatNum);
    // The clone form: the fields as they are.
    CircleArrayPattern(Point2D const& centre, Vector2D const& baseVector, double radius, int repeatNum);
    CircleArrayPattern(const CircleArrayPattern& other);
    CircleArrayPattern& operator=(const CircleArrayPattern& other);
    ~CircleArrayPattern() override;

    tagPatternType GetPatternType() const override { return PATTERN_CIRCLEARRAY; }

    // The radius and the start angle: RoundArrayPattern.
    // 6.283185307179586 / n; 0 for n < 1.
    double GetRepeatAngle() const;

    // The centre, the first instance, the second.
    void GetSnapPoints(Point2DList& pts) const override;

    // Type, Start X, Start Y, Radius, Start Angle, Repeat Num; the Repeat Num row refuses a
    // count below 1.
    DataProperty GetProperty() const override;

protected:
    Point2D GetFirstInstPos() const override;
    std::vector<Point2D> GetInstancePositions() const override;

private:
    friend class ArrayPatternModel<CircleArrayPattern>;
    auto Fields() const { return std::tie(m_radius, m_repeatNum); }
    auto Fields() { return std::tie(m_radius, m_repeatNum); }
    void UpdateArrayRow(int name, double value);
};

using CircleArrayPatternPtr = boost::shared_ptr<CircleArrayPattern>;

} // namespace Quorvant
