/*
 * Pairs a Cairo context with the ARGB32 image it draws on and swaps both together when a larger
 * picture is needed. CreateMemoryDC starts on an empty 0 x 0 image, so a context exists before any
 * size is known, and leaves the real picture to ReSize. ReSize and RenewContext build the
 * replacement first and drop the old objects only once it works, so a failure leaves the previous
 * state usable. ReleaseRes gives back the reference held by each pointer.
 */
#include "drawwrapper/MemDC.h"

#include <cairo.h>

namespace Quorvant {
namespace {

// Does not return null: Cairo reports failure through a surface in an error state, which the
// caller has to check and still destroy.
cairo_surface_t* NewPicture(cairo_t* reference, int width, int height)
{
    if (reference && cairo_status(reference) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_t* similar = cairo_surface_create_similar_image(
            cairo_get_target(reference), CAIRO_FORMAT_ARGB32, width, height);
        // A finished target (a closed PDF file) offers none: a plain image serves as well.
        if (cairo_surface_status(similar) == CAIRO_STATUS_SUCCESS &&
            cairo_surface_get_type(similar) == CAIRO_SURFACE_TYPE_IMAGE)
            return similar;
        cairo_surface_destroy(similar);
    }
    return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
}

bool IsOk(cairo_surface_t* surface)
{
    return surface && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
}

} // namespace

MemDC::~MemDC()
{
    ReleaseRes();
}

int MemDC::CreateMemoryDC(cairo_t* reference, int width, int height)
{
    if (m_context)
        return 0;
    m_initial = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0);
    m_context = cairo_create(m_initial);
    if (cairo_status(m_context) != CAIRO_STATUS_SUCCESS) {
        ReleaseRes();
        return 0;
    }
    // The extra reference keeps the caller's context alive, because each later ReSize asks it for
    // a similar image.
    m_reference = reference ? cairo_reference(reference) : nullptr;
    return ReSize(width, height);
}

int MemDC::ReSize(int width, int height)
{
    if (width <= 0 || height <= 0)
        return 1;
    if (!m_context)
        return 0;
    // Both sides must fit. A 200 x 100 bitmap asked for 100 x 150 is replaced by one of exactly
    // 100 x 150, so the width drops.
    if (m_bitmap && Width() >= width && Height() >= height)
        return 1;
    cairo_surface_t* bitmap = NewPicture(m_reference, width, height);
    if (!IsOk(bitmap)) {
        cairo_surface_destroy(bitmap);
        return 0;
    }
    cairo_t* context = cairo_create(bitmap);
    if (cairo_status(context) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(context);
        cairo_surface_destroy(bitmap);
        return 0;
    }
    // Old pixels are not copied, so the picture has to be drawn again after a replacement.
    cairo_destroy(m_context);
    if (m_bitmap)
        cairo_surface_destroy(m_bitmap);
    m_context = context;
    m_bitmap = bitmap;
    return 1;
}

int MemDC::ReleaseRes()
{
    if (m_context)
        cairo_destroy(m_context);
    if (m_bitmap)
        cairo_surface_destroy(m_bitmap);
    if (m_initial)
        cairo_surface_destroy(m_initial);
    if (m_reference)
        cairo_destroy(m_reference);
    m_context = nullptr;
    m_bitmap = nullptr;
    m_initial = nullptr;
    m_reference = nullptr;
    return 1;
}

int MemDC::Width() const
{
    return m_bitmap ? cairo_image_surface_get_width(m_bitmap) : 0;
}

int MemDC::Height() const
{
    return m_bitmap ? cairo_image_surface_get_height(m_bitmap) : 0;
}

int MemDC::RenewContext()
{
    if (!m_context)
        return 0;
    // The new context starts with Cairo's defaults; source, line width, clip and transformation of
    // the old one are lost.
    cairo_t* context = cairo_create(m_bitmap ? m_bitmap : m_initial);
    if (cairo_status(context) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(context);
        return 0;
    }
    cairo_destroy(m_context);
    m_context = context;
    return 1;
}

bool MemDC::WritePng(const std::filesystem::path& path, int width, int height) const
{
    if (!m_bitmap || width <= 0 || height <= 0 || width > Width() || height > Height())
        return false;
    // Pending drawing must reach memory before the pixels are read directly. Passing the full
    // bitmap's stride keeps the rows aligned when the corner is narrower.
    cairo_surface_flush(m_bitmap);
    // A view of the corner, sharing the bitmap's pixels.
    cairo_surface_t* corner = cairo_image_surface_create_for_data(
        cairo_image_surface_get_data(m_bitmap), CAIRO_FORMAT_ARGB32, width, height,
        cairo_image_surface_get_stride(m_bitmap));
    const bool ok = IsOk(corner) &&
                    cairo_surface_write_to_png(corner, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(corner);
    return ok;
}

} // namespace Quorvant
