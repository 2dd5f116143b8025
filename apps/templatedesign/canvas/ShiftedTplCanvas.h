#pragma once
// A template canvas that hands every call on to another one with its coordinates moved by a
// fixed offset: the design canvas draws the page at its scrolled position with it.
#include "reporttemplate/edit/ITplCanvas.h"

namespace Quorvant {

class ShiftedTplCanvas : public ITplCanvas {
public:
    ShiftedTplCanvas(ITplCanvas& target, int dx, int dy) : m_target(target), m_dx(dx), m_dy(dy) {}

    void Line(const TplPen& pen, QvPoint from, QvPoint to) override;
    void Rectangle(const TplPen& pen, const TplBrush& brush, const QvRect& rect) override;
    void Ellipse(const TplPen& pen, const TplBrush& brush, const QvRect& rect) override;
    void Text(const std::string& text, const TplTextStyle& style, const QvRect& rect) override;
    void Image(const TplImage& image, const QvRect& rect) override;

private:
    QvPoint Shift(QvPoint p) const { return {p.x + m_dx, p.y + m_dy}; }
    QvRect Shift(QvRect r) const
    {
        r.Offset(m_dx, m_dy);
        return r;
    }

    ITplCanvas& m_target;
    int m_dx;
    int m_dy;
};

} // namespace Quorvant
