#pragma once
// A ring corner ("Loop Corner"): the cut runs past the corner around a small circle outside
// it and back. Its value is the distance from the corner to the far side of the ring.
// The setter stores only. Copies keep the identity; Clone gives a new id with parent -1,
// the same pattern ids and the same value.
#include "cutfeature/CornerBase.h"

namespace Quorvant {

class RingCorner : public CornerBase {
public:
    RingCorner() : CornerBase(CORNER_LOOP) {}
    explicit RingCorner(double value) : CornerBase(CORNER_LOOP), m_value(value) {}
    RingCorner(const RingCorner& other) = default;
    RingCorner& operator=(const RingCorner& other) = default;
    ~RingCorner() override = default;

    double GetLoopVal() const { return m_value; }
    void SetLoopVal(double value) { m_value = value; }

    IDataPtr Clone() const override;
    LineArc2DListPtr GetLineArc2DList(IPatternLoopPtr const& loop, int sameDirection) const override;

private:
    double m_value = 0.0;
};

using RingCornerPtr = boost::shared_ptr<RingCorner>;

} // namespace Quorvant
