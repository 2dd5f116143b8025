#pragma once

namespace Quorvant {

// The sides of a rectangle.
enum tagRectSide { RECT_SIDE_BOTTOM = 1, RECT_SIDE_RIGHT = 2, RECT_SIDE_TOP = 3, RECT_SIDE_LEFT = 4 };

// The corners of a rectangle.
enum tagRectCorner {
    RECT_LEFT_BOTTOM = 1,
    RECT_RIGHT_BOTTOM = 2,
    RECT_LEFT_TOP = 3,
    RECT_RIGHT_TOP = 4
};

// A screen direction.
enum tagPosition { POSITION_LEFT = 0, POSITION_RIGHT = 1, POSITION_TOP = 2, POSITION_BOTTOM = 3 };

} // namespace Quorvant
