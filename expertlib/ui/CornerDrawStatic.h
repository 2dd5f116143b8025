#pragma once
// The corner preview of the corner rule page: an OpenGL canvas in the place of the page's
// static control, drawing the frame and the shown range setting (CornerPreview) on a viewport
// of its own. The viewport is bound to the canvas on the first paint after it is shown; until
// a setting is given only the frame is drawn.
#include "drawwrapper/GlViewPort.h"
#include "expertlib/RangeCornerInfo.h"

#include <boost/shared_ptr.hpp>
#include <wx/glcanvas.h>

namespace Quorvant {

class CornerDrawStatic : public wxGLCanvas {
public:
    CornerDrawStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize);
    ~CornerDrawStatic() override;

    // A new preview with the id, place and size of the placeholder, which is destroyed. Null
    // for a null placeholder or one without a parent.
    static CornerDrawStatic* Replace(wxWindow* placeholder);

    void SetRangeCornerInfo(RangeCornerInfoPtr setting) { m_setting = std::move(setting); }
    RangeCornerInfoPtr GetRangeCornerInfo() const { return m_setting; }
    // Draws again (at once when on screen).
    void Redraw();

    boost::shared_ptr<GlViewPort> GetViewPort() const { return m_viewPort; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    bool EnsureViewPort();

    boost::shared_ptr<GlViewPort> m_viewPort;
    bool m_ready = false;
    RangeCornerInfoPtr m_setting;
};

} // namespace Quorvant
