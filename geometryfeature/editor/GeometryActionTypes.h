#pragma once
// The action ids of the geometry editor: the commands of the drawing, editing and zoom
// menus, and the values that the actions' GetActionType answers.
namespace Quorvant {

// Drawing commands (SetDrawAction). 13 is not assigned.
enum tagDrawActionType {
    DRAW_LINE = 1,
    DRAW_MULTILINE = 2,
    DRAW_EXPLODED_RECT = 3,
    DRAW_RECT = 4,
    DRAW_ARC = 5,
    DRAW_ARC_BY_3PTS = 6,
    DRAW_ROUNDCORNER = 7,
    DRAW_EXPLODED_ROUNDCORNER = 8,
    DRAW_CIRCLE = 9,
    DRAW_ELLIPSE = 10,
    DRAW_SINGLED = 11,
    DRAW_LINEARRAY = 12,
    DRAW_TRIANGLE = 18,
    DRAW_DOUBLED = 19,
    DRAW_OBROUND = 22,
    DRAW_RADSLOT = 30,
    DRAW_ARCARRAY = 31,
    DRAW_CIRCLEARRAY = 32,
    DRAW_GRIDARRAY = 33
};

// Editing commands (SetEditAction). 51 is the type of the loop display action, which the
// host creates; SetEditAction never does.
enum tagEditActionType {
    EDIT_SELECT = 50,
    EDIT_SELECT_LOOP = 51,
    EDIT_DELETE = 60,
    EDIT_EXPLODE = 61,
    EDIT_COPY = 62,
    EDIT_MOVE = 63,
    EDIT_ROTATE = 64,
    EDIT_OFFSET_LOOP = 65
};

// Zoom commands (SetViewAction).
enum tagViewActionType {
    VIEW_ZOOM_IN = -2,
    VIEW_ZOOM_OUT = -3
};

} // namespace Quorvant
