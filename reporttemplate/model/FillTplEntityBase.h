#pragma once
// A closed shape with a border that may be filled: the box and the ellipse.
#include "reporttemplate/model/BorderTplEntityBase.h"

namespace Quorvant {

class FillTplEntityBase : public virtual BorderTplEntityBase {
public:
    int IsFillObject() const { return m_fill; }
    void IsFillObject(int fill) { m_fill = fill; }
    COLORREF GetFillColor() const { return m_fillColor; }
    void SetFillColor(COLORREF color) { m_fillColor = color; }

protected:
    FillTplEntityBase() = default;
    // What a clone of a filled shape takes: rectangle, border, fill flag and fill colour.
    void CopyShapeTo(const boost::shared_ptr<FillTplEntityBase>& target) const;

private:
    int m_fill = 0;
    COLORREF m_fillColor = 0;
};

} // namespace Quorvant
