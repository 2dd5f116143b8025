/*
 * Gives tests a GL context without a display and two ways to inspect what was drawn: the pixels of
 * the finished picture, and the primitives that GL reports in feedback mode. MakeOffscreenViewPort
 * has to come first, because PixelImage::Read and the capture functions take no viewport and work
 * on whatever context is current. Both public capture functions go through Capture, which differs
 * between them only in the vertex layout it asks for and decodes. GL failures found here are
 * reported as test failures, with a null viewport or a shortened list as the result.
 */
#include "drawwrapper/tests/support/OffscreenGl.h"

#include "drawwrapper/EglSurface.h"

#include <GL/gl.h>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

// What fontconfig, Mesa's software rasteriser and the embedded interpreter keep for the
// process is left out of the leak checks of every test program (testsupport/LeakSuppressions.cpp).

namespace Quorvant::Testing {

std::string CurrentGlVersion()
{
    const auto* version = glGetString(GL_VERSION);
    return version == nullptr ? std::string() : reinterpret_cast<const char*>(version);
}

boost::shared_ptr<GlViewPort> MakeOffscreenViewPort(int width, int height)
{
    auto viewport = boost::make_shared<GlViewPort>();
    if (!viewport->InitEnv(boost::make_shared<EglSurface>(width, height), 1e-5, 10000)) {
        ADD_FAILURE() << "no off-screen OpenGL context (EGL, surfaceless platform)";
        return nullptr;
    }
    // A null version means the calls reach no driver: such a viewport would silently draw
    // nothing and every pixel test would compare empty pictures.
    const std::string version = CurrentGlVersion();
    // Feedback mode and the other fixed-function calls exist only in a compatibility context, so
    // the profile is read from the version text.
    if (version.empty() || version.find("Compatibility") == std::string::npos) {
        ADD_FAILURE() << "off-screen context is not a compatibility context: '" << version << "'";
        return nullptr;
    }
    viewport->SetBackgroundColor(RGB(0, 0, 0));
    viewport->SetDrawColor(RGB(255, 255, 255));
    viewport->SetDrawingArea(width, width, height, 0, 0);
    viewport->ClearScreen();
    return viewport;
}

PixelImage PixelImage::Read(int width, int height)
{
    PixelImage image;
    image.m_width = width;
    image.m_height = height;
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
    glFinish();
    // With alignment 1 the rows follow each other without padding, which the index 4 * i below
    // relies on; an alignment of 8 would pad rows of odd width.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    image.m_pixels.resize(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < image.m_pixels.size(); ++i)
        image.m_pixels[i] = RGB(rgba[4 * i], rgba[4 * i + 1], rgba[4 * i + 2]);
    return image;
}

int PixelImage::Count(COLORREF color, int x0, int y0, int x1, int y1) const
{
    int n = 0;
    // The rectangle is clipped first because AtWindow does no range check; one that is empty or
    // wholly outside counts 0.
    for (int y = std::max(0, y0); y < std::min(m_height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(m_width, x1); ++x)
            n += AtWindow(x, y) == color ? 1 : 0;
    return n;
}

namespace {

// Feedback in the given mode; withColour: each vertex carries x, y, z and RGBA.
std::vector<FeedbackPrimitive> Capture(const std::function<void()>& draw, bool withColour)
{
    // Room for 262144 floats: a coloured line takes 1 + 2 * 7 = 15 of them, so about 17000 lines
    // fit.
    std::vector<GLfloat> buffer(1 << 18);
    // GL refuses a new feedback buffer while feedback mode is on, so it is set before the mode is
    // switched.
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), withColour ? GL_3D_COLOR : GL_2D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    // Leaving feedback mode returns the number of floats written, or a negative value when they
    // did not fit.
    const GLint used = glRenderMode(GL_RENDER);
    std::vector<FeedbackPrimitive> out;
    if (used < 0) {
        ADD_FAILURE() << "feedback buffer overflow";
        return out;
    }
    // Rounds to the nearest step: 0.5 gives 127.5 and so 128.
    auto channel = [](GLfloat v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    // Reads the vertex at i and moves i past it: seven floats (x, y, z, R, G, B, A) or two (x, y).
    // Depth and alpha are skipped.
    auto vertex = [&](GLint& i, COLORREF* color) {
        const double x = buffer[static_cast<size_t>(i)];
        const double y = buffer[static_cast<size_t>(i) + 1];
        if (withColour) {
            if (color)
                *color = RGB(channel(buffer[static_cast<size_t>(i) + 3]), channel(buffer[static_cast<size_t>(i) + 4]),
                             channel(buffer[static_cast<size_t>(i) + 5]));
            i += 7;
        } else {
            i += 2;
        }
        return std::make_pair(x, y);
    };
    for (GLint i = 0; i < used;) {
        FeedbackPrimitive p;
        p.token = static_cast<int>(buffer[static_cast<size_t>(i++)]);
        int count = 0;
        switch (p.token) {
        case GL_POINT_TOKEN:
        case GL_BITMAP_TOKEN:
        case GL_DRAW_PIXEL_TOKEN:
        case GL_COPY_PIXEL_TOKEN:
            count = 1;
            break;
        case GL_LINE_TOKEN:
        case GL_LINE_RESET_TOKEN:
            count = 2;
            break;
        case GL_POLYGON_TOKEN:
            // A polygon's vertex count follows its token: a GL_2D triangle is the token, 3 and six
            // coordinates, eight floats in all.
            count = static_cast<int>(buffer[static_cast<size_t>(i++)]);
            break;
        case GL_PASS_THROUGH_TOKEN:
            // A pass-through marker carries one value, which is dropped; the marker is still
            // listed, without vertices.
            ++i;
            break;
        default:
            ADD_FAILURE() << "unknown feedback token " << p.token;
            // The length of an unknown entry is unknown too, so decoding cannot resume after it;
            // the primitives found so far are returned.
            return out;
        }
        for (int k = 0; k < count; ++k)
            p.vertices.push_back(vertex(i, k == 0 ? &p.color : nullptr));
        out.push_back(std::move(p));
    }
    return out;
}

} // namespace

std::vector<FeedbackPrimitive> CaptureFeedback(const std::function<void()>& draw)
{
    return Capture(draw, false);
}

std::vector<FeedbackPrimitive> CaptureColouredFeedback(const std::function<void()>& draw)
{
    return Capture(draw, true);
}

} // namespace Quorvant::Testing
