/*
 * Builds two pages and three templates in memory and writes them to a library whose template table
 * is empty. SheetPage and LabelPage start from NewPage and fill the page through Place, Field and
 * Caption, which append to its entity list, so the order of the calls is also the drawing order.
 * Seed passes 0 as the transaction switch to each writer and holds one transaction of its own
 * around them all.
 */
#include "reporttemplate/storage/ReportLibSeed.h"

#include "dbwrapper/DBRows.h"
#include "dbwrapper/DBTransaction.h"
#include "reporttemplate/model/BarCodeTplEntity.h"
#include "reporttemplate/model/DynImgEntity.h"
#include "reporttemplate/model/FieldTplEntity.h"
#include "reporttemplate/model/GridTplEntity.h"
#include "reporttemplate/model/LabelTplEntity.h"
#include "reporttemplate/model/ReportTplMgr.h"
#include "reporttemplate/model/StaticTplEntity.h"
#include "reporttemplate/storage/ReportTplWriter.h"
#include "reporttemplate/storage/TplPageWriter.h"

#include <utility>

namespace Quorvant {

namespace {

// Type sizes in tenths of a point: the title, the data and its captions, the part list.
constexpr int TitleSize = 180;
// Positive sizes are read by TplFontSize as tenths of a point, so 100 is 10 points and 90 is 9.
constexpr int TextSize = 100;
constexpr int PartNameSize = 120;
constexpr int TableSize = 90;

// The returned entity is the object the page holds, not a copy, so callers go on setting it up
// after it has been appended.
template <class Kind>
boost::shared_ptr<Kind> Place(const ReportTplPagePtr& page, QvRect rect)
{
    boost::shared_ptr<Kind> e(new Kind);
    e->SetEntityRect(rect);
    page->GetTplEntityList()->push_back(e);
    return e;
}

void SetFont(const FontParamPtr& font, int size, bool bold = false)
{
    font->SetFontName("Sans");
    font->SetFontSize(size);
    font->IsFontBold(bold ? 1 : 0);
}

// The text size is set here for each field; a caller that wants another one sets it again through
// the returned field, as LabelPage does for the part name.
FieldTplEntityPtr Field(const ReportTplPagePtr& page, QvRect rect, tagBindItemType item, const char* name)
{
    FieldTplEntityPtr field = Place<FieldTplEntity>(page, rect);
    field->SetName(name);
    field->SetBindItemType(item);
    SetFont(field->GetFontParam(), TextSize);
    return field;
}

StaticTplEntityPtr Caption(const ReportTplPagePtr& page, QvRect rect, const char* text)
{
    StaticTplEntityPtr caption = Place<StaticTplEntity>(page, rect);
    caption->SetText(text);
    SetFont(caption->GetFontParam(), TextSize);
    return caption;
}

ReportTplPagePtr NewPage(const char* name, tagReportTplPageType type)
{
    ReportTplPagePtr page = ReportTplMgr::BuildEmptyReportTpl();
    page->SetName(name);
    page->SetTplPageType(type);
    // A4 portrait at 96 pixels to the inch: 210 mm is 793.7 and 297 mm is 1122.5, cut to whole
    // pixels. The margin of 38 is about 10 mm. It leaves 38 to 755 across and 38 to 1084 down, the
    // limits that the rectangles of both pages keep to.
    page->SetPaperWidth(793);
    page->SetPaperHeight(1122);
    page->SetLeftMargin(38);
    page->SetRightMargin(38);
    page->SetTopMargin(38);
    page->SetBottomMargin(38);
    return page;
}

// A caption and the field beside it, named as the data item it shows.
struct SheetLine {
    const char* caption;
    tagBindItemType item;
    const char* name;
};

ReportTplPagePtr SheetPage()
{
    ReportTplPagePtr page = NewPage("Sheet Report", TPL_PAGE_SHEET);
    StaticTplEntityPtr title = Place<StaticTplEntity>(page, {38, 38, 755, 78});
    title->SetText("Sheet Report");
    title->SetJustification(TEXT_JUST_CENTER);
    SetFont(title->GetFontParam(), TitleSize, true);

    // Two columns of captioned values, a line of 24 pixels each.
    const SheetLine lines[][2] = {
        {{"Sheet:", BIND_SHEET_NAME, "Sheet Name"}, {"Printed:", BIND_PRINT_DATE, "Print Date"}},
        {{"Material:", BIND_MATERIAL_TYPE, "Material Type"},
         {"Thickness:", BIND_MATERIAL_THICKNESS, "Material Thickness"}},
        {{"Sheet size:", BIND_SHEET_SIZE, "Sheet Size"},
         {"Utilization (%):", BIND_SHEET_UTILIZATION, "Sheet Utilization"}},
        {{"Parts:", BIND_PART_COUNT, "Part Count"}, {"Pierces:", BIND_PIERCE_COUNT, "Pierce Count"}},
        {{"Cutting length:", BIND_CUT_PATH_LENGTH, "Cutting Path Length"},
         {"Rapid length:", BIND_RAPID_MOVE_LENGTH, "Rapid Movement Length"}},
        {{"Cutting time:", BIND_CUT_TIME, "Cut Time"}, {"Rapid time:", BIND_RAPID_MOVE_TIME, "Rapid Movement Time"}},
        {{"Pierce time:", BIND_PIERCE_TIME, "Pierce Time"}, {"Total time:", BIND_TOTAL_TIME, "Total Time"}},
    };
    // For each column: the caption's left edge, the edge between caption and field, and the
    // field's right edge. The first column ends at 396, 4 pixels before the second, which ends at
    // the right margin, 793 - 38 = 755.
    const int columns[][3] = {{38, 178, 396}, {400, 540, 755}};
    // Seven lines fit above the picture: the last starts at 90 + 6 * 24 = 234 and ends at 254, and
    // the picture starts at 266. An eighth would end at 278, so adding one means moving the
    // picture down.
    int top = 90;
    for (const auto& line : lines) {
        for (int c = 0; c < 2; ++c) {
            const SheetLine& entry = line[c];
            Caption(page, {columns[c][0], top, columns[c][1], top + 20}, entry.caption);
            Field(page, {columns[c][1], top, columns[c][2], top + 20}, entry.item, entry.name);
        }
        top += 24;
    }

    DynImgEntityPtr picture = Place<DynImgEntity>(page, {38, 266, 755, 636});
    picture->SetName("Sheet Picture");
    picture->SetBindItemType(BIND_SHEET_PREVIEW);
    GridTplEntityPtr table = Place<GridTplEntity>(page, {38, 650, 755, 1084});
    table->SetName("Parts");
    table->SetBindItemType(BIND_PART_LIST);
    table->SetHeaderHeight(22);
    // The widths add up to 50 + 267 + 100 + 180 + 120 = 717, just the table's width of 755 - 38.
    // Widening one column means narrowing another.
    const std::pair<tagBindItemType, std::pair<const char*, int>> parts[] = {
        {BIND_ROW_NUM, {"Num", 50}},         {BIND_PART_NAME, {"Part Name", 267}}, {BIND_PART_COUNT, {"Part Count", 100}},
        {BIND_PART_SIZE, {"Part Size", 180}}, {BIND_PART_AREA, {"Part Area", 120}}};
    for (const auto& [item, header] : parts) {
        GridColumnPtr column(new GridColumn);
        column->SetBindItemType(item);
        column->SetHeaderText(header.first);
        column->SetColumnWidth(header.second);
        SetFont(column->GetFontParam(), TableSize);
        SetFont(column->GetHeaderFont(), TableSize, true);
        table->GetGridColumnList()->push_back(column);
    }
    return page;
}

ReportTplPagePtr LabelPage()
{
    ReportTplPagePtr page = NewPage("Part Label", TPL_PAGE_LABEL);
    // One label of a 2 x 5 sheet of labels; its contents lie inside its rectangle.
    LabelTplEntityPtr label = Place<LabelTplEntity>(page, {38, 38, 392, 240});
    // The label is 354 by 202 pixels. With gaps of 1, two columns end at 38 + 2 * 354 + 1 = 747
    // and five rows at 38 + 5 * 202 + 4 = 1052, both within the margins. A larger label or more
    // rows must be checked against 755 and 1084.
    label->SetRowCount(5);
    label->SetColumnCount(2);
    label->SetRowSpace(1);
    label->SetColumnSpace(1);
    SetFont(Field(page, {48, 48, 382, 74}, BIND_PART_NAME, "Part Name")->GetFontParam(), PartNameSize, true);
    Field(page, {48, 78, 382, 100}, BIND_PART_SIZE, "Part Size");
    Field(page, {48, 104, 382, 126}, BIND_TASK_NAME, "Task Name");
    // A bar code keeps a quiet zone of ten bars and more on both sides, inside the frame.
    BarCodeTplEntityPtr code = Place<BarCodeTplEntity>(page, {88, 134, 342, 230});
    code->SetName("Part Code");
    code->SetBarCodeType(BarCodeTplEntity::Code128);
    code->SetBindItemType(BIND_PART_NAME);
    return page;
}

// The page list takes the given page object itself, which lets Seed put one sheet page into two
// templates.
ReportTplPtr Template(const char* name, tagReportTplType type, const ReportTplPagePtr& page)
{
    ReportTplPtr tpl(new ReportTpl);
    tpl->SetName(name);
    tpl->SetReportTplType(type);
    tpl->SetReportTplPageList(ReportTplPageListPtr(new ReportTplPageList));
    tpl->GetReportTplPageList()->push_back(page);
    return tpl;
}

} // namespace

bool ReportLibSeed::Seed(const boost::shared_ptr<DBConnect>& rptLib)
{
    int64_t templates = 0;
    ForEachRow(rptLib, "select count(*) from report_reportTpl;",
               [&](const DBFieldList& f, int) { templates = f[0]->AsInt64(); });
    // Templates alone decide: once there is one, no page is built and nothing is written, so
    // calling Seed again adds no duplicates.
    if (templates > 0)
        return true;
    const ReportTplPagePtr sheet = SheetPage();
    const ReportTplPagePtr label = LabelPage();
    DBTransaction tx(rptLib);
    // The pages go in before the templates, whose page-list rows name them by id. The sheet page
    // is written once although two templates list it. The chain stops at the first write that
    // fails, and Commit is reached when all five have succeeded.
    if (!TplPageWriter::CreateTplPage(rptLib, sheet, 0) || !TplPageWriter::CreateTplPage(rptLib, label, 0) ||
        !ReportTplWriter::CreateReportTpl(rptLib, Template("Sheet Report", REPORT_TPL_SHEET, sheet), 0) ||
        !ReportTplWriter::CreateReportTpl(rptLib, Template("Task Report", REPORT_TPL_TASK, sheet), 0) ||
        !ReportTplWriter::CreateReportTpl(rptLib, Template("Part Labels", REPORT_TPL_LABEL, label), 0))
        return false;
    tx.Commit();
    return true;
}

} // namespace Quorvant
