/*
 * Draws character codes 0 to 255 with Pango and Cairo in memory, reduces them to 1-bit bitmaps and
 * compiles these into OpenGL display lists. The rasterising needs no GL context and its result is
 * kept for the whole process, while Compile runs with a context current and builds a separate
 * block of lists on each successful call. The list for a code is the returned base plus that code,
 * so the glyph vector must stay complete and in code order.
 */
#include "drawwrapper/GlyphBlock.h"

#include <GL/gl.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <memory>
#include <string>

namespace Quorvant {

namespace {

// Takes the library's free function as a template argument, so an Owned pointer stores no function
// pointer and releases its object on early returns too.
template <class T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
template <class T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, Deleter<T, Free>>;

// The void pointer parameter lets one deleter serve the font map, the context and the layout,
// which are all GObjects.
struct GObjectDeleter {
    void operator()(void* p) const { g_object_unref(p); }
};

bool IsControlCode(int code)
{
    return code < 0x20 || (code >= 0x7F && code < 0xA0);
}

// Two bytes are enough because codes stop at 255: 0xE9 becomes 0xC3 (0xC0 | 3) and 0xA9 (0x80 |
// 0x29).
std::string Utf8Of(int code)
{
    std::string s;
    if (code < 0x80) {
        s.push_back(static_cast<char>(code));
    } else {
        s.push_back(static_cast<char>(0xC0 | (code >> 6)));
        s.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
    return s;
}

// Renders the layout's ink into an A8 surface and thresholds it into the bitmap.
bool Rasterise(PangoLayout* layout, const PangoRectangle& ink, GlyphBitmap& glyph)
{
    Owned<cairo_surface_t, cairo_surface_destroy> surface(
        cairo_image_surface_create(CAIRO_FORMAT_A8, ink.width, ink.height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return false;
    Owned<cairo_t, cairo_destroy> cr(cairo_create(surface.get()));
    // Moves the ink's upper-left corner to the surface origin; the surface is only as large as the
    // ink.
    cairo_translate(cr.get(), -ink.x, -ink.y);
    cairo_set_source_rgba(cr.get(), 0, 0, 0, 1);
    pango_cairo_show_layout(cr.get(), layout);
    cairo_surface_flush(surface.get());
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
        return false;

    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    const int rowBytes = (ink.width + 7) / 8;
    glyph.width = ink.width;
    glyph.height = ink.height;
    glyph.bits.assign(static_cast<size_t>(rowBytes) * ink.height, 0);
    for (int row = 0; row < ink.height; ++row) {
        // Cairo stores the top row first and glBitmap reads the bottom row first, so the rows are
        // flipped. A pixel of at least half coverage sets its bit: x = 9 goes to byte 1, mask
        // 0x40.
        const unsigned char* src = data + static_cast<ptrdiff_t>(ink.height - 1 - row) * stride;
        unsigned char* dst = glyph.bits.data() + static_cast<ptrdiff_t>(row) * rowBytes;
        for (int x = 0; x < ink.width; ++x)
            if (src[x] >= 128)
                dst[x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
    }
    return true;
}

// All or nothing: one glyph that fails to render empties the whole result.
std::vector<GlyphBitmap> RasteriseAll()
{
    std::unique_ptr<PangoFontMap, GObjectDeleter> fontMap(pango_cairo_font_map_new());
    if (!fontMap)
        return {};
    std::unique_ptr<PangoContext, GObjectDeleter> context(pango_font_map_create_context(fontMap.get()));
    Owned<cairo_font_options_t, cairo_font_options_destroy> options(cairo_font_options_create());
    cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_ON);
    pango_cairo_context_set_font_options(context.get(), options.get());

    Owned<PangoFontDescription, pango_font_description_free> font(
        pango_font_description_from_string(GlyphBlock::kFamily));
    // An absolute size is in device units, so glyphs stay 13 pixels high in font size whatever the
    // screen resolution.
    pango_font_description_set_absolute_size(font.get(), GlyphBlock::kPixelSize * PANGO_SCALE);
    std::unique_ptr<PangoLayout, GObjectDeleter> layout(pango_layout_new(context.get()));
    pango_layout_set_font_description(layout.get(), font.get());

    std::vector<GlyphBitmap> glyphs(GlyphBlock::kCount);
    for (int code = 0; code < GlyphBlock::kCount; ++code) {
        if (IsControlCode(code))
            continue;
        const std::string text = Utf8Of(code);
        pango_layout_set_text(layout.get(), text.c_str(), static_cast<int>(text.size()));
        PangoRectangle ink;
        PangoRectangle logical;
        pango_layout_get_pixel_extents(layout.get(), &ink, &logical);
        const int baseline = pango_layout_get_baseline(layout.get()) / PANGO_SCALE;
        GlyphBitmap& glyph = glyphs[static_cast<size_t>(code)];
        glyph.advance = static_cast<float>(logical.width);
        if (ink.width <= 0 || ink.height <= 0)
            continue; // a blank: only the advance
        if (!Rasterise(layout.get(), ink, glyph))
            return {};
        // Extents are measured from the layout's top, y downwards. With ink.y 3, height 10 and
        // baseline 12, yOrigin is 1: one row lies below the baseline.
        glyph.xOrigin = static_cast<float>(-ink.x);
        glyph.yOrigin = static_cast<float>(ink.y + ink.height - baseline);
    }
    return glyphs;
}

} // namespace

const std::vector<GlyphBitmap>& GlyphBlock::Glyphs()
{
    // Initialised on the first call only, so an empty result after a failure is kept as well and
    // is not retried.
    static const std::vector<GlyphBitmap> glyphs = RasteriseAll();
    return glyphs;
}

unsigned GlyphBlock::Compile()
{
    const std::vector<GlyphBitmap>& glyphs = Glyphs();
    if (glyphs.size() != kCount)
        return 0;
    // Discards errors left by earlier calls, which the check at the end would otherwise blame on
    // the glyphs.
    while (glGetError() != GL_NO_ERROR) {
    }
    const GLuint base = glGenLists(kCount);
    if (base == 0)
        return 0;
    // The unpack state is read when a list is compiled: rows are byte-aligned.
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A blank still needs bits to point at: a list compiler may take null for a failed
    // allocation.
    static const GLubyte blank = 0;
    // Control codes and blanks get a list too, which keeps base + code valid for the whole range.
    for (int code = 0; code < kCount; ++code) {
        const GlyphBitmap& g = glyphs[static_cast<size_t>(code)];
        glNewList(base + static_cast<GLuint>(code), GL_COMPILE);
        glBitmap(g.width, g.height, g.xOrigin, g.yOrigin, g.advance, 0.0f,
                 g.bits.empty() ? &blank : g.bits.data());
        glEndList();
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    if (glGetError() != GL_NO_ERROR) {
        glDeleteLists(base, kCount);
        return 0;
    }
    return base;
}

} // namespace Quorvant
