#pragma once
// The array along an arc (type 301): instance k (k = 0 .. n - 1) at centre + r * (cos(a + k s),
// sin(a + k s)), with a the start angle (the direction of the base vector, a unit vector) and
// s the signed angle spacing. The instances are translated, not turned. The move angle, from
// the first instance to the last, is (n - 1) s.
//
// Stored as centre, radius, start angle, angle spacing (radians) and the repeat number.
#include "geometryfeature/RoundArrayPattern.h"

#include <cmath>
#include <tuple>

namespace Quorvant {

class ArcArrayPattern : public RoundArrayPattern<ArcArrayPattern> {
public:
    // Centre (0, 0), start angle 0, radius 0, spacing 0, one instance.
    ArcArrayPattern();
    ArcArrayPattern(Point2D const& centre, double radius, double startAngle, double angleSpacing, int repeatNum);
    // As above, holding the given relation list (shared, not copied).
    ArcArrayPattern(PatternRelationListPtr relations, Point2D const& centre, double radius, double startAngle,
                    double angleSpacing, int repeatNum);
    // The loader's constructor: as above, then the id is set.
    ArcArrayPattern(int64_t id, Point2D const& centre, double radius, double startAngle, double angleSpacing,
                    int repeatNum);
    // The clone form: the fields as they are.
    ArcArrayPattern(Point2D const& centre, Vector2D const& baseVector, double radius, double angleSpacing,
                    int repeatNum);
    ArcArrayPattern(const ArcArrayPattern& other);
    ArcArrayPattern& operator=(const ArcArrayPattern& other);
    ~ArcArrayPattern() override;

    tagPatternType GetPatternType() const override { return PATTERN_ARCARRAY; }

    // The radius and the start angle: RoundArrayPattern. A value that is not finite, or would
    // take the array past the finite numbers, is refused by every setter below too.
    double GetRepeatAngle() const { return m_angleSpacing; }
    void SetRepeatAngle(double s);
    // (n - 1) * spacing.
    double GetMoveAngle() const { return (m_repeatNum - 1) * m_angleSpacing; }
    // Spacing = move / (n - 1). An array of fewer than two instances has no step to derive
    // and stays as it is.
    void SetMoveAngle(double move);
    // A new pattern: the control pattern's clone moved onto the last position (its relations
    // and cache as the clone has them); empty without a control pattern.
    IPatternPtr GetLastInst() const;

    // Takes one more instance at either end. p must have the control pattern's type and
    // shape and lie on the circle (within 1e-4); with the chord c of one step, A: p lies c
    // from the first instance, B: c from the last (within 1e-4). A and B: n + 1 and closed 1
    // (the instances now go round the circle); A only: the start angle goes back one step
    // and n + 1; B only: n + 1. The result is 1 then; otherwise 0 with nothing changed.
    // closed is 0 unless both hold. p itself is not kept.
    int AddPattern(IPatternPtr const& p, int& closed);
    // False when AddPattern of a pattern based at `at` answers 0 for certain (it lies off the
    // circle): the test AddPattern starts with.
    bool MayTake(Point2D const& at) const { return !(std::fabs(at.DistanceTo(m_basePoint) - m_radius) > 1e-4); }

    // Where instance k puts the control pattern's base point (k = -1: one step before the
    // first).
    Point2D InstancePosition(int k) const
    {
        return PositionOnCircle(m_basePoint, m_baseVector, m_radius, m_angleSpacing, k);
    }

    // The centre, the first instance, the second, the last.
    void GetSnapPoints(Point2DList& pts) const override;

    // Type, Start X, Start Y, Radius, Start Angle, Sweep Angle (the move angle), Repeat Num,
    // Angle Spacing.
    DataProperty GetProperty() const override;

protected:
    Point2D GetFirstInstPos() const override;
    std::vector<Point2D> GetInstancePositions() const override;

private:
    friend class ArrayPatternModel<ArcArrayPattern>;
    auto Fields() const { return std::tie(m_radius, m_angleSpacing, m_repeatNum); }
    auto Fields() { return std::tie(m_radius, m_angleSpacing, m_repeatNum); }
    void UpdateArrayRow(int name, double value);
    double m_angleSpacing = 0.0;
};

using ArcArrayPatternPtr = boost::shared_ptr<ArcArrayPattern>;

} // namespace Quorvant
