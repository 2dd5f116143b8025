/*
 * Builds Cairo image surfaces from encoded picture bytes, from a rendered bar code or by
 * stretching an existing image. Decode runs the gdk-pixbuf loader and copies its result through
 * SurfaceFromPixbuf, while FromBarCode packs the pixels itself. Each path checks the surface, then
 * gives its reference to the private constructor, and the destructor releases it; a failure yields
 * an empty pointer. The sharp flag chooses the filter in Scaled and passes to the copy.
 */
#include "reporttemplate/edit/TplImage.h"

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdint>
#include <memory>

namespace Quorvant {

namespace {

struct LoaderDeleter {
    void operator()(GdkPixbufLoader* loader) const { g_object_unref(loader); }
};

// Copies a pixbuf into a new ARGB32 surface, premultiplying the alpha as Cairo wants it.
cairo_surface_t* SurfaceFromPixbuf(GdkPixbuf* pixbuf)
{
    const int width = gdk_pixbuf_get_width(pixbuf), height = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf), stride = gdk_pixbuf_get_rowstride(pixbuf);
    const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
    // The loop below reads one byte per sample, three samples per pixel and a fourth for alpha.
    if (gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || channels < (alpha ? 4 : 3))
        return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports a failed creation by a surface in an error state, not by a null pointer.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // Cairo requires a flush before its pixels are written directly and mark_dirty afterwards.
    cairo_surface_flush(surface);
    const guchar* source = gdk_pixbuf_read_pixels(pixbuf);
    unsigned char* target = cairo_image_surface_get_data(surface);
    const int targetStride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        // Rows are found by stride, since they may end in padding.
        const guchar* in = source + static_cast<size_t>(y) * stride;
        auto* out = reinterpret_cast<uint32_t*>(target + static_cast<size_t>(y) * targetStride);
        for (int x = 0; x < width; ++x, in += channels) {
            const unsigned a = alpha ? in[3] : 255;
            // Adding 127 rounds to the nearest value: 201 at alpha 128 gives 25855 / 255 = 101,
            // where plain division would give 100.
            const auto premultiply = [a](unsigned c) { return (c * a + 127) / 255; };
            out[x] = (a << 24) | (premultiply(in[0]) << 16) | (premultiply(in[1]) << 8) | premultiply(in[2]);
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

} // namespace

// Takes over the caller's reference, so the caller must not destroy the surface.
TplImage::TplImage(cairo_surface_t* surface, bool sharp)
    : m_surface(surface)
    , m_width(cairo_image_surface_get_width(surface))
    , m_height(cairo_image_surface_get_height(surface))
    , m_sharp(sharp)
{
}

TplImage::~TplImage()
{
    cairo_surface_destroy(m_surface);
}

TplImagePtr TplImage::Decode(const void* bytes, size_t size)
{
    if (!bytes || size == 0)
        return TplImagePtr();
    std::unique_ptr<GdkPixbufLoader, LoaderDeleter> loader(gdk_pixbuf_loader_new());
    GError* error = nullptr;
    const bool written = gdk_pixbuf_loader_write(loader.get(), static_cast<const guchar*>(bytes), size, &error);
    // Also resets error to null, which the next call needs in order to report into it.
    g_clear_error(&error);
    // Closed in any case, so that the loader releases what it holds.
    const bool closed = gdk_pixbuf_loader_close(loader.get(), &error);
    g_clear_error(&error);
    // The loader owns this pixbuf, so its pixels are copied before the loader goes and it is not
    // released here.
    GdkPixbuf* pixbuf = written && closed ? gdk_pixbuf_loader_get_pixbuf(loader.get()) : nullptr;
    if (!pixbuf)
        return TplImagePtr();
    cairo_surface_t* surface = SurfaceFromPixbuf(pixbuf);
    return surface ? TplImagePtr(new TplImage(surface, false)) : TplImagePtr();
}

TplImagePtr TplImage::Scaled(QvSize size) const
{
    if (size.cx <= 0 || size.cy <= 0)
        return TplImagePtr();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.cx, size.cy);
    cairo_t* cr = cairo_create(surface);
    // Maps the whole source onto the target: 100 pixels stretched to 250 give a factor of 2.5.
    cairo_scale(cr, static_cast<double>(size.cx) / m_width, static_cast<double>(size.cy) / m_height);
    cairo_set_source_surface(cr, m_surface, 0, 0);
    cairo_pattern_t* pattern = cairo_get_source(cr);
    // Repeats the edge pixels outward, so that filtering at the border does not mix in
    // transparency.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pattern, m_sharp ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_GOOD);
    // Replaces the target's pixels instead of blending, so the alpha carries over.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    if (!ok || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return TplImagePtr();
    }
    return TplImagePtr(new TplImage(surface, m_sharp));
}

TplImagePtr TplImage::FromBarCode(const BarCodeBitmap& bitmap)
{
    // Three bytes are needed per pixel: 200 by 50 takes 30000.
    if (bitmap.width <= 0 || bitmap.height <= 0 ||
        bitmap.rgb.size() < static_cast<size_t>(bitmap.width) * bitmap.height * 3)
        return TplImagePtr();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, bitmap.width, bitmap.height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return TplImagePtr();
    }
    cairo_surface_flush(surface);
    unsigned char* target = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* in = bitmap.rgb.data();
    for (int y = 0; y < bitmap.height; ++y) {
        auto* out = reinterpret_cast<uint32_t*>(target + static_cast<size_t>(y) * stride);
        // The input pointer runs on from row to row, so the source rows must follow each other
        // without padding.
        for (int x = 0; x < bitmap.width; ++x, in += 3)
            out[x] = 0xFF000000u | (uint32_t(in[0]) << 16) | (uint32_t(in[1]) << 8) | in[2];
    }
    cairo_surface_mark_dirty(surface);
    return TplImagePtr(new TplImage(surface, true));
}

} // namespace Quorvant
