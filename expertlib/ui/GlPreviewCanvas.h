#pragma once
// The base of the rule pages' OpenGL previews: a canvas in the place of the page's static
// control with a viewport of its own, bound to the canvas on the first paint after it is shown
// (InitViewPort) and painted by PaintPreview at every paint. A size change maps the world
// square again over the new client size.
#include "drawwrapper/GlViewPort.h"
#include "expertlib/ui/RulePageSupport.h"

#include <boost/shared_ptr.hpp>
#include <wx/glcanvas.h>

namespace Quorvant {

class GlPreviewCanvas : public wxGLCanvas {
public:
    ~GlPreviewCanvas() override;

    // Draws again (at once when on screen).
    void Redraw();

    boost::shared_ptr<GlViewPort> GetViewPort() const { return m_viewPort; }

protected:
    // worldSize: the width of the world square that the client width shows.
    GlPreviewCanvas(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, double worldSize);

    // A new canvas of the class with the id, place, size, sizer item and tab position of the
    // placeholder, which is destroyed. Null for a null placeholder or one without a parent.
    template <class Canvas>
    static Canvas* ReplaceWith(wxWindow* placeholder)
    {
        if (placeholder == nullptr || placeholder->GetParent() == nullptr)
            return nullptr;
        auto* canvas = new Canvas(placeholder->GetParent(), placeholder->GetId(), placeholder->GetPosition(),
                                  placeholder->GetSize());
        RulePageSupport::TakePlaceOf(canvas, placeholder);
        return canvas;
    }

    virtual bool InitViewPort(GlViewPort& viewPort, boost::shared_ptr<GlSurface> surface, int width, int height) = 0;
    virtual void PaintPreview(GlViewPort& viewPort) = 0;

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    bool EnsureViewPort();

    boost::shared_ptr<GlViewPort> m_viewPort;
    double m_worldSize;
    bool m_ready = false;
};

} // namespace Quorvant
