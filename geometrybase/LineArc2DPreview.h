#pragma once

#include "geometrybase/Rect2D.h"
#include "utility/ColorRef.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class GlSurface;
class GlViewPort;
class LineArc2DList;

// The picture of a curve preview, apart from its window: an own viewport and three shared
// curve layers, solid (black, 1 px), dashed (steel blue, 1 px, stipple 0xCCCC) and selected
// (red, 2 px, on top). The preview control of dialogs paints through it; off screen it runs
// on any surface.
class LineArc2DPreview {
public:
    static constexpr COLORREF kBackground = RGB(239, 247, 253);

    LineArc2DPreview() = default;
    LineArc2DPreview(LineArc2DPreview const&) = delete;
    LineArc2DPreview& operator=(LineArc2DPreview const&) = delete;
    ~LineArc2DPreview() = default;

    // A new, empty viewport in place of the current one, and all three layers cleared.
    void ResetViewPort();
    // Creates the context on the surface (bounds 1e-5 and 10000), sets the background and
    // fits the rectangle: the bottom-left corner of a fit with margin 1.2 and 1.1 times its
    // world width, so the extra room lies to the right and above. False without a viewport
    // or when the surface refuses a context.
    bool InitContext(boost::shared_ptr<GlSurface> surface, Rect2D const& rect);
    // ResetViewPort, then InitContext.
    bool InitViewPort(boost::shared_ptr<GlSurface> surface, Rect2D const& rect);
    // Releases the viewport's context; the viewport stays (empty).
    void ReleaseViewPort();

    // Share a list; an empty pointer clears the layer. Nothing is repainted.
    void SetSolidLineArc2Ds(boost::shared_ptr<LineArc2DList> list) { m_solid = std::move(list); }
    void SetDashLineArc2Ds(boost::shared_ptr<LineArc2DList> list) { m_dashed = std::move(list); }
    void SetSelectedLineArc2Ds(boost::shared_ptr<LineArc2DList> list) { m_selected = std::move(list); }
    boost::shared_ptr<LineArc2DList> GetSolidLineArc2Ds() const { return m_solid; }
    boost::shared_ptr<LineArc2DList> GetDashLineArc2Ds() const { return m_dashed; }
    boost::shared_ptr<LineArc2DList> GetSelectedLineArc2Ds() const { return m_selected; }

    // Centres the rectangle with margin 1.1 in the viewport's client size.
    void FitRect(Rect2D const& rect);
    // Wheel zoom about a client pixel: in by 0.8 for delta > 0, else out by 1.25.
    void Zoom(short delta, double px, double py);
    // GlViewPort::PanViewPort.
    void Pan(double dx, double dy);
    // Keeps scale and corner for a new window size.
    void SetClientSize(double width, double height);

    // One frame: nothing without a viewport or when its context cannot be bound; else clear,
    // the three layers in order, and present. The stipple is set back as it was found.
    void Paint();
    // The same frame left in the back buffer, not presented; false when nothing was drawn.
    bool Draw();

    boost::shared_ptr<GlViewPort> GetViewPort() const { return m_viewPort; }

private:
    boost::shared_ptr<GlViewPort> m_viewPort;
    boost::shared_ptr<LineArc2DList> m_solid;
    boost::shared_ptr<LineArc2DList> m_dashed;
    boost::shared_ptr<LineArc2DList> m_selected;
};

} // namespace Quorvant
