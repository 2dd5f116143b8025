#pragma once
// A radius corner: the corner is rounded by an arc tangent to both patterns. Its value is the radius of the rounding arc.
// The setter stores only. Copies keep the identity; Clone gives a new id with parent -1,
// the same pattern ids and the same value.
#include "cutfeature/CornerBase.h"

namespace Quorvant {

class RadiusCorner : public CornerBase {
public:
    RadiusCorner() : CornerBase(CORNER_RADIUS) {}
    explicit RadiusCorner(double value) : CornerBase(CORNER_RADIUS), m_value(value) {}
    RadiusCorner(const RadiusCorner& other) = default;
    RadiusCorner& operator=(const RadiusCorner& other) = default;
    ~RadiusCorner() override = default;

    double GetCornerRad() const { return m_value; }
    void SetCornerRad(double value) { m_value = value; }

    IDataPtr Clone() const override;
    LineArc2DListPtr GetLineArc2DList(IPatternLoopPtr const& loop, int sameDirection) const override;

private:
    double m_value = 0.0;
};

using RadiusCornerPtr = boost::shared_ptr<RadiusCorner>;

} // namespace Quorvant
