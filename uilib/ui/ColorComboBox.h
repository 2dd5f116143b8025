#pragma once
// A combo box of named colours: each item draws its text and, at the right, a 40-pixel
// swatch of its colour, 1 pixel in from the top and the bottom. The selected item is drawn on
// RGB(235, 235, 235) with the text RGB(8, 0, 0). The colour is kept by value in the item's
// client data; an item added without one shows the background colour.
#include "utility/ColorRef.h"

#include <wx/odcombo.h>

namespace Quorvant {

class ColorComboBox : public wxOwnerDrawnComboBox {
public:
    ColorComboBox();
    ColorComboBox(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
        const wxSize& size = wxDefaultSize, long style = 0);
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
        const wxSize& size = wxDefaultSize, long style = 0);

    int AddColor(const wxString& name, COLORREF color);
    void SetItemColor(int item, COLORREF color);
    // The item's colour; false without one.
    bool GetItemColor(int item, COLORREF& color) const;

    void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
    wxCoord OnMeasureItem(size_t item) const override;

private:
    static void* Pack(COLORREF color);
};

} // namespace Quorvant
