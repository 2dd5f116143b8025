#pragma once
// A bitmap file shown in a static frame: the bitmap stretched over the whole client area, or,
// without one, a white box with a 1-pixel red frame and a red diagonal from the top-left to
// the bottom-right corner. Painted through a buffer; the background is never erased.
#include "uilib/ui/BufferedStatic.h"

#include <wx/bitmap.h>

namespace Quorvant {

class BMPStatic : public BufferedStatic {
public:
    BMPStatic();
    BMPStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
        const wxSize& size = wxDefaultSize, long style = 0);

    // Drops the bitmap and loads the file at its natural size (an empty path or a file that
    // cannot be read leaves none). Asks for no repaint.
    void SetFilename(const wxString& path);
    bool HasBitmap() const { return m_bitmap.IsOk(); }

    void Draw(wxDC& dc, const wxSize& size) const override;

private:
    wxBitmap m_bitmap;
};

} // namespace Quorvant
