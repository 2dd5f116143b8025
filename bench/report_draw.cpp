// One report page with a table of 50 rows and 6 columns drawn on a 600 dpi image surface,
// against the same texts drawn with one Pango layout kept per font.
#include "drawwrapper/PangoFont.h"
#include "reportprinter/draw/RptPageDrawer.h"
#include "reportprinter/model/TableRptEntity.h"
#include "utility/UnitHelper.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <string>

using namespace Quorvant;

namespace {

// Fontconfig keeps its configuration for the life of the process (the test build's sanitizer).
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

constexpr int kDpi = 600;
constexpr int kRows = 50;
constexpr int kColumns = 6;
// Inches, as the anchor's InchesToPixels calls show. The table ends at 0.4 + 6 * 1.15 = 7.3 across
// and 0.4 + 0.3 + 50 * 0.2 = 10.7 down, inside the 8.27 by 11.69 of the surface.
constexpr double kLeft = 0.4, kTop = 0.4, kHeader = 0.3, kRow = 0.2, kWidth = 1.15;

FontParamPtr Font()
{
    FontParamPtr font = boost::make_shared<FontParam>();
    font->SetFontName("DejaVu Sans");
    font->SetFontSize(90);
    return font;
}

ReportPagePtr TablePage()
{
    TableRptEntityPtr table = boost::make_shared<TableRptEntity>();
    // The arguments go left, right, top, bottom: both x values first, then both y values.
    table->SetRect(kLeft, kLeft + kColumns * kWidth, kTop, kTop + kHeader + kRow * kRows);
    table->SetHeaderHeight(kHeader);
    table->SetRowHeight(kRow);
    table->SetRowLineVisible(1);
    table->SetRowLineWidth(1.0 / 96);
    table->SetColumnLineVisible(1);
    table->SetColumnLineWidth(1.0 / 96);
    table->SetBorderVisible(1);
    table->SetBorderWidth(1.0 / 96);
    TableColumnListPtr columns = boost::make_shared<TableColumnList>();
    ColumnDataListPtr cells = boost::make_shared<ColumnDataList>();
    // One font object serves the titles and contents of all six columns, so a change made through
    // one column would show in the others.
    const FontParamPtr font = Font();
    for (int c = 0; c < kColumns; ++c) {
        TableColumnPtr column = boost::make_shared<TableColumn>();
        column->SetTitle("Column " + std::to_string(c));
        column->SetWidth(kWidth);
        column->SetTitleFont(font);
        column->SetContentFont(font);
        columns->push_back(column);
        StringVectorPtr rows = boost::make_shared<StringVector>();
        for (int j = 0; j < kRows; ++j)
            rows->push_back("Part " + std::to_string(j) + " x " + std::to_string(c));
        // Pushed in the same pass as the column's description, so entry c of both lists belongs to
        // the same column.
        cells->push_back(boost::make_shared<ColumnData>(c, rows));
    }
    table->SetTableColumnList(columns);
    table->SetColumnDataList(cells);
    // The template page is left empty; the table reaches the page through the entity list set
    // below, without a page builder.
    ReportPagePtr page = boost::make_shared<ReportPage>(boost::make_shared<ReportTplPage>());
    RptEntityListPtr entities = boost::make_shared<RptEntityList>();
    entities->push_back(table);
    page->SetRptEntityList(entities);
    return page;
}

// A4 is 210 by 297 mm, which at 600 dpi gives 4961 by 7016 pixels. The surface is declared before
// the context because members are initialised in that order and the context is created on the
// surface. The struct owns one reference to each and drops both at the end, so keep it as a local
// and don't copy it.
struct A4At600 {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 4961, 7016);
    cairo_t* cr = cairo_create(surface);
    ~A4At600()
    {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
};

void BM_DrawRptPage(benchmark::State& state)
{
    const ReportPagePtr page = TablePage();
    // Made once outside the loop, so allocating the large image isn't timed; each iteration paints
    // over the one before.
    A4At600 device;
    for (auto _ : state) {
        RptPageDrawer::DrawRptPage(page, RptDevice{device.cr, kDpi, {}});
        cairo_surface_flush(device.surface);
    }
}
BENCHMARK(BM_DrawRptPage)->Unit(benchmark::kMillisecond);

// The texts alone, each placed in its cell with one layout for the font.
void BM_AnchorOneLayoutPerFont(benchmark::State& state)
{
    A4At600 device;
    // Created once and kept for both loops, which is what the anchor stands for: per text, only
    // setting, laying out and drawing it remain.
    PangoLayout* layout = pango_cairo_create_layout(device.cr);
    LogFont font = Font()->GetLogicFont();
    // The 90 repeats the size set in Font() and has to change with it, or the anchor draws its
    // texts at another size than the page.
    font.height = UnitHelper::PointsToPixels(90, kDpi);
    SetFontDescription(layout, font);
    // Converted to whole pixels before the timing, leaving only integer steps for the cells: a row
    // is 0.2 * 600 = 120 pixels, so row 49 starts 49 * 120 = 5880 below the first.
    const int left = UnitHelper::InchesToPixels(kLeft, kDpi), width = UnitHelper::InchesToPixels(kWidth, kDpi);
    const int top = UnitHelper::InchesToPixels(kTop + kHeader, kDpi), row = UnitHelper::InchesToPixels(kRow, kDpi);
    for (auto _ : state) {
        for (int c = 0; c < kColumns; ++c) {
            const std::string title = "Column " + std::to_string(c);
            // A length of -1 tells Pango to read up to the terminating zero.
            pango_layout_set_text(layout, title.c_str(), -1);
            cairo_move_to(device.cr, left + c * width + 2, UnitHelper::InchesToPixels(kTop, kDpi));
            pango_cairo_show_layout(device.cr, layout);
            for (int j = 0; j < kRows; ++j) {
                const std::string text = "Part " + std::to_string(j) + " x " + std::to_string(c);
                pango_layout_set_text(layout, text.c_str(), -1);
                // Pango puts the layout's top left corner at this point, not the baseline, so a
                // row's top edge can be used as it is. The 2 insets the text from the column's
                // left edge.
                cairo_move_to(device.cr, left + c * width + 2, top + j * row);
                pango_cairo_show_layout(device.cr, layout);
            }
        }
        cairo_surface_flush(device.surface);
    }
    // Releases the layout while the context it was created from still exists; device is destroyed
    // only when the function returns.
    g_object_unref(layout);
}
BENCHMARK(BM_AnchorOneLayoutPerFont)->Unit(benchmark::kMillisecond);

} // namespace
