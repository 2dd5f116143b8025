#pragma once

typedef struct _cairo_surface cairo_surface_t;

namespace Quorvant {

// The window of a GplusViewPort in window mode. A window can be painted only when the
// toolkit asks for it, so the window keeps the last picture presented and paints it from
// its own paint handler ("drawwrapper/ui/WindowPicture.h" is the wx implementation).
class PictureWindow {
public:
    PictureWindow() = default;
    PictureWindow(const PictureWindow&) = delete;
    PictureWindow& operator=(const PictureWindow&) = delete;
    virtual ~PictureWindow() = default;

    // The client size in pixels; false when the window is gone.
    virtual bool GetClientSize(int& width, int& height) const = 0;
    // Keeps a copy of the picture's top-left width x height pixels and has the window
    // repaint itself with it. False when the window is gone or the copy fails.
    virtual bool Present(cairo_surface_t* picture, int width, int height) = 0;
};

} // namespace Quorvant
