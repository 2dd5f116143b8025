// What the template drawers draw, recorded: device geometry at a scale, the grid and the
// margin guides, each entity kind, the table's dividers and headers, markers, and the label
// preview's layout.
#include "TplDrawTestSupport.h"

#include "reporttemplate/edit/LabelPreviewLayout.h"
#include "reporttemplate/edit/RecordingTplCanvas.h"
#include "reporttemplate/edit/ReportTplDrawer.h"
#include "reporttemplate/edit/TplEntityDrawer.h"
#include "reporttemplate/model/BarCodeTplEntity.h"
#include "reporttemplate/model/BoxTplEntity.h"
#include "reporttemplate/model/DynImgEntity.h"
#include "reporttemplate/model/EllipseTplEntity.h"
#include "reporttemplate/model/FieldTplEntity.h"
#include "reporttemplate/model/GridTplEntity.h"
#include "reporttemplate/model/LineTplEntity.h"
#include "reporttemplate/model/StaticTplEntity.h"
#include "utility/UnitHelper.h"

#include <gtest/gtest.h>

using namespace Quorvant;
using Quorvant::Testing::MakeEntity;
using Quorvant::Testing::MakePage;
using Kind = RecordingTplCanvas::Kind;

namespace {

// Builds a table with one column for each width, in the order given. The widths are not held to
// the rectangle: {30, 40} in a table 60 wide makes 70, which the divider test relies on. An empty
// width list gives an empty column list, not a null one, so such a table draws row dividers but no
// headers.
GridTplEntityPtr MakeTable(QvRect rect, std::initializer_list<int> widths, int header, int row)
{
    GridTplEntityPtr table = MakeEntity<GridTplEntity>(rect);
    GridColumnListPtr columns = boost::make_shared<GridColumnList>();
    for (int width : widths) {
        GridColumnPtr column = boost::make_shared<GridColumn>();
        column->SetColumnWidth(width);
        // The width in the header text keeps the columns of one table apart as long as their
        // widths differ.
        column->SetHeaderText("Header " + std::to_string(width));
        columns->push_back(column);
    }
    table->SetGridColumnList(columns);
    table->SetHeaderHeight(header);
    table->SetRowHeight(row);
    return table;
}

// Keeps the y of each horizontal line in the order of drawing, so a comparison checks the order as
// well as the places. Vertical and sloping lines are dropped.
std::vector<int> Ys(const std::vector<RecordingTplCanvas::Call>& lines)
{
    std::vector<int> ys;
    for (const auto& line : lines)
        if (line.from.y == line.to.y)
            ys.push_back(line.from.y);
    return ys;
}

// The counterpart for vertical lines: the x of each, again in drawing order. A table's row and
// column dividers can thus be checked apart from one recording.
std::vector<int> Xs(const std::vector<RecordingTplCanvas::Call>& lines)
{
    std::vector<int> xs;
    for (const auto& line : lines)
        if (line.from.x == line.to.x)
            xs.push_back(line.from.x);
    return xs;
}

} // namespace

TEST(TplEntityDrawer, EachSideIsScaledByItself)
{
    RecordingTplCanvas canvas;
    // The odd left side tells the two ways of scaling apart. Each side by itself gives 3 * 0.5 =
    // 1.5, cut to 1, and 8 * 0.5 = 4. Scaling the width of 5 instead would give 2 and put the
    // right side at 3.
    BoxTplEntityPtr box = MakeEntity<BoxTplEntity>({3, 3, 8, 8});
    // The last argument 0 leaves the markers out, so the box is the only call recorded. The line
    // test passes 1 and finds marker rectangles as well.
    TplEntityDrawer::DrawEntity(box, canvas, 0.5, 0);
    ASSERT_EQ(canvas.Calls().size(), 1u);
    EXPECT_EQ(canvas.Calls()[0].rect, (QvRect{1, 1, 4, 4}));
    EXPECT_EQ(canvas.Calls()[0].brush, TplBrush::Null()) << "not filled";
}

TEST(TplEntityDrawer, ShapesFollowTheirBorderAndFill)
{
    RecordingTplCanvas canvas;
    EllipseTplEntityPtr ellipse = MakeEntity<EllipseTplEntity>({0, 0, 40, 20});
    ellipse->IsFillObject(1);
    ellipse->SetFillColor(RGB(1, 2, 3));
    // The thickness is scaled along with the shape: 3 at a scale of 2.0 must come out as a pen 6
    // wide.
    ellipse->SetBorderThickness(3);
    ellipse->SetBorderColor(RGB(9, 9, 9));
    TplEntityDrawer::DrawEntity(ellipse, canvas, 2.0, 0);
    ASSERT_EQ(canvas.Calls(Kind::Ellipse).size(), 1u);
    EXPECT_EQ(canvas.Calls()[0].pen, TplPen::Make(LINE_STYLE_SOLID, 6, RGB(9, 9, 9)));
    EXPECT_EQ(canvas.Calls()[0].brush, TplBrush::Solid(RGB(1, 2, 3)));

    const struct {
        int show;
        tagLineStyle style;
        TplPen pen;
    } cases[] = {
        {1, LINE_STYLE_SOLID, TplPen::Make(LINE_STYLE_SOLID, 1, 0)},
        {1, LINE_STYLE_DASHED, TplPen::Make(LINE_STYLE_DASHED, 1, 0)},
        {1, LINE_STYLE_DOTTED, TplPen::Make(LINE_STYLE_DOTTED, 1, 0)},
        {0, LINE_STYLE_DASHED, TplPen::Null()},
    };
    // The pens expected here have width 1 and colour 0 because only the visibility and the style
    // are set; thickness and colour stay at the border's defaults.
    for (const auto& c : cases) {
        // The canvas keeps adding calls until it is cleared. Without this the second case would
        // find two calls and stop at the size check.
        canvas.Clear();
        DynImgEntityPtr image = MakeEntity<DynImgEntity>({0, 0, 10, 10});
        image->IsShowBorder(c.show);
        image->SetBorderStyle(c.style);
        TplEntityDrawer::DrawEntity(image, canvas, 1.0, 0);
        ASSERT_EQ(canvas.Calls().size(), 1u);
        EXPECT_EQ(canvas.Calls()[0].pen, c.pen) << c.show << " " << c.style;
        // The white fill does not depend on the border: the case with the border hidden still
        // records one rectangle, with a null pen.
        EXPECT_EQ(canvas.Calls()[0].brush, TplBrush::White());
    }
}

TEST(TplEntityDrawer, LineKeepsItsDirectionAndMarksItsEnds)
{
    RecordingTplCanvas canvas;
    // The first point lies right of and below the second, so left > right and top > bottom. The
    // rectangle of a line holds its two end points as given; sorting the sides would turn the line
    // round.
    LineTplEntityPtr line = MakeEntity<LineTplEntity>({50, 40, 10, 5});
    line->SetLineStyle(LINE_STYLE_DOTTED);
    line->SetLineThickness(2);
    TplEntityDrawer::DrawEntity(line, canvas, 1.0, 1);
    const auto lines = canvas.Calls(Kind::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].from, (QvPoint{50, 40}));
    EXPECT_EQ(lines[0].to, (QvPoint{10, 5}));
    EXPECT_EQ(lines[0].pen, TplPen::Make(LINE_STYLE_DOTTED, 2, 0));
    const auto markers = canvas.Calls(Kind::Rectangle);
    // A line has two markers, one at each end. Each is a square reaching 4 pixels to either side
    // of its point: 50 - 4 = 46 to 54 across and 40 - 4 = 36 to 44 down for the first end.
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(markers[0].rect, (QvRect{46, 36, 54, 44}));
    EXPECT_EQ(markers[1].rect, (QvRect{6, 1, 14, 9}));
    EXPECT_EQ(markers[0].brush, TplBrush::Black());

    canvas.Clear();
    // The markers can be drawn without the entity, and a box has eight. The last two sit at half
    // the height, y = 5, on the right side (x = 20) and then on the left (x = 0), so the squares
    // reach 4 pixels outside the box.
    TplEntityDrawer::DrawMarker(MakeEntity<BoxTplEntity>({0, 0, 20, 10}), canvas, 1.0);
    const auto grips = canvas.Calls(Kind::Rectangle);
    ASSERT_EQ(grips.size(), 8u);
    EXPECT_EQ(grips[6].rect, (QvRect{16, 1, 24, 9})) << "grip 9 before grip 8";
    EXPECT_EQ(grips[7].rect, (QvRect{-4, 1, 4, 9}));
}

TEST(TplEntityDrawer, TableDividersAndHeaders)
{
    RecordingTplCanvas canvas;
    // The dividers start at the top edge, step once by the header height and then by the row
    // height: 0, 20, 50, 80. The next one, 110, would pass the bottom at 100.
    TplEntityDrawer::DrawEntity(MakeTable({0, 0, 60, 100}, {30, 40}, 20, 30), canvas, 1.0, 0);
    const auto lines = canvas.Calls(Kind::Line);
    EXPECT_EQ(Ys(lines), (std::vector<int>{0, 20, 50, 80}));
    EXPECT_EQ(Xs(lines), std::vector<int>{30}) << "the second column's edge at 70 lies outside";
    const auto texts = canvas.Calls(Kind::Text);
    ASSERT_EQ(texts.size(), 2u);
    // Header text is set in by 2 pixels at the left and right: the column from 0 to 30 gives 2 to
    // 28. The second column runs from 30 to 70 but is cut at 60 first, which gives 32 to 58.
    EXPECT_EQ(texts[0].rect, (QvRect{2, 0, 28, 20}));
    EXPECT_EQ(texts[1].rect, (QvRect{32, 0, 58, 20})) << "cut at the table's right edge";
    EXPECT_FALSE(texts[0].style.wordWrap);
    const auto outline = canvas.Calls(Kind::Rectangle);
    ASSERT_EQ(outline.size(), 1u);
    // The order matters because the first divider lies on the top edge itself; the outline is
    // drawn over it.
    EXPECT_EQ(canvas.Calls().back().kind, Kind::Rectangle) << "the outline comes last";
    EXPECT_EQ(outline[0].brush, TplBrush::Null());

    // A header taller than the table: only the top divider, the cells still full height.
    canvas.Clear();
    TplEntityDrawer::DrawEntity(MakeTable({10, 10, 70, 20}, {30}, 20, 10), canvas, 1.0, 0);
    EXPECT_EQ(Ys(canvas.Calls(Kind::Line)), std::vector<int>{10});
    ASSERT_EQ(canvas.Calls(Kind::Text).size(), 1u);
    // Across, 10 + 2 = 12 to 10 + 30 - 2 = 38. Down, 10 + 20 = 30, which is past the table's
    // bottom at 20: a cell is cut at the right edge but not at the bottom.
    EXPECT_EQ(canvas.Calls(Kind::Text)[0].rect, (QvRect{12, 10, 38, 30}));

    // Steps that truncate to nothing end the dividers.
    for (auto [header, row, ys] : {std::tuple{20, 0, std::vector<int>{0, 20}}, std::tuple{0, 10, std::vector<int>{0}}}) {
        // Either step can be the one that ends the walk. With a row height of 0 the dividers stop
        // after the header at 20; with a header of 0 they stop at the top edge, although the row
        // height of 10 could go on. A step of 0 would otherwise never reach the bottom.
        canvas.Clear();
        TplEntityDrawer::DrawEntity(MakeTable({0, 0, 60, 100}, {}, header, row), canvas, 1.0, 0);
        EXPECT_EQ(Ys(canvas.Calls(Kind::Line)), ys);
    }
    canvas.Clear();
    // The step is judged after scaling, not by the stored height: the header gives 20 * 0.5 = 10,
    // but the row of 1 becomes 0.5 and is cut to 0.
    TplEntityDrawer::DrawEntity(MakeTable({0, 0, 60, 100}, {}, 20, 1), canvas, 0.5, 0);
    EXPECT_EQ(Ys(canvas.Calls(Kind::Line)), (std::vector<int>{0, 10})) << "a row of 0.5 pixels";
}

TEST(TplEntityDrawer, TextsAreScaledAndWrapOnlyForEntities)
{
    RecordingTplCanvas canvas;
    StaticTplEntityPtr text = MakeEntity<StaticTplEntity>({0, 0, 100, 40});
    text->SetText("fixed & text");
    text->SetJustification(TEXT_JUST_CENTER);
    FontParamPtr font = boost::make_shared<FontParam>();
    font->SetFontSize(120);
    font->SetFontColor(RGB(200, 0, 0));
    text->SetFontParam(font);
    FieldTplEntityPtr field = MakeEntity<FieldTplEntity>({0, 50, 100, 90});
    field->SetName("Sheet name");
    TplEntityListPtr list = boost::make_shared<TplEntityList>();
    // The texts are checked by index further down, so the order in this list is also the expected
    // order of drawing.
    list->insert(list->end(), {text, field});
    TplEntityDrawer::DrawEntity(list, canvas, 0.5, 0);
    const auto texts = canvas.Calls(Kind::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "fixed & text");
    EXPECT_EQ(texts[0].style.justification, TEXT_JUST_CENTER);
    // Texts of entities wrap, unlike the column headers in the table test, which must not.
    EXPECT_TRUE(texts[0].style.wordWrap);
    // The expected height goes through the same conversion as the drawer's, so the test holds
    // whatever number of pixels 120 converts to. The scale is applied after the conversion and the
    // result cut to a whole number.
    EXPECT_EQ(texts[0].style.font.height, static_cast<int>(UnitHelper::PointsToPixels(120) * 0.5));
    EXPECT_EQ(texts[0].style.color, RGB(200, 0, 0));
    EXPECT_EQ(texts[1].text, "Sheet name") << "a field shows its name";
    EXPECT_EQ(texts[1].rect, (QvRect{0, 25, 50, 45}));

    // The excluded entities are left out.
    canvas.Clear();
    TplEntityListPtr excluded = boost::make_shared<TplEntityList>();
    excluded->push_back(text);
    // The overload with a second list draws the first list without the entities found in the
    // second. Leaving out the text must not disturb the field after it.
    TplEntityDrawer::DrawEntity(list, excluded, canvas, 1.0, 0);
    ASSERT_EQ(canvas.Calls().size(), 1u);
    EXPECT_EQ(canvas.Calls()[0].text, "Sheet name");
}

TEST(TplEntityDrawer, BarCodeShowsItsFixedContent)
{
    RecordingTplCanvas canvas;
    BarCodeTplEntityPtr code = MakeEntity<BarCodeTplEntity>({0, 0, 200, 60});
    // With neither content nor a binding type set there is nothing to encode, and the entity shows
    // as one white rectangle with a black pen.
    TplEntityDrawer::DrawEntity(code, canvas, 1.0, 0);
    ASSERT_EQ(canvas.Calls().size(), 1u);
    EXPECT_EQ(canvas.Calls()[0].brush, TplBrush::White());
    EXPECT_EQ(canvas.Calls()[0].pen, TplPen::Black());

    canvas.Clear();
    code->SetContent("QV-1");
    code->SetBindItemType(static_cast<tagBindItemType>(1));
    TplEntityDrawer::DrawEntity(code, canvas, 1.0, 0);
    // Only the image calls are looked at, so this does not fix what else is drawn under or around
    // the code.
    const auto images = canvas.Calls(Kind::Image);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].rect, (QvRect{0, 0, 200, 60})) << "over the whole rectangle";
    // At a scale of 1.0 the device size equals the entity's own 200 by 60, so the image must have
    // exactly the size of its target rectangle.
    EXPECT_EQ(images[0].imageWidth, 200) << "kept stretched to the device size";
    EXPECT_EQ(images[0].imageHeight, 60);

    // Content that its kind cannot encode leaves the white rectangle.
    canvas.Clear();
    // EAN-13 encodes digits only, so letters and a space cannot become a code. Drawing must go on
    // without an image.
    code->SetBarCodeType(BarCodeTplEntity::Ean13);
    code->SetContent("no digits");
    TplEntityDrawer::DrawEntity(code, canvas, 1.0, 0);
    EXPECT_TRUE(canvas.Calls(Kind::Image).empty());
}

TEST(ReportTplDrawer, GridStartsAtTheOriginAndSkipsAZeroSpacing)
{
    // The drawer takes its settings from the shared design configuration. This object puts a fresh
    // one in place and restores the previous one when the test ends, also when an ASSERT leaves
    // early.
    Testing::ScopedTplDesignConfig config;
    // With the margin guides off, the lines recorded can only come from the grid.
    config.SetDisplay("ShowMargin", 0);
    config.SetEdit("GridSpaceX", 30);
    config.SetEdit("GridSpaceY", 0);
    RecordingTplCanvas canvas;
    ReportTplPagePtr page = MakePage(100, 50);
    // The rectangle is the page at half scale, 50 by 25, moved by 5. The grid is still counted
    // from 0 and not from the rectangle's left side: 30 * 0.5 = 15 gives 0, 15, 30 and 45, and 60
    // would pass the edge. The lines run down to 25, not to the rectangle's bottom at 30.
    ReportTplDrawer::DrawReportTpl(page, canvas, {5, 5, 55, 30}, 0.5);
    const auto lines = canvas.Calls(Kind::Line);
    EXPECT_EQ(Xs(lines), (std::vector<int>{0, 15, 30, 45}));
    EXPECT_TRUE(Ys(lines).empty());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].to, (QvPoint{0, 25}));
    EXPECT_EQ(lines[0].pen, TplPen::Make(LINE_STYLE_SOLID, 1, TplDesignDefaults::kGridColor));

    canvas.Clear();
    // A spacing wider than the page leaves just the line at the origin.
    config.SetEdit("GridSpaceX", 200);
    ReportTplDrawer::DrawReportTpl(page, canvas, {0, 0, 100, 50}, 1.0);
    EXPECT_EQ(Xs(canvas.Calls(Kind::Line)), std::vector<int>{0});

    canvas.Clear();
    config.SetDisplay("ShowGrid", 0);
    ReportTplDrawer::DrawReportTpl(page, canvas, {0, 0, 100, 50}, 1.0);
    // No calls at all, since the page has no entities and the margin guides are still off from the
    // start of the test.
    EXPECT_TRUE(canvas.Calls().empty());
}

TEST(ReportTplDrawer, MarginGuidesFollowThePagesOwnMargins)
{
    Testing::ScopedTplDesignConfig config;
    // With the grid off, the line calls are the guides alone. The guides themselves are left at
    // the default of the fresh configuration, which shows them.
    config.SetDisplay("ShowGrid", 0);
    RecordingTplCanvas canvas;
    ReportTplPagePtr page = MakePage(200, 100, {MakeEntity<BoxTplEntity>({0, 0, 5, 5})});
    ReportTplDrawer::DrawReportTpl(page, canvas, {0, 0, 200, 100}, 1.0);
    EXPECT_TRUE(canvas.Calls(Kind::Line).empty()) << "margins 0 draw no guide";
    EXPECT_EQ(canvas.Calls(Kind::Rectangle).size(), 1u) << "the entities are drawn";

    page->SetLeftMargin(10);
    page->SetRightMargin(20);
    page->SetTopMargin(0);
    page->SetBottomMargin(8);
    canvas.Clear();
    ReportTplDrawer::DrawReportTpl(page, canvas, {0, 0, 100, 50}, 0.5);
    const auto lines = canvas.Calls(Kind::Line);
    // Three guides and not four: the top margin of 0 draws none, while the left and right guides
    // still start at y = 0. The order is left, right, bottom.
    ASSERT_EQ(lines.size(), 3u);
    // x1 = 5, x2 = 100 - 10 - 1, y1 = 0, y2 = 50 - 4 - 1.
    EXPECT_EQ(lines[0].from, (QvPoint{5, 0}));
    EXPECT_EQ(lines[0].to, (QvPoint{5, 45}));
    EXPECT_EQ(lines[1].from, (QvPoint{89, 0}));
    EXPECT_EQ(lines[2].from, (QvPoint{5, 45}));
    EXPECT_EQ(lines[2].to, (QvPoint{89, 45}));
    EXPECT_EQ(lines[0].pen, TplPen::Make(LINE_STYLE_SOLID, 0, TplDesignDefaults::kMarginColor));
}

TEST(LabelPreviewLayout, FitsThePaperAndLaysOutTheLabels)
{
    ReportTplPagePtr page = MakePage(100, 200);
    page->SetLeftMargin(10);
    page->SetTopMargin(20);
    LabelTplEntityPtr label = MakeEntity<LabelTplEntity>({0, 0, 40, 50});
    label->SetRowCount(2);
    label->SetColumnCount(2);
    label->SetRowSpace(10);
    label->SetColumnSpace(4);
    // Twice as wide as high, portrait paper: the full height, centred across.
    LabelPreviewLayout layout = LabelPreviewLayout::Compute(200, 100, page, label);
    ASSERT_FALSE(layout.empty);
    EXPECT_EQ(layout.paper, (QvRect{75, 0, 125, 100}));
    ASSERT_EQ(layout.labels.size(), 4u);
    // The first label starts at the margins, 75 + 10 * 0.5 = 80 and 20 * 0.5 = 10, and is 20 by
    // 25. The next one across starts at 75 + (10 + 40 + 4) * 0.5 = 102. Labels are listed row by
    // row, so index 2 opens the second row at (20 + 50 + 10) * 0.5 = 40.
    EXPECT_EQ(layout.labels[0], (QvRect{80, 10, 100, 35}));
    EXPECT_EQ(layout.labels[1], (QvRect{102, 10, 122, 35}));
    EXPECT_EQ(layout.labels[2], (QvRect{80, 40, 100, 65}));
    EXPECT_EQ(layout.fits, (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(layout.outside, 0);

    // A third column passes the right edge (90 of room for 40 + 4 + 40 + 4 + 40), and rows
    // past the control are counted though not drawn; a label larger than the room counts all.
    label->SetColumnCount(3);
    layout = LabelPreviewLayout::Compute(200, 100, page, label);
    // One entry for each listed label in the same row order, so the third column shows up as every
    // third value.
    EXPECT_EQ(layout.fits, (std::vector<bool>{true, true, false, true, true, false}));
    EXPECT_EQ(layout.total, 6);
    EXPECT_EQ(layout.outside, 2);
    label->SetRowCount(40);
    layout = LabelPreviewLayout::Compute(200, 100, page, label);
    // The list stops at what the control can show, while total and outside count all 40 rows of 3.
    // Code that needs the counts must not take them from the size of the list.
    EXPECT_LT(layout.labels.size(), 120u);
    EXPECT_EQ(layout.total, 120);
    EXPECT_EQ(layout.outside, 120 - 2 * 3); // three rows of 50 + 10 within 180
    // 95 is wider than the 90 left beside the margin, so even the first column fails.
    label->SetEntityRect({0, 0, 95, 50});
    layout = LabelPreviewLayout::Compute(200, 100, page, label);
    EXPECT_EQ(layout.outside, layout.total);
    EXPECT_TRUE(std::none_of(layout.fits.begin(), layout.fits.end(), [](bool fits) { return fits; }));
    // The same label object serves the next part, so its size and counts are put back first.
    label->SetEntityRect({0, 0, 40, 50});
    label->SetRowCount(2);
    label->SetColumnCount(2);

    // A landscape paper in a tall control: the full width, centred down; with the rows passing
    // its bottom edge (20 + 50 + 10 + 50 of 100) the paper and the rows are centred together.
    page->SetPaperWidth(200);
    page->SetPaperHeight(100);
    label->SetRowCount(1);
    // The scale is 100 / 200 = 0.5 and the paper 100 by 50, starting at (100 - 50) / 2 = 25. The
    // single row ends at 20 + 50 = 70 of 100, so the paper alone is centred.
    layout = LabelPreviewLayout::Compute(100, 100, page, label);
    EXPECT_EQ(layout.paper, (QvRect{0, 25, 100, 75}));
    label->SetRowCount(2);
    layout = LabelPreviewLayout::Compute(100, 100, page, label);
    // The rows now end at 130 * 0.5 = 65, below the paper's 50. The taller of the two is centred:
    // (100 - 65) / 2 = 17.5, cut to 17.
    EXPECT_EQ(layout.paper, (QvRect{0, 17, 100, 67}));
    EXPECT_EQ(layout.labels.back().bottom, 17 + 65) << "the second row shown below the paper";

    // A paper without width gives no scale to compute, so the layout is marked empty instead.
    page->SetPaperWidth(0);
    EXPECT_TRUE(LabelPreviewLayout::Compute(200, 100, page, label).empty);
    EXPECT_TRUE(LabelPreviewLayout::Compute(200, 100, page, LabelTplEntityPtr()).empty);
}
