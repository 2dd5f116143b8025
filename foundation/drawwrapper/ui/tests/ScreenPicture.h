#pragma once
// Window tests: what the X server's screen shows now in a window's client area.
//
// The toolkit keeps one Cairo surface of the screen for the whole process, and Cairo reads a
// surface that it did not draw on itself only once: a second picture of the screen would give
// the first one again (the windows of an earlier test, long gone) unless the surface is told
// that others drew on it since.
#include <cairo.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/window.h>

namespace Quorvant::Testing {

inline wxImage ScreenPicture(wxWindow* window)
{
    const wxSize size = window->GetClientSize();
    const wxPoint origin = window->ClientToScreen(wxPoint(0, 0));
    wxBitmap picture(size.x, size.y, 24);
    {
        wxScreenDC screen;
        if (auto* context = static_cast<cairo_t*>(screen.GetImpl()->GetCairoContext()))
            cairo_surface_mark_dirty(cairo_get_target(context));
        wxMemoryDC memory(picture);
        memory.Blit(0, 0, size.x, size.y, &screen, origin.x, origin.y);
    }
    return picture.ConvertToImage();
}

} // namespace Quorvant::Testing
