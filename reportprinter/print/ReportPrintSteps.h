#pragma once
// The print steps of a built report, for the windows that print one: the pages 1 to the page
// count, each page's paper from its template page, and the page the print info names drawn
// with the page drawer.
#include "reportprinter/model/ReportData.h"
#include "reportprinter/print/PrintDevice.h"
#include "reportprinter/print/PrintInfo.h"

namespace Quorvant {

class ReportPrintSteps {
public:
    explicit ReportPrintSteps(ReportDataPtr report) : m_report(std::move(report)) {}

    const ReportDataPtr& GetReportData() const { return m_report; }
    int GetPageCount() const;
    // Page 1 is the first; none outside the report.
    ReportPagePtr GetPage(int pageNumber) const;

    void PreparePrinting(PrintInfo& info) const;
    void PrepareDC(PrintDevice& device, const PrintInfo& info) const;
    void Print(PrintDevice& device, const PrintInfo& info) const;

private:
    ReportDataPtr m_report;
};

} // namespace Quorvant
