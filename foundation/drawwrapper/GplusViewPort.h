#pragma once

#include "drawwrapper/DrawTarget.h"
#include "drawwrapper/MemDC.h"
#include "drawwrapper/ViewMapping.h"
#include "utility/ColorRef.h"
#include "utility/LogFont.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class wxWindow;

namespace Quorvant {

class PictureWindow;

// Smoothing of lines, arcs and circles. 2 and 4 antialias; every other value draws crisp
// pixels.
enum tagMSDrawSmoothingMode : int {
    MSDrawSmoothingModeDefault = 0,
    MSDrawSmoothingModeHighSpeed = 1,
    MSDrawSmoothingModeHighQuality = 2,
    MSDrawSmoothingModeNone = 3,
    MSDrawSmoothingModeAntiAlias = 4,
};

// End caps of lines and arcs. 21 asks for the arrow head (a filled chevron) and is stored
// as 255; 1 and 2 are square and round caps half a pen width long; any other value is flat.
enum tagMSDrawLineCap : int {
    MSDrawLineCapFlat = 0,
    MSDrawLineCapSquare = 1,
    MSDrawLineCapRound = 2,
    MSDrawLineCapArrow = 21,
    MSDrawLineCapCustom = 255,
};

// Draws world geometry (y upwards) into an off-screen picture (a MemDC, y downwards in
// pixels) and copies the finished picture to a window or a target: part previews (180 x 180
// images saved as PNG), sheet pictures on report pages (PDF or printer), and small previews
// in dialogs. The world/device mapping is the one of GlViewPort (ViewMapping).
//
// Calling order: Initialize; SetViewPort (often with GetFitAllParam), then SetLeftBottomPt
// or SetPointMap; SetSmoothingMode(2); SetBackGroundColor; SetDrawColor; SetLineWidth;
// ClearScreen; drawing; SwapBuffers. A preview is taken from the picture afterwards
// (GetMemDC()->GetMemBMP(), or SavePicture).
//
// Two modes:
//   window mode     Initialize(wxWindow*): the picture is the client size; SwapBuffers hands
//                   the picture to the window, which repaints itself from it. Draw outside
//                   the window's paint handlers (on data changes and size events): the
//                   viewport's own paint handler paints the window.
//   given target    Initialize(target, width, height, copy): SwapBuffers copies the picture
//                   to the target when copy is non-zero. Uses no toolkit call, so previews
//                   can be built on worker threads.
//
// Drawing state (colour, width, dashes, caps, smoothing) is kept here and applied at each
// draw. Results are 1 for success and 0 for failure: drawing before Initialize, values that
// are not finite, or a draw that Cairo rejects. One object is used by one thread at a time.
class GplusViewPort {
public:
    GplusViewPort();
    ~GplusViewPort();
    GplusViewPort(const GplusViewPort&) = delete;
    GplusViewPort& operator=(const GplusViewPort&) = delete;

    // ---- set-up ---------------------------------------------------------------------------
    // Window mode on a wx window; defined in QvDrawWrapperUi ("drawwrapper/ui/WindowPicture.h").
    // 0 for a null window.
    int Initialize(wxWindow* window);
    // Window mode on any window. 0 when there is none or it has no client size to take.
    int Initialize(std::shared_ptr<PictureWindow> window);
    // Given-target mode: a width x height picture. The target may be empty when copy is 0
    // (previews); with copy non-zero SwapBuffers copies to it.
    int Initialize(const DrawTarget& target, int width, int height, int copyToTarget);
    // Either Initialize returns 1 when the picture was made. A second Initialize returns 0
    // and changes nothing: the first mode, target and picture stay.

    // ---- mapping -------------------------------------------------------------------------
    // s = world width / client width (1 for a window without width), raised to the minimum
    // scale (1e-5) and lowered to the maximum (10000); 1.
    int SetViewPort(double worldWidth, double clientWidth, double clientHeight, double leftX,
                    double bottomY);
    int SetLeftBottomPt(double leftX, double bottomY);
    // Moves the view so that pixel (px, py) shows world point (wx, wy); s stays. 1.
    int SetPointMap(double px, double py, double wx, double wy);
    static double GetFitAllParam(double clientWidth, double clientHeight, double xMin, double xMax,
                                 double yMin, double yMax, double margin, double& leftX,
                                 double& bottomY);
    int WToD(double& x, double& y) const;
    int WToD(double& length) const;
    int DToW(double& x, double& y) const;
    int DToW(double& length) const;
    const ViewMapping& Mapping() const { return m_mapping; }

    // ---- drawing state (1) --------------------------------------------------------------------
    // Red, green and blue of the pen and of the fill colour; the alpha (255) stays.
    int SetDrawColor(COLORREF color);
    int SetBackGroundColor(COLORREF color);
    // Pen width in pixels; widths below 1 draw 1 pixel wide.
    int SetLineWidth(int width);
    // On: dashes from the pattern (StippleDashes), scaled by the pen width at each draw.
    // Off: solid lines.
    int SetLineStipple(int on, int factor, unsigned short pattern);
    int SetSmoothingMode(tagMSDrawSmoothingMode mode);
    // Caps at the start and the end of the lines and arcs drawn after it.
    int SetLineCap(tagMSDrawLineCap startCap, tagMSDrawLineCap endCap);

    // ---- drawing (world coordinates) -----------------------------------------------------------
    int DrawLinePoint2D(double x1, double y1, double x2, double y2);
    // From (x, y), length in world units, angle in radians.
    int DrawLine2D(double x, double y, double length, double angle);
    // Counter-clockwise for a positive sweep (radians), as in the world.
    int DrawArc2D(double cx, double cy, double radius, double start, double sweep);
    // Radius in pixels: filled in the fill colour, else outlined with the pen.
    int DrawRoundPoint2D(double x, double y, double radius, int filled);
    // UTF-8 text in the fill colour, the layout's top-left at the converted point moved up
    // by half the font height (a negative height moves it down), without wrapping. The
    // size is |height| pixels; face name (fontconfig substitutes a missing one), weight,
    // italic, underline and strike-out follow the font; the charset is ignored.
    int DrawTextW(double x, double y, const std::string& text, const LogFont& font);

    // Fills the picture (the target's width x height, or the client rectangle in window
    // mode) with the background colour. In window mode the picture first grows to a larger
    // client size.
    int ClearScreen();
    // Given target with copy 0: 1, nothing copied. Otherwise the picture's width x height
    // (or client size) copied from (0, 0) to (0, 0) of the target or window.
    int SwapBuffers();

    MemDC* GetMemDC() { return &m_memDC; }
    // The picture, cut to its width x height (or the client size), as a PNG file.
    bool SavePicture(const std::filesystem::path& path) const;

    // The dash array of a 16-bit stipple, in pen widths: runs of equal bits from bit 15 down
    // to bit 0, each run length times the factor (clamped to 1..256), starting with an entry
    // 0 when bit 15 is 0, so that the array always begins with a dash. At most 17 entries.
    // Example: 0x0F0F with factor 2 gives 0, 8, 8, 8, 8.
    static std::vector<double> StippleDashes(int factor, unsigned short pattern);

private:
    struct Argb {
        uint8_t a = 255;
        uint8_t r = 255;
        uint8_t g = 255;
        uint8_t b = 255;
    };

    cairo_t* BeginDraw();
    int EndDraw(cairo_t* cr);
    void ApplyPen(cairo_t* cr) const;
    void SetFillSource(cairo_t* cr) const;
    void DrawCap(cairo_t* cr, int cap, double x, double y, double dx, double dy) const;
    int StrokeWithCaps(cairo_t* cr, double sx, double sy, double sdx, double sdy, double ex,
                       double ey, double edx, double edy);
    bool PictureSize(int& width, int& height) const;

    Argb m_pen;
    tagMSDrawSmoothingMode m_smoothingMode = MSDrawSmoothingModeHighSpeed;
    int m_startCap = MSDrawLineCapFlat;
    int m_endCap = MSDrawLineCapFlat;
    float m_arrowCapWidthScale = 1.5f;
    std::shared_ptr<PictureWindow> m_window;
    int m_onGivenDc = 0;
    ViewMapping m_mapping;
    int m_dcWidth = 0;
    int m_dcHeight = 0;
    DrawTarget m_target;
    MemDC m_memDC;
    COLORREF m_backColor = RGB(255, 255, 255);
    int m_lineWidth = 1;
    int m_copyToTarget = 0;
    std::vector<double> m_dashes; // empty: solid
};

} // namespace Quorvant
