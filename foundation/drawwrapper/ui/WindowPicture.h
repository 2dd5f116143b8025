#pragma once

#include "drawwrapper/PictureWindow.h"

#include <wx/weakref.h>
#include <wx/window.h>

class wxDC;
class wxPaintEvent;

namespace Quorvant {

// A GplusViewPort's window in window mode: keeps the last picture presented and paints the
// window with it from a paint handler of its own (bound on construction, unbound on
// destruction). The window owns its painting while bound: its own paint handlers are not
// called. A window destroyed first makes GetClientSize and Present fail. UI thread only.
class WindowPicture : public PictureWindow {
public:
    explicit WindowPicture(wxWindow* window);
    ~WindowPicture() override;

    bool GetClientSize(int& width, int& height) const override;
    // Copies the picture, refreshes the window and has it repainted at once.
    bool Present(cairo_surface_t* picture, int width, int height) override;

    // Paints the kept picture at (0, 0) of the DC; false before the first Present.
    bool PaintOn(wxDC& dc) const;
    wxWindow* GetWindow() const { return m_window.get(); }

private:
    void OnPaint(wxPaintEvent& event);

    wxWeakRef<wxWindow> m_window;
    cairo_surface_t* m_picture = nullptr;
    int m_width = 0;
    int m_height = 0;
};

} // namespace Quorvant
