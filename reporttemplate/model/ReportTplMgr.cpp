/*
 * Creates the blank page that a new design starts from. Size and margins are copied as numbers at
 * the call, so a later change of the configuration does not alter pages already built.
 */
#include "reporttemplate/model/ReportTplMgr.h"

#include "reportconfig/TplDesignConfig.h"

namespace Quorvant {

ReportTplPagePtr ReportTplMgr::BuildEmptyReportTpl()
{
    ReportTplPagePtr page(new ReportTplPage);
    const boost::shared_ptr<TemplateParam> param = TplDesignConfig::GetInstance()->GetTemplateParam();
    page->SetPaperWidth(param->GetPaperWidth());
    page->SetPaperHeight(param->GetPaperHeight());
    page->SetLeftMargin(param->GetLeftMargin());
    page->SetRightMargin(param->GetRightMargin());
    page->SetTopMargin(param->GetTopMargin());
    page->SetBottomMargin(param->GetBottomMargin());
    // A page starts with null list pointers, so both lists are set here to let callers append at
    // once.
    page->SetTplEntityList(TplEntityListPtr(new TplEntityList));
    page->SetEntityGroupList(EntityGroupListPtr(new EntityGroupList));
    return page;
}

} // namespace Quorvant
