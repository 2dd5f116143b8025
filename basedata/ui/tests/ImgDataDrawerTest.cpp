/*
 * Checks how encoded image bytes are drawn into a device context and into a window. Pictures are
 * built and encoded in memory, packed as a block with a size, drawn, and read back as pixels that
 * are compared with the expected colours. For a device context the pixels come from the bitmap
 * behind it; for a window they come from the screen, so that test needs a reachable X display and
 * a window that nothing covers. Broken and missing input goes through the same path and must leave
 * the target untouched or cleared.
 */
#include "basedata/ui/ImgDataDrawer.h"

#include "testsupport/UiEvents.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace Quorvant;

namespace {

// The test image consists of red and blue alone, so green can serve as a background that shows
// wherever the image did not reach.
const wxColour Red(255, 0, 0);
const wxColour Blue(0, 0, 255);
const wxColour Green(0, 160, 0);

// A 100 x 50 image in two colours: red in the top-left and bottom-right quarters, blue in the
// others, encoded in the given format.
ImgDataPtr TwoColourImage(wxBitmapType type, const char* ext)
{
    // A missing PNG handler is the sign that the image formats have not been registered yet; the
    // test keeps them from being registered again for each picture.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxInitAllImageHandlers();
    wxImage img(100, 50);
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 100; ++x) {
            // Equal answers give red: (0, 0) is left and top, (99, 49) is neither, so both are
            // red; (99, 0) is top but not left, so it is blue.
            const wxColour& c = ((x < 50) == (y < 25)) ? Red : Blue;
            img.SetRGB(x, y, c.Red(), c.Green(), c.Blue());
        }
    }
    wxMemoryOutputStream out;
    EXPECT_TRUE(img.SaveFile(out, type));
    const size_t n = out.GetSize();
    void* block = std::malloc(n);
    out.CopyTo(block, n);
    ImgDataPtr data(new ImgData);
    // Pointer and size are set separately and must describe the same block, as the size is not
    // stored in the data.
    data->SetData(block);
    data->SetSize(static_cast<int>(n));
    data->SetExt(ext);
    return data;
}

// Wraps raw bytes without an extension. An empty vector leaves the data pointer unset, which gives
// an object with neither data nor size.
ImgDataPtr Bytes(const std::vector<unsigned char>& bytes)
{
    ImgDataPtr data(new ImgData);
    if (!bytes.empty()) {
        void* block = std::malloc(bytes.size());
        std::memcpy(block, bytes.data(), bytes.size());
        data->SetData(block);
    }
    data->SetSize(static_cast<int>(bytes.size()));
    return data;
}

// A 300 x 300 target, first filled with one colour.
class Canvas {
public:
    explicit Canvas(const wxColour& fill) : m_bitmap(300, 300, 24)
    {
        // The bitmap has to be selected before Clear, or there would be nothing to fill. Clear
        // paints with the background brush, not with the current brush.
        m_dc.SelectObject(m_bitmap);
        m_dc.SetBackground(wxBrush(fill));
        m_dc.Clear();
    }
    void Draw(const ImgDataPtr& image) { ImgDataDrawer::DrawImgData(image, m_dc, wxRect(0, 0, 300, 300)); }
    wxDC& Dc() { return m_dc; }
    // A bitmap should not be read while a device context holds it, so it is released for the
    // conversion and then selected again, which lets a test go on drawing afterwards.
    wxImage Pixels()
    {
        m_dc.SelectObject(wxNullBitmap);
        wxImage img = m_bitmap.ConvertToImage();
        m_dc.SelectObject(m_bitmap);
        return img;
    }

private:
    // Declared before the device context, so it is built first and destroyed last; the context
    // lets go of the bitmap while it still exists.
    wxBitmap m_bitmap;
    wxMemoryDC m_dc;
};

// Compares channel by channel; the tolerance is the largest difference allowed in any one of them,
// and 0 asks for the exact colour. With 40, a red of 215 still passes for 255. The point must lie
// inside the image.
bool Near(const wxImage& img, int x, int y, const wxColour& c, int tolerance)
{
    return std::abs(img.GetRed(x, y) - c.Red()) <= tolerance && std::abs(img.GetGreen(x, y) - c.Green()) <= tolerance &&
           std::abs(img.GetBlue(x, y) - c.Blue()) <= tolerance;
}

TEST(ImgDataDrawer, StretchesOverTheWholeRectangle)
{
    struct Format {
        wxBitmapType type;
        const char* ext;
        int tolerance;
    };
    // BMP and PNG keep colours exactly, while JPEG is lossy and needs some room.
    for (const Format& f : {Format{wxBITMAP_TYPE_BMP, "bmp", 0}, Format{wxBITMAP_TYPE_PNG, "png", 0},
                            Format{wxBITMAP_TYPE_JPEG, "jpg", 40}}) {
        SCOPED_TRACE(f.ext);
        Canvas canvas(Green);
        canvas.Draw(TwoColourImage(f.type, f.ext));
        const wxImage px = canvas.Pixels();
        // The 100 x 50 image is scaled by 3 across and by 6 down, so its quarters meet at (150,
        // 150). The corners show that it reaches the edges, and the points at 140 and 160 lie just
        // on either side of the meeting point.
        EXPECT_TRUE(Near(px, 0, 0, Red, f.tolerance));
        EXPECT_TRUE(Near(px, 299, 0, Blue, f.tolerance));
        EXPECT_TRUE(Near(px, 0, 299, Blue, f.tolerance));
        EXPECT_TRUE(Near(px, 299, 299, Red, f.tolerance));
        // The aspect ratio is not kept: the 2:1 image fills the square.
        EXPECT_TRUE(Near(px, 140, 140, Red, f.tolerance));
        EXPECT_TRUE(Near(px, 160, 160, Red, f.tolerance));
        EXPECT_TRUE(Near(px, 160, 140, Blue, f.tolerance));
    }
}

TEST(ImgDataDrawer, EmptyPointerClearsWithTheCurrentBrush)
{
    Canvas canvas(Red);
    // Brush and canvas differ in colour, so the result shows that the clearing uses the context's
    // brush.
    canvas.Dc().SetBrush(wxBrush(Green));
    // A wide pen in a third colour would leave a blue border if the clearing drew an outline; the
    // corner points would catch it.
    canvas.Dc().SetPen(wxPen(Blue, 5));
    canvas.Draw(ImgDataPtr());
    const wxImage px = canvas.Pixels();
    for (wxPoint p : {wxPoint(0, 0), wxPoint(299, 0), wxPoint(0, 299), wxPoint(299, 299), wxPoint(150, 150)})
        EXPECT_TRUE(Near(px, p.x, p.y, Green, 0)) << p.x << "," << p.y;
}

TEST(ImgDataDrawer, UndecodableBytesLeaveThePixels)
{
    Canvas canvas(Blue);
    // A valid picture goes down first, so that a failed draw that clears or paints over it would
    // be noticed.
    canvas.Draw(TwoColourImage(wxBITMAP_TYPE_BMP, "bmp"));
    const std::vector<unsigned char> garbage = {'B', 'M', 0x13, 0x37, 0, 0, 0xFF, 0xFE, 'x', 'y', 'z'};
    canvas.Draw(Bytes(garbage));
    canvas.Draw(Bytes({}));
    // Here the data pointer is set and the size is 0, unlike the empty vector above, which has no
    // pointer either.
    ImgDataPtr sizeZero = Bytes(garbage);
    sizeZero->SetSize(0);
    canvas.Draw(sizeZero);
    const wxImage px = canvas.Pixels();
    EXPECT_TRUE(Near(px, 0, 0, Red, 0));
    EXPECT_TRUE(Near(px, 299, 0, Blue, 0));
    EXPECT_TRUE(Near(px, 299, 299, Red, 0));
}

// What the X server shows in the window's client area once the window has painted, read from
// the screen's root window through a connection of its own (not through the toolkit).
wxImage Shown(wxWindow* window)
{
    // Lets pending paint events run, so that the picture is taken after the drawing.
    Testing::DrainEvents(std::chrono::milliseconds(500));
    const wxSize size = window->GetClientSize();
    // The screen is read through the root window, so the position must be in screen coordinates.
    // Whatever lies on top there is what gets read.
    const wxPoint origin = window->ClientToScreen(wxPoint(0, 0));
    wxImage picture(size.x, size.y);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        // The fatal assertions of the test library need a function returning void, so the failure
        // is recorded and a picture of the right size is returned.
        ADD_FAILURE() << "no X display";
        return picture;
    }
    XImage* shot = XGetImage(display, DefaultRootWindow(display), origin.x, origin.y, static_cast<unsigned>(size.x),
                             static_cast<unsigned>(size.y), AllPlanes, ZPixmap);
    if (shot) {
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x) {
                const unsigned long pixel = XGetPixel(shot, x, y);
                // Picks one channel out of the pixel: with the mask 0xFF0000 the shift is 16, and
                // 0xFF0000 becomes 255. A mask of 0 is handled apart because counting its trailing
                // zeros is undefined. The value is not scaled, so exact comparisons need masks of
                // eight bits.
                const auto channel = [pixel](unsigned long mask) {
                    return static_cast<unsigned char>(mask ? (pixel & mask) >> __builtin_ctzl(mask) : 0);
                };
                picture.SetRGB(x, y, channel(shot->red_mask), channel(shot->green_mask), channel(shot->blue_mask));
            }
        XDestroyImage(shot);
    } else {
        ADD_FAILURE() << "the screen cannot be read";
    }
    XCloseDisplay(display);
    return picture;
}

// Counts exact matches; comparing the count with width times height shows whether a colour covers
// the entire area.
int CountNear(const wxImage& img, const wxColour& c)
{
    int n = 0;
    for (int y = 0; y < img.GetHeight(); ++y)
        for (int x = 0; x < img.GetWidth(); ++x)
            n += Near(img, x, y, c, 0) ? 1 : 0;
    return n;
}

TEST(ImgDataDrawer, IntoAWindow)
{
    // No window: nothing to draw into, and nothing breaks.
    ImgDataDrawer::DrawImgData(ImgDataPtr(), static_cast<wxWindow*>(nullptr));

    auto* frame = new wxFrame(nullptr, wxID_ANY, "preview", wxPoint(40, 40), wxSize(200, 120));
    // As the frame's single child, the panel is sized by wx to fill the client area.
    auto* panel = new wxWindow(frame, wxID_ANY);
    panel->SetBackgroundColour(Green);
    frame->Show();
    Testing::DrainEvents(std::chrono::milliseconds(2000));
    // Read after the wait, once the frame has had time to appear and give the panel its size.
    const wxSize size = panel->GetClientSize();
    ASSERT_GE(size.x, 40);
    ASSERT_GE(size.y, 40);
    ASSERT_EQ(CountNear(Shown(panel), Green), size.x * size.y) << "the window shows its background first";

    // The image fills the whole client area, stretched: each quarter of the window shows the
    // quarter of the image, up to its very corners.
    ImgDataDrawer::DrawImgData(TwoColourImage(wxBITMAP_TYPE_PNG, "png"), panel);
    // The last pixel lies at the size minus one; the size itself would be outside the picture.
    const int right = size.x - 1, bottom = size.y - 1;
    struct Spot {
        int x, y;
        const wxColour& colour;
    };
    const std::vector<Spot> spots = {Spot{0, 0, Red},
                                     Spot{right, 0, Blue},
                                     Spot{0, bottom, Blue},
                                     Spot{right, bottom, Red},
                                     Spot{size.x / 4, size.y / 4, Red},
                                     Spot{3 * size.x / 4, size.y / 4, Blue},
                                     Spot{size.x / 4, 3 * size.y / 4, Blue},
                                     Spot{3 * size.x / 4, 3 * size.y / 4, Red}};
    // One capture serves both the spots and the count, so they judge the same state of the screen.
    const wxImage shown = Shown(panel);
    for (const Spot& spot : spots)
        EXPECT_TRUE(Near(shown, spot.x, spot.y, spot.colour, 0))
            << spot.x << "," << spot.y << ": " << int(shown.GetRed(spot.x, spot.y)) << " "
            << int(shown.GetGreen(spot.x, spot.y)) << " " << int(shown.GetBlue(spot.x, spot.y));
    // The sum also rules out blended colours: a smoothed edge between the quarters would match
    // neither red nor blue.
    EXPECT_EQ(CountNear(shown, Red) + CountNear(shown, Blue), size.x * size.y) << "no pixel of the background is left";

    // An empty pointer clears the client area with the default brush, white: no red or blue
    // of the image is left.
    ImgDataDrawer::DrawImgData(ImgDataPtr(), panel);
    EXPECT_EQ(CountNear(Shown(panel), *wxWHITE), size.x * size.y);
    // Takes the panel with it, as a child window.
    frame->Destroy();
}

} // namespace
