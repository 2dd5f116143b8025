#pragma once
// The template canvas on a Cairo drawing target: an image surface for previews and tests, a
// PDF surface for export, a window's paint context. Each call saves and restores the
// context's state around itself. Dashed and dotted pens are dashed at every width.
#include "drawwrapper/DrawTarget.h"
#include "reporttemplate/edit/ITplCanvas.h"

namespace Quorvant {

class CairoTplCanvas : public ITplCanvas {
public:
    // Draws nothing when the target is not ok.
    explicit CairoTplCanvas(DrawTarget target);

    void Line(const TplPen& pen, QvPoint from, QvPoint to) override;
    void Rectangle(const TplPen& pen, const TplBrush& brush, const QvRect& rect) override;
    void Ellipse(const TplPen& pen, const TplBrush& brush, const QvRect& rect) override;
    void Text(const std::string& text, const TplTextStyle& style, const QvRect& rect) override;
    void Image(const TplImage& image, const QvRect& rect) override;

private:
    void Shape(const TplPen& pen, const TplBrush& brush, const QvRect& rect, bool ellipse);

    DrawTarget m_target;
};

} // namespace Quorvant
