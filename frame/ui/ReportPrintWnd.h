#pragma once
// Previews and prints a built report: pages 1 to the page count, each on its template page's
// paper, drawn with the report page drawer. The printer settings start as the program's print
// setup left them (ProgramPrintSetup).
#include "frame/ui/ProgramPrintSetup.h"
#include "reportprinter/print/ReportPrintSteps.h"
#include "reportprinter/ui/PreviewFactory.h"
#include "reportprinter/ui/PrintWndBase.h"

#include <memory>

#include <string>

namespace Quorvant {

class ReportPrintWnd : public PrintWndBase {
public:
    ReportPrintWnd(ReportDataPtr report, std::string title) : m_steps(std::move(report)), m_title(std::move(title))
    {
        auto factory = std::make_shared<PreviewFactory>();
        factory->GetPrintData() = ProgramPrintSetup::GetData();
        SetPreviewFactory(factory);
    }

    void PreparePrinting(PrintInfo& info) override { m_steps.PreparePrinting(info); }
    void PrepareDC(PrintDevice& device, PrintInfo& info) override { m_steps.PrepareDC(device, info); }
    void Print(PrintDevice& device, PrintInfo& info) override { m_steps.Print(device, info); }
    std::string GetPrintTitle() override { return m_title; }
    void EndPreview() override {}

    const ReportDataPtr& GetReportData() const { return m_steps.GetReportData(); }

private:
    ReportPrintSteps m_steps;
    std::string m_title;
};

} // namespace Quorvant
