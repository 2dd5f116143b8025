#pragma once
// The designer's rulers beside the design canvas, 24 pixels thick: a scale in the display
// unit (RulerScale) on white in a sunken frame. They follow the canvas: the offset is its
// scroll position (the page's 0 is at the canvas's edge when it is not scrolled) and the scale
// factor its zoom. At zoom 1 one pixel per inch of the ruler is one of the template: the
// report resolution of UnitHelper.
#include <wx/window.h>

class wxDC;

namespace Quorvant {

class RulerWnd : public wxWindow {
public:
    static constexpr int kThickness = 24;

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);

    // Stores the unit and repaints when it differs from the current one.
    void SetDisplayUnit(int unit);
    int GetDisplayUnit() const { return m_unit; }
    // The canvas's scroll position along the ruler and its zoom; repaints when they change.
    void SetView(int offset, double scale);
    int GetViewOffset() const { return m_offset; }
    double GetViewScale() const { return m_scale; }

    // The ruler's picture on any device context of the client's size.
    void Draw(wxDC& dc);

protected:
    explicit RulerWnd(bool horizontal) : m_horizontal(horizontal) {}
    // The ticks and labels of the unit of major pixels and its divisions.
    virtual void DrawScale(wxDC& dc, const wxRect& rect, int divisions, int major) = 0;
    int GetOffset() const { return m_offset; }
    // The label font: "Arial", normal weight, of the character height.
    static wxFont LabelFont(int height);

private:
    void OnPaint(wxPaintEvent& event);

    bool m_horizontal;
    int m_offset = 0;
    int m_unit = 0;
    double m_scale = 1.0;
};

class HorzRulerWnd : public RulerWnd {
public:
    HorzRulerWnd() : RulerWnd(true) {}

protected:
    void DrawScale(wxDC& dc, const wxRect& rect, int divisions, int major) override;
};

class VertRulerWnd : public RulerWnd {
public:
    VertRulerWnd() : RulerWnd(false) {}

protected:
    void DrawScale(wxDC& dc, const wxRect& rect, int divisions, int major) override;
};

// The square where the two rulers meet: the dialog colour in a raised frame.
class CornerBoxWnd : public wxWindow {
public:
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);
    void Draw(wxDC& dc);

private:
    void OnPaint(wxPaintEvent& event);
};

} // namespace Quorvant
