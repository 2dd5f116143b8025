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
