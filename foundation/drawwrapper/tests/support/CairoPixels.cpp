/*
 * Copies a Cairo image surface or PNG into an array of 32-bit pixels, so tests can examine it
 * after the surface is gone. The constructor does the copying and ReadPng goes through it. Colour
 * queries undo Cairo's premultiplied alpha in At, on which Ink, Count and InkBox::Of are built,
 * while Argb gives the stored value.
 */
#include "drawwrapper/tests/support/CairoPixels.h"

#include <cairo.h>

#include <algorithm>

namespace Quorvant::Testing {

CairoPixels::CairoPixels(cairo_surface_t* image)
{
    // Cairo reports an unreadable PNG through an error surface, not null, so the status check
    // covers failed reads too.
    if (!image || cairo_surface_get_type(image) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_surface_status(image) != CAIRO_STATUS_SUCCESS)
        return;
    // Cairo requires a flush before its pixel memory is read directly.
    cairo_surface_flush(image);
    const cairo_format_t format = cairo_image_surface_get_format(image);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24)
        return;
    m_width = cairo_image_surface_get_width(image);
    m_height = cairo_image_surface_get_height(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    m_argb.resize(static_cast<size_t>(m_width) * m_height);
    for (int y = 0; y < m_height; ++y) {
        // The stride is in bytes and may include padding, so the row start is computed before the
        // cast.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        // RGB24 leaves the top byte undefined; setting it to 0xFF makes those pixels opaque.
        for (int x = 0; x < m_width; ++x)
            m_argb[static_cast<size_t>(y) * m_width + x] =
                format == CAIRO_FORMAT_RGB24 ? (row[x] | 0xFF000000u) : row[x];
    }
}

CairoPixels CairoPixels::ReadPng(const std::filesystem::path& path)
{
    cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
    CairoPixels pixels(image);
    cairo_surface_destroy(image);
    return pixels;
}

uint32_t CairoPixels::Argb(int x, int y) const
{
    // Outside the picture the result is 0, which At turns into black.
    return Inside(x, y) ? m_argb[static_cast<size_t>(y) * m_width + x] : 0;
}

uint8_t CairoPixels::Alpha(int x, int y) const
{
    return static_cast<uint8_t>(Argb(x, y) >> 24);
}

COLORREF CairoPixels::At(int x, int y) const
{
    const uint32_t p = Argb(x, y);
    const unsigned a = p >> 24;
    // Divides out the alpha with rounding: c = 64 and a = 128 give (16320 + 64) / 128 = 128. Zero
    // alpha would divide by zero, so it gives 0.
    auto channel = [a](unsigned c) {
        return static_cast<uint8_t>(a == 0 ? 0 : std::min(255u, (c * 255 + a / 2) / a));
    };
    return RGB(channel((p >> 16) & 0xFF), channel((p >> 8) & 0xFF), channel(p & 0xFF));
}

// x1 and y1 are exclusive, and the area is clipped to the picture.
int CairoPixels::Ink(COLORREF background, int x0, int y0, int x1, int y1) const
{
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(m_height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(m_width, x1); ++x)
            n += At(x, y) != background ? 1 : 0;
    return n;
}

int CairoPixels::Count(COLORREF color, int x0, int y0, int x1, int y1) const
{
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(m_height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(m_width, x1); ++x)
            n += At(x, y) == color ? 1 : 0;
    return n;
}

InkBox InkBox::Of(const CairoPixels& pixels, COLORREF background)
{
    InkBox box;
    for (int y = 0; y < pixels.Height(); ++y)
        for (int x = 0; x < pixels.Width(); ++x)
            if (pixels.At(x, y) != background) {
                // Here x1 and y1 are the last ink pixels themselves, so inclusive. Without ink the
                // box keeps its initial values.
                box.x0 = std::min(box.x0, x);
                box.y0 = std::min(box.y0, y);
                box.x1 = std::max(box.x1, x);
                box.y1 = std::max(box.y1, y);
            }
    return box;
}

} // namespace Quorvant::Testing
