#pragma once
// A bitmap file shown in a static frame: the bitmap stretched over the whole client area, or,
// without one, a white box with a 1-pixel red frame and a red diagonal from the top-left to
// the bottom-right corner. Painted through a buffer; the background is never erased.
#include <wx/bitmap.h>
#include <wx/panel.h>

namespace Quorvant {

class BMPStatic : public wxPanel {
public:
    BMPStatic();
    BMPStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
        const wxSize& size = wxDefaultSize, long style = 0);
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
        const wxSize& size = wxDefaultSize, long style = 0);

    // Drops the bitmap and loads the file at its natural size (an empty path or a file that
    // cannot be read leaves none). Asks for no repaint.
    void SetFilename(const wxString& path);
    bool HasBitmap() const { return m_bitmap.IsOk(); }

    // What a paint draws, onto any DC of the given size.
    void Draw(wxDC& dc, const wxSize& size) const;

private:
    void OnPaint(wxPaintEvent& event);

    wxBitmap m_bitmap;
};

} // namespace Quorvant
