/*
 * Keeps the loaded picture at its natural size and stretches a fresh copy on each draw, so
 * repeated resizing never degrades it.
 */
#include "uilib/ui/BMPStatic.h"

#include <wx/image.h>
#include <wx/log.h>

namespace Quorvant {

BMPStatic::BMPStatic() = default;

BMPStatic::BMPStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

void BMPStatic::SetFilename(const wxString& path)
{
    // Cleared first, so that an empty path or a failed load cannot leave the previous picture in
    // place.
    m_bitmap = wxBitmap();
    if (path.empty())
        return;
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxInitAllImageHandlers();
    wxLogNull quiet; // an unreadable file leaves no bitmap, not a log box
    wxImage image;
    if (image.LoadFile(path, wxBITMAP_TYPE_ANY) && image.IsOk())
        m_bitmap = wxBitmap(image);
}

void BMPStatic::Draw(wxDC& dc, const wxSize& size) const
{
    CrispLines(dc);
    // wxImage::Scale needs a positive width and height, so a collapsed control draws nothing.
    if (size.x <= 0 || size.y <= 0)
        return;
    if (m_bitmap.IsOk()) {
        const wxImage scaled = m_bitmap.ConvertToImage().Scale(size.x, size.y);
        dc.DrawBitmap(wxBitmap(scaled), 0, 0);
        return;
    }
    dc.SetPen(wxPen(wxColour(255, 0, 0), 1));
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(0, 0, size.x, size.y);
    dc.DrawLine(0, 0, size.x, size.y);
}

} // namespace Quorvant
