#pragma once

class wxBrush;
class wxDC;
class wxPen;
class wxRect;

namespace Quorvant {

// Pens and brushes in the system colours and the classic three-dimensional frames of
// owner-drawn controls. The pens (solid, one pixel) and brushes are made on first use and
// kept for the life of the program: they keep the colours of that moment, also when the
// system colours change. Frames are drawn pixel-exact: a rectangle (x, y, w, h) has its
// right and bottom edges at x + w - 1 and y + h - 1. Each frame leaves the stock black pen
// selected (the boxes also the stock white brush), not what the caller had. UI thread only.
class GDIDrawer {
public:
    GDIDrawer& operator=(const GDIDrawer&) { return *this; } // no state to copy

    static wxPen* shadowPen();     // button shadow
    static wxPen* darkshadowPen(); // 3-D dark shadow
    static wxPen* lightPen();      // 3-D light
    static wxPen* highlightPen();  // button highlight
    static wxPen* dialogPen();     // button face
    static wxPen* windowPen();     // window background
    static wxPen* scrollPen();     // scroll bar
    static wxBrush* dialogBrush();
    static wxBrush* windowBrush();
    static wxBrush* scrollBrush();

    // Raised: left and top edges highlighted, right and bottom in shadow.
    static void draw3dFrame(wxDC& dc, const wxRect& rect);
    // Sunken: the same edges with the colours exchanged.
    static void drawsunken3dFrame(wxDC& dc, const wxRect& rect);
    // Two nested sunken frames: shadow and highlight outside, dark shadow and light inside.
    static void drawdoublesunken3dFrame(wxDC& dc, const wxRect& rect);
    // A box in the dialog colour in a dark-shadow outline, with a raised frame inside.
    static void drawframed3dBox(wxDC& dc, const wxRect& rect);
    // A field in the window colour with a double sunken frame.
    static void drawsunkenframed3dWindow(wxDC& dc, const wxRect& rect);
};

} // namespace Quorvant
