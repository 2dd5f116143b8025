/*
 * Forwards each drawing call to the target canvas after adding the fixed offset to its points or
 * rectangle; pens, brushes and styles pass unchanged. With an offset of -50 a point at x 70
 * arrives at 20.
 */
#include "templatedesign/canvas/ShiftedTplCanvas.h"

namespace Quorvant {

void ShiftedTplCanvas::Line(const TplPen& pen, QvPoint from, QvPoint to)
{
    m_target.Line(pen, Shift(from), Shift(to));
}

void ShiftedTplCanvas::Rectangle(const TplPen& pen, const TplBrush& brush, const QvRect& rect)
{
    m_target.Rectangle(pen, brush, Shift(rect));
}

void ShiftedTplCanvas::Ellipse(const TplPen& pen, const TplBrush& brush, const QvRect& rect)
{
    m_target.Ellipse(pen, brush, Shift(rect));
}

void ShiftedTplCanvas::Text(const std::string& text, const TplTextStyle& style, const QvRect& rect)
{
    m_target.Text(text, style, Shift(rect));
}

void ShiftedTplCanvas::Image(const TplImage& image, const QvRect& rect)
{
    m_target.Image(image, Shift(rect));
}

} // namespace Quorvant
