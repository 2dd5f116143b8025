#pragma once
// The base of the small statics that paint themselves (BMPStatic, ImageStatic, ColorStatic):
// a panel painted through a buffer by Draw, whose background is never erased, with frames and
// lines drawn pixel-exact as the classic statics drew them (no antialiasing).
#include <wx/dc.h>
#include <wx/panel.h>

namespace Quorvant {

class BufferedStatic : public wxPanel {
public:
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
        const wxSize& size = wxDefaultSize, long style = 0);

    // What a paint draws, onto any DC of the given size.
    virtual void Draw(wxDC& dc, const wxSize& size) const = 0;

protected:
    // Lines and frames without antialiasing on a DC that draws through a graphics context.
    static void CrispLines(wxDC& dc);

private:
    void OnPaint(wxPaintEvent& event);
};

} // namespace Quorvant
