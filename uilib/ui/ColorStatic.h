#pragma once
// A colour patch: a black frame filled with the colour (white until SetColor).
#include "uilib/ui/BufferedStatic.h"
#include "utility/ColorRef.h"

namespace Quorvant {

class ColorStatic : public BufferedStatic {
public:
    ColorStatic();
    ColorStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
        const wxSize& size = wxDefaultSize, long style = 0);

    // Stores the colour and, once the window exists, repaints at once.
    void SetColor(COLORREF color);
    COLORREF GetColor() const { return m_color; }

    void Draw(wxDC& dc, const wxSize& size) const override;

private:
    COLORREF m_color = RGB(255, 255, 255);
};

} // namespace Quorvant
