#pragma once
// The rectangle every report entity holds; a kind adds GetType and its fields.
#include "geometrybase/Rect2D.h"
#include "reportprinter/model/IRptEntity.h"

namespace Quorvant {

class RptEntityBase : public virtual IRptEntity {
public:
    void GetRect(double& left, double& right, double& top, double& bottom) const override
    {
        left = m_left;
        right = m_right;
        top = m_top;
        bottom = m_bottom;
    }
    void SetRect(double left, double right, double top, double bottom) override
    {
        m_left = left;
        m_right = right;
        m_top = top;
        m_bottom = bottom;
    }

protected:
    RptEntityBase() = default;
    // XMin, XMax, YMin, YMax are left, right, top, bottom.
    explicit RptEntityBase(const Rect2D& rect)
        : m_left(rect.GetXMin()), m_right(rect.GetXMax()), m_top(rect.GetYMin()), m_bottom(rect.GetYMax())
    {
    }
    RptEntityBase(const RptEntityBase&) = default;
    RptEntityBase& operator=(const RptEntityBase&) = default;

private:
    double m_left = 0;
    double m_right = 0;
    double m_top = 0;
    double m_bottom = 0;
};

} // namespace Quorvant
