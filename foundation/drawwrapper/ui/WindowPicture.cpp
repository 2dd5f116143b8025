/*
 * Keeps a private copy of the last picture presented and paints the window from it, so a repaint
 * needs nothing from the caller. Present replaces the copy and forces a paint event; OnPaint
 * passes its DC to PaintOn, which copies through Cairo where DcTarget finds a context and
 * otherwise through a wxImage. The kept surface belongs to this object and is destroyed on
 * replacement or in the destructor.
 */
#include "drawwrapper/ui/WindowPicture.h"

#include "drawwrapper/ui/DcTarget.h"

#include <cairo.h>
#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/image.h>

namespace Quorvant {
namespace {

// The picture's top-left corner as a wx image, for DCs without a Cairo context.
wxImage ToImage(cairo_surface_t* picture, int width, int height)
{
    // Cairo requires a flush before the pixels of a surface are read directly.
    cairo_surface_flush(picture);
    wxImage image(width, height, false);
    image.InitAlpha();
    const unsigned char* data = cairo_image_surface_get_data(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const uint32_t p = row[x];
            const unsigned a = p >> 24;
            auto channel = [a](unsigned c) {
                // Cairo stores premultiplied channels and wxImage wants plain ones, so each is
                // divided by alpha with rounding: c = 64 at a = 128 gives (16320 + 64) / 128 =
                // 128. Alpha 0 would divide by zero and gives 0.
                return static_cast<unsigned char>(a == 0 ? 0 : (c * 255 + a / 2) / a);
            };
            image.SetRGB(x, y, channel((p >> 16) & 0xFF), channel((p >> 8) & 0xFF), channel(p & 0xFF));
            image.SetAlpha(x, y, static_cast<unsigned char>(a));
        }
    }
    return image;
}

} // namespace

WindowPicture::WindowPicture(wxWindow* window) : m_window(window)
{
    if (window)
        window->Bind(wxEVT_PAINT, &WindowPicture::OnPaint, this);
}

WindowPicture::~WindowPicture()
{
    // The weak reference is null once the window is gone, and its handlers went with it.
    if (m_window)
        m_window->Unbind(wxEVT_PAINT, &WindowPicture::OnPaint, this);
    if (m_picture)
        cairo_surface_destroy(m_picture);
}

bool WindowPicture::GetClientSize(int& width, int& height) const
{
    if (!m_window)
        return false;
    m_window->GetClientSize(&width, &height);
    return true;
}

bool WindowPicture::Present(cairo_surface_t* picture, int width, int height)
{
    if (!m_window || !picture || width <= 0 || height <= 0)
        return false;
    // The new copy is completed before the old one is released, so a failed copy leaves the
    // previous picture and its size in place.
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (!DrawTarget::OnSurface(copy).CopyPicture(picture, width, height)) {
        cairo_surface_destroy(copy);
        return false;
    }
    if (m_picture)
        cairo_surface_destroy(m_picture);
    m_picture = copy;
    m_width = width;
    m_height = height;
    m_window->Refresh(false);
    // Update has the paint handler run now, not at the next idle moment, so the members above must
    // already hold the new picture.
    m_window->Update();
    return true;
}

bool WindowPicture::PaintOn(wxDC& dc) const
{
    if (!m_picture)
        return false;
    const DrawTarget target = DcTarget(dc);
    if (target.IsOk())
        return target.CopyPicture(m_picture, m_width, m_height);
    dc.DrawBitmap(wxBitmap(ToImage(m_picture, m_width, m_height)), 0, 0, false);
    return true;
}

void WindowPicture::OnPaint(wxPaintEvent&)
{
    // A paint handler has to create a wxPaintDC even when there is no picture to paint yet.
    wxPaintDC dc(m_window.get());
    PaintOn(dc);
}

} // namespace Quorvant
