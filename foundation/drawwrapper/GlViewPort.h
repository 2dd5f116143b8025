#pragma once

#include "drawwrapper/RopMode.h"
#include "drawwrapper/ViewMapping.h"
#include "utility/ColorRef.h"

#include <boost/shared_ptr.hpp>

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class wxWindow;

namespace Quorvant {

class GlSurface;

// The drawing surface of an interactive 2-D view: one OpenGL context on one surface, a
// world/device mapping (world y upwards, pixels y downwards) with zoom about a point, pan
// and fit, and the fixed-function drawing of lines, arcs, pixel-size symbols and text.
// Views and preview controls create it and hand it on as boost::shared_ptr<GlViewPort>;
// it is never copied.
//
// Calling order of a view:
//   once, after the window is shown: InitEnv(surface, 1e-5, 10000), SetBackgroundColor,
//     usually SetDrawColor, then SetDrawingArea (world width from GetFitAllParam);
//   every repaint: BindRendContext, ClearScreen, state changes and drawing, SwapBuffers;
//   on resize: SetClientSize or SetDrawingArea;
//   on window destruction: ReleaseResource (or the last shared pointer going).
// A GTK canvas can be made current only once shown: call InitEnv on the first paint or size
// event after Show.
//
// Binding: the operations marked (binds) make this viewport's context current when another
// one is, do their work and make the previous one current again; their result is false when
// that fails or the work raised a GL error (errors pending from earlier calls are discarded
// first). BindRendContext makes it current for good; every other drawing operation draws on
// whatever context is current.
//
// Drawing state (colour, width, stipple, raster operation) is GL state of the context and
// persists until changed. Drawers read what they change, set their own and put it back.
// Exclusive-or drawing erases by redrawing within one frame only: a window's back buffer is
// undefined after SwapBuffers, so redraw the whole frame instead of erasing across frames.
class GlViewPort {
public:
    GlViewPort();
    ~GlViewPort();
    GlViewPort(const GlViewPort&) = delete;
    GlViewPort& operator=(const GlViewPort&) = delete;

    // ---- set-up -------------------------------------------------------------------------
    // Creates the context on the surface, makes it current and compiles the glyph block of
    // codes 0..255. A previous context (and its glyph block) is released first. False when
    // the surface refuses a context, it cannot be made current or the glyphs fail; the
    // viewport then keeps what it got until ReleaseResource.
    bool InitEnv(boost::shared_ptr<GlSurface> surface, double minScale, double maxScale);
    // Deletes the glyph block and the context; the destructor does the same.
    void ReleaseResource();
    // Makes this viewport's context current; true at once when it already is.
    bool BindRendContext();
    // The window drawn on; null off screen, before InitEnv and after release.
    wxWindow* GetWnd() const;

    // ---- mapping (each change reloads the projection, binds) ----------------------------
    bool SetDrawingArea(double worldWidth, double clientWidth, double clientHeight, double leftX,
                        double bottomY);
    void GetDrawingArea(double& worldWidth, double& clientWidth, double& clientHeight,
                        double& leftX, double& bottomY) const;
    bool SetClientSize(double clientWidth, double clientHeight);
    bool SetLeftBottomPt(double leftX, double bottomY);
    // Factor below 1 zooms in; the world point under pixel (px, py) stays. Factor 1 exactly
    // is true and changes nothing. The scale is not clamped here.
    bool ZoomViewPort(double factor, double px, double py);
    // Pixel offset, y downwards: the content follows the mouse.
    bool PanViewPort(double dx, double dy);
    static double GetFitAllParam(double clientWidth, double clientHeight, double xMin, double xMax,
                                 double yMin, double yMax, double margin, double& leftX,
                                 double& bottomY);
    void WToD(double& x, double& y) const;
    void WToD(double& length) const;
    void DToW(double& x, double& y) const;
    void DToW(double& length) const;
    const ViewMapping& Mapping() const { return m_mapping; }

    // World position of the mouse. A view may feed its last mouse-event position (client
    // pixels), which is then preferred to asking the window system (which Wayland cannot
    // answer). Without either the outputs stay as they were.
    void GetCursorPos(double& x, double& y) const;
    void SetLastMousePos(double px, double py);

    // ---- frame (binds) --------------------------------------------------------------------
    bool SetBackgroundColor(COLORREF color);
    bool ClearScreen();
    bool SwapBuffers();

    // ---- drawing state ------------------------------------------------------------------
    bool SetDrawColor(COLORREF color);        // binds
    bool GetDrawColor(COLORREF& color);       // binds; channels truncated from channel*255
    bool SetLineWidth(int width);             // binds
    int GetLineWidth() const;                 // truncated
    // On: enables stippling and sets factor and pattern (applied from its least significant
    // bit). Off: disables it; factor and pattern stay.
    bool SetLineStipple(bool on, int factor, unsigned short pattern); // binds
    // With stippling off, on = false and factor and pattern are left as they were.
    bool GetLineStipple(bool& on, int& factor, unsigned short& pattern); // binds
    // The mode in force: true, no change. 0 plain, 1 exclusive-or, any other value copy.
    bool SetROP(tagRopMode mode); // binds
    // 0 unless the logic operation is on; then exclusive-or 1, copy 2, others 0.
    bool GetROP(tagRopMode& mode); // binds

    // ---- primitives (world coordinates; 1, except DrawPolygon2D and DrawTriangle: 0) -------
    int DrawLinePoint2D(double x1, double y1, double x2, double y2);
    int DrawLine2D(double x, double y, double length, double angle);
    // Length in pixels.
    int DrawLine2D2(double x, double y, double length, double angle);
    // 25, 50, 75 or 100 segments by |sweep| up to pi/2, pi, 3pi/2, above; a negative sweep
    // runs clockwise.
    int DrawArc2D(double cx, double cy, double radius, double start, double sweep);
    // The vertices DrawArc2D draws, appended to `lines` as x, y pairs of single-precision
    // floats (what the GL takes its vertices as), one pair of vertices per segment, as
    // DrawLineVertices draws them.
    void AppendArcVertices(double cx, double cy, double radius, double start, double sweep, std::vector<float>& lines);
    // Independent lines from an array of x, y float pairs, two vertices a line, in one call;
    // an odd last vertex is left out.
    int DrawLineVertices(const float* xy, size_t vertexCount);
    int DrawCircle2D(double cx, double cy, double radius);
    int DrawEllipse2D(double cx, double cy, double rx, double ry, double rotation);
    int DrawRect(double x1, double y1, double x2, double y2);
    int DrawPolygon2D(const double* xs, const double* ys, int count);
    int DrawTriangle(double x1, double y1, double x2, double y2, double x3, double y3);
    // Leaves the point size set.
    int DrawPoint(double x, double y, double size);

    // ---- symbols of a fixed pixel size, centred on a world point ----------------------------
    // Cross of arms size/2, turned by angle: always 1 px wide (the width is restored).
    int DrawCrossPoint2D(double x, double y, double size, double angle);
    // The same cross with the current line width.
    int DrawCrossPoint2DEx(double x, double y, double size, double angle);
    int DrawRectPoint2D(double x, double y, double size, int filled);
    // 50 vertices.
    int DrawRoundPoint2D(double x, double y, double radius, int filled);

    // ---- text ----------------------------------------------------------------------------------
    // UTF-8 text with its first glyph's origin at the world point, in the colour current
    // when it is called. Only codes 0..255 have glyphs; other characters draw nothing. A
    // start point outside the view draws nothing. The last two values are not used.
    int DrawTextW(const std::string& text, double x, double y, double unused1 = 0.0,
                  double unused2 = 0.0);
    // Axes symbol of 50 px arms with 10 px heads at (x, y), turned by angle; "X" labels the
    // first axis and "Y" the second, exchanged when swap is non-zero.
    int DrawCoordinate(double x, double y, double angle, int swap);

private:
    template <class Work>
    bool Bound(Work&& work);
    bool SetProjection();
    template <class Draw>
    void InPixelSpace(double x, double y, Draw&& draw);
    void DrawCross(double x, double y, double size, double angle);

    // The cosines and sines of an arc's vertex angles, by its start and sweep. Copies of
    // one figure share their angles, so a preview of many copies computes them once.
    struct ArcDirections {
        double start = 0.0;
        double sweep = 0.0;
        std::vector<std::pair<double, double>> cosSin; // empty: the slot is free
    };
    const std::vector<std::pair<double, double>>& Directions(double start, double sweep, int segments);

    ViewMapping m_mapping;
    std::array<ArcDirections, 8> m_arcDirections;
    size_t m_nextArcSlot = 0;
    boost::shared_ptr<GlSurface> m_surface;
    unsigned m_fontBase = 0;
    std::optional<std::pair<double, double>> m_lastMouse;
};

} // namespace Quorvant
