// The template drawers on real Cairo surfaces: where the pixels land for text, tables, bar
// codes and pictures, the cache of decoded pictures and rendered bar codes, and the same page
// on a PDF surface.
#include "TplDrawTestSupport.h"

#include "drawwrapper/tests/support/CairoPixels.h"
#include "reporttemplate/edit/CairoTplCanvas.h"
#include "reporttemplate/edit/RecordingTplCanvas.h"
#include "reporttemplate/edit/ReportTplDrawer.h"
#include "reporttemplate/edit/TplEntityDrawer.h"
#include "reporttemplate/edit/TplImageCache.h"
#include "reporttemplate/model/BarCodeTplEntity.h"
#include "reporttemplate/model/BoxTplEntity.h"
#include "reporttemplate/model/DynImgEntity.h"
#include "reporttemplate/model/EllipseTplEntity.h"
#include "reporttemplate/model/FieldTplEntity.h"
#include "reporttemplate/model/GridTplEntity.h"
#include "reporttemplate/model/LabelTplEntity.h"
#include "reporttemplate/model/LineTplEntity.h"
#include "reporttemplate/model/StaticImgEntity.h"
#include "reporttemplate/model/StaticTplEntity.h"
#include "testsupport/TempDir.h"
#include "utility/ProcessSpawner.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <gtest/gtest.h>
#include <zbar.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <cstring>
#include <string>
#include <vector>

using namespace Quorvant;
using namespace zbar;
using Quorvant::Testing::CairoPixels;
using Quorvant::Testing::InkBox;
using Quorvant::Testing::MakeEntity;
using Quorvant::Testing::MakePage;

namespace {

// Draws single entities and whole pages and judges the result in three ways: by reading pixels
// from a white image surface, by looking at the calls a recording canvas took down, and by
// decoding a drawn bar code or converting a PDF back to an image. Positions are worked out from
// the entity rectangles, whose right and bottom edges lie just outside the drawn area. White is
// the background throughout, so ink means a pixel of another colour. The image cache is shared by
// the whole process, so its counters are compared with their values at the start of a test.
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A white image surface with a canvas on it.
class Surface {
public:
    // The members are initialised in the order they are declared, and each needs the one before:
    // the target is made on the surface and the canvas on the target.
    Surface(int width, int height)
        : m_surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height))
        , m_target(DrawTarget::OnSurface(m_surface))
        , m_canvas(m_target)
    {
        // A new RGB24 surface is zeroed, which is black. Without this fill the ink searches
        // against kWhite would find the whole area.
        cairo_set_source_rgb(m_target.Context(), 1, 1, 1);
        cairo_paint(m_target.Context());
    }
    // Drops only this object's reference. The context inside m_target is destroyed after this body
    // and keeps its own reference to the surface until then.
    ~Surface() { cairo_surface_destroy(m_surface); }
    // A copy would hold the same raw surface pointer and release it a second time.
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    ITplCanvas& Canvas() { return m_canvas; }
    CairoPixels Pixels() const { return CairoPixels(m_surface); }

private:
    cairo_surface_t* m_surface;
    DrawTarget m_target;
    CairoTplCanvas m_canvas;
};

TplTextStyle DejaVu(int height, int justification, bool wrap)
{
    TplTextStyle style;
    style.font.SetFaceName("DejaVu Sans");
    style.font.height = height;
    style.justification = justification;
    style.wordWrap = wrap;
    return style;
}

// Write callback for Cairo streams, used for PNG and PDF. The closure must point to a vector of
// unsigned char; Cairo may deliver the output in several pieces, so each is added at the end.
// Returning success lets Cairo go on.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::vector<unsigned char>*>(closure)->insert(static_cast<std::vector<unsigned char>*>(closure)->end(),
                                                               data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// A 10 x 10 PNG of one colour with the given alpha.
std::vector<unsigned char> PngOf(double r, double g, double b, double alpha)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 10, 10);
    cairo_t* cr = cairo_create(surface);
    // SOURCE writes colour and alpha as given instead of blending them with what the surface
    // holds, so the PNG really has the asked alpha.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, r, g, b, alpha);
    cairo_paint(cr);
    cairo_destroy(cr);
    std::vector<unsigned char> bytes;
    cairo_surface_write_to_png_stream(surface, AppendBytes, &bytes);
    cairo_surface_destroy(surface);
    return bytes;
}

ImgDataPtr ImageOf(const std::vector<unsigned char>& bytes)
{
    ImgDataPtr image = boost::make_shared<ImgData>();
    // The bytes get a block of their own, so the image does not depend on the vector, which is a
    // temporary in the calls below. The extension is png even for bytes that are not one, which
    // the broken picture test relies on.
    void* block = std::malloc(bytes.size());
    std::memcpy(block, bytes.data(), bytes.size());
    image->SetData(block);
    image->SetSize(static_cast<int>(bytes.size()));
    image->SetExt("png");
    return image;
}

// The picture as grey levels, padded with a white quiet zone, read by zbar.
std::string DecodeBarCode(const CairoPixels& pixels)
{
    // The margin goes on both sides, so a surface 290 wide gives rows of 370, and its pixel (0, 0)
    // lands at 40 * 370 + 40 = 14840. The vector starts out white, which leaves the border as the
    // quiet zone a reader needs to find the symbol.
    const int margin = 40, w = pixels.Width() + 2 * margin, h = pixels.Height() + 2 * margin;
    std::vector<unsigned char> grey(static_cast<size_t>(w) * h, 0xFF);
    for (int y = 0; y < pixels.Height(); ++y)
        for (int x = 0; x < pixels.Width(); ++x)
            grey[static_cast<size_t>(y + margin) * w + x + margin] = GetGValue(pixels.At(x, y));
    zbar_image_scanner_t* scanner = zbar_image_scanner_create();
    // ZBAR_NONE applies the setting to all symbologies, so the check does not depend on which kind
    // of bar code is drawn.
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 1);
    zbar_image_t* image = zbar_image_create();
    zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(image, w, h);
    // There is no cleanup handler, so zbar only borrows the buffer; grey has to live until the
    // image is destroyed below.
    zbar_image_set_data(image, grey.data(), grey.size(), nullptr);
    std::string data;
    // Zero means nothing was found and a negative result an error; both leave the string empty,
    // which the caller sees as a mismatch. The symbol belongs to the image, so its text is copied
    // before the image is destroyed.
    if (zbar_scan_image(scanner, image) > 0) {
        const zbar_symbol_t* symbol = zbar_image_first_symbol(image);
        data.assign(zbar_symbol_get_data(symbol), zbar_symbol_get_data_length(symbol));
    }
    zbar_image_destroy(image);
    zbar_image_scanner_destroy(scanner);
    return data;
}

// Looks at green alone, so pure red and pure blue count as dark as well as black, while white and
// pure green do not.
bool Dark(const CairoPixels& pixels, int x, int y)
{
    return GetGValue(pixels.At(x, y)) < 128;
}

} // namespace

TEST(TplDrawPixels, CentredTextIsSymmetricAndOnlyEntityTextsWrap)
{
    Surface centred(200, 40);
    centred.Canvas().Text("Quorvant", DejaVu(16, TEXT_JUST_CENTER, true), {0, 0, 200, 40});
    const InkBox box = InkBox::Of(centred.Pixels(), kWhite);
    ASSERT_FALSE(box.Empty());
    // Compares the gap on the left, x0, with the gap on the right, 199 - x1, as 199 is the last
    // column. One pixel of difference is allowed because an odd remainder cannot be split evenly.
    EXPECT_LE(std::abs(box.x0 - (199 - box.x1)), 1) << box.x0 << " " << box.x1;
    EXPECT_LT(box.y1, 24) << "top-aligned";

    const std::string words = "several words that cannot fit on one line";
    Surface wrapped(120, 100), single(120, 100);
    wrapped.Canvas().Text(words, DejaVu(12, TEXT_JUST_CENTER, true), {0, 0, 120, 100});
    single.Canvas().Text(words, DejaVu(12, TEXT_JUST_CENTER, false), {0, 0, 120, 100});
    const InkBox many = InkBox::Of(wrapped.Pixels(), kWhite), one = InkBox::Of(single.Pixels(), kWhite);
    // Compares ink heights of the same words in the same font, so the check needs no fixed line
    // height.
    EXPECT_GT(many.y1 - many.y0, 2 * (one.y1 - one.y0)) << "wrapped into lines";
    // The line is wider than 120 pixels and centred, so it overhangs on both sides and ink touches
    // the first and the last column. A line starting at the left would be cut only on the right.
    EXPECT_EQ(one.x0, 0) << "one line cut at both sides";
    EXPECT_EQ(one.x1, 119);

    // Plain text: an ampersand is a character, not markup.
    Surface amp(100, 30);
    // An unclosed tag and a bare ampersand are not well-formed markup, so ink here shows that the
    // string was drawn as it stands.
    amp.Canvas().Text("<b>&", DejaVu(12, TEXT_JUST_LEFT, true), {0, 0, 100, 30});
    EXPECT_FALSE(InkBox::Of(amp.Pixels(), kWhite).Empty());
}

TEST(TplDrawPixels, TableLinesSitAtTheirColumnsAndShapesAtTheirEdges)
{
    GridTplEntityPtr table = MakeEntity<GridTplEntity>({10, 10, 110, 60});
    GridColumnListPtr columns = boost::make_shared<GridColumnList>();
    for (int width : {30, 40}) {
        GridColumnPtr column = boost::make_shared<GridColumn>();
        column->SetColumnWidth(width);
        column->SetHeaderText("");
        columns->push_back(column);
    }
    table->SetGridColumnList(columns);
    table->SetHeaderHeight(20);
    table->SetRowHeight(20);
    Surface surface(130, 80);
    TplEntityDrawer::DrawEntity(table, surface.Canvas(), 1.0, 0);
    const CairoPixels pixels = surface.Pixels();
    // Row 45 lies between the lines at 30 and 50, so only vertical lines cross it: the left edge
    // at 10, column ends at 10 + 30 = 40 and 40 + 40 = 80, and the right edge at 110 - 1 = 109.
    for (int x : {10, 40, 80, 109})
        EXPECT_TRUE(Dark(pixels, x, 45)) << x;
    // The neighbours of the column lines must stay clear, which holds the lines to one pixel in
    // width.
    for (int x : {39, 41, 79, 81, 60})
        EXPECT_FALSE(Dark(pixels, x, 45)) << x;
    // Column 60 lies between two column lines. The header ends at 10 + 20 = 30, the first row at
    // 30 + 20 = 50, and the bottom edge is at 60 - 1 = 59.
    for (int y : {10, 30, 50, 59})
        EXPECT_TRUE(Dark(pixels, 60, y)) << y;
    EXPECT_FALSE(Dark(pixels, 60, 31));
    EXPECT_FALSE(Dark(pixels, 60, 60)) << "the outline ends inside the rectangle";

    // A box drawn from its lower right keeps that rectangle and still shows.
    Surface box(60, 60);
    // Left is greater than right and top greater than bottom here. Drawn, the box covers 10 to 49
    // across, so both sides are dark at row 20 and the middle is empty.
    TplEntityDrawer::DrawEntity(MakeEntity<BoxTplEntity>({50, 40, 10, 5}), box.Canvas(), 1.0, 0);
    EXPECT_TRUE(Dark(box.Pixels(), 10, 20));
    EXPECT_TRUE(Dark(box.Pixels(), 49, 20));
    EXPECT_FALSE(Dark(box.Pixels(), 30, 20));
}

TEST(TplDrawPixels, BarCodeDecodesBackToItsContent)
{
    // Stretched wider and a little narrower than the rendered symbol (312 pixels wide).
    for (int width : {290, 360, 500}) {
        BarCodeTplEntityPtr code = MakeEntity<BarCodeTplEntity>({0, 0, width, 120});
        code->SetContent("QV-2026-119");
        Surface surface(width, 120);
        TplEntityDrawer::DrawEntity(code, surface.Canvas(), 1.0, 0);
        EXPECT_EQ(DecodeBarCode(surface.Pixels()), "QV-2026-119") << width;
    }
}

TEST(TplDrawPixels, PictureBlendsOverTheWhiteRectangle)
{
    StaticImgEntityPtr picture = MakeEntity<StaticImgEntity>({0, 0, 50, 50});
    // Despite its name this sets the flag: 0 turns the border off. The second picture below keeps
    // its default, and there the border is expected.
    picture->IsShowBorder(0);
    picture->SetImgData(ImageOf(PngOf(1, 0, 0, 0.5)));
    Surface surface(60, 60);
    TplEntityDrawer::DrawEntity(picture, surface.Canvas(), 1.0, 0);
    const COLORREF blended = surface.Pixels().At(25, 25);
    EXPECT_EQ(GetRValue(blended), 255);
    // Half of red over white keeps red at 255 and gives 0.5 * 0 + 0.5 * 255 = 127.5 for green and
    // blue; the tolerance covers rounding in the PNG and in the blending.
    EXPECT_NEAR(GetGValue(blended), 128, 3);
    EXPECT_NEAR(GetBValue(blended), 128, 3);

    // Bytes that are no picture leave the white rectangle inside the border.
    StaticImgEntityPtr broken = MakeEntity<StaticImgEntity>({0, 0, 50, 50});
    broken->SetImgData(ImageOf({'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'}));
    Surface plain(60, 60);
    TplEntityDrawer::DrawEntity(broken, plain.Canvas(), 1.0, 0);
    EXPECT_EQ(plain.Pixels().At(25, 25), kWhite);
    EXPECT_TRUE(Dark(plain.Pixels(), 0, 25)) << "the border";
}

TEST(TplDrawPixels, RepaintsDecodeAndRenderNothingNew)
{
    TplImageCache& cache = TplImageCache::GetInstance();
    StaticImgEntityPtr picture = MakeEntity<StaticImgEntity>({0, 0, 40, 40});
    picture->SetImgData(ImageOf(PngOf(0, 0, 1, 1)));
    BarCodeTplEntityPtr code = MakeEntity<BarCodeTplEntity>({0, 50, 200, 110});
    code->SetContent("FIRST");
    ReportTplPagePtr page = MakePage(200, 120, {picture, code});
    // Gives the test a design configuration for its duration. The tests that draw a whole page
    // have one; those that draw a single entity do without.
    Testing::ScopedTplDesignConfig config;
    RecordingTplCanvas canvas;

    // The cache is a singleton that earlier tests may have used, so only the increase over these
    // values means anything.
    const int decoded = cache.GetDecodeCount(), rendered = cache.GetRenderCount();
    ReportTplDrawer::DrawReportTpl(page, canvas, {0, 0, 200, 120}, 1.0);
    EXPECT_EQ(cache.GetDecodeCount(), decoded + 1);
    EXPECT_EQ(cache.GetRenderCount(), rendered + 1);
    ReportTplDrawer::DrawReportTpl(page, canvas, {0, 0, 200, 120}, 1.0);
    EXPECT_EQ(cache.GetDecodeCount(), decoded + 1);
    EXPECT_EQ(cache.GetRenderCount(), rendered + 1);
    // Two drawings with a picture and a bar code each. The images are still drawn on the repaint;
    // only decoding and rendering are saved.
    EXPECT_EQ(canvas.Calls(RecordingTplCanvas::Kind::Image).size(), 4u);

    // Changes the same two entities in place, so the cache has to go by what they contain and not
    // by which object is drawn.
    code->SetContent("SECOND");
    picture->SetImgData(ImageOf(PngOf(0, 1, 0, 1)));
    ReportTplDrawer::DrawReportTpl(page, canvas, {0, 0, 200, 120}, 1.0);
    EXPECT_EQ(cache.GetDecodeCount(), decoded + 2);
    EXPECT_EQ(cache.GetRenderCount(), rendered + 2);
    // Rectangle and zoom are doubled together. A bar code is rendered for its zoom, so the
    // unchanged content still costs one more rendering.
    ReportTplDrawer::DrawReportTpl(page, canvas, {0, 0, 400, 240}, 2.0);
    EXPECT_EQ(cache.GetRenderCount(), rendered + 3) << "a new zoom renders again";
}

TEST(TplDrawPixels, EveryKindDrawsOnImageAndPdfSurfaces)
{
    Testing::ScopedTplDesignConfig config;
    StaticTplEntityPtr text = MakeEntity<StaticTplEntity>({10, 10, 150, 30});
    FieldTplEntityPtr field = MakeEntity<FieldTplEntity>({10, 40, 150, 60});
    StaticImgEntityPtr picture = MakeEntity<StaticImgEntity>({160, 10, 200, 50});
    picture->SetImgData(ImageOf(PngOf(0, 0, 1, 1)));
    GridTplEntityPtr table = MakeEntity<GridTplEntity>({10, 70, 190, 150});
    GridColumnListPtr columns = boost::make_shared<GridColumnList>();
    columns->push_back(boost::make_shared<GridColumn>());
    table->SetGridColumnList(columns);
    BarCodeTplEntityPtr code = MakeEntity<BarCodeTplEntity>({10, 160, 190, 200});
    code->SetContent("PDF");
    ReportTplPagePtr page = MakePage(
        210, 300,
        {text, field, picture, MakeEntity<DynImgEntity>({160, 40, 200, 60}), table,
         MakeEntity<LineTplEntity>({10, 210, 190, 230}), MakeEntity<BoxTplEntity>({10, 240, 60, 290}),
         MakeEntity<EllipseTplEntity>({70, 240, 120, 290}), MakeEntity<LabelTplEntity>({130, 240, 190, 290}), code});
    page->SetLeftMargin(5);

    RecordingTplCanvas recorded;
    ReportTplDrawer::DrawReportTpl(page, recorded, {0, 0, 210, 300}, 1.0);
    // The static picture and the bar code. The dynamic picture is on the page too but adds no
    // image call.
    EXPECT_EQ(recorded.Calls(RecordingTplCanvas::Kind::Image).size(), 2u);

    Surface image(210, 300);
    ReportTplDrawer::DrawReportTpl(page, image.Canvas(), {0, 0, 210, 300}, 1.0);
    EXPECT_GT(image.Pixels().Ink(kWhite), 1000);

    std::vector<unsigned char> pdf;
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(AppendBytes, &pdf, 210, 300);
    {
        // The inner block ends the canvas and its drawing target before the surface is finished,
        // so no context is left on it by then.
        CairoTplCanvas canvas(DrawTarget::OnSurface(surface));
        ReportTplDrawer::DrawReportTpl(page, canvas, {0, 0, 210, 300}, 1.0);
    }
    // Finishing writes the rest of the document through AppendBytes; before this the bytes are not
    // a complete PDF. The status is read afterwards, so an error during that last output shows as
    // well.
    cairo_surface_finish(surface);
    EXPECT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(surface);
    // Fatal on failure, because the next check reads the first five bytes and must not run past
    // the end of a short buffer.
    ASSERT_GT(pdf.size(), 1000u);
    EXPECT_EQ(std::string(pdf.begin(), pdf.begin() + 5), "%PDF-");

    // Read back at one pixel a point, the PDF page shows the image's geometry.
    Testing::TempDir dir;
    const std::string file = (dir / "page.pdf").string(), png = (dir / "page").string();
    // The temporary stream closes the file at the end of this statement, so the converter started
    // next finds it complete.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(pdf.data()),
                                                 static_cast<std::streamsize>(pdf.size()));
    // A PDF unit is 1/72 inch, so 72 dots an inch give one pixel a unit and a 210 by 300 image.
    // With -singlefile no page number is added, and the result is exactly the given name plus
    // .png.
    ASSERT_EQ(ProcessSpawner::Run({"pdftoppm", "-r", "72", "-png", "-singlefile", file, png},
                                  std::chrono::seconds(60)),
              0)
        << "pdftoppm (poppler-utils) reads the page";
    const CairoPixels fromPdf = CairoPixels::ReadPng(png + ".png"), fromImage = image.Pixels();
    ASSERT_EQ(fromPdf.Width(), 210);
    ASSERT_EQ(fromPdf.Height(), 300);
    const InkBox pdfBox = InkBox::Of(fromPdf, kWhite), imageBox = InkBox::Of(fromImage, kWhite);
    // One pixel of tolerance, because two different renderers may smooth an outer edge
    // differently.
    EXPECT_NEAR(pdfBox.x0, imageBox.x0, 1);
    EXPECT_NEAR(pdfBox.y0, imageBox.y0, 1);
    EXPECT_NEAR(pdfBox.x1, imageBox.x1, 1);
    EXPECT_NEAR(pdfBox.y1, imageBox.y1, 1);
    // Edges of the table, the box, the ellipse and the label, and the picture's inside.
    for (QvPoint p : std::initializer_list<QvPoint>{{10, 110}, {189, 110}, {30, 240}, {10, 265},
                                                    {95, 240}, {130, 265}, {180, 30}}) {
        EXPECT_TRUE(Dark(fromImage, p.x, p.y) || GetBValue(fromImage.At(p.x, p.y)) > 200) << p.x << "," << p.y;
        // Compares only whether each side is white, so a different shade from smoothing does not
        // count, but a shape missing on one surface does.
        EXPECT_EQ(fromPdf.At(p.x, p.y) == kWhite, fromImage.At(p.x, p.y) == kWhite) << p.x << "," << p.y;
    }
}
