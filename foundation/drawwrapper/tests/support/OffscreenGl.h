#pragma once
// Off-screen drawing for tests: a viewport on an EGL pbuffer, pixel read-back and the
// vertices that GL feedback mode reports. Tests of every library that draws through a
// GlViewPort link QvDrawWrapperTestSupport and need no display.

#include "drawwrapper/GlViewPort.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Quorvant::Testing {

// A W x H off-screen viewport, initialised with the bounds every view uses (1e-5, 10000),
// mapped one world unit per pixel with world (0, 0) at the bottom-left corner, its context
// current, black background, white drawing colour. Null, with a test failure added, when
// off-screen GL is not available or the context is not a working compatibility context.
boost::shared_ptr<GlViewPort> MakeOffscreenViewPort(int width, int height);

// The version text of the current context ("4.5 (Compatibility Profile) Mesa ..."), or
// empty when no GL driver answers.
std::string CurrentGlVersion();

// The picture of the current context, row 0 at the bottom, as COLORREF values.
class PixelImage {
public:
    static PixelImage Read(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Pixel (x, y) with y counted from the bottom, as in GL.
    COLORREF At(int x, int y) const { return m_pixels[static_cast<size_t>(y) * m_width + x]; }
    // The same pixel with y counted from the top, as in window pixels.
    COLORREF AtWindow(int x, int y) const { return At(x, m_height - 1 - y); }
    // Number of pixels of the colour inside the window-pixel rectangle [x0, x1) x [y0, y1).
    int Count(COLORREF color, int x0, int y0, int x1, int y1) const;
    int Count(COLORREF color) const { return Count(color, 0, 0, m_width, m_height); }
    bool operator==(const PixelImage& other) const = default;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<COLORREF> m_pixels;
};

// One primitive reported by GL feedback mode: its kind (GL_LINE_TOKEN, GL_LINE_RESET_TOKEN,
// GL_POLYGON_TOKEN, GL_POINT_TOKEN, GL_BITMAP_TOKEN, ...) and its vertices in window
// coordinates (y upwards).
struct FeedbackPrimitive {
    int token = 0;
    std::vector<std::pair<double, double>> vertices;
    // The colour of the first vertex (CaptureColouredFeedback only; 0 otherwise).
    COLORREF color = 0;
};

// Runs the drawing in feedback mode on the current context and returns what it produced;
// nothing reaches the picture.
std::vector<FeedbackPrimitive> CaptureFeedback(const std::function<void()>& draw);
// The same with each primitive's colour (GL_3D_COLOR), channels rounded to 0..255.
std::vector<FeedbackPrimitive> CaptureColouredFeedback(const std::function<void()>& draw);

} // namespace Quorvant::Testing
