/*
 * Stores the report templates that tests print from: one for sheets, one for labels and one label
 * template without a frame. Each page is built from bound fields in memory, given its page type
 * and handed to StoreTemplate, which writes it and a template holding it. Callers get the new
 * template's ID, or -1.
 */
#include "main/tests/RoadReportTemplates.h"

#include "reportprinter/tests/RptTestSupport.h"
#include "reporttemplate/model/BarCodeTplEntity.h"
#include "reporttemplate/model/FieldTplEntity.h"
#include "reporttemplate/model/LabelTplEntity.h"
#include "reporttemplate/model/ReportTpl.h"
#include "reporttemplate/storage/ReportTplWriter.h"
#include "reporttemplate/storage/TplPageWriter.h"

namespace Quorvant::Testing {

namespace {

boost::shared_ptr<FieldTplEntity> Field(int left, int top, int right, int bottom, tagBindItemType item)
{
    auto field = MakeTplEntity<FieldTplEntity>(left, top, right, bottom);
    field->SetBindItemType(item);
    return field;
}

// The page and then its template; -1 when either write fails.
int64_t StoreTemplate(const std::string& name, tagReportTplType type, const ReportTplPagePtr& page,
                      const std::string& pageName = "")
{
    page->SetName(pageName.empty() ? name : pageName);
    // The page is written first; if that fails, no template is created.
    if (!TplPageWriter::CreateTplPage(page, 1))
        return -1;
    auto tpl = boost::make_shared<ReportTpl>();
    tpl->SetName(name);
    tpl->SetReportTplType(type);
    tpl->SetReportTplPageList(boost::make_shared<ReportTplPageList>());
    tpl->GetReportTplPageList()->push_back(page);
    // The ID is read only after a successful create.
    return ReportTplWriter::CreateReportTpl(tpl, 1) ? tpl->GetID() : -1;
}

} // namespace

RoadReportTemplates::Ids RoadReportTemplates::Store()
{
    // The sheet page: name and part count, then the list of the parts with their counts.
    GridTplEntityPtr const parts = MakeGrid(200, 30, 24, 4, {60, 300, 120});
    // The three columns match the three widths given to MakeGrid, so at(0) to at(2) stay in range.
    parts->GetGridColumnList()->at(0)->SetBindItemType(BIND_ROW_NUM);
    parts->GetGridColumnList()->at(1)->SetBindItemType(BIND_PART_NAME);
    parts->GetGridColumnList()->at(2)->SetBindItemType(BIND_PART_COUNT);
    ReportTplPagePtr const sheetPage =
        MakeRptTplPage({Field(50, 60, 500, 90, BIND_SHEET_NAME), Field(50, 110, 300, 140, BIND_PART_COUNT), parts});
    sheetPage->SetTplPageType(TPL_PAGE_SHEET);

    // The label page: one 300 x 150 frame, two columns and three rows of it on the paper.
    LabelTplEntityPtr const frame = MakeTplEntity<LabelTplEntity>(0, 0, 300, 150);
    // With the spaces the labels cover 2 * 300 + 10 = 610 by 3 * 150 + 2 * 10 = 470.
    frame->SetColumnCount(2);
    frame->SetRowCount(3);
    frame->SetColumnSpace(10);
    frame->SetRowSpace(10);
    auto code = MakeTplEntity<BarCodeTplEntity>(20, 50, 280, 130);
    code->SetBarCodeType(BarCodeTplEntity::Code128);
    code->SetBindItemType(BIND_PART_NAME);
    ReportTplPagePtr const labelPage = MakeRptTplPage({frame, Field(20, 10, 280, 40, BIND_PART_NAME), code});
    labelPage->SetTplPageType(TPL_PAGE_LABEL);

    // The two templates are stored independently: one can be -1 while the other is valid.
    Ids ids;
    ids.sheet = StoreTemplate(SheetTemplateName, REPORT_TPL_SHEET, sheetPage);
    ids.label = StoreTemplate(LabelTemplateName, REPORT_TPL_LABEL, labelPage);
    return ids;
}

int64_t RoadReportTemplates::StoreFrameless()
{
    // The page holds a field but no LabelTplEntity, though page and template are of the label
    // type. It gets a name of its own, so page and template can be told apart.
    ReportTplPagePtr const page = MakeRptTplPage({Field(20, 10, 280, 40, BIND_PART_NAME)});
    page->SetTplPageType(TPL_PAGE_LABEL);
    return StoreTemplate(FramelessTemplateName, REPORT_TPL_LABEL, page, FramelessPageName);
}

} // namespace Quorvant::Testing
