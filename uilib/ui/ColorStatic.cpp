/*
 * Paints a framed patch in one stored colour, which SetColor replaces.
 */
#include "uilib/ui/ColorStatic.h"


namespace Quorvant {

ColorStatic::ColorStatic() = default;

ColorStatic::ColorStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

void ColorStatic::SetColor(COLORREF color)
{
    m_color = color;
    // Before Create there is no window to paint; the stored colour is used at the first drawing.
    if (GetHandle()) {
        Refresh();
        Update();
    }
}

void ColorStatic::Draw(wxDC& dc, const wxSize& size) const
{
    CrispLines(dc);
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(wxBrush(wxColour(GetRValue(m_color), GetGValue(m_color), GetBValue(m_color))));
    // One call draws both parts: the pen the frame, the brush the fill.
    dc.DrawRectangle(0, 0, size.x, size.y);
}

} // namespace Quorvant
