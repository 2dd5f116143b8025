#pragma once
// Integer points, sizes and rectangles in device units (pixels), y growing downwards.
// A rectangle includes its left and top edges and excludes its right and bottom ones.
#include <cstdint>

namespace Quorvant {

struct QvPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const QvPoint&) const = default;
};

struct QvSize {
    int32_t cx = 0;
    int32_t cy = 0;
    bool operator==(const QvSize&) const = default;
};

struct QvRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    QvSize Size() const { return {Width(), Height()}; }
    QvPoint TopLeft() const { return {left, top}; }
    QvPoint BottomRight() const { return {right, bottom}; }
    // No area: width or height zero or negative.
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(QvPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    void Offset(int32_t dx, int32_t dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    bool operator==(const QvRect&) const = default;
};

} // namespace Quorvant
