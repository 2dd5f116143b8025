#include "reporttemplate/edit/CairoTplCanvas.h"

#include "drawwrapper/PangoFont.h"
#include "reporttemplate/model/TplGeometry.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace Quorvant {

namespace {

// The colour swapped from 0x00BBGGRR at the library's edge.
void SetColor(cairo_t* cr, COLORREF color)
{
    cairo_set_source_rgb(cr, GetRValue(color) / 255.0, GetGValue(color) / 255.0, GetBValue(color) / 255.0);
}

int PenWidth(const TplPen& pen)
{
    return std::max(pen.width, 1);
}

// Odd widths sit on pixel centres, so that a one-pixel line covers one pixel column or row.
double PenOffset(const TplPen& pen)
{
    return PenWidth(pen) % 2 ? 0.5 : 0.0;
}

void SetPen(cairo_t* cr, const TplPen& pen)
{
    const double width = PenWidth(pen);
    SetColor(cr, pen.color);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    // The proportions of the dash and the dot of the usual pen styles, grown with the width.
    if (pen.style == LINE_STYLE_DASHED) {
        const double dashes[] = {18 * width, 6 * width};
        cairo_set_dash(cr, dashes, 2, 0);
    } else if (pen.style == LINE_STYLE_DOTTED) {
        const double dots[] = {3 * width, 3 * width};
        cairo_set_dash(cr, dots, 2, 0);
    }
}

class SavedState {
public:
    explicit SavedState(cairo_t* cr) : m_cr(cr) { cairo_save(cr); }
    ~SavedState() { cairo_restore(m_cr); }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

private:
    cairo_t* m_cr;
};

} // namespace

CairoTplCanvas::CairoTplCanvas(DrawTarget target)
    : m_target(std::move(target))
{
}

void CairoTplCanvas::Line(const TplPen& pen, QvPoint from, QvPoint to)
{
    if (pen.none || !m_target.IsOk() || from == to)
        return;
    cairo_t* cr = m_target.Context();
    SavedState saved(cr);
    SetPen(cr, pen);
    const double offset = PenOffset(pen);
    // The end point is left out: the line stops one pixel short of it along its longer axis.
    const double dx = to.x - from.x, dy = to.y - from.y;
    const double length = std::max(std::abs(dx), std::abs(dy));
    const double endX = to.x - dx / length, endY = to.y - dy / length;
    cairo_move_to(cr, from.x + offset, from.y + offset);
    cairo_line_to(cr, endX + offset, endY + offset);
    // A line of one pixel's length still covers its first pixel.
    if (length == 1)
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    cairo_stroke(cr);
}

void CairoTplCanvas::Shape(const TplPen& pen, const TplBrush& brush, const QvRect& given, bool ellipse)
{
    // Entities keep their rectangles as drawn, right of left or not; a shape is drawn the
    // same either way.
    const QvRect rect = NormalizeRect(given);
    if (!m_target.IsOk() || rect.IsEmpty())
        return;
    cairo_t* cr = m_target.Context();
    SavedState saved(cr);
    const auto path = [cr, ellipse](double x, double y, double w, double h) {
        cairo_new_path(cr);
        if (!ellipse) {
            cairo_rectangle(cr, x, y, w, h);
            return;
        }
        cairo_save(cr);
        cairo_translate(cr, x + w / 2, y + h / 2);
        cairo_scale(cr, std::max(w / 2, 0.01), std::max(h / 2, 0.01));
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
    };
    if (!brush.none) {
        SetColor(cr, brush.color);
        path(rect.left, rect.top, rect.Width(), rect.Height());
        cairo_fill(cr);
    }
    if (!pen.none) {
        SetPen(cr, pen);
        const double offset = PenOffset(pen);
        path(rect.left + offset, rect.top + offset, rect.Width() - 1, rect.Height() - 1);
        cairo_stroke(cr);
    }
}

void CairoTplCanvas::Rectangle(const TplPen& pen, const TplBrush& brush, const QvRect& rect)
{
    Shape(pen, brush, rect, false);
}

void CairoTplCanvas::Ellipse(const TplPen& pen, const TplBrush& brush, const QvRect& rect)
{
    Shape(pen, brush, rect, true);
}

void CairoTplCanvas::Text(const std::string& text, const TplTextStyle& style, const QvRect& rect)
{
    if (text.empty() || !m_target.IsOk() || rect.IsEmpty())
        return;
    cairo_t* cr = m_target.Context();
    SavedState saved(cr);
    cairo_rectangle(cr, rect.left, rect.top, rect.Width(), rect.Height());
    cairo_clip(cr);

    PangoLayout* layout = pango_cairo_create_layout(cr);
    SetFontDescription(layout, style.font);
    pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
    const PangoAlignment alignment = style.justification == TEXT_JUST_CENTER ? PANGO_ALIGN_CENTER
                                     : style.justification == TEXT_JUST_RIGHT ? PANGO_ALIGN_RIGHT
                                                                               : PANGO_ALIGN_LEFT;
    pango_layout_set_alignment(layout, alignment);
    double x = rect.left;
    if (style.wordWrap) {
        pango_layout_set_width(layout, rect.Width() * PANGO_SCALE);
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
    } else {
        // Unwrapped lines are placed by hand: a line wider than the rectangle overhangs both
        // sides when centred, the left side when right-aligned.
        PangoRectangle logical;
        pango_layout_get_pixel_extents(layout, nullptr, &logical);
        if (alignment == PANGO_ALIGN_CENTER)
            x = rect.left + (rect.Width() - logical.width) / 2.0;
        else if (alignment == PANGO_ALIGN_RIGHT)
            x = rect.right - logical.width;
    }
    SetColor(cr, style.color);
    cairo_move_to(cr, x, rect.top);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
}

void CairoTplCanvas::Image(const TplImage& image, const QvRect& rect)
{
    if (!m_target.IsOk() || rect.IsEmpty() || image.GetWidth() <= 0 || image.GetHeight() <= 0)
        return;
    cairo_t* cr = m_target.Context();
    SavedState saved(cr);
    cairo_rectangle(cr, rect.left, rect.top, rect.Width(), rect.Height());
    cairo_clip(cr);
    cairo_translate(cr, rect.left, rect.top);
    const bool sameSize = rect.Width() == image.GetWidth() && rect.Height() == image.GetHeight();
    if (!sameSize)
        cairo_scale(cr, static_cast<double>(rect.Width()) / image.GetWidth(),
                    static_cast<double>(rect.Height()) / image.GetHeight());
    cairo_set_source_surface(cr, image.GetSurface(), 0, 0);
    cairo_pattern_t* pattern = cairo_get_source(cr);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    // At its own size a picture is copied pixel for pixel.
    cairo_pattern_set_filter(pattern, sameSize          ? CAIRO_FILTER_NEAREST
                                      : image.IsSharp() ? CAIRO_FILTER_BILINEAR
                                                        : CAIRO_FILTER_GOOD);
    cairo_paint(cr);
}

} // namespace Quorvant
