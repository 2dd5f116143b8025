#include "basedata/ui/ImgDataDrawer.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <cstdlib>
#include <cstring>
#include <vector>

using namespace Quorvant;

namespace {

const wxColour Red(255, 0, 0);
const wxColour Blue(0, 0, 255);
const wxColour Green(0, 160, 0);

// A 100 x 50 image in two colours: red in the top-left and bottom-right quarters, blue in the
// others, encoded in the given format.
ImgDataPtr TwoColourImage(wxBitmapType type, const char* ext)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxInitAllImageHandlers();
    wxImage img(100, 50);
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 100; ++x) {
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
    data->SetData(block);
    data->SetSize(static_cast<int>(n));
    data->SetExt(ext);
    return data;
}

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
        m_dc.SelectObject(m_bitmap);
        m_dc.SetBackground(wxBrush(fill));
        m_dc.Clear();
    }
    void Draw(const ImgDataPtr& image) { ImgDataDrawer::DrawImgData(image, m_dc, wxRect(0, 0, 300, 300)); }
    wxDC& Dc() { return m_dc; }
    wxImage Pixels()
    {
        m_dc.SelectObject(wxNullBitmap);
        wxImage img = m_bitmap.ConvertToImage();
        m_dc.SelectObject(m_bitmap);
        return img;
    }

private:
    wxBitmap m_bitmap;
    wxMemoryDC m_dc;
};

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
    for (const Format& f : {Format{wxBITMAP_TYPE_BMP, "bmp", 0}, Format{wxBITMAP_TYPE_PNG, "png", 0},
                            Format{wxBITMAP_TYPE_JPEG, "jpg", 40}}) {
        SCOPED_TRACE(f.ext);
        Canvas canvas(Green);
        canvas.Draw(TwoColourImage(f.type, f.ext));
        const wxImage px = canvas.Pixels();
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
    canvas.Dc().SetBrush(wxBrush(Green));
    canvas.Dc().SetPen(wxPen(Blue, 5));
    canvas.Draw(ImgDataPtr());
    const wxImage px = canvas.Pixels();
    for (wxPoint p : {wxPoint(0, 0), wxPoint(299, 0), wxPoint(0, 299), wxPoint(299, 299), wxPoint(150, 150)})
        EXPECT_TRUE(Near(px, p.x, p.y, Green, 0)) << p.x << "," << p.y;
}

TEST(ImgDataDrawer, UndecodableBytesLeaveThePixels)
{
    Canvas canvas(Blue);
    canvas.Draw(TwoColourImage(wxBITMAP_TYPE_BMP, "bmp"));
    const std::vector<unsigned char> garbage = {'B', 'M', 0x13, 0x37, 0, 0, 0xFF, 0xFE, 'x', 'y', 'z'};
    canvas.Draw(Bytes(garbage));
    canvas.Draw(Bytes({}));
    ImgDataPtr sizeZero = Bytes(garbage);
    sizeZero->SetSize(0);
    canvas.Draw(sizeZero);
    const wxImage px = canvas.Pixels();
    EXPECT_TRUE(Near(px, 0, 0, Red, 0));
    EXPECT_TRUE(Near(px, 299, 0, Blue, 0));
    EXPECT_TRUE(Near(px, 299, 299, Red, 0));
}

TEST(ImgDataDrawer, IntoAWindow)
{
    ImgDataDrawer::DrawImgData(ImgDataPtr(), static_cast<wxWindow*>(nullptr));
    auto* frame = new wxFrame(nullptr, wxID_ANY, "preview", wxDefaultPosition, wxSize(200, 120));
    frame->Show();
    ImgDataDrawer::DrawImgData(TwoColourImage(wxBITMAP_TYPE_PNG, "png"), frame);
    ImgDataDrawer::DrawImgData(ImgDataPtr(), frame);
    frame->Destroy();
}

} // namespace
