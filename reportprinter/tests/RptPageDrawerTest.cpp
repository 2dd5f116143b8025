// The page drawer on Cairo image surfaces without smoothing: where table lines, shapes,
// pictures and texts land in device pixels at the device's own resolution and offset.
#include "RptTestSupport.h"

#include "drawwrapper/tests/support/CairoPixels.h"
#include "reportprinter/draw/RptPageDrawer.h"
#include "reportprinter/model/BoxRptEntity.h"
#include "reportprinter/model/ImgRptEntity.h"
#include "reportprinter/model/LineRptEntity.h"
#include "utility/UnitHelper.h"

#include <cairo.h>
#include <gtest/gtest.h>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// A surface of one colour at a resolution, drawn on without smoothing.
class Device {
public:
    Device(int width, int height, int dpi, COLORREF background = kWhite, QvPoint offset = {})
        : m_surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)), m_cr(cairo_create(m_surface))
        , m_dpi(dpi), m_offset(offset)
    {
        cairo_set_source_rgb(m_cr, GetRValue(background) / 255.0, GetGValue(background) / 255.0,
                             GetBValue(background) / 255.0);
        cairo_paint(m_cr);
        cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_NONE);
    }
    ~Device()
    {
        cairo_destroy(m_cr);
        cairo_surface_destroy(m_surface);
    }

    void Draw(std::initializer_list<IRptEntityPtr> entities)
    {
        ReportPagePtr page = boost::make_shared<ReportPage>(boost::make_shared<ReportTplPage>());
        RptEntityListPtr list = boost::make_shared<RptEntityList>();
        list->insert(list->end(), entities);
        page->SetRptEntityList(list);
        RptPageDrawer::DrawRptPage(page, RptDevice{m_cr, m_dpi, m_offset});
    }
    CairoPixels Pixels()
    {
        cairo_surface_flush(m_surface);
        return CairoPixels(m_surface);
    }

private:
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
    int m_dpi;
    QvPoint m_offset;
};

FontParamPtr Font(int size)
{
    FontParamPtr font = boost::make_shared<FontParam>();
    font->SetFontName("DejaVu Sans");
    font->SetFontSize(size);
    return font;
}

// A table at (1, 1) inches, 2 inches wide, header 0.3 and rows of 0.2 inch, with `rows` rows.
TableRptEntityPtr Table(int rows, std::vector<double> widths, const std::vector<std::string>& texts = {})
{
    TableRptEntityPtr table = boost::make_shared<TableRptEntity>();
    table->SetRect(1.0, 3.0, 1.0, 1.0 + 0.3 + 0.2 * rows);
    table->SetHeaderHeight(0.3);
    table->SetRowHeight(0.2);
    table->SetRowLineVisible(1);
    table->SetRowLineWidth(0.01);
    TableColumnListPtr columns = boost::make_shared<TableColumnList>();
    ColumnDataListPtr cells = boost::make_shared<ColumnDataList>();
    for (size_t c = 0; c < widths.size(); ++c) {
        TableColumnPtr column = boost::make_shared<TableColumn>();
        column->SetWidth(widths[c]);
        column->SetContentFont(Font(240));
        column->SetTitleFont(Font(240));
        columns->push_back(column);
        cells->push_back(boost::make_shared<ColumnData>(
            static_cast<int>(c), boost::make_shared<StringVector>(rows, c < texts.size() ? texts[c] : "")));
    }
    table->SetTableColumnList(columns);
    table->SetColumnDataList(cells);
    return table;
}

} // namespace

TEST(RptPageDrawer, RowLinesAtTheTopBelowTheHeaderAndEveryRowAboveTheBottom)
{
    Device device(400, 300, 100);
    device.Draw({Table(3, {})});
    const CairoPixels pixels = device.Pixels();
    for (int y : {100, 130, 150, 170})
        EXPECT_EQ(pixels.At(200, y), kBlack) << y;
    for (int y : {99, 101, 129, 140, 171, 190})
        EXPECT_EQ(pixels.At(200, y), kWhite) << y;
    EXPECT_EQ(pixels.Ink(kWhite, 0, 180, 400, 300), 0);
}

TEST(RptPageDrawer, ColumnsAreCutAtTheRightEdge)
{
    // Columns of 1.0, 1.5 and 1.0 inch in a table 2 inches wide: a divider at 200 only; the
    // second column's texts stop at 300 and the third draws nothing.
    Device device(500, 300, 100);
    TableRptEntityPtr table = Table(2, {1.0, 1.5, 1.0}, {"", "WWWWWWWWWW", "WWWWWWWWWW"});
    table->SetColumnLineVisible(1);
    table->SetColumnLineWidth(0.01);
    table->SetRowLineVisible(0);
    device.Draw({table});
    const CairoPixels pixels = device.Pixels();
    EXPECT_EQ(pixels.At(200, 120), kBlack);
    EXPECT_EQ(pixels.At(200, 160), kBlack);
    EXPECT_EQ(pixels.Ink(kWhite, 100, 100, 199, 300), 0);
    EXPECT_GT(pixels.Ink(kWhite, 201, 130, 300, 170), 0);
    EXPECT_EQ(pixels.Ink(kWhite, 298, 0, 500, 300), 0);
}

TEST(RptPageDrawer, HiddenBoxLeavesTheSurfaceAndEmptyPicturesDrawWhite)
{
    Device device(300, 300, 100, kGrey);
    const CairoPixels before = device.Pixels();
    BoxRptEntityPtr box = boost::make_shared<BoxRptEntity>();
    box->SetRect(0.5, 2.5, 0.5, 2.5);
    device.Draw({box});
    EXPECT_TRUE(device.Pixels() == before);

    // Without a picture, and with bytes that are no picture: the white frame only.
    ImgRptEntityPtr none = boost::make_shared<ImgRptEntity>();
    none->SetRect(0.2, 1.2, 0.2, 1.2);
    ImgRptEntityPtr garbage = boost::make_shared<ImgRptEntity>();
    garbage->SetRect(1.5, 2.5, 1.5, 2.5);
    garbage->SetImageData(ImageOfBytes({'n', 'o', ' ', 'p', 'i', 'c'}));
    device.Draw({none, garbage});
    const CairoPixels pixels = device.Pixels();
    EXPECT_EQ(pixels.Count(kWhite, 20, 20, 120, 120), 100 * 100);
    EXPECT_EQ(pixels.Count(kWhite, 150, 150, 250, 250), 100 * 100);
    EXPECT_EQ(pixels.Count(kWhite), 2 * 100 * 100);
}

namespace {

// A picture of one colour, as a PNG file's bytes.
ImgDataPtr SolidPng(int width, int height, COLORREF colour)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, GetRValue(colour) / 255.0, GetGValue(colour) / 255.0, GetBValue(colour) / 255.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    std::vector<unsigned char> bytes;
    cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
            auto* out = static_cast<std::vector<unsigned char>*>(closure);
            out->insert(out->end(), data, data + length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    cairo_surface_destroy(surface);
    return ImageOfBytes(bytes);
}

} // namespace

// A picture lies inside its frame at every resolution and frame width: the frame drawn alone
// and drawn with the picture over it covers the same pixels, and the picture fills what the
// frame encloses but for a gap of at most 2 pixels (a frame of one template pixel is 6 device
// pixels wide at 600 dpi, 12 at 1200).
TEST(RptPageDrawer, APictureStaysInsideItsFrame)
{
    constexpr COLORREF kBlue = RGB(20, 60, 220);
    const struct {
        int dpi;
        double border; // inches
        bool visible;
    } cases[] = {{96, 1 / 96.0, true}, {100, 0.0, true}, {300, 1 / 96.0, true}, {600, 1 / 96.0, true},
                 {600, 3 / 96.0, true}, {1200, 1 / 96.0, true}, {720, 2 / 96.0, true}, {600, 1 / 96.0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dpi) + " dpi, border " + std::to_string(c.border) + (c.visible ? "" : " hidden"));
        const auto entity = [&](bool withPicture) {
            ImgRptEntityPtr image = boost::make_shared<ImgRptEntity>();
            image->SetRect(0.1, 0.7, 0.1, 0.5);
            image->SetBorderVisible(c.visible ? 1 : 0);
            image->SetBorderWidth(c.border);
            image->SetBorderColor(kBlack);
            if (withPicture)
                image->SetImageData(SolidPng(57, 38, kBlue));
            return image;
        };
        const int side = c.dpi * 8 / 10;
        Device bare(side, side, c.dpi, kGrey), drawn(side, side, c.dpi, kGrey);
        bare.Draw({entity(false)});
        drawn.Draw({entity(true)});
        const CairoPixels frame = bare.Pixels(), picture = drawn.Pixels();
        // The frame's pixels and the blue ones; the frame's inner edge on each side.
        int blueLeft = side, blueRight = -1, blueTop = side, blueBottom = -1, lost = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                if (frame.At(x, y) == kBlack && picture.At(x, y) != kBlack)
                    ++lost;
                if (picture.At(x, y) == kBlue) {
                    blueLeft = std::min(blueLeft, x);
                    blueRight = std::max(blueRight, x);
                    blueTop = std::min(blueTop, y);
                    blueBottom = std::max(blueBottom, y);
                }
            }
        EXPECT_EQ(lost, 0) << "the picture covers none of its frame";
        ASSERT_GE(blueRight, blueLeft) << "the picture is drawn";
        // Along the middle row and column: the last frame pixel before the picture and the
        // first after it.
        const int midY = (blueTop + blueBottom) / 2, midX = (blueLeft + blueRight) / 2;
        int innerLeft = -1, innerRight = side, innerTop = -1, innerBottom = side;
        if (c.visible) {
            for (int x = 0; x < midX; ++x)
                if (frame.At(x, midY) == kBlack)
                    innerLeft = x;
            for (int x = side - 1; x > midX; --x)
                if (frame.At(x, midY) == kBlack)
                    innerRight = x;
            for (int y = 0; y < midY; ++y)
                if (frame.At(midX, y) == kBlack)
                    innerTop = y;
            for (int y = side - 1; y > midY; --y)
                if (frame.At(midX, y) == kBlack)
                    innerBottom = y;
            ASSERT_GE(innerLeft, 0);
            ASSERT_LT(innerRight, side);
        } else {
            // No frame: the rectangle's own edges.
            innerLeft = UnitHelper::InchesToPixels(0.1, c.dpi) - 1;
            innerRight = UnitHelper::InchesToPixels(0.7, c.dpi);
            innerTop = UnitHelper::InchesToPixels(0.1, c.dpi) - 1;
            innerBottom = UnitHelper::InchesToPixels(0.5, c.dpi);
        }
        EXPECT_GT(blueLeft, innerLeft);
        EXPECT_LT(blueRight, innerRight);
        EXPECT_GT(blueTop, innerTop);
        EXPECT_LT(blueBottom, innerBottom);
        EXPECT_LE(blueLeft - innerLeft, 3);
        EXPECT_LE(innerRight - blueRight, 3);
        EXPECT_LE(blueTop - innerTop, 3);
        EXPECT_LE(innerBottom - blueBottom, 3);
    }
}

TEST(RptPageDrawer, LineRunsFromTopLeftToBottomRight)
{
    Device device(300, 300, 100);
    LineRptEntityPtr line = boost::make_shared<LineRptEntity>();
    line->SetRect(1.0, 2.0, 1.0, 1.5);
    line->SetLineWidth(0.01);
    device.Draw({line});
    const CairoPixels pixels = device.Pixels();
    EXPECT_TRUE(pixels.InkNear(kWhite, 100, 100));
    EXPECT_TRUE(pixels.InkNear(kWhite, 150, 125));
    EXPECT_TRUE(pixels.InkNear(kWhite, 198, 149));
    EXPECT_FALSE(pixels.InkNear(kWhite, 100, 148));
    EXPECT_FALSE(pixels.InkNear(kWhite, 198, 101));
}

TEST(RptPageDrawer, DeviceResolutionAndPrintableOffset)
{
    // 10 pt at 600 dpi: a cell of 83 pixels.
    EXPECT_EQ(UnitHelper::PointsToPixels(100, 600), 83);
    // Left 1.0 inch at 600 dpi with a printable area 20 pixels in lands at 580.
    Device device(700, 100, 600, kWhite, QvPoint{20, 0});
    BoxRptEntityPtr box = boost::make_shared<BoxRptEntity>();
    box->SetRect(1.0, 1.05, 0.0, 0.1);
    box->SetFillObject(1);
    box->SetFillColor(kBlack);
    device.Draw({box});
    const CairoPixels pixels = device.Pixels();
    EXPECT_EQ(pixels.At(580, 30), kBlack);
    EXPECT_EQ(pixels.At(579, 30), kWhite);
    EXPECT_EQ(pixels.At(609, 30), kBlack);
    EXPECT_EQ(pixels.At(610, 30), kWhite);
    EXPECT_EQ(UnitHelper::GetResolution(), UnitHelper::DefaultResolution);

    // A text of 10 pt is drawn at that size: its capitals stand well over half the cell.
    Device text(700, 200, 600);
    text.Draw({boost::make_shared<TextRptEntity>(Rect2D(0.1, 1.1, 0.1, 0.3), "HHH", TEXT_JUST_LEFT, Font(100))});
    const InkBox ink = InkBox::Of(text.Pixels(), kWhite);
    ASSERT_FALSE(ink.Empty());
    EXPECT_GT(ink.y1 - ink.y0, 45);
    EXPECT_LT(ink.y1 - ink.y0, 83);
}

TEST(RptPageDrawer, TextsWrapInsideTheirRectangleFromItsTop)
{
    // A sentence in a rectangle of 1 x 2 inches at (1, 1) breaks into lines from its top; a
    // word wider than its rectangle stays on its line and is cut at the right edge.
    Device device(400, 400, 100);
    device.Draw({boost::make_shared<TextRptEntity>(Rect2D(1.0, 2.0, 1.0, 3.0), "O'Neil & Co wrap these words",
                                                   TEXT_JUST_LEFT, Font(120)),
                 boost::make_shared<TextRptEntity>(Rect2D(2.5, 3.0, 0.2, 3.8), "WWWWWWWWWWWW", TEXT_JUST_LEFT,
                                                   Font(120))});
    const CairoPixels pixels = device.Pixels();
    EXPECT_GT(pixels.Ink(kWhite, 100, 100, 200, 120), 0);
    EXPECT_GT(pixels.Ink(kWhite, 100, 140, 200, 160), 0);
    EXPECT_EQ(pixels.Ink(kWhite, 100, 0, 200, 100), 0);
    EXPECT_EQ(pixels.Ink(kWhite, 100, 170, 200, 400), 0);
    EXPECT_GT(pixels.Ink(kWhite, 250, 20, 300, 40), 0);
    EXPECT_EQ(pixels.Ink(kWhite, 250, 45, 300, 400), 0);
    EXPECT_EQ(pixels.Ink(kWhite, 200, 0, 250, 400) + pixels.Ink(kWhite, 300, 0, 400, 400), 0);
}
