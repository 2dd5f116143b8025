#pragma once
// A straight line from (left, top) to (right, bottom) of its rectangle. Picking follows the
// line's own points; it has only the grips of its two end points.
#include "reporttemplate/model/TplEntityBase.h"
#include "utility/ColorRef.h"

namespace Quorvant {

class LineTplEntity : public virtual TplEntityBase {
public:
    LineTplEntity();
    tagEntityType GetType() const override { return ENTITY_LINE; }
    IDataPtr Clone() const override;

    // A point of the line lies in the rectangle, taken as given.
    bool IsIntersect(const QvRect& rect) const override;
    // 1 within a pixel of the line, 2 or 7 in the square of the first or second end point.
    int HitTest(QvPoint p) const override;
    TplCursor GetGripCursor(int grip) const override;

    int GetLineThickness() const { return m_thickness; }
    void SetLineThickness(int thickness) { m_thickness = thickness; }
    tagLineStyle GetLineStyle() const { return m_style; }
    void SetLineStyle(tagLineStyle style) { m_style = style; }
    COLORREF GetLineColor() const { return m_color; }
    void SetLineColor(COLORREF color) { m_color = color; }

private:
    int m_thickness = 1;
    tagLineStyle m_style = LINE_STYLE_SOLID;
    COLORREF m_color = 0;
};

using LineTplEntityPtr = boost::shared_ptr<LineTplEntity>;

} // namespace Quorvant
