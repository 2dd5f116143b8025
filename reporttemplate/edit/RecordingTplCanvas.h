#pragma once
// A template canvas that only records what it is asked to draw, in order: what the drawers'
// tests check against, and the drawers' geometry without any pixels.
#include "reporttemplate/edit/ITplCanvas.h"

#include <vector>

namespace Quorvant {

class RecordingTplCanvas : public ITplCanvas {
public:
    enum class Kind { Line, Rectangle, Ellipse, Text, Image };

    struct Call {
        Kind kind;
        TplPen pen;
        TplBrush brush;
        // Rectangle, ellipse, text and image.
        QvRect rect;
        // Line.
        QvPoint from;
        QvPoint to;
        std::string text;
        TplTextStyle style;
        // Image: the picture's own size.
        int imageWidth = 0;
        int imageHeight = 0;
    };

    void Line(const TplPen& pen, QvPoint from, QvPoint to) override;
    void Rectangle(const TplPen& pen, const TplBrush& brush, const QvRect& rect) override;
    void Ellipse(const TplPen& pen, const TplBrush& brush, const QvRect& rect) override;
    void Text(const std::string& text, const TplTextStyle& style, const QvRect& rect) override;
    void Image(const TplImage& image, const QvRect& rect) override;

    const std::vector<Call>& Calls() const { return m_calls; }
    // The calls of one kind, in order.
    std::vector<Call> Calls(Kind kind) const;
    void Clear() { m_calls.clear(); }

private:
    std::vector<Call> m_calls;
};

} // namespace Quorvant
