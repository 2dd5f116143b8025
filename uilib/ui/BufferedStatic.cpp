/*
 * Create routes paint events to OnPaint, which hands a buffered DC and the current client size to
 * the derived class's Draw.
 */
#include "uilib/ui/BufferedStatic.h"

#include <wx/dcbuffer.h>
#include <wx/graphics.h>

namespace Quorvant {

bool BufferedStatic::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // wxAutoBufferedPaintDC asserts unless the window has this background style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxPanel::Create(parent, id, pos, size, style | wxFULL_REPAINT_ON_RESIZE))
        return false;
    Bind(wxEVT_PAINT, &BufferedStatic::OnPaint, this);
    Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
    return true;
}

void BufferedStatic::CrispLines(wxDC& dc)
{
    // Null when the DC does not draw through a graphics context.
    if (wxGraphicsContext* gc = dc.GetGraphicsContext())
        gc->SetAntialiasMode(wxANTIALIAS_NONE);
}

void BufferedStatic::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    Draw(dc, GetClientSize());
}

} // namespace Quorvant
