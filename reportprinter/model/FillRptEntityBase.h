#pragma once
// The fill of a closed report shape: the box and the ellipse.
#include "reportprinter/model/BorderRptEntityBase.h"

namespace Quorvant {

class FillRptEntityBase : public BorderRptEntityBase {
public:
    int IsFillObject() const { return m_fill; }
    void SetFillObject(int fill) { m_fill = fill; }
    COLORREF GetFillColor() const { return m_fillColor; }
    void SetFillColor(COLORREF color) { m_fillColor = color; }

protected:
    FillRptEntityBase() = default;

private:
    int m_fill = 0;
    COLORREF m_fillColor = 0;
};

} // namespace Quorvant
