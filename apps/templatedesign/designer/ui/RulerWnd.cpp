/*
 * Paints the designer's rulers and the corner box between them from stored view state. A setter
 * records the unit, or the offset and zoom, and asks for a repaint when something changed; the
 * paint event then opens a buffered DC and passes it to Draw. The ruler's Draw fills white, has
 * RulerScale turn unit, zoom and resolution into a spacing, lets the subclass place ticks and
 * labels in DrawScale, and lays the frame over the result. Draw takes any DC, so the same picture
 * can go to a bitmap.
 */
#include "templatedesign/designer/ui/RulerWnd.h"

#include "templatedesign/designer/RulerScale.h"

#include "drawwrapper/ui/GDIDrawer.h"
#include "utility/UnitHelper.h"

#include <wx/dcbuffer.h>

namespace Quorvant {

namespace {

// Rectangle corners as the classic API takes them: left, top, right, bottom.
wxRect Inset(const wxRect& r, int by)
{
    // Both sides lose the margin, hence twice in the extents: a 24 by 24 rectangle inset by 3
    // starts at 3 and is 18 wide.
    return wxRect(r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by);
}

} // namespace

bool RulerWnd::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
{
    // wxAutoBufferedPaintDC in OnPaint requires this style, which also keeps the toolkit from
    // erasing the background first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxWindow::Create(parent, id, pos, size, wxFULL_REPAINT_ON_RESIZE))
        return false;
    Bind(wxEVT_PAINT, &RulerWnd::OnPaint, this);
    return true;
}

void RulerWnd::SetDisplayUnit(int unit)
{
    if (unit == m_unit)
        return;
    m_unit = unit;
    // Before Create there is no window to repaint; the stored value then shows at the first paint.
    if (GetHandle())
        Refresh(false);
}

void RulerWnd::SetView(int offset, double scale)
{
    if (offset == m_offset && scale == m_scale)
        return;
    m_offset = offset;
    m_scale = scale;
    if (GetHandle())
        Refresh(false);
}

wxFont RulerWnd::LabelFont(int height)
{
    wxFont font(wxFontInfo().FaceName("Arial"));
    font.SetPixelSize(wxSize(0, height));
    font.SetWeight(wxFONTWEIGHT_NORMAL);
    return font;
}

void RulerWnd::Draw(wxDC& dc)
{
    const wxRect rect(wxPoint(0, 0), GetClientSize());
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(rect);
    int major = 0, divisions = 0;
    // The vertical ruler takes the vertical resolution; the report resolution is one for both.
    const int ppi = UnitHelper::GetResolution();
    if (RulerScale::ScaleOf(m_unit, m_scale, ppi, major, divisions)) {
        dc.SetPen(*wxBLACK_PEN);
        dc.SetTextForeground(*wxBLACK);
        dc.SetTextBackground(*wxWHITE);
        DrawScale(dc, rect, divisions, major);
    }
    // The hollow brush keeps the frame rectangles from filling over the scale.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    const auto frame = [&dc](wxPen* pen, const wxRect& r) {
        dc.SetPen(*pen);
        dc.DrawRectangle(r);
    };
    frame(GDIDrawer::darkshadowPen(), rect);
    frame(GDIDrawer::dialogPen(), Inset(rect, 1));
    frame(GDIDrawer::dialogPen(), Inset(rect, 2));
    frame(GDIDrawer::shadowPen(), Inset(rect, 3));
}

void RulerWnd::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    Draw(dc);
}

void HorzRulerWnd::DrawScale(wxDC& dc, const wxRect& rect, int divisions, int major)
{
    const int left = rect.GetLeft(), top = rect.GetTop();
    // wxRect's right and bottom are the last pixels inside, so 1 is added to get the far edges.
    const int right = rect.GetRight() + 1, bottom = rect.GetBottom() + 1;
    const int t = bottom - top;
    dc.SetFont(LabelFont(t - 14));
    for (const RulerTick& tick : RulerScale::Ticks(GetOffset(), right, major, divisions)) {
        const int g = tick.pos;
        if (!tick.major) {
            dc.DrawLine(g, top + 11, g, bottom - 11);
            continue;
        }
        if (g < left)
            continue;
        dc.DrawLine(g, top + 5, g, bottom - 5);
        // The box is 2t wide and centred on the tick: on a ruler 24 thick, a tick at 100 gives 76
        // to 123.
        dc.DrawLabel(wxString::Format("%d", tick.label), wxRect(wxPoint(g - t, top + 5), wxPoint(g + t - 1, bottom - 6)),
                     wxALIGN_CENTER);
    }
}

void VertRulerWnd::DrawScale(wxDC& dc, const wxRect& rect, int divisions, int major)
{
    const int left = rect.GetLeft(), top = rect.GetTop();
    const int right = rect.GetRight() + 1, bottom = rect.GetBottom() + 1;
    const int t = right - left;
    dc.SetFont(LabelFont(t - 14));
    for (const RulerTick& tick : RulerScale::Ticks(GetOffset(), bottom, major, divisions)) {
        const int g = tick.pos;
        if (!tick.major) {
            dc.DrawLine(left + 11, g, right - 11, g);
            continue;
        }
        if (g < top)
            continue;
        // The label sits across the ruler here, so the tick is cut into two stubs beside it, at 3
        // to 5 and 19 to 21 when 24 wide.
        dc.DrawLine(left + 3, g, left + 5, g);
        const wxString label = wxString::Format("%d", tick.label);
        const int h = dc.GetTextExtent(label).y;
        dc.DrawLabel(label, wxRect(wxPoint(left + 3, g - h / 2), wxPoint(right - 4, g + h / 2 - 1)), wxALIGN_CENTER);
        dc.DrawLine(right - 5, g, right - 3, g);
    }
}

bool CornerBoxWnd::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxWindow::Create(parent, id, pos, size))
        return false;
    Bind(wxEVT_PAINT, &CornerBoxWnd::OnPaint, this);
    return true;
}

void CornerBoxWnd::Draw(wxDC& dc)
{
    const wxRect rect(wxPoint(0, 0), GetClientSize());
    dc.SetPen(*GDIDrawer::dialogPen());
    dc.SetBrush(*GDIDrawer::dialogBrush());
    dc.DrawRectangle(rect);
    // The 3D frame sits two pixels in, leaving a rim of the dialog colour.
    GDIDrawer::draw3dFrame(dc, Inset(rect, 2));
}

void CornerBoxWnd::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    Draw(dc);
}

} // namespace Quorvant
