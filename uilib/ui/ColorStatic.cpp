#include "uilib/ui/ColorStatic.h"

#include "uilib/ui/CrispLines.h"

#include <wx/dcbuffer.h>

namespace Quorvant {

ColorStatic::ColorStatic() = default;

ColorStatic::ColorStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

bool ColorStatic::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxPanel::Create(parent, id, pos, size, style | wxFULL_REPAINT_ON_RESIZE))
        return false;
    Bind(wxEVT_PAINT, &ColorStatic::OnPaint, this);
    Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
    return true;
}

void ColorStatic::SetColor(COLORREF color)
{
    m_color = color;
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
    dc.DrawRectangle(0, 0, size.x, size.y);
}

void ColorStatic::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    Draw(dc, GetClientSize());
}

} // namespace Quorvant
