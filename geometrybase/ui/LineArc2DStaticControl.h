#pragma once

#include "geometrybase/LineArc2DPreview.h"
#include "geometrybase/Rect2D.h"

#include <boost/shared_ptr.hpp>
#include <wx/glcanvas.h>

#include <optional>

namespace Quorvant {

class LineArc2DList;

// The curve preview of dialogs: an OpenGL canvas that shows solid, dashed and selected
// curves (LineArc2DPreview) on a viewport of its own. A dialog puts it in place of a static
// control of its template (Replace), gives it the curves after InitViewPort and repaints.
//
// Owner protocol: forward a wheel event whose point lies inside the control's rectangle to
// ZoomViewPort; on middle-button down store the position with SetPanReferPt; on a drag with
// the middle button inside the control call PanViewPort(x - ref.x, y - ref.y) and store the
// new position; call ReleaseViewPort when the dialog closes.
//
// A GTK canvas can carry a context only once it is shown: InitViewPort before that makes
// the new viewport at once (so curves set after it stay) and creates the context on the
// first paint.
class LineArc2DStaticControl : public wxGLCanvas {
public:
    LineArc2DStaticControl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxDefaultSize);
    ~LineArc2DStaticControl() override;

    // A new control with the id, position and size of the placeholder (a static control of
    // the template), put into the placeholder's sizer in its place; the placeholder is
    // destroyed. Null for a null placeholder or one without a parent.
    static LineArc2DStaticControl* Replace(wxWindow* placeholder);

    // A new viewport fitted to the rectangle, the three layers cleared.
    void InitViewPort(Rect2D const& rect);
    void ReleaseViewPort();
    // Share a list; an empty pointer clears that layer. No repaint.
    void SetSolidLineArc2Ds(boost::shared_ptr<LineArc2DList> list);
    void SetDashLineArc2Ds(boost::shared_ptr<LineArc2DList> list);
    void SetSelectedLineArc2Ds(boost::shared_ptr<LineArc2DList> list);
    // The rectangle centred with margin 1.1; fitted again whenever the control's size changes,
    // until the view is zoomed or panned.
    void FitRect(Rect2D const& rect);
    // Zoom about a point in screen coordinates: in for delta > 0, else out; repaints. The view
    // then stays as zoomed when the size changes.
    void ZoomViewPort(short delta, wxPoint screenPoint);
    // Pan by a pixel offset; repaints. The view then stays as panned when the size changes.
    void PanViewPort(double dx, double dy);
    void SetPanReferPt(const wxPoint& point) { m_panReferPt = point; }
    wxPoint GetPanReferPt() const { return m_panReferPt; }

    LineArc2DPreview& Preview() { return m_preview; }
    boost::shared_ptr<GlViewPort> GetViewPort() const { return m_preview.GetViewPort(); }

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    // Creates the context of a pending InitViewPort once the canvas is on screen.
    void InitPendingContext();

    LineArc2DPreview m_preview;
    wxPoint m_panReferPt;
    // A fit waiting for the context: the rectangle and whether it is InitViewPort's.
    struct PendingFit {
        Rect2D rect;
        bool initial = true;
    };
    std::optional<PendingFit> m_pending;
    // The rectangle the view is fitted to, kept fitted on resize; none once zoomed or panned.
    std::optional<Rect2D> m_fitted;
};

} // namespace Quorvant
