// Part label pages: the grid of labels from the template's margins, the entities inside the
// label frame filled with each part copy's data, and bar codes printed to PDF and read back.
#include "SheetTestInstallation.h"

#include "basedata/ExtPropVal.h"
#include "basedata/QvFolderHelper.h"
#include "part/PartBuilder.h"
#include "reportprinter/model/BarCodeRptEntity.h"
#include "reportprinter/model/LabelRptEntity.h"
#include "reportprinter/model/ReportData.h"
#include "reportprinter/print/DirectPrintSetup.h"
#include "reportprinter/print/PdfPrintDevice.h"
#include "reportprinter/print/PrintProcedure.h"
#include "reportprinter/print/ReportPrintSteps.h"
#include "reportprinter/tests/PrintedPdf.h"
#include "reportprinter/tests/ReportWnd.h"
#include "reportprinter/tests/RptTestSupport.h"
#include "reporttemplate/model/BoxTplEntity.h"
#include "reporttemplate/model/FieldTplEntity.h"
#include "reporttemplate/model/LineTplEntity.h"
#include "reporttemplate/model/StaticImgEntity.h"
#include "reporttemplate/model/StaticTplEntity.h"
#include "sheet/PartLabelPageBuilder.h"
#include "testsupport/TempDir.h"
#include "utility/ProcessSpawner.h"
#include "utility/UnitHelper.h"

#include <gtest/gtest.h>
#include <chrono>
#include <filesystem>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Builds label pages from templates put together in memory and checks the entities that
// PartLabelPageBuilder makes of them: which ones, in what order, and in which pixel rectangle.
// LabelPage, Frame and Field give the template, SheetOf places the parts, GenRptPageList joins the
// two, and PixelsOf, EntitiesOf and TextsOf read the pages back. The margins here are the origin
// of every expected rectangle: label i stands at the margin plus its column or row times the
// frame's size and space. The bar code tests go on to print the pages to PDF, rasterise them and
// decode the picture. Complaints of the builder are counted in the event log, so a test that needs
// an exact number compares counts taken before and after.
constexpr int Left = 20, Top = 30;

// The worked layout: margins 20 and 30, a 200 x 100 frame at the given place, 3 columns, 2
// rows, spaces 10 (columns) and 5 (rows).
ReportTplPagePtr LabelPage(std::initializer_list<ITplEntityPtr> entities)
{
    ReportTplPagePtr page = MakeRptTplPage(entities);
    page->SetName("Labels");
    page->SetTplPageType(TPL_PAGE_LABEL);
    page->SetLeftMargin(Left);
    page->SetTopMargin(Top);
    return page;
}
// Labels repeat at the frame's size plus the spaces, here 210 across and 105 down. A test that
// resizes the frame with SetEntityRect keeps the spaces, so a 300 x 150 frame repeats at 310 and
// 155.
LabelTplEntityPtr Frame(int left, int top)
{
    LabelTplEntityPtr frame = MakeTplEntity<LabelTplEntity>(left, top, left + 200, top + 100);
    frame->SetColumnCount(3);
    frame->SetRowCount(2);
    frame->SetColumnSpace(10);
    frame->SetRowSpace(5);
    return frame;
}
// Where both an item and an extended property are given, the tests below expect the property to
// decide: a field with BIND_PART_NAME and "Customer" shows the customer, and with a property the
// part lacks it stays empty instead of showing the name.
boost::shared_ptr<FieldTplEntity> Field(int left, int top, int right, int bottom, tagBindItemType item,
                                        const std::string& extProp = "")
{
    auto field = MakeTplEntity<FieldTplEntity>(left, top, right, bottom);
    field->SetBindItemType(item);
    field->SetExtPropName(extProp);
    return field;
}

// The rectangle of a report entity in template pixels.
QvRect PixelsOf(const IRptEntity& entity)
{
    // GetRect fills left, right, top, bottom, while QvRect takes left, top, right, bottom; mixing
    // up the two orders would compile, as all are numbers.
    double l, r, t, b;
    entity.GetRect(l, r, t, b);
    return QvRect{UnitHelper::InchesToPixels(l), UnitHelper::InchesToPixels(t), UnitHelper::InchesToPixels(r),
                  UnitHelper::InchesToPixels(b)};
}
// Keeps the order of the page's entity list, which the index arithmetic of the tests relies on.
// The dynamic cast also takes entities of classes derived from Kind.
template <class Kind>
std::vector<boost::shared_ptr<Kind>> EntitiesOf(const ReportPage& page)
{
    std::vector<boost::shared_ptr<Kind>> out;
    for (const IRptEntityPtr& e : *page.GetRptEntityList())
        if (auto k = boost::dynamic_pointer_cast<Kind>(e))
            out.push_back(k);
    return out;
}
// An entity with empty content still adds an empty string, so a field without a value keeps its
// place in the expected lists.
std::vector<std::string> TextsOf(const ReportPageList& pages)
{
    std::vector<std::string> out;
    for (const ReportPagePtr& page : pages)
        for (const auto& text : EntitiesOf<TextRptEntity>(*page))
            out.push_back(text->GetContent());
    return out;
}

class PartLabels : public SheetTestInstallation {
protected:
    PartPtr Plate(const std::string& name) { return SheetFixture::BuildPart(name, {SheetFixture::RectangleLoop(0, 0, 100, 50)}); }
    // Lays the copies of each part 120 apart and starts the next part 100 further up, so that the
    // 100 x 50 plates stay clear of each other. The copies go into m_layout, which is not emptied
    // between calls: a second call in the same test would also carry the parts of the first.
    SheetPtr SheetOf(const std::vector<std::pair<PartPtr, int>>& copies)
    {
        double y = 0;
        for (const auto& [part, count] : copies) {
            m_layout.PlaceGrid(part, Point2D(0, y), 1, count, 120, 0);
            y += 100;
        }
        return MakeSheet(m_layout);
    }
    static bool CacheEmpty()
    {
        // A folder that was never created counts as empty; it is asked for first because is_empty
        // throws on a path that does not exist.
        const auto cache = QvFolderHelper::GetTempPath();
        return !std::filesystem::exists(cache) || std::filesystem::is_empty(cache);
    }
    // The pages printed to PDF in the folder and rasterised at 300 dpi as prefix-1.png, ...
    static bool PrintAt300(const ReportPageListPtr& pages, const TempDir& dir, const std::string& prefix)
    {
        // The PDF has a fixed name, so each print wants a folder of its own. The rasteriser runs
        // only after a successful print, and pdftoppm must be installed on the machine. It numbers
        // pages from 1 without leading zeros as long as there are fewer than ten, which the
        // callers count on when they build the picture's name.
        const std::filesystem::path pdf = dir / "labels.pdf";
        auto report = boost::make_shared<ReportData>();
        report->SetReportPageList(pages);
        PdfPrintDevice device(pdf.string());
        DirectPrintSetup setup(device);
        ReportWnd wnd(report);
        return PrintProcedure().Run(wnd, setup) &&
               ProcessSpawner::Run({"pdftoppm", "-r", "300", "-png", pdf.string(), prefix}, std::chrono::seconds(60)) == 0;
    }
    static int WarningsOfLabels()
    {
        // Messages are picked by task name alone, whatever their level; each comparison adds 0 or
        // 1.
        int n = 0;
        const LogMessageListPtr log = LogMgr::ReadAllLogMsg();
        for (const LogMessagePtr& m : *log)
            n += m->GetTaskName() == PartLabelPageBuilder::LogTaskName;
        return n;
    }

    SheetFixture m_layout;
};

} // namespace

// Thirteen copies in a grid of 3 x 2 fill two pages of six labels and leave one label for the
// third.
TEST_F(PartLabels, WorkedLayoutFillsPagesRowByRowFromTheMargins)
{
    // The frame in the middle of the paper: only its size counts.
    LabelTplEntityPtr const frame = Frame(300, 400);
    // Lies 10 right of and 5 below the frame's corner at (300, 400) and measures 90 x 15, hence
    // the expected x + 10 to x + 100 and y + 5 to y + 20 in every label.
    auto text = MakeTplEntity<StaticTplEntity>(310, 405, 400, 420);
    text->SetText("Fixed");
    // Shares the frame's left edge (300) and bottom edge (500): touching the border still counts
    // as inside.
    auto onBorder = Field(300, 470, 380, 500, BIND_PART_NAME);
    // Begins inside the frame but ends at 520, beyond its right edge at 500, so it must be left
    // out whole, not clipped.
    auto crossing = MakeTplEntity<StaticTplEntity>(490, 410, 520, 430);
    auto outside = MakeTplEntity<StaticTplEntity>(30, 40, 90, 60);
    auto inner = Frame(320, 430);
    inner->SetEntityRect(QvRect{320, 430, 360, 460});
    // The fixed text comes before the frame here, yet each label must list its frame first. The
    // line, the box and the image lie inside the frame and still yield nothing, and the second,
    // inner frame starts no grid of its own; the count of three entities a label proves all of
    // this.
    ReportTplPagePtr const page = LabelPage(
        {MakeTplEntity<LineTplEntity>(305, 440, 380, 440), text, crossing, frame, onBorder, outside,
         MakeTplEntity<BoxTplEntity>(400, 440, 450, 460), MakeTplEntity<StaticImgEntity>(450, 440, 480, 460),
         MakeGrid(450, 10, 10, 1, {20}), inner});

    PartLabelPageBuilder builder(SheetOf({{Plate("A"), 13}}), "Task", page);
    ReportPageListPtr const pages = builder.GenRptPageList();
    ASSERT_EQ(pages->size(), 3u);
    const size_t perPage[] = {6, 6, 1};
    for (size_t p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        const ReportPage& pg = *pages->at(p);
        EXPECT_EQ(pg.GetReportTplPage(), page);
        const auto labels = EntitiesOf<LabelRptEntity>(pg);
        ASSERT_EQ(labels.size(), perPage[p]);
        // Each label: the frame, then the fixed text and the field on the border.
        EXPECT_EQ(pg.GetRptEntityList()->size(), 3 * perPage[p]);
        for (size_t i = 0; i < labels.size(); ++i) {
            // Label 4, for example, is in column 1 of row 1: x = 20 + 210 = 230 and y = 30 + 105 =
            // 135.
            const int x = Left + static_cast<int>(i % 3) * 210, y = Top + static_cast<int>(i / 3) * 105;
            EXPECT_EQ(PixelsOf(*labels[i]), (QvRect{x, y, x + 200, y + 100})) << i;
            const auto& list = *pg.GetRptEntityList();
            EXPECT_EQ(list.at(3 * i), labels[i]);
            EXPECT_EQ(PixelsOf(*list.at(3 * i + 1)), (QvRect{x + 10, y + 5, x + 100, y + 20}));
            EXPECT_EQ(PixelsOf(*list.at(3 * i + 2)), (QvRect{x, y + 70, x + 80, y + 100}));
        }
    }
    const std::vector<std::string> texts = TextsOf(*pages);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Fixed"), 13);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "A"), 13);
    EXPECT_EQ(texts.size(), 26u) << "nothing crossing or outside the frame";
}

TEST_F(PartLabels, LabelsFollowThePartsAndShowTheirData)
{
    LabelTplEntityPtr const frame = Frame(0, 0);
    // The border's settings belong to the template frame and must reach every label made from it,
    // with the thickness turned from pixels into inches.
    frame->IsShowBorder(1);
    frame->SetBorderThickness(2);
    frame->SetBorderStyle(LINE_STYLE_DASHED);
    frame->SetBorderColor(RGB(1, 2, 3));
    ReportTplPagePtr const page =
        LabelPage({frame, Field(0, 0, 100, 20, BIND_PART_NAME), Field(0, 20, 100, 40, BIND_PART_SIZE),
                   Field(0, 40, 100, 60, BIND_TASK_NAME), Field(0, 60, 100, 80, BIND_SHEET_NAME),
                   Field(100, 0, 200, 20, BIND_PART_NAME, "Missing")});
    PartPtr const a = Plate("A"), b = SheetFixture::BuildPart("B", {SheetFixture::CircleLoop(Point2D(0, 0), 20)});
    SheetPtr const sheet = SheetOf({{a, 3}, {b, 1}});
    PartLabelPageBuilder builder(sheet, "Task 9", page);
    ReportPageListPtr const pages = builder.GenRptPageList();
    ASSERT_EQ(pages->size(), 1u);
    const auto labels = EntitiesOf<LabelRptEntity>(*pages->front());
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[0]->IsBorderVisible(), 1);
    EXPECT_DOUBLE_EQ(labels[0]->GetBorderWidth(), UnitHelper::PixelsToInches(2));
    EXPECT_EQ(labels[0]->GetBorderStyle(), LINE_STYLE_DASHED);
    EXPECT_EQ(labels[0]->GetBorderColor(), RGB(1, 2, 3));
    // The expected texts list the three copies of A before B, so the order of the sheet's parts is
    // settled first; otherwise a different order would look like wrong label data.
    const std::string first = sheet->GetPartPmts()->GetPartList()->front()->GetName();
    ASSERT_EQ(first, "A");
    using Texts = std::vector<std::string>;
    // The sizes come from the outlines: the plate is 100 x 50, and the circle of radius 20
    // measures 40 both ways. The last two entries are the sheet's name and the property "Missing",
    // both expected empty.
    const Texts aTexts{"A", "100.00x50.00", "Task 9", "", ""}, bTexts{"B", "40.00x40.00", "Task 9", "", ""};
    Texts expected;
    for (const Texts* t : {&aTexts, &aTexts, &aTexts, &bTexts})
        expected.insert(expected.end(), t->begin(), t->end());
    EXPECT_EQ(TextsOf(*pages), expected);
    EXPECT_GE(WarningsOfLabels(), 1) << "the parts have no files to read extended properties from";
}

TEST_F(PartLabels, EmptySheetsMissingFramesAndNoRowsOrColumns)
{
    {
        SCOPED_TRACE("no parts");
        ReportPageListPtr const pages = PartLabelPageBuilder(SheetOf({}), "", LabelPage({Frame(0, 0)})).GenRptPageList();
        // A sheet without parts still gives one page, with nothing on it, so callers can rely on a
        // first page.
        ASSERT_EQ(pages->size(), 1u);
        EXPECT_TRUE(pages->front()->GetRptEntityList()->empty());
    }
    {
        SCOPED_TRACE("no frame");
        const int before = WarningsOfLabels();
        ReportPageListPtr const pages =
            PartLabelPageBuilder(SheetOf({{Plate("A"), 2}}), "", LabelPage({Field(0, 0, 100, 20, BIND_PART_NAME)}))
                .GenRptPageList();
        ASSERT_EQ(pages->size(), 1u);
        EXPECT_TRUE(pages->front()->GetRptEntityList()->empty());
        // One message for the whole build, not one for each of the two copies.
        EXPECT_EQ(WarningsOfLabels(), before + 1);
    }
    {
        SCOPED_TRACE("no rows or columns");
        const int before = WarningsOfLabels();
        LabelTplEntityPtr const frame = Frame(0, 0);
        // Zero and a negative number are both taken as one, which makes a grid of a single label:
        // three copies need three pages, each label at the margins. The two bad values together
        // cost one message.
        frame->SetRowCount(0);
        frame->SetColumnCount(-1);
        // A layout of its own, as m_layout already holds the two plates of the block before and
        // would give five labels.
        SheetFixture layout;
        layout.PlaceGrid(Plate("A"), Point2D(0, 0), 1, 3, 120, 0);
        ReportPageListPtr const pages = PartLabelPageBuilder(MakeSheet(layout), "", LabelPage({frame})).GenRptPageList();
        ASSERT_EQ(pages->size(), 3u) << "one label a page";
        for (const ReportPagePtr& p : *pages) {
            ASSERT_EQ(p->GetRptEntityList()->size(), 1u);
            EXPECT_EQ(PixelsOf(*p->GetRptEntityList()->front()), (QvRect{Left, Top, Left + 200, Top + 100}));
        }
        EXPECT_EQ(WarningsOfLabels(), before + 1);
    }
}

TEST_F(PartLabels, ExtendedPropertiesOfTheStoredPart)
{
    PartPtr const part = PartBuilder::BuildRectPart("Stored", 100, 50, ConfigID());
    // Adds a value to the part in memory; all of them have to be in the list before SaveNewPart,
    // so that the stored part carries them.
    auto add = [&](const char* name, tagBasicDataType type, const Variant& v) {
        part->GetExtPropValList()->push_back(boost::make_shared<ExtPropVal>(boost::make_shared<ExtPropType>(name, type), v));
    };
    add("Urgent", BDT_BOOL, Variant::FromBool(1));
    add("Late", BDT_BOOL, Variant::FromBool(0));
    add("Customer", BDT_STRING, Variant("O'Brien"));
    add("Batch", BDT_INT, Variant(12));
    ASSERT_TRUE(PartManager::SaveNewPart(part, Folder(), 0));
    // Booleans are shown as Yes and No, and the string and the number as plain text. "Unknown" is
    // not among the part's properties: its field stays empty and, unlike a part that was never
    // stored, causes no message.
    ReportTplPagePtr const page =
        LabelPage({Frame(0, 0), Field(0, 0, 100, 20, BIND_ITEM_NONE, "Urgent"), Field(0, 20, 100, 40, BIND_ITEM_NONE, "Late"),
                   Field(0, 40, 100, 60, BIND_PART_NAME, "Customer"), Field(0, 60, 100, 80, BIND_ITEM_NONE, "Batch"),
                   Field(100, 0, 200, 20, BIND_ITEM_NONE, "Unknown")});
    const int before = WarningsOfLabels();
    ReportPageListPtr const pages = PartLabelPageBuilder(SheetOf({{part, 2}}), "", page).GenRptPageList();
    using Texts = std::vector<std::string>;
    EXPECT_EQ(TextsOf(*pages), (Texts{"Yes", "No", "O'Brien", "12", "", "Yes", "No", "O'Brien", "12", ""}));
    EXPECT_EQ(WarningsOfLabels(), before);
}

// Three labels printed to PDF, rasterised at 300 dpi and read with zbar: a Code 39 bound to
// the part name, an EAN-13 of its own text, and a code without text that prints nothing.
TEST_F(PartLabels, PrintedBarCodesReadBack)
{
    LabelTplEntityPtr const frame = Frame(0, 0);
    frame->SetEntityRect(QvRect{0, 0, 300, 150});
    frame->SetColumnCount(2);
    auto named = MakeTplEntity<BarCodeTplEntity>(20, 15, 280, 75);
    named->SetBarCodeType(BarCodeTplEntity::Code39);
    named->SetBindItemType(BIND_PART_NAME);
    // The bound part name takes precedence over this text; the codes read back below would show it
    // if it did not.
    named->SetContent("IGNORED");
    auto fixed = MakeTplEntity<BarCodeTplEntity>(20, 90, 200, 140);
    fixed->SetBarCodeType(BarCodeTplEntity::Ean13);
    // Twelve digits, to which the check digit is added. With weights 1 and 3 in turn they sum to
    // 20 + 3 * 23 = 89, so the digit is 1 and the code reads 4006381333931.
    fixed->SetContent("400638133393");
    auto blank = MakeTplEntity<BarCodeTplEntity>(230, 90, 290, 140);
    ReportTplPagePtr const page = LabelPage({frame, named, fixed, blank});
    PartPtr const plate = Plate("PLATE-A"), ring = SheetFixture::BuildPart("RING-B", {SheetFixture::CircleLoop(Point2D(0, 0), 20)});
    ReportPageListPtr const pages = PartLabelPageBuilder(SheetOf({{plate, 2}, {ring, 1}}), "", page).GenRptPageList();
    ASSERT_EQ(pages->size(), 1u);
    const auto codes = EntitiesOf<BarCodeRptEntity>(*pages->front());
    // Three labels of three codes each, in template order, so every third one is the code without
    // text.
    ASSERT_EQ(codes.size(), 9u);
    for (size_t i = 0; i < codes.size(); ++i) {
        if (i % 3 == 2) {
            EXPECT_FALSE(codes[i]->GetImageData()) << "no text, no picture";
        } else {
            ASSERT_TRUE(codes[i]->GetImageData());
            EXPECT_EQ(codes[i]->GetImageData()->GetExt(), "png");
            EXPECT_GT(codes[i]->GetImageData()->GetSize(), 0);
        }
    }
    // Checked before printing, so it speaks for the building of the pages alone: the pictures
    // leave no files behind in the cache folder.
    EXPECT_TRUE(CacheEmpty());

    TempDir dir;
    const std::string prefix = (dir / "page").string();
    ASSERT_TRUE(PrintAt300(pages, dir, prefix));
    const GreyPage grey(prefix + "-1.png");
    ASSERT_GT(grey.width, 0u);

    // Template pixels of the report at 300 dpi, a little beyond the code's rectangle.
    const auto at300 = [](int px) { return UnitHelper::InchesToPixels(UnitHelper::PixelsToInches(px), 300); };
    // The frame lies at (0, 0), so a template rectangle plus the label's origin gives the place on
    // the page. The 6 pixels more on each side take in white space around the code. The blank
    // code's window then spans 224 to 296 and 84 to 146, clear of its neighbours' rectangles (they
    // end at 200 across and 75 down) and inside the 300 x 150 frame, so ink found there could only
    // be its own.
    const auto read = [&](const QvRect& r, int dx, int dy, int* ink = nullptr) {
        return grey.Decode(at300(r.left + dx - 6), at300(r.top + dy - 6), at300(r.right + dx + 6),
                           at300(r.bottom + dy + 6), ink);
    };
    const char* names[] = {"PLATE-A", "PLATE-A", "RING-B"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Two columns here: the third label (i = 2) begins the second row, at x = 20 and y = 30 +
        // 155 = 185.
        const int dx = Left + (i % 2) * 310, dy = Top + (i / 2) * 155;
        EXPECT_EQ(read(named->GetEntityRect(), dx, dy), std::string("CODE-39:") + names[i]);
        EXPECT_EQ(read(fixed->GetEntityRect(), dx, dy), "EAN-13:4006381333931");
        // Starts at -1, so that a 0 afterwards must have been written by Decode.
        int ink = -1;
        EXPECT_EQ(read(blank->GetEntityRect(), dx, dy, &ink), "");
        EXPECT_EQ(ink, 0);
    }
}

// A frame of two columns on a paper that holds one between its margins, printed to PDF: the
// builder wraps the second column to the next row and the third label to the next page; every
// label lies inside the printed page's margins and each one's bar code reads back.
TEST_F(PartLabels, TwoColumnsOnAPaperOfOneWrapInsideThePageAndReadBack)
{
    LabelTplEntityPtr const frame = Frame(0, 0);
    frame->SetEntityRect(QvRect{0, 0, 300, 150});
    frame->SetColumnCount(2);
    auto named = MakeTplEntity<BarCodeTplEntity>(20, 15, 280, 100);
    named->SetBarCodeType(BarCodeTplEntity::Code128);
    named->SetBindItemType(BIND_PART_NAME);
    ReportTplPagePtr const page = LabelPage({frame, named});
    page->SetPaperWidth(420); // 420 - 20 - 20 leaves 380: one column of 300, not two (610)
    page->SetRightMargin(20);
    page->SetPaperHeight(400); // 400 - 30 - 30 leaves 340: the two rows of 150 and 5
    page->SetBottomMargin(30);
    // Three different names, so that a label lost or printed twice shows up in the codes read.
    const std::vector<std::string> names = {"PLATE-A", "PLATE-B", "PLATE-C"};
    ReportPageListPtr const pages =
        PartLabelPageBuilder(SheetOf({{Plate(names[0]), 1}, {Plate(names[1]), 1}, {Plate(names[2]), 1}}), "", page)
            .GenRptPageList();
    ASSERT_EQ(pages->size(), 2u) << "two labels a page, one column";
    EXPECT_GE(WarningsOfLabels(), 1) << "the frame's second column is named in the event log";

    TempDir dir;
    const std::string prefix = (dir / "page").string();
    ASSERT_TRUE(PrintAt300(pages, dir, prefix));
    const auto at300 = [](int px) { return UnitHelper::InchesToPixels(UnitHelper::PixelsToInches(px), 300); };
    size_t label = 0;
    std::vector<std::string> read;
    for (size_t p = 0; p < pages->size(); ++p) {
        SCOPED_TRACE(p);
        // The pictures are numbered from 1, the pages in the list from 0.
        const GreyPage grey(prefix + "-" + std::to_string(p + 1) + ".png");
        ASSERT_GT(grey.width, 0u);
        // The printed page is the template's paper.
        EXPECT_NEAR(static_cast<int>(grey.width), at300(420), 3);
        for (const auto& entity : EntitiesOf<LabelRptEntity>(*pages->at(p))) {
            SCOPED_TRACE(label);
            const QvRect r = PixelsOf(*entity);
            EXPECT_GE(r.left, page->GetLeftMargin());
            EXPECT_GE(r.top, page->GetTopMargin());
            EXPECT_LE(r.right, 420 - page->GetRightMargin());
            EXPECT_LE(r.bottom, 400 - page->GetBottomMargin());
            // The checks above compare with the template's paper; these two compare with the
            // raster itself and would also catch a page printed too small.
            EXPECT_LE(at300(r.right), static_cast<int>(grey.width)) << "inside the printed page";
            EXPECT_LE(at300(r.bottom), static_cast<int>(grey.height));
            const QvRect code = named->GetEntityRect();
            read.push_back(grey.Decode(at300(r.left + code.left - 6), at300(r.top + code.top - 6),
                                       at300(r.left + code.right + 6), at300(r.top + code.bottom + 6)));
            ++label;
        }
    }
    EXPECT_EQ(label, 3u);
    // Sorted because this test asks only that each name is read exactly once, not which label
    // carries it.
    std::sort(read.begin(), read.end());
    EXPECT_EQ(read, (std::vector<std::string>{"CODE-128:PLATE-A", "CODE-128:PLATE-B", "CODE-128:PLATE-C"}));
}
