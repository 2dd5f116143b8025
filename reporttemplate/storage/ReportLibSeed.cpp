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

template <class Kind>
boost::shared_ptr<Kind> Place(const ReportTplPagePtr& page, QvRect rect)
{
    boost::shared_ptr<Kind> e(new Kind);
    e->SetEntityRect(rect);
    page->GetTplEntityList()->push_back(e);
    return e;
}

FieldTplEntityPtr Field(const ReportTplPagePtr& page, QvRect rect, tagBindItemType item, const char* name)
{
    FieldTplEntityPtr field = Place<FieldTplEntity>(page, rect);
    field->SetName(name);
    field->SetBindItemType(item);
    field->GetFontParam()->SetFontName("Sans");
    field->GetFontParam()->SetFontSize(-13);
    return field;
}

ReportTplPagePtr NewPage(const char* name, tagReportTplPageType type)
{
    ReportTplPagePtr page = ReportTplMgr::BuildEmptyReportTpl();
    page->SetName(name);
    page->SetTplPageType(type);
    page->SetPaperWidth(793);
    page->SetPaperHeight(1122);
    page->SetLeftMargin(38);
    page->SetRightMargin(38);
    page->SetTopMargin(38);
    page->SetBottomMargin(38);
    return page;
}

ReportTplPagePtr SheetPage()
{
    ReportTplPagePtr page = NewPage("Sheet Report", TPL_PAGE_SHEET);
    StaticTplEntityPtr title = Place<StaticTplEntity>(page, {38, 38, 755, 78});
    title->SetText("Sheet Report");
    title->SetJustification(TEXT_JUST_CENTER);
    title->GetFontParam()->SetFontName("Sans");
    title->GetFontParam()->SetFontSize(-24);
    title->GetFontParam()->IsFontBold(1);
    Field(page, {38, 90, 396, 112}, BIND_SHEET_NAME, "Sheet Name");
    Field(page, {396, 90, 755, 112}, BIND_PRINT_DATE, "Print Date");
    Field(page, {38, 116, 396, 138}, BIND_MATERIAL_TYPE, "Material");
    Field(page, {396, 116, 755, 138}, BIND_MATERIAL_THICKNESS, "Thickness");
    Field(page, {38, 142, 396, 164}, BIND_SHEET_SIZE, "Sheet Size");
    Field(page, {396, 142, 755, 164}, BIND_SHEET_UTILIZATION, "Utilization");
    DynImgEntityPtr picture = Place<DynImgEntity>(page, {38, 176, 755, 576});
    picture->SetName("Sheet Picture");
    picture->SetBindItemType(BIND_SHEET_PREVIEW);
    GridTplEntityPtr table = Place<GridTplEntity>(page, {38, 592, 755, 1084});
    table->SetName("Parts");
    table->SetBindItemType(BIND_PART_LIST);
    const std::pair<tagBindItemType, std::pair<const char*, int>> columns[] = {
        {BIND_ROW_NUM, {"Num", 60}}, {BIND_PART_NAME, {"Part Name", 317}}, {BIND_PART_COUNT, {"Part Count", 120}},
        {BIND_PART_SIZE, {"Part Size", 220}}};
    for (const auto& [item, header] : columns) {
        GridColumnPtr column(new GridColumn);
        column->SetBindItemType(item);
        column->SetHeaderText(header.first);
        column->SetColumnWidth(header.second);
        column->GetFontParam()->SetFontName("Sans");
        column->GetFontParam()->SetFontSize(-12);
        column->GetHeaderFont()->SetFontName("Sans");
        column->GetHeaderFont()->SetFontSize(-12);
        column->GetHeaderFont()->IsFontBold(1);
        table->GetGridColumnList()->push_back(column);
    }
    return page;
}

ReportTplPagePtr LabelPage()
{
    ReportTplPagePtr page = NewPage("Part Label", TPL_PAGE_LABEL);
    // One label of a 2 x 5 sheet of labels; its contents lie inside its rectangle.
    LabelTplEntityPtr label = Place<LabelTplEntity>(page, {38, 38, 392, 240});
    label->SetRowCount(5);
    label->SetColumnCount(2);
    label->SetRowSpace(1);
    label->SetColumnSpace(1);
    Field(page, {48, 48, 382, 74}, BIND_PART_NAME, "Part Name")->GetFontParam()->IsFontBold(1);
    Field(page, {48, 78, 382, 100}, BIND_PART_SIZE, "Part Size");
    Field(page, {48, 104, 382, 126}, BIND_TASK_NAME, "Task Name");
    BarCodeTplEntityPtr code = Place<BarCodeTplEntity>(page, {48, 134, 382, 230});
    code->SetName("Part Code");
    code->SetBarCodeType(BarCodeTplEntity::Code128);
    code->SetBindItemType(BIND_PART_NAME);
    return page;
}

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
    if (templates > 0)
        return true;
    const ReportTplPagePtr sheet = SheetPage();
    const ReportTplPagePtr label = LabelPage();
    DBTransaction tx(rptLib);
    if (!TplPageWriter::CreateTplPage(rptLib, sheet, 0) || !TplPageWriter::CreateTplPage(rptLib, label, 0) ||
        !ReportTplWriter::CreateReportTpl(rptLib, Template("Sheet Report", REPORT_TPL_SHEET, sheet), 0) ||
        !ReportTplWriter::CreateReportTpl(rptLib, Template("Part Labels", REPORT_TPL_LABEL, label), 0))
        return false;
    tx.Commit();
    return true;
}

} // namespace Quorvant
