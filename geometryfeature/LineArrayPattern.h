#pragma once
// The array along a straight line (type 207): instance k (k = 0 .. n - 1) at base point
// + k * spacing vector. The base vector is the spacing vector: its x component is the
// "Column Spacing" row, its y component the "Row Spacing" row, its length the spacing and its
// direction the angle of the array.
//
// Stored as base point, spacing, angle (radians) and the repeat number.
#include "geometryfeature/ArrayPatternModel.h"

#include <cmath>
#include <tuple>

namespace Quorvant {

class LineArrayPattern : public ArrayPatternModel<LineArrayPattern> {
public:
    // Base point (0, 0), spacing vector (1, 0), one instance.
    LineArrayPattern();
    // Spacing vector = spacing * (cos angle, sin angle).
    LineArrayPattern(Point2D const& basePt, double spacing, double angle, int repeatNum);
    // As above, holding the given relation list (shared, not copied).
    LineArrayPattern(PatternRelationListPtr relations, Point2D const& basePt, double spacing, double angle,
                     int repeatNum);
    // The loader's constructor: as above, then the id is set.
    LineArrayPattern(int64_t id, Point2D const& basePt, double spacing, double angle, int repeatNum);
    // The clone form: the fields as they are.
    LineArrayPattern(Point2D const& basePt, Vector2D const& spacingVector, int repeatNum);
    LineArrayPattern(const LineArrayPattern& other);
    LineArrayPattern& operator=(const LineArrayPattern& other);
    ~LineArrayPattern() override;

    tagPatternType GetPatternType() const override { return PATTERN_LINEARRAY; }

    double GetXSpace() const { return m_baseVector.X(); }
    // A value that is not finite, or would take the array past the finite numbers, is refused
    // by every setter.
    void SetXSpace(double x) { SetBaseVector(Vector2D(x, m_baseVector.Y())); }
    double GetYSpace() const { return m_baseVector.Y(); }
    void SetYSpace(double y) { SetBaseVector(Vector2D(m_baseVector.X(), y)); }
    // The length of the spacing vector.
    double GetSpace() const { return m_baseVector.Length(); }
    // Rescales the spacing vector, direction kept; a zero vector has no direction and stays.
    void SetSpace(double space);
    // atan2 of the spacing vector.
    double GetAngle() const { return m_baseVector.Angle(); }
    // Points the spacing vector at the angle and keeps its length.
    void SetAngle(double angle);

    // Takes one more instance at the far end: p has the control pattern's type and shape,
    // atan2(p - B) is within 1e-4 of atan2(v) (the raw values, not reduced modulo 2 pi) and
    // | |p - B| - n |v| | <= 1e-4. Then n grows by one and the result is 1; otherwise 0 and
    // nothing changes. p itself is not kept.
    int AddPattern(IPatternPtr const& p);
    // False when AddPattern of a pattern based at `at` answers 0 for certain (at the wrong
    // distance from the base point): the test AddPattern starts with.
    bool MayTake(Point2D const& at) const
    {
        return !(std::fabs(Vector2D(m_basePoint, at).Length() - m_repeatNum * m_baseVector.Length()) > 1e-4);
    }

    // Where instance k puts the control pattern's base point: B + k v.
    Point2D InstancePosition(int k) const { return m_basePoint + m_baseVector * k; }

    // The base point, the last instance, the second instance (also for fewer than two).
    void GetSnapPoints(Point2DList& pts) const override;
    // k * (L cos a, L sin a) for k = 1 .. n - 1, with L the spacing and a the angle.
    boost::shared_ptr<RepeatData> GetRepeatData() const override;
    bool HasFiniteExtent() const override;

    // Type, Start X, Start Y, Angle, Column Spacing, Row Spacing, Spacing, Repeat Num.
    DataProperty GetProperty() const override;

protected:
    Point2D GetFirstInstPos() const override { return m_basePoint; }
    std::vector<Point2D> GetInstancePositions() const override;

private:
    friend class ArrayPatternModel<LineArrayPattern>;
    auto Fields() const { return std::tie(m_repeatNum); }
    auto Fields() { return std::tie(m_repeatNum); }
    void UpdateArrayRow(int name, double value);
};

using LineArrayPatternPtr = boost::shared_ptr<LineArrayPattern>;

} // namespace Quorvant
