#pragma once
// A colour patch: a black frame filled with the colour (white until SetColor).
#include "utility/ColorRef.h"

#include <wx/panel.h>

namespace Quorvant {

class ColorStatic : public wxPanel {
public:
    ColorStatic();
    ColorStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
        const wxSize& size = wxDefaultSize, long style = 0);
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
        const wxSize& size = wxDefaultSize, long style = 0);

    // Stores the colour and, once the window exists, repaints at once.
    void SetColor(COLORREF color);
    COLORREF GetColor() const { return m_color; }

    void Draw(wxDC& dc, const wxSize& size) const;

private:
    void OnPaint(wxPaintEvent& event);

    COLORREF m_color = RGB(255, 255, 255);
};

} // namespace Quorvant
