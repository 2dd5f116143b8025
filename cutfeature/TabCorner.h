#pragma once
// A tab corner: one straight cut across the corner. Its value is the distance from the corner to each end of the cut across it.
// The setter stores only. Copies keep the identity; Clone gives a new id with parent -1,
// the same pattern ids and the same value.
#include "cutfeature/CornerBase.h"

namespace Quorvant {

class TabCorner : public CornerBase {
public:
    TabCorner() : CornerBase(CORNER_TAB) {}
    explicit TabCorner(double value) : CornerBase(CORNER_TAB), m_value(value) {}
    TabCorner(const TabCorner& other) = default;
    TabCorner& operator=(const TabCorner& other) = default;
    ~TabCorner() override = default;

    double GetTabVal() const { return m_value; }
    void SetTabVal(double value) { m_value = value; }

    IDataPtr Clone() const override;
    LineArc2DListPtr GetLineArc2DList(IPatternLoopPtr const& loop, int sameDirection) const override;

private:
    double m_value = 0.0;
};

using TabCornerPtr = boost::shared_ptr<TabCorner>;

} // namespace Quorvant
