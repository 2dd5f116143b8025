/*
 * Answers the print steps from the report's page list, which is fetched again at each call.
 * GetPage alone turns page numbers into list indexes, and for a number without a page PrepareDC
 * and Print do nothing.
 */
#include "reportprinter/print/ReportPrintSteps.h"

#include "reportprinter/draw/RptPageDrawer.h"
#include "utility/UnitHelper.h"

namespace Quorvant {

int ReportPrintSteps::GetPageCount() const
{
    const ReportPageListPtr pages = m_report ? m_report->GetReportPageList() : ReportPageListPtr();
    return pages ? static_cast<int>(pages->size()) : 0;
}

ReportPagePtr ReportPrintSteps::GetPage(int pageNumber) const
{
    if (pageNumber < 1 || pageNumber > GetPageCount())
        return ReportPagePtr();
    return m_report->GetReportPageList()->at(static_cast<size_t>(pageNumber - 1));
}

void ReportPrintSteps::PreparePrinting(PrintInfo& info) const
{
    info.SetMinPage(1);
    // Without a report or a list the count is 0; the range 1 to 0 makes PrintProcedure::Run return
    // before it asks for a device.
    info.SetMaxPage(GetPageCount());
}

void ReportPrintSteps::PrepareDC(PrintDevice& device, const PrintInfo& info) const
{
    const ReportPagePtr page = GetPage(info.currentPage);
    if (!page || !page->GetReportTplPage())
        return;
    const ReportTplPagePtr paper = page->GetReportTplPage();
    device.SetPaperSize(UnitHelper::PixelsToInches(paper->GetPaperWidth()),
                        UnitHelper::PixelsToInches(paper->GetPaperHeight()));
}

void ReportPrintSteps::Print(PrintDevice& device, const PrintInfo& info) const
{
    if (const ReportPagePtr page = GetPage(info.currentPage))
        RptPageDrawer::DrawRptPage(page, device.GetRptDevice());
}

} // namespace Quorvant
