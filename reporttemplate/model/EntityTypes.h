#pragma once
// The enumerations of template entities: their kinds (stored in the report library), the
// sides and grips of their rectangles, line styles, text justification and the cursor shown
// over a grip.

namespace Quorvant {

enum tagEntityType : int {
    ENTITY_STATIC_TEXT = 1,
    ENTITY_FIELD = 2,
    ENTITY_STATIC_IMAGE = 3,
    ENTITY_DYNAMIC_IMAGE = 4,
    ENTITY_GRID = 5,
    ENTITY_GRID_COLUMN = 6,
    ENTITY_LINE = 7,
    ENTITY_BOX = 8,
    ENTITY_ELLIPSE = 9,
    ENTITY_LABEL = 10,
    ENTITY_BARCODE = 11,
};

enum tagEntitySide : int {
    SIDE_BOTTOM = 1,
    SIDE_RIGHT = 2,
    SIDE_TOP = 3,
    SIDE_LEFT = 4,
};

// What a page point hits: nothing, the body, or one of the eight grips.
enum tagEntityGrip : int {
    GRIP_NONE = 0,
    GRIP_BODY = 1,
    GRIP_TOP_LEFT = 2,
    GRIP_TOP_MIDDLE = 3,
    GRIP_TOP_RIGHT = 4,
    GRIP_BOTTOM_LEFT = 5,
    GRIP_BOTTOM_MIDDLE = 6,
    GRIP_BOTTOM_RIGHT = 7,
    GRIP_MIDDLE_LEFT = 8,
    GRIP_MIDDLE_RIGHT = 9,
};

// Equal to the pen styles solid, dash and dot.
enum tagLineStyle : int {
    LINE_STYLE_SOLID = 0,
    LINE_STYLE_DASHED = 1,
    LINE_STYLE_DOTTED = 2,
};

// The horizontal alignment of a text entity.
enum tagTextJustType : int {
    TEXT_JUST_LEFT = 0,
    TEXT_JUST_CENTER = 1,
    TEXT_JUST_RIGHT = 2,
};

// The cursor shown over a grip; the designer maps it to the toolkit's cursors.
enum class TplCursor : int {
    None = 0,
    SizeAll,
    SizeNWSE,
    SizeNS,
    SizeNESW,
    SizeWE,
};

} // namespace Quorvant
