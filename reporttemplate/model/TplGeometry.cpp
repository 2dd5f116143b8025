/*
 * Rectangle helpers and a line walker on whole pixels. PtInRect, IsRectEmpty and the overlap test
 * all rest on QvRect's own rules.
 */
#include "reporttemplate/model/TplGeometry.h"

#include <algorithm>
#include <cstdlib>

namespace Quorvant {

bool PtInRect(const QvRect& rect, QvPoint p)
{
    return rect.Contains(p);
}

QvRect NormalizeRect(const QvRect& rect)
{
    return {std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
        std::max(rect.top, rect.bottom)};
}

bool IsRectEmpty(const QvRect& rect)
{
    return rect.IsEmpty();
}

QvRect IntersectRect(const QvRect& a, const QvRect& b)
{
    const QvRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
        std::min(a.bottom, b.bottom)};
    // Rectangles that merely share an edge do not overlap: 0 to 10 and 10 to 20 leave a width of
    // 0.
    return r.IsEmpty() ? QvRect{} : r;
}

void LineDDA(QvPoint from, QvPoint to, const std::function<bool(QvPoint)>& visit)
{
    // Midpoint stepping along the longer axis; the shorter axis steps once the accumulated
    // error passes half a pixel (ties stay on the current row or column).
    const int dx = std::abs(to.x - from.x);
    const int dy = std::abs(to.y - from.y);
    const int sx = to.x < from.x ? -1 : 1;
    const int sy = to.y < from.y ? -1 : 1;
    const bool xMajor = dx > dy;
    const int major = xMajor ? dx : dy;
    const int minor = xMajor ? dy : dx;
    // The error is kept in whole numbers, scaled by twice the longer length. From (0, 0) to (4, 2)
    // it starts at 0 and the points visited are (0, 0), (1, 0), (2, 1) and (3, 1).
    int error = 2 * minor - major;
    QvPoint p = from;
    for (int step = 0; step < major; ++step) {
        if (!visit(p))
            return;
        if (error > 0) {
            (xMajor ? p.y : p.x) += xMajor ? sy : sx;
            error -= 2 * major;
        }
        error += 2 * minor;
        (xMajor ? p.x : p.y) += xMajor ? sx : sy;
    }
}

} // namespace Quorvant
