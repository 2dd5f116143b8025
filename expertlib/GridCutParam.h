#pragma once
// The grid cutting parameters of rectangular parts: inner cut lines vertical first, and the
// outer boundary cut counter-clockwise (both true by default). Setters only store. Copies keep
// the identity; Clone gives a new id.
#include "expertlib/FreshCopy.h"

namespace Quorvant {

class GridCutParam : public QvData {
public:
    GridCutParam() = default;
    GridCutParam(const GridCutParam& other) = default;
    GridCutParam& operator=(const GridCutParam& other) = default;
    ~GridCutParam() override = default;

    void IsVertical_4_inner(bool vertical) { m_verticalInner = vertical; }
    bool IsVertical_4_inner() const { return m_verticalInner; }
    void IsCCW_4_outer(bool ccw) { m_ccwOuter = ccw; }
    bool IsCCW_4_outer() const { return m_ccwOuter; }

    IDataPtr Clone() const override { return FreshCopy(*this); }

private:
    bool m_verticalInner = true;
    bool m_ccwOuter = true;
};

using GridCutParamPtr = boost::shared_ptr<GridCutParam>;

} // namespace Quorvant
