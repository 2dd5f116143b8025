#pragma once
// What the template drawers draw on, in device pixels with y growing downwards. Every call
// takes the pen, brush or text style it draws with, so that no call leaves a state behind
// for the next.
#include "reporttemplate/edit/TplCanvasStyle.h"
#include "reporttemplate/edit/TplImage.h"
#include "utility/QvRect.h"

#include <string>

namespace Quorvant {

class ITplCanvas {
public:
    virtual ~ITplCanvas() = default;

    // From one point to the other, the end point not included.
    virtual void Line(const TplPen& pen, QvPoint from, QvPoint to) = 0;
    // The rectangle's pixels from left and top up to, not including, right and bottom (taken
    // normalised): filled with the brush, outlined with the pen.
    virtual void Rectangle(const TplPen& pen, const TplBrush& brush, const QvRect& rect) = 0;
    // The ellipse inscribed in the rectangle.
    virtual void Ellipse(const TplPen& pen, const TplBrush& brush, const QvRect& rect) = 0;
    // Plain text on a transparent background, top-aligned, cut at the rectangle.
    virtual void Text(const std::string& text, const TplTextStyle& style, const QvRect& rect) = 0;
    // The whole picture stretched into the rectangle, blended by its alpha.
    virtual void Image(const TplImage& image, const QvRect& rect) = 0;
};

} // namespace Quorvant
