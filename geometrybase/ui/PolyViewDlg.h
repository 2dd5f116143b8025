#pragma once

#include "geometrybase/PolyViewModel.h"

#include <wx/dialog.h>

#include <string>

namespace Quorvant {

// The polygon inspection dialog: shows a PolyViewModel in an 800 x 800 picture with 60-pixel
// margins (a 920 x 920 client area). A left drag to the right and down zooms, a middle drag
// pans, a right click goes back to the home region. Callers construct it, add geometry and
// run it modally; only the UI thread creates or shows it (kernel code reaches it through
// the installed geometry visualiser).
class PolyViewDlg : public wxDialog {
public:
    // The caption of dialog template 474.
    static constexpr const char* kTemplateCaption = "Polygon View";

    explicit PolyViewDlg(std::string const& title = std::string(), wxWindow* parent = nullptr,
                         int showCoordinates = 1);
    // The dialog of a whole scene (the scene's title and coordinate setting).
    PolyViewDlg(PolyViewModel model, wxWindow* parent);

    void AddPolygon(boost::shared_ptr<Polygon2D> polygon, COLORREF color);
    void AddLine(boost::shared_ptr<Line2D> line, COLORREF color, int number = -1);
    void AddArc(boost::shared_ptr<Arc2D> arc, COLORREF color);
    void AddGeom(boost::shared_ptr<ILineArc2D> geom, COLORREF color);
    void AddRectangle(boost::shared_ptr<Rect2D> rect, COLORREF color);
    void AddPoint(boost::shared_ptr<Point2D> point, COLORREF color);

    PolyViewModel const& Model() const { return m_model; }

private:
    void Init(wxWindow* parent);
    // Caption and repaint after the scene changed.
    void Changed();
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnMiddleDown(wxMouseEvent& event);
    void OnMiddleUp(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnClose(wxCloseEvent& event);
    void Repaint(bool needed);

    PolyViewModel m_model;
};

} // namespace Quorvant
