// The page builder against a recording provider: where entities land, how tables spread over
// pages (with the worked figures of a 1123-pixel paper), what the provider is asked and when,
// and the degenerate tables that must neither crash nor lose rows.
#include "RptTestSupport.h"

#include "reportprinter/draw/RptPageDrawer.h"
#include "reportprinter/model/BarCodeRptEntity.h"
#include "reportprinter/model/BoxRptEntity.h"
#include "reportprinter/model/ImgRptEntity.h"
#include "reportprinter/model/LineRptEntity.h"
#include "reporttemplate/model/BarCodeTplEntity.h"
#include "reporttemplate/model/BoxTplEntity.h"
#include "reporttemplate/model/DynImgEntity.h"
#include "reporttemplate/model/FieldTplEntity.h"
#include "reporttemplate/model/LabelTplEntity.h"
#include "reporttemplate/model/LineTplEntity.h"
#include "reporttemplate/model/StaticImgEntity.h"
#include "reporttemplate/model/StaticTplEntity.h"
#include "utility/UnitHelper.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Inches back to template pixels at the report resolution.
int Px(double inches)
{
    // Rounding matters because a pixel value divided by the resolution and multiplied back can
    // come out a hair below the whole number, and a plain cast would then turn 890 into 889.
    return static_cast<int>(std::lround(inches * UnitHelper::GetResolution()));
}

int TopOf(const IRptEntityPtr& entity)
{
    // GetRect fills its arguments as left, right, top, bottom, which differs from the left, top,
    // right, bottom order that MakeTplEntity takes. Swapping r and t here would still compile and
    // give wrong figures.
    double l, r, t, b;
    entity->GetRect(l, r, t, b);
    return Px(t);
}

int BottomOf(const IRptEntityPtr& entity)
{
    double l, r, t, b;
    entity->GetRect(l, r, t, b);
    return Px(b);
}

const RptEntityList& EntitiesOf(const ReportPageListPtr& pages, size_t page)
{
    // The result is a reference into the page's list, so the caller has to keep the page list
    // alive while using it. Pages count from 0.
    return *pages->at(page)->GetRptEntityList();
}

int RowsOfTable(const IRptEntityPtr& entity)
{
    // The cast gives null for an entity that is not a table, so callers either check the type
    // first or build from a template that holds nothing but a grid.
    return boost::dynamic_pointer_cast<TableRptEntity>(entity)->GetColumnDataList()->GetRowCount();
}

// Every table row of the report, in page order, from the texts of column 0.
std::vector<std::string> AllRows(const ReportPageListPtr& pages)
{
    // Joining the parts in page order lets a test compare the whole table with the provider's
    // rows, wherever the page breaks fall. Column 0 stands for the row, so a grid needs at least
    // one column here.
    std::vector<std::string> rows;
    for (const ReportPagePtr& page : *pages)
        for (const IRptEntityPtr& entity : *page->GetRptEntityList())
            if (const auto table = boost::dynamic_pointer_cast<TableRptEntity>(entity)) {
                const StringVector& texts = *table->GetColumnDataList()->GetColumnData(0)->GetColumnValue();
                rows.insert(rows.end(), texts.begin(), texts.end());
            }
    return rows;
}

// A text above the table, the table at 300 (header 30, rows 20, 10 designed) and a text at 900.
struct SpreadCase {
    // Data rows the provider reports, as opposed to the 10 rows the grid is designed with.
    int rows;
    // Rows in each table part, in page order; their sum must equal rows.
    std::vector<int> parts;
    // Top of each part in template pixels, matched to parts by position. The first part keeps the
    // grid's own top of 300, and later parts start at the page margin of 40.
    std::vector<int> partTops;
    // Index from 0 of the page that holds the text after the table. It is also expected to be the
    // last page, so the report has nextPage + 1 pages.
    size_t nextPage;
    int nextTop;
};

// The fixture carries no state; it only gives the parameterised test its SpreadCase.
class RptPageBuilderSpread : public ::testing::TestWithParam<SpreadCase> {};

} // namespace

// Builds the same three-entity template for each case and compares the table parts, then the
// position of the text that follows. The following text shows where the builder believes the table
// ended, which the parts alone would not reveal.
TEST_P(RptPageBuilderSpread, TablePartsAndTheEntityAfterIt)
{
    const SpreadCase& c = GetParam();
    const auto before = MakeTplEntity<StaticTplEntity>(50, 100, 300, 120);
    const GridTplEntityPtr grid = MakeGrid(300, 30, 20, 10);
    const auto after = MakeTplEntity<StaticTplEntity>(50, 900, 300, 920);
    RecordingBuilder builder;
    builder.rows = c.rows;
    // The entities go in from bottom to top, so the expected layout can only come about if the
    // builder sorts them by top itself.
    const ReportPageListPtr pages = builder.GenRptPageList(MakeRptTplPage({after, grid, before}));

    std::vector<int> parts, tops;
    for (size_t p = 0; p < pages->size(); ++p)
        for (const IRptEntityPtr& entity : EntitiesOf(pages, p))
            if (entity->GetType() == RPT_ENTITY_TABLE) {
                parts.push_back(RowsOfTable(entity));
                tops.push_back(TopOf(entity));
                // A part is exactly as tall as its header and its own rows: 37 rows from 300 end
                // at 300 + 30 + 740 = 1070. With no rows the header alone remains, and the table
                // ends at 330.
                EXPECT_EQ(BottomOf(entity), TopOf(entity) + 30 + 20 * RowsOfTable(entity));
            }
    EXPECT_EQ(parts, c.parts);
    EXPECT_EQ(tops, c.partTops);
    // This has to stop the test on failure, because the next line reads the page at that index.
    ASSERT_EQ(pages->size(), c.nextPage + 1);
    // The text has the largest template top, so it must be the last entity of its page, after any
    // table part there.
    const IRptEntityPtr next = EntitiesOf(pages, c.nextPage).back();
    EXPECT_EQ(next->GetType(), RPT_ENTITY_TEXT);
    EXPECT_EQ(TopOf(next), c.nextTop);
    // The sum over all parts shows that the page breaks neither dropped nor repeated a row.
    EXPECT_EQ(AllRows(pages).size(), static_cast<size_t>(c.rows));
}

// The figures follow from a usable page that runs from 40 to 1123 - 40 = 1083. The first part gets
// (1083 - 300 - 30) / 20 = 37 rows, and a full page gets (1083 - 40 - 30) / 20 = 50, both rounded
// down. For 100 rows that leaves 100 - 37 - 50 = 13.
INSTANTIATE_TEST_SUITE_P(
    Figures, RptPageBuilderSpread,
    ::testing::Values(
        // 37 fit below 300, 50 on a full page, 13 left; B = 13 x 20 + 40 + 30 = 330, so the
        // text keeps its distance of 360 below the table's template bottom: 690, page 3.
        SpreadCase{100, {37, 50, 13}, {300, 40, 40}, 2, 690},
        // B = 1070 leaves 13 pixels, less than the text's 20: a page of its own.
        SpreadCase{87, {37, 50}, {300, 40}, 2, 40},
        // No more rows than designed: one table of its data rows, the text below the full
        // designed height (300 + 230 + 360).
        SpreadCase{4, {4}, {300}, 0, 890},
        SpreadCase{0, {0}, {300}, 0, 890}));

TEST(RptPageBuilder, DegenerateTablesKeepEveryRowOnce)
{
    struct Case {
        const char* name;
        int paperHeight, top, header, row, rows;
        std::vector<int> parts;
    };
    // With the 40-pixel margins, a paper of 200 ends at 160: the first part holds (160 - 10 - 30)
    // / 100 = 1 row, but a full page (160 - 40 - 30) / 100 = 0. From 1070 the room below the
    // header is 1083 - 1070 - 30 = -17 pixels, less than one row, which truncates to 0 rows; from
    // 1100 it is -47, which gives -2.
    const Case cases[] = {
        // Rows of no height are not spread.
        {"row height 0", 1123, 300, 30, 0, 40, {40}},
        // A full page holds no row below the header: the rest goes on one further page.
        {"page holds no row", 200, 10, 30, 100, 5, {1, 4}},
        // Placed so low that no row fits (first part 0, or below 0): the rows start overleaf.
        {"first part 0", 1123, 1070, 30, 20, 60, {50, 10}},
        {"first part below 0", 1123, 1100, 30, 20, 30, {30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The grid is designed with 0 rows, so any data row exceeds the design and the case
        // reaches the spreading code instead of the single-table path.
        const GridTplEntityPtr grid = MakeGrid(c.top, c.header, c.row, 0);
        RecordingBuilder builder;
        builder.rows = c.rows;
        const ReportPageListPtr pages = builder.GenRptPageList(MakeRptTplPage({grid}, c.paperHeight));
        std::vector<int> parts;
        // The grid is the sole template entity, so what is found here can be cast to a table
        // without checking its type. An empty page would add nothing to parts.
        for (const ReportPagePtr& page : *pages)
            for (const IRptEntityPtr& entity : *page->GetRptEntityList())
                parts.push_back(RowsOfTable(entity));
        EXPECT_EQ(parts, c.parts);
        const std::vector<std::string> rows = AllRows(pages);
        ASSERT_EQ(rows.size(), static_cast<size_t>(c.rows));
        // Comparing each text with its row number catches a row that is repeated or out of order,
        // which a matching total could hide.
        for (int j = 0; j < c.rows; ++j)
            EXPECT_EQ(rows[j], "r" + std::to_string(j) + "c0");
    }
}

TEST(RptPageBuilder, ColumnsOffTheContractBecomeEmptyCells)
{
    // Column 0 is left to the provider as the control, while columns 1 to 3 each break the
    // contract in a different way. Three rows against ten designed keep the table on one page.
    const GridTplEntityPtr grid = MakeGrid(100, 30, 20, 10, {100, 100, 100, 100});
    RecordingBuilder builder;
    builder.rows = 3;
    builder.columnOverride[1] = ColumnDataPtr();                                   // none
    builder.columnOverride[2] = boost::make_shared<ColumnData>(5, RowsOf(3, 2));  // wrong index
    builder.columnOverride[3] = boost::make_shared<ColumnData>(3, RowsOf(1, 3));  // short
    const ReportPageListPtr pages = builder.GenRptPageList(MakeRptTplPage({grid}));
    const auto table = boost::dynamic_pointer_cast<TableRptEntity>(EntitiesOf(pages, 0).at(0));
    const ColumnDataListPtr cells = table->GetColumnDataList();
    ASSERT_EQ(cells->size(), 4u);
    // Whatever the provider returned, each column must end up present and with one text per row,
    // so that code walking the cells by row and column can rely on it.
    for (int c = 0; c < 4; ++c) {
        ASSERT_TRUE(cells->GetColumnData(c)) << c;
        EXPECT_EQ(cells->GetColumnData(c)->GetColumnValue()->size(), 3u) << c;
    }
    EXPECT_EQ(cells->GetColumnData(1)->GetColumnValue()->at(0), "");
    // The wrong index 5 does not cost the column its texts; they are kept and stand at position 2.
    EXPECT_EQ(cells->GetColumnData(2)->GetColumnValue()->at(2), "r2c2");
    // The one row that was supplied survives, and the missing rows 1 and 2 are filled with empty
    // texts.
    EXPECT_EQ(cells->GetColumnData(3)->GetColumnValue()->at(0), "r0c3");
    EXPECT_EQ(cells->GetColumnData(3)->GetColumnValue()->at(2), "");
    // The columns that keep the contract are the provider's own objects.
    EXPECT_EQ(cells->GetColumnData(0)->GetColumnValue()->at(1), "r1c0");
}

TEST(RptPageBuilder, EmptyTemplateGivesOneEmptyPage)
{
    // Even with nothing to place, callers get a page with a non-null list and a link to its
    // template page, and the provider is not asked for anything.
    RecordingBuilder builder;
    const ReportTplPagePtr tpl = MakeRptTplPage();
    const ReportPageListPtr pages = builder.GenRptPageList(tpl);
    ASSERT_EQ(pages->size(), 1u);
    ASSERT_TRUE(pages->at(0)->GetRptEntityList());
    EXPECT_TRUE(pages->at(0)->GetRptEntityList()->empty());
    EXPECT_EQ(pages->at(0)->GetReportTplPage().get(), tpl.get());
    EXPECT_TRUE(builder.calls.empty());
}

TEST(RptPageBuilder, EntitiesThatFitKeepTheirTemplateTopsInTopOrder)
{
    // A horizontal line has equal top and bottom, so this also covers an entity of zero height.
    const auto line = MakeTplEntity<LineTplEntity>(10, 500, 300, 500);
    line->SetLineThickness(3);
    const auto box = MakeTplEntity<BoxTplEntity>(10, 200, 100, 260);
    box->IsFillObject(1);
    box->SetFillColor(RGB(1, 2, 3));
    box->SetBorderThickness(2);
    const auto text = MakeTplEntity<StaticTplEntity>(96, 48, 192, 72);
    RecordingBuilder builder;
    const ReportPageListPtr pages = builder.GenRptPageList(MakeRptTplPage({line, box, text}));
    ASSERT_EQ(pages->size(), 1u);
    const RptEntityList& list = EntitiesOf(pages, 0);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->GetType(), RPT_ENTITY_TEXT);
    EXPECT_EQ(list[1]->GetType(), RPT_ENTITY_BOX);
    EXPECT_EQ(list[2]->GetType(), RPT_ENTITY_LINE);
    double l, r, t, b;
    list[0]->GetRect(l, r, t, b);
    // Template pixels become inches at 96 per inch: 96 / 96 = 1.0 and 192 / 96 = 2.0 across, 48 /
    // 96 = 0.5 and 72 / 96 = 0.75 down.
    EXPECT_DOUBLE_EQ(l, 1.0);
    EXPECT_DOUBLE_EQ(r, 2.0);
    EXPECT_DOUBLE_EQ(t, 0.5);
    EXPECT_DOUBLE_EQ(b, 0.75);
    EXPECT_EQ(TopOf(list[1]), 200);
    EXPECT_EQ(TopOf(list[2]), 500);
    EXPECT_EQ(BottomOf(list[2]), 500);
    const auto builtBox = boost::dynamic_pointer_cast<BoxRptEntity>(list[1]);
    EXPECT_EQ(builtBox->IsFillObject(), 1);
    EXPECT_EQ(builtBox->GetFillColor(), RGB(1, 2, 3));
    EXPECT_DOUBLE_EQ(builtBox->GetBorderWidth(), 2.0 / 96);
    EXPECT_DOUBLE_EQ(boost::dynamic_pointer_cast<LineRptEntity>(list[2])->GetLineWidth(), 3.0 / 96);
}

TEST(RptPageBuilder, TooTallEntityAndGroupsMoveToANewPage)
{
    // Page 1: a text at 100; a box of 1000 does not fit below it and opens page 2 at the
    // margin. A group of two (rectangle 0..150 high) then does not fit below the box either
    // and moves whole, keeping its members' offsets.
    const auto text = MakeTplEntity<StaticTplEntity>(10, 100, 200, 120);
    // The box keeps its distance of 10 below the text, so it would run from 130 to 1130, past the
    // usable end at 1083. On page 2 it runs from 40 to 1040.
    const auto tall = MakeTplEntity<BoxTplEntity>(10, 130, 200, 1130);
    const auto first = MakeTplEntity<StaticTplEntity>(10, 1140, 200, 1160);
    // The group would start at 1040 + (1140 - 1130) = 1050 and end at 1200, so it moves to page 3.
    // There the first member stands at 40 and this one at 40 + (1200 - 1140) = 100.
    const auto second = MakeTplEntity<BoxTplEntity>(10, 1200, 200, 1290);
    const ReportTplPagePtr tpl = MakeRptTplPage({second, tall, first, text});
    EntityGroupPtr group = boost::make_shared<EntityGroup>();
    TplEntityListPtr members = boost::make_shared<TplEntityList>();
    // The members are added in reverse order, so the later check on members shows that the group's
    // own list is sorted too, not just the page's.
    members->push_back(second);
    members->push_back(first);
    group->SetTplEntityList(members);
    tpl->GetEntityGroupList()->push_back(group);

    RecordingBuilder builder;
    const ReportPageListPtr pages = builder.GenRptPageList(tpl);
    ASSERT_EQ(pages->size(), 3u);
    EXPECT_EQ(TopOf(EntitiesOf(pages, 0).at(0)), 100);
    EXPECT_EQ(TopOf(EntitiesOf(pages, 1).at(0)), 40);
    ASSERT_EQ(EntitiesOf(pages, 2).size(), 2u);
    EXPECT_EQ(TopOf(EntitiesOf(pages, 2).at(0)), 40);
    EXPECT_EQ(TopOf(EntitiesOf(pages, 2).at(1)), 100);
    // The run leaves the template sorted, the group's members together.
    EXPECT_EQ(tpl->GetTplEntityList()->at(2)->GetID(), first->GetID());
    EXPECT_EQ(tpl->GetTplEntityList()->at(3)->GetID(), second->GetID());
    EXPECT_EQ(members->at(0)->GetID(), first->GetID());
}

TEST(RptPageBuilder, BoundKindsAskTheProviderOnceInVisitingOrder)
{
    const auto field = MakeTplEntity<FieldTplEntity>(10, 100, 200, 120);
    field->SetBindItemType(BIND_SHEET_NAME);
    const auto image = MakeTplEntity<DynImgEntity>(10, 130, 110, 180);
    image->SetBindItemType(BIND_PART_NAME);
    const auto barcode = MakeTplEntity<BarCodeTplEntity>(10, 190, 200, 260);
    const auto label = MakeTplEntity<LabelTplEntity>(10, 265, 200, 280);
    const auto text = MakeTplEntity<StaticTplEntity>(10, 290, 200, 310);
    const GridTplEntityPtr grid = MakeGrid(320, 30, 20, 3, {50, 60, 70});
    RecordingBuilder builder;
    builder.rows = 2;
    builder.picture = boost::make_shared<ImgData>();
    // Bottom to top again, so the order of the recorded calls shows the order in which the builder
    // visits the entities rather than the order of the list.
    const ReportTplPagePtr tpl = MakeRptTplPage({grid, text, label, barcode, image, field});
    const ReportPageListPtr pages = builder.GenRptPageList(tpl);

    // The picture is requested at the size of its template rectangle, 110 - 10 by 180 - 130. The
    // grid is asked column by column, once for each of its three columns.
    const std::vector<std::string> expected = {"field 110", "image 100x50 10", "column 0 0 1", "column 1 0 2",
                                               "column 2 0 3"};
    EXPECT_EQ(builder.calls, expected);
    const RptEntityList& list = EntitiesOf(pages, 0);
    // Six template entities give five here because the label builds none, so from index 3 on the
    // list is one behind the template.
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(boost::dynamic_pointer_cast<TextRptEntity>(list[0])->GetContent(), "value 110");
    // A picture from the provider is passed on as the same object, unlike a static template
    // picture, which is copied.
    EXPECT_EQ(boost::dynamic_pointer_cast<ImgRptEntity>(list[1])->GetImageData().get(), builder.picture.get());
    // The bar code (unbound, no content: no picture, nothing asked) stands at 190 - 180 + 180
    // and moves B to its bottom, 260; the label (unbound, no counterpart) still advances it:
    // 265 - 260 + 260 = 265, to 280; the text 290 - 280 + 280.
    ASSERT_EQ(list[2]->GetType(), RPT_ENTITY_BARCODE);
    EXPECT_EQ(TopOf(list[2]), 190);
    EXPECT_FALSE(boost::dynamic_pointer_cast<BarCodeRptEntity>(list[2])->GetImageData());
    EXPECT_EQ(TopOf(list[3]), 290);
    EXPECT_EQ(list[4]->GetType(), RPT_ENTITY_TABLE);
    EXPECT_EQ(TopOf(list[4]), 320 - 310 + 310);
    const auto table = boost::dynamic_pointer_cast<TableRptEntity>(list[4]);
    ASSERT_EQ(table->GetTableColumnList()->size(), 3u);
    EXPECT_DOUBLE_EQ(table->GetTableColumnList()->at(2)->GetWidth(), 70.0 / 96);
    EXPECT_EQ(table->GetTableColumnList()->at(1)->GetTitle(), "Column 1");
    // Comparing pointers shows that the built columns share the template's font objects, so a
    // later change to such a font would show in the report as well.
    EXPECT_EQ(table->GetTableColumnList()->at(0)->GetContentFont().get(),
              grid->GetGridColumnList()->at(0)->GetFontParam().get());
    EXPECT_EQ(table->GetTableColumnList()->at(0)->GetTitleFont().get(),
              grid->GetGridColumnList()->at(0)->GetHeaderFont().get());
    EXPECT_DOUBLE_EQ(table->GetHeaderHeight(), 30.0 / 96);
}

TEST(RptPageBuilder, StaticPicturesAreCopiedAndFontsShared)
{
    const auto picture = MakeTplEntity<StaticImgEntity>(10, 100, 110, 200);
    picture->SetImgData(ImageOfBytes({1, 2, 3, 4}, "bmp"));
    const auto empty = MakeTplEntity<StaticImgEntity>(10, 210, 110, 300);
    const auto text = MakeTplEntity<StaticTplEntity>(10, 310, 110, 330);
    text->SetText("O'Neil & Co");
    text->SetJustification(TEXT_JUST_CENTER);
    RecordingBuilder builder;
    const ReportPageListPtr pages = builder.GenRptPageList(MakeRptTplPage({picture, empty, text}));
    const RptEntityList& list = EntitiesOf(pages, 0);
    const ImgDataPtr copy = boost::dynamic_pointer_cast<ImgRptEntity>(list[0])->GetImageData();
    // The lines below read through this pointer, so a missing picture has to end the test here.
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), picture->GetImgData().get());
    // A different holder could still point to the same bytes, so the buffers are compared as well:
    // the report owns its own copy.
    EXPECT_NE(copy->GetData(), picture->GetImgData()->GetData());
    EXPECT_EQ(copy->GetSize(), 4);
    EXPECT_EQ(copy->GetExt(), "bmp");
    EXPECT_EQ(std::memcmp(copy->GetData(), picture->GetImgData()->GetData(), 4), 0);
    // A static image without data still yields an entity, so its place in the report is kept and
    // list[2] is the text.
    EXPECT_FALSE(boost::dynamic_pointer_cast<ImgRptEntity>(list[1])->GetImageData());
    const auto builtText = boost::dynamic_pointer_cast<TextRptEntity>(list[2]);
    EXPECT_EQ(builtText->GetFontParam().get(), text->GetFontParam().get());
    EXPECT_EQ(builtText->GetContent(), "O'Neil & Co");
    EXPECT_EQ(builtText->GetTextJustType(), TEXT_JUST_CENTER);
}

TEST(RptPageBuilder, DrawingAt600DpiLeavesTheLayoutAlone)
{
    const auto text = MakeTplEntity<StaticTplEntity>(10, 100, 110, 130);
    const GridTplEntityPtr grid = MakeGrid(300, 30, 20, 2);
    // Both runs use a fresh builder but the same template entities, so a change that the first run
    // or the drawing left in them would also show. The 60 rows exceed the 2 designed and spread as
    // 37 and 23, which brings a page break into the comparison.
    const auto build = [&] {
        RecordingBuilder builder;
        builder.rows = 60;
        return builder.GenRptPageList(MakeRptTplPage({text, grid}));
    };
    const auto rects = [](const ReportPageListPtr& pages) {
        std::vector<double> all;
        for (const ReportPagePtr& page : *pages)
            for (const IRptEntityPtr& entity : *page->GetRptEntityList()) {
                double l, r, t, b;
                entity->GetRect(l, r, t, b);
                all.insert(all.end(), {l, r, t, b});
            }
        return all;
    };
    const ReportPageListPtr before = build();
    // No pixels are examined, so a surface far smaller than a page at 600 dpi will do; what counts
    // is the state that drawing leaves behind.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 200, 200);
    cairo_t* cr = cairo_create(surface);
    for (const ReportPagePtr& page : *before)
        RptPageDrawer::DrawRptPage(page, RptDevice{cr, 600, {}});
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    EXPECT_EQ(UnitHelper::GetResolution(), UnitHelper::DefaultResolution);
    // The rectangles of the first report are read after it was drawn, so the comparison would
    // catch drawing that altered those entities as well as a layout that came out differently
    // afterwards.
    EXPECT_EQ(rects(build()), rects(before));
}
