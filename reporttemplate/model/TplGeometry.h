#pragma once
// The rectangle and line rules the template model is built on, in page pixels with y growing
// downwards. A rectangle is stored as it was given (left may exceed right); only these
// helpers normalise one.
#include "utility/QvRect.h"
#include <functional>

namespace Quorvant {

// The point lies in the rectangle taken as stored: left and top edges inside, right and bottom
// edges outside. A rectangle with left > right or top > bottom contains nothing.
bool PtInRect(const QvRect& rect, QvPoint p);

// The rectangle with left <= right and top <= bottom.
QvRect NormalizeRect(const QvRect& rect);

// No area: width or height zero or negative.
bool IsRectEmpty(const QvRect& rect);

// The overlap of two rectangles; the empty rectangle (0, 0, 0, 0) when they do not overlap.
QvRect IntersectRect(const QvRect& a, const QvRect& b);

// Visits the integer points of the line from `from` up to, not including, `to`, one point per
// step along the longer axis; a line of length zero visits none. Stops early when the visitor
// returns false.
void LineDDA(QvPoint from, QvPoint to, const std::function<bool(QvPoint)>& visit);

} // namespace Quorvant
