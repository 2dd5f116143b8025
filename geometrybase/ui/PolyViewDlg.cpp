/*
 * Connects window events to a PolyViewModel, which holds the scene and the state of zooming and
 * panning. Mouse handlers pass client coordinates to the model and hand its answer to Repaint,
 * which invalidates the window only when asked; OnPaint then draws the model through
 * PolyViewPainter. The dialog itself manages just the caption, the mouse capture shared by the
 * left and middle buttons, and its own closing.
 */
#include "geometrybase/ui/PolyViewDlg.h"

#include "geometrybase/ui/PolyViewPainter.h"

#include <wx/dcbuffer.h>

namespace Quorvant {

PolyViewDlg::PolyViewDlg(std::string const& title, wxWindow* parent, int showCoordinates)
    : m_model(title, showCoordinates)
{
    Init(parent);
}

PolyViewDlg::PolyViewDlg(PolyViewModel model, wxWindow* parent) : m_model(std::move(model))
{
    Init(parent);
}

// Second step of the two-step creation: the base was default constructed, so no window exists
// until Create. The model must already be filled, because the caption comes from it.
void PolyViewDlg::Init(wxWindow* parent)
{
    // The picture paints every pixel itself, through a buffer so that drags do not flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, wxID_ANY, wxString::FromUTF8(m_model.Caption(kTemplateCaption)), wxDefaultPosition,
           wxDefaultSize, wxDEFAULT_DIALOG_STYLE);
    SetBackgroundColour(wxColour(GetRValue(PolyViewModel::kBackground), GetGValue(PolyViewModel::kBackground),
                                 GetBValue(PolyViewModel::kBackground)));
    // Sets the inner area, not the outer size, so that title bar and borders take nothing from the
    // picture.
    SetClientSize(PolyViewModel::kClientWidth, PolyViewModel::kClientHeight);
    Bind(wxEVT_PAINT, &PolyViewDlg::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &PolyViewDlg::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &PolyViewDlg::OnLeftUp, this);
    Bind(wxEVT_MOTION, &PolyViewDlg::OnMotion, this);
    Bind(wxEVT_MIDDLE_DOWN, &PolyViewDlg::OnMiddleDown, this);
    Bind(wxEVT_MIDDLE_UP, &PolyViewDlg::OnMiddleUp, this);
    Bind(wxEVT_RIGHT_DOWN, &PolyViewDlg::OnRightDown, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &PolyViewDlg::OnCaptureLost, this);
    Bind(wxEVT_CLOSE_WINDOW, &PolyViewDlg::OnClose, this);
}

void PolyViewDlg::AddPolygon(boost::shared_ptr<Polygon2D> polygon, COLORREF color)
{
    m_model.AddPolygon(std::move(polygon), color);
    Changed();
}

void PolyViewDlg::AddLine(boost::shared_ptr<Line2D> line, COLORREF color, int number)
{
    m_model.AddLine(std::move(line), color, number);
    Changed();
}

void PolyViewDlg::AddArc(boost::shared_ptr<Arc2D> arc, COLORREF color)
{
    m_model.AddArc(std::move(arc), color);
    Changed();
}

void PolyViewDlg::AddGeom(boost::shared_ptr<ILineArc2D> geom, COLORREF color)
{
    m_model.AddGeom(std::move(geom), color);
    Changed();
}

void PolyViewDlg::AddRectangle(boost::shared_ptr<Rect2D> rect, COLORREF color)
{
    m_model.AddRectangle(std::move(rect), color);
    Changed();
}

void PolyViewDlg::AddPoint(boost::shared_ptr<Point2D> point, COLORREF color)
{
    m_model.AddPoint(std::move(point), color);
    Changed();
}

// The caption is derived from the scene, so it is worked out again after each addition. The
// refresh skips the erase because the paint covers everything.
void PolyViewDlg::Changed()
{
    SetTitle(wxString::FromUTF8(m_model.Caption(kTemplateCaption)));
    Refresh(false);
}

void PolyViewDlg::Repaint(bool needed)
{
    if (needed)
        Refresh(false);
}

void PolyViewDlg::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    PolyViewPainter::Paint(dc, m_model);
}

void PolyViewDlg::OnLeftDown(wxMouseEvent& event)
{
    // Capture keeps the motion and release events coming when the drag leaves the window. It is
    // taken once, even if the other button already holds it, since wxWidgets wants each capture
    // matched by a release.
    if (!HasCapture())
        CaptureMouse();
    Repaint(m_model.LeftDown(event.GetX(), event.GetY()));
}

void PolyViewDlg::OnLeftUp(wxMouseEvent& event)
{
    // The capture stays while a middle-button pan is still running; OnMiddleUp then releases it.
    // OnMiddleUp makes the same test for a left drag.
    if (HasCapture() && !m_model.IsPanning())
        ReleaseMouse();
    Repaint(m_model.LeftUp(event.GetX(), event.GetY()));
}

void PolyViewDlg::OnMotion(wxMouseEvent& event)
{
    Repaint(m_model.MouseMove(event.GetX(), event.GetY()));
}

void PolyViewDlg::OnMiddleDown(wxMouseEvent& event)
{
    if (!HasCapture())
        CaptureMouse();
    Repaint(m_model.MiddleDown(event.GetX(), event.GetY()));
}

void PolyViewDlg::OnMiddleUp(wxMouseEvent&)
{
    if (HasCapture() && !m_model.IsDragging())
        ReleaseMouse();
    Repaint(m_model.MiddleUp());
}

void PolyViewDlg::OnRightDown(wxMouseEvent&)
{
    Repaint(m_model.RightDown());
}

// The system has already taken the capture away, so nothing is released here; the model only has
// to drop the unfinished drag. wxWidgets expects a window that captures the mouse to handle this
// event.
void PolyViewDlg::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    Repaint(m_model.CancelMouse());
}

void PolyViewDlg::OnClose(wxCloseEvent& event)
{
    // A modal dialog belongs to the caller of ShowModal, so closing only ends its loop and leaves
    // the object alive.
    if (IsModal()) {
        EndModal(wxID_CANCEL);
        return;
    }
    // A modeless dialog (shown for a worker thread) owns itself.
    Destroy();
    event.Skip(false);
}

} // namespace Quorvant
