// The sheet report (declared in SheetProcessor.h).
#include "sheet/SheetProcessor.h"

#include "reporttemplate/model/ReportTplPage.h"
#include "sheet/PartLabelPageBuilder.h"
#include "sheet/ShtPageBuilder.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

// Fills one report from the template's pages, in their order. Without a sheet, a template or its
// page list the report still comes back with an empty page list, so a caller gets no null list.
ReportDataPtr SheetProcessor::GenerateSheetRpt(const SheetPtr& sheet, const std::string& taskName,
                                               const ReportTplPtr& tpl)
{
    auto report = boost::make_shared<ReportData>();
    auto pages = boost::make_shared<ReportPageList>();
    report->SetReportPageList(pages);
    const ReportTplPageListPtr tplPages = tpl ? tpl->GetReportTplPageList() : ReportTplPageListPtr();
    if (!sheet || !tplPages)
        return report;
    for (const ReportTplPagePtr& tplPage : *tplPages) {
        ReportPageListPtr built;
        // A null entry counts as TPL_PAGE_NONE and lands in the default branch, where built stays
        // null and nothing is added.
        switch (tplPage ? tplPage->GetTplPageType() : TPL_PAGE_NONE) {
        case TPL_PAGE_SHEET:
            built = ShtPageBuilder(sheet, taskName).GenRptPageList(tplPage);
            break;
        case TPL_PAGE_LABEL:
            built = PartLabelPageBuilder(sheet, taskName, tplPage).GenRptPageList();
            break;
        default:
            break;
        }
        // One template page can yield several report pages; appending them keeps the template's
        // order.
        if (built)
            pages->insert(pages->end(), built->begin(), built->end());
    }
    return report;
}

} // namespace Quorvant
