/*
 * Lets a test hand a built report to PrintProcedure::Run: the page range, paper and drawing are
 * forwarded to ReportPrintSteps, and the remaining steps do nothing.
 */
#pragma once
// Test-only: a window printing a built report, as the frame's report window does.
#include "reportprinter/print/IPrintWnd.h"
#include "reportprinter/print/ReportPrintSteps.h"

namespace Quorvant::Testing {

class ReportWnd : public IPrintWnd {
public:
    explicit ReportWnd(ReportDataPtr report) : m_steps(std::move(report)) {}
    void PreparePrinting(PrintInfo& info) override { m_steps.PreparePrinting(info); }
    void BeginPrinting(PrintDevice&, PrintInfo&) override {}
    void PrepareDC(PrintDevice& device, PrintInfo& info) override { m_steps.PrepareDC(device, info); }
    void Print(PrintDevice& device, PrintInfo& info) override { m_steps.Print(device, info); }
    void EndPrinting(PrintDevice&, PrintInfo&) override {}
    void PreviewData() override {}
    void PrintData() override {}
    // PdfPrintTest looks for this title in what pdfinfo prints, so the two must change together.
    std::string GetPrintTitle() override { return "Sheet report"; }
    void EndPreview() override {}

private:
    ReportPrintSteps m_steps;
};

} // namespace Quorvant::Testing
