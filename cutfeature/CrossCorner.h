#pragma once
// A cross corner: the cut runs past the corner along pattern 1, across, and back along
// pattern 2. Its value is the overshoot length along each pattern.
// The setter stores only. Copies keep the identity; Clone gives a new id with parent -1,
// the same pattern ids and the same value.
#include "cutfeature/CornerBase.h"

namespace Quorvant {

class CrossCorner : public CornerBase {
public:
    CrossCorner() : CornerBase(CORNER_CROSS) {}
    explicit CrossCorner(double value) : CornerBase(CORNER_CROSS), m_value(value) {}
    CrossCorner(const CrossCorner& other) = default;
    CrossCorner& operator=(const CrossCorner& other) = default;
    ~CrossCorner() override = default;

    double GetExtVal() const { return m_value; }
    void SetExtVal(double value) { m_value = value; }

    IDataPtr Clone() const override;
    LineArc2DListPtr GetLineArc2DList(IPatternLoopPtr const& loop, int sameDirection) const override;

private:
    double m_value = 0.0;
};

using CrossCornerPtr = boost::shared_ptr<CrossCorner>;

} // namespace Quorvant
