/*
 * Draws a 2-D view with Cairo into a memory picture, which SwapBuffers then presents in a window
 * or copies to a given target. One of the two Initialize calls must succeed first; after that a
 * frame runs ClearScreen, drawing, SwapBuffers. World coordinates pass through the shared mapping,
 * and the setters only store pen, dash, cap and background values that later draws read. Each
 * drawing operation is bracketed by BeginDraw and EndDraw, which isolate its Cairo state and
 * replace a context that has gone into error.
 */
#include "drawwrapper/GplusViewPort.h"

#include "drawwrapper/PangoFont.h"
#include "drawwrapper/PictureWindow.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quorvant {
namespace {


bool Finite(std::initializer_list<double> values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// Unit vector of (dx, dy); false for a zero vector.
bool Normalise(double& dx, double& dy)
{
    // The negated comparison below also rejects a NaN length, so callers can skip a cap whose
    // direction is undefined.
    const double length = std::hypot(dx, dy);
    if (!(length > 0.0))
        return false;
    dx /= length;
    dy /= length;
    return true;
}

} // namespace

GplusViewPort::GplusViewPort() = default;
GplusViewPort::~GplusViewPort() = default;

// ---- set-up -------------------------------------------------------------------------------

int GplusViewPort::Initialize(std::shared_ptr<PictureWindow> window)
{
    // An existing memory context means the viewport is already set up; a second Initialize is
    // refused and leaves the first set-up untouched.
    if (!window || m_memDC.GetMemDC())
        return 0;
    int width = 0;
    int height = 0;
    if (!window->GetClientSize(width, height))
        return 0;
    m_window = std::move(window);
    m_onGivenDc = 0;
    return m_memDC.CreateMemoryDC(nullptr, width, height);
}

int GplusViewPort::Initialize(const DrawTarget& target, int width, int height, int copyToTarget)
{
    if (m_memDC.GetMemDC())
        return 0;
    // The size given here is fixed for this mode: PictureSize reports it and ClearScreen does not
    // resize the picture.
    m_onGivenDc = 1;
    m_target = target;
    m_dcWidth = width;
    m_dcHeight = height;
    m_copyToTarget = copyToTarget;
    return m_memDC.CreateMemoryDC(target.Context(), width, height);
}

// ---- mapping --------------------------------------------------------------------------------

int GplusViewPort::SetViewPort(double worldWidth, double clientWidth, double clientHeight,
                               double leftX, double bottomY)
{
    m_mapping.SetDrawingArea(worldWidth, clientWidth, clientHeight, leftX, bottomY);
    return 1;
}

int GplusViewPort::SetLeftBottomPt(double leftX, double bottomY)
{
    m_mapping.SetLeftBottomPt(leftX, bottomY);
    return 1;
}

int GplusViewPort::SetPointMap(double px, double py, double wx, double wy)
{
    m_mapping.SetPointMap(px, py, wx, wy);
    return 1;
}

double GplusViewPort::GetFitAllParam(double clientWidth, double clientHeight, double xMin,
                                     double xMax, double yMin, double yMax, double margin,
                                     double& leftX, double& bottomY)
{
    return ViewMapping::GetFitAllParam(clientWidth, clientHeight, xMin, xMax, yMin, yMax, margin,
                                       leftX, bottomY);
}

int GplusViewPort::WToD(double& x, double& y) const
{
    m_mapping.WToD(x, y);
    return 1;
}

int GplusViewPort::WToD(double& length) const
{
    m_mapping.WToD(length);
    return 1;
}

int GplusViewPort::DToW(double& x, double& y) const
{
    m_mapping.DToW(x, y);
    return 1;
}

int GplusViewPort::DToW(double& length) const
{
    m_mapping.DToW(length);
    return 1;
}

// ---- drawing state ----------------------------------------------------------------------------

int GplusViewPort::SetDrawColor(COLORREF color)
{
    // Only the three colour channels change; the pen's alpha keeps its value and still applies in
    // SetFillSource.
    m_pen.r = GetRValue(color);
    m_pen.g = GetGValue(color);
    m_pen.b = GetBValue(color);
    return 1;
}

int GplusViewPort::SetBackGroundColor(COLORREF color)
{
    // Takes effect at the next ClearScreen; nothing is repainted here.
    m_backColor = color;
    return 1;
}

int GplusViewPort::SetLineWidth(int width)
{
    m_lineWidth = width;
    return 1;
}

int GplusViewPort::SetLineStipple(int on, int factor, unsigned short pattern)
{
    if (on)
        m_dashes = StippleDashes(factor, pattern);
    else
        m_dashes.clear();
    return 1;
}

int GplusViewPort::SetSmoothingMode(tagMSDrawSmoothingMode mode)
{
    m_smoothingMode = mode;
    return 1;
}

int GplusViewPort::SetLineCap(tagMSDrawLineCap startCap, tagMSDrawLineCap endCap)
{
    // DrawCap has a shape for the custom cap but none for the arrow value, so an arrow is stored
    // as custom; otherwise it would draw nothing.
    m_startCap = startCap == MSDrawLineCapArrow ? MSDrawLineCapCustom : startCap;
    m_endCap = endCap == MSDrawLineCapArrow ? MSDrawLineCapCustom : endCap;
    return 1;
}

// Turns the 16-bit pattern into run lengths, read from the most significant bit down, as
// alternating dash and gap. 0xF0F0 with factor 1 gives 4, 4, 4, 4.
std::vector<double> GplusViewPort::StippleDashes(int factor, unsigned short pattern)
{
    // A factor 0 would make every entry 0, which Cairo refuses for good.
    const int f = std::clamp(factor, 1, 256);
    std::vector<double> dashes;
    // Cairo's array starts with a dash, so a pattern that begins with a gap needs a dash of length
    // 0 first: 0x00FF with factor 1 gives 0, 8, 8.
    if ((pattern & 0x8000) == 0)
        dashes.push_back(0.0);
    int bit = 15;
    while (bit >= 0) {
        const bool on = (pattern >> bit) & 1;
        int run = 0;
        while (bit >= 0 && (((pattern >> bit) & 1) != 0) == on) {
            ++run;
            --bit;
        }
        dashes.push_back(static_cast<double>(run * f));
    }
    return dashes;
}

// ---- drawing helpers ------------------------------------------------------------------------

cairo_t* GplusViewPort::BeginDraw()
{
    cairo_t* cr = m_memDC.GetMemDC();
    if (!cr)
        return nullptr;
    // A Cairo error is permanent for its context and turns later calls into no-ops, so the context
    // is replaced, and the pointer fetched again, before drawing.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        if (!m_memDC.RenewContext())
            return nullptr;
        cr = m_memDC.GetMemDC();
    }
    cairo_save(cr);
    // The path is not part of what cairo_save and cairo_restore handle, so a leftover one has to
    // be dropped explicitly.
    cairo_new_path(cr);
    const bool smooth = m_smoothingMode == MSDrawSmoothingModeHighQuality ||
                        m_smoothingMode == MSDrawSmoothingModeAntiAlias;
    cairo_set_antialias(cr, smooth ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    return cr;
}

int GplusViewPort::EndDraw(cairo_t* cr)
{
    // The status is read after the restore, so it covers the whole operation, including an
    // unbalanced restore.
    cairo_restore(cr);
    if (cairo_status(cr) == CAIRO_STATUS_SUCCESS)
        return 1;
    // What was drawn so far stays on the picture; later draws get a sound context.
    m_memDC.RenewContext();
    return 0;
}

void GplusViewPort::SetFillSource(cairo_t* cr) const
{
    cairo_set_source_rgba(cr, m_pen.r / 255.0, m_pen.g / 255.0, m_pen.b / 255.0, m_pen.a / 255.0);
}

void GplusViewPort::ApplyPen(cairo_t* cr) const
{
    SetFillSource(cr);
    // Widths of 0 or below are drawn as 1 pixel; DrawCap applies the same minimum so that caps
    // match the line.
    const double width = std::max(1, m_lineWidth);
    cairo_set_line_width(cr, width);
    // Cairo's own caps stay butt because DrawCap adds the ends separately; Cairo would put its
    // caps on the ends of each dash as well.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    if (m_dashes.empty()) {
        cairo_set_dash(cr, nullptr, 0, 0.0);
        return;
    }
    // Cairo repeats an odd array with dashes and gaps swapped; a trailing 0 keeps the period
    // at the pattern's length.
    std::vector<double> dashes;
    dashes.reserve(m_dashes.size() + 1);
    // Dash lengths are in pen widths: a run of 4 with a 3 pixel pen is 12 pixels long. The runs 0,
    // 8, 8 at width 1 become 0, 8, 8, 0, a period of 16.
    for (double d : m_dashes)
        dashes.push_back(d * width);
    if (dashes.size() % 2 != 0)
        dashes.push_back(0.0);
    cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), 0.0);
}

// (x, y) is the end of a stroke and (dx, dy) the unit direction pointing out of it.
void GplusViewPort::DrawCap(cairo_t* cr, int cap, double x, double y, double dx, double dy) const
{
    const double width = std::max(1, m_lineWidth);
    // (nx, ny) is the direction turned by a quarter, used to step across the line.
    const double nx = -dy;
    const double ny = dx;
    cairo_new_path(cr);
    switch (cap) {
    case MSDrawLineCapSquare: {
        // The square reaches half a pen width beyond the end: with width 4 it adds 2 pixels and is
        // 4 wide.
        const double h = width / 2.0;
        cairo_move_to(cr, x + nx * h, y + ny * h);
        cairo_line_to(cr, x + nx * h + dx * h, y + ny * h + dy * h);
        cairo_line_to(cr, x - nx * h + dx * h, y - ny * h + dy * h);
        cairo_line_to(cr, x - nx * h, y - ny * h);
        break;
    }
    case MSDrawLineCapRound:
        cairo_arc(cr, x, y, width / 2.0, 0.0, 2.0 * std::numbers::pi);
        break;
    case MSDrawLineCapCustom: {
        // A chevron with a notch at its back, in pen widths: the first coordinate across the
        // line, the second along it (outwards).
        static constexpr double kArrow[4][2] = {{0.0, 0.0}, {-1.5, -4.0}, {0.0, -3.0}, {1.5, -4.0}};
        // The tip sits on the end point and the body lies back over the line. With width 2 and
        // scale 1, the barbs are 8 pixels behind the tip and 3 to either side, the notch 6 behind.
        // The first cairo_line_to acts as a move because the path is empty.
        const double k = width * m_arrowCapWidthScale;
        for (const auto& p : kArrow)
            cairo_line_to(cr, x + (p[0] * nx + p[1] * dx) * k, y + (p[0] * ny + p[1] * dy) * k);
        break;
    }
    default:
        // Other cap values leave the end as the butt stroke made it.
        return;
    }
    cairo_close_path(cr);
    cairo_set_dash(cr, nullptr, 0, 0.0);
    cairo_fill(cr);
}

// Strokes the current path with the pen, then puts the caps on its ends: the start at
// (sx, sy) leaving in direction (sdx, sdy), the end at (ex, ey) arriving in (edx, edy).
int GplusViewPort::StrokeWithCaps(cairo_t* cr, double sx, double sy, double sdx, double sdy,
                                  double ex, double ey, double edx, double edy)
{
    // The colour set here also fills the caps. Since this function ends the drawing, callers must
    // not use the context afterwards.
    ApplyPen(cr);
    cairo_stroke(cr);
    // The start direction is negated because travel leads into the stroke while a cap points out
    // of it. A line of zero length has no direction and gets no caps.
    if (Normalise(sdx, sdy))
        DrawCap(cr, m_startCap, sx, sy, -sdx, -sdy);
    if (Normalise(edx, edy))
        DrawCap(cr, m_endCap, ex, ey, edx, edy);
    return EndDraw(cr);
}

bool GplusViewPort::PictureSize(int& width, int& height) const
{
    // On a window the size is asked for afresh at each call, so it can differ from the size of the
    // memory picture until ClearScreen resizes that.
    if (m_onGivenDc) {
        width = m_dcWidth;
        height = m_dcHeight;
        return true;
    }
    return m_window && m_window->GetClientSize(width, height);
}

// ---- drawing ------------------------------------------------------------------------------

int GplusViewPort::DrawLinePoint2D(double x1, double y1, double x2, double y2)
{
    // Checked before BeginDraw, so a refused call leaves no saved state open.
    if (!Finite({x1, y1, x2, y2}))
        return 0;
    cairo_t* cr = BeginDraw();
    if (!cr)
        return 0;
    m_mapping.WToD(x1, y1);
    m_mapping.WToD(x2, y2);
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    return StrokeWithCaps(cr, x1, y1, x2 - x1, y2 - y1, x2, y2, x2 - x1, y2 - y1);
}

int GplusViewPort::DrawLine2D(double x, double y, double length, double angle)
{
    // Length is in world units and the angle in radians, counter-clockwise on screen because world
    // y points upwards.
    return DrawLinePoint2D(x, y, x + length * std::cos(angle), y + length * std::sin(angle));
}

int GplusViewPort::DrawArc2D(double cx, double cy, double radius, double start, double sweep)
{
    if (!Finite({cx, cy, radius, start, sweep}))
        return 0;
    cairo_t* cr = BeginDraw();
    if (!cr)
        return 0;
    double px = cx;
    double py = cy;
    m_mapping.WToD(px, py);
    double r = radius;
    m_mapping.WToD(r);
    if (!(r > 0.0))
        return EndDraw(cr); // a circle without radius shows nothing
    // Pixel angles run the other way round (y downwards): a counter-clockwise world sweep is
    // a negative one in pixels.
    const double a0 = -start;
    // Limits the sweep to one full turn either way. A start of 0 and a sweep of pi/2 give a1 =
    // -pi/2, so the arc ends at (px, py - r), straight above the centre.
    const double da = -std::clamp(sweep, -2.0 * std::numbers::pi, 2.0 * std::numbers::pi);
    const double a1 = a0 + da;
    if (da >= 0.0)
        cairo_arc(cr, px, py, r, a0, a1);
    else
        cairo_arc_negative(cr, px, py, r, a0, a1);
    // Directions of travel at the two ends.
    const double turn = da >= 0.0 ? 1.0 : -1.0;
    return StrokeWithCaps(cr, px + r * std::cos(a0), py + r * std::sin(a0), -std::sin(a0) * turn,
                          std::cos(a0) * turn, px + r * std::cos(a1), py + r * std::sin(a1),
                          -std::sin(a1) * turn, std::cos(a1) * turn);
}

int GplusViewPort::DrawRoundPoint2D(double x, double y, double radius, int filled)
{
    if (!Finite({x, y, radius}))
        return 0;
    cairo_t* cr = BeginDraw();
    if (!cr)
        return 0;
    m_mapping.WToD(x, y);
    // Only the centre is mapped. The radius is in pixels, so the symbol keeps its size under zoom,
    // and a negative radius counts as its absolute value.
    cairo_arc(cr, x, y, std::abs(radius), 0.0, 2.0 * std::numbers::pi);
    cairo_close_path(cr);
    if (filled) {
        SetFillSource(cr);
        cairo_fill(cr);
    } else {
        ApplyPen(cr);
        cairo_stroke(cr);
    }
    return EndDraw(cr);
}

int GplusViewPort::DrawTextW(double x, double y, const std::string& text, const LogFont& font)
{
    if (!Finite({x, y}))
        return 0;
    cairo_t* cr = BeginDraw();
    if (!cr)
        return 0;
    m_mapping.WToD(x, y);
    // A layout is placed by its upper-left corner, so the text starts at x and is raised by half
    // the font height in pixels: height 20 puts its top 10 pixels above the point.
    y -= font.height / 2.0;
    PangoLayout* layout = pango_cairo_create_layout(cr);
    SetFontDescription(layout, font);
    // Bytes that are not UTF-8 become replacement characters instead of ending the text.
    gchar* valid = g_utf8_make_valid(text.c_str(), static_cast<gssize>(text.size()));
    pango_layout_set_text(layout, valid, -1);
    g_free(valid);
    SetFillSource(cr);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    return EndDraw(cr);
}

int GplusViewPort::ClearScreen()
{
    int width = 0;
    int height = 0;
    if (!m_memDC.GetMemDC() || !PictureSize(width, height))
        return 0;
    // The picture is fitted to the window before BeginDraw, so the context used below is the one
    // in force after the resize.
    if (!m_onGivenDc && !m_memDC.ReSize(width, height))
        return 0;
    cairo_t* cr = BeginDraw();
    if (!cr)
        return 0;
    // Replaces the pixels instead of blending with them; the restore in EndDraw ends this
    // operator's effect.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, GetRValue(m_backColor) / 255.0, GetGValue(m_backColor) / 255.0,
                         GetBValue(m_backColor) / 255.0);
    cairo_rectangle(cr, 0.0, 0.0, width, height);
    cairo_fill(cr);
    return EndDraw(cr);
}

int GplusViewPort::SwapBuffers()
{
    if (!m_memDC.GetMemDC())
        return 0;
    if (m_onGivenDc) {
        // Without the copy flag there is nothing to transfer, and the call still counts as a
        // success.
        if (!m_copyToTarget)
            return 1;
        return m_target.CopyPicture(m_memDC.GetMemBMP(), m_dcWidth, m_dcHeight) ? 1 : 0;
    }
    int width = 0;
    int height = 0;
    if (!PictureSize(width, height) || !m_memDC.GetMemBMP())
        return 0;
    return m_window->Present(m_memDC.GetMemBMP(), width, height) ? 1 : 0;
}

bool GplusViewPort::SavePicture(const std::filesystem::path& path) const
{
    int width = 0;
    int height = 0;
    if (!PictureSize(width, height))
        return false;
    // The window may have changed size since the last ClearScreen, so the smaller extent counts: a
    // window of 800 by 600 over a picture of 640 by 480 saves 640 by 480.
    return m_memDC.WritePng(path, std::min(width, m_memDC.Width()),
                            std::min(height, m_memDC.Height()));
}

} // namespace Quorvant
