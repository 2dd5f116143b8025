// The growing off-screen picture behind GplusViewPort.
#include "drawwrapper/MemDC.h"
#include "testsupport/TempDir.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <gtest/gtest.h>

namespace Quorvant {
namespace {

TEST(MemDC, ThePictureOnlyGrowsInBothSidesAtOnce)
{
    MemDC dc;
    EXPECT_EQ(dc.ReleaseRes(), 1); // empty
    EXPECT_EQ(dc.ReSize(10, 10), 0); // no memory DC yet
    ASSERT_EQ(dc.CreateMemoryDC(nullptr, 200, 50), 1);
    cairo_t* first = dc.GetMemDC();
    ASSERT_NE(first, nullptr);

    struct Step {
        int w, h, result, width, height;
        bool replaced;
    } steps[] = {
        {100, 100, 1, 100, 100, true}, // 200 x 50 is not high enough
        {150, 40, 1, 150, 40, true},   // 100 x 100 is not wide enough
        {80, 30, 1, 150, 40, false},   // fits: stays
        {150, 40, 1, 150, 40, false},
        {0, 500, 1, 150, 40, false},   // nothing asked
        {500, -1, 1, 150, 40, false},
    };
    for (const Step& s : steps) {
        cairo_surface_t* before = dc.GetMemBMP();
        EXPECT_EQ(dc.ReSize(s.w, s.h), s.result) << s.w << " x " << s.h;
        EXPECT_EQ(dc.Width(), s.width) << s.w << " x " << s.h;
        EXPECT_EQ(dc.Height(), s.height) << s.w << " x " << s.h;
        EXPECT_EQ(dc.GetMemBMP() != before, s.replaced) << s.w << " x " << s.h;
        EXPECT_EQ(cairo_get_target(dc.GetMemDC()), dc.GetMemBMP());
    }

    // A second CreateMemoryDC fails and the first stays.
    cairo_surface_t* bitmap = dc.GetMemBMP();
    EXPECT_EQ(dc.CreateMemoryDC(nullptr, 999, 999), 0);
    EXPECT_EQ(dc.GetMemBMP(), bitmap);
    EXPECT_EQ(dc.Width(), 150);

    // A size Cairo cannot make fails and keeps the picture.
    EXPECT_EQ(dc.ReSize(1 << 20, 10), 0);
    EXPECT_EQ(dc.GetMemBMP(), bitmap);

    EXPECT_EQ(dc.ReleaseRes(), 1);
    EXPECT_EQ(dc.GetMemDC(), nullptr);
    EXPECT_EQ(dc.GetMemBMP(), nullptr);
    EXPECT_EQ(dc.CreateMemoryDC(nullptr, 0, 0), 1); // usable again, no picture yet
    EXPECT_NE(dc.GetMemDC(), nullptr);
    EXPECT_EQ(dc.GetMemBMP(), nullptr);
}

TEST(MemDC, ACompatiblePictureIsAnImageOfTheReference)
{
    Testing::TempDir dir;
    cairo_surface_t* pdf = cairo_pdf_surface_create((dir / "x.pdf").c_str(), 100, 100);
    cairo_t* reference = cairo_create(pdf);
    MemDC dc;
    ASSERT_EQ(dc.CreateMemoryDC(reference, 30, 20), 1);
    EXPECT_EQ(cairo_surface_get_type(dc.GetMemBMP()), CAIRO_SURFACE_TYPE_IMAGE);
    EXPECT_EQ(cairo_image_surface_get_format(dc.GetMemBMP()), CAIRO_FORMAT_ARGB32);
    // After the reference's file is closed new pictures are plain images.
    cairo_surface_finish(pdf);
    EXPECT_EQ(dc.ReSize(60, 60), 1);
    EXPECT_EQ(dc.Width(), 60);
    cairo_destroy(reference);
    cairo_surface_destroy(pdf);
    EXPECT_TRUE(dc.WritePng(dir / "corner.png", 40, 10));
    EXPECT_FALSE(dc.WritePng(dir / "big.png", 61, 10));
}

} // namespace
} // namespace Quorvant
