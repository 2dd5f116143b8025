#pragma once
// A printable window: the five print steps do nothing until a window overrides them, the
// preview opens in a frame of its own in place of the main window, and PrintData prints
// through the toolkit's print dialog. The title and the end of the preview are the window's.
#include "reportprinter/print/IPrintWnd.h"

#include <memory>
#include <string>

class wxPrintDialogData;

namespace Quorvant {

class PreviewFactory;
class WorkingView;

class PrintWndBase : public IPrintWnd {
public:
    static constexpr const char* CommandFailure = "COMMAND_FAILURE";

    PrintWndBase() = default;
    // Copies share the preview factory.
    PrintWndBase(const PrintWndBase&) = default;
    PrintWndBase& operator=(const PrintWndBase&) = default;

    void PreparePrinting(PrintInfo&) override {}
    void BeginPrinting(PrintDevice&, PrintInfo&) override {}
    void PrepareDC(PrintDevice&, PrintInfo&) override {}
    void Print(PrintDevice&, PrintInfo&) override {}
    void EndPrinting(PrintDevice&, PrintInfo&) override {}

    // Hides the main window and shows the preview maximised as the main window; when it
    // cannot start, the main window comes back and "COMMAND_FAILURE" is shown.
    void PreviewData() override;
    // The print dialog, then every chosen page on the chosen printer (its "Print to File"
    // printer writes a file).
    void PrintData() override;
    // Without a dialog, on the named printer; "FAILED_TO_START_PRINT" when it is not there.
    bool PrintDataTo(const std::string& printerName);

    // Null until the first preview.
    const std::shared_ptr<PreviewFactory>& GetPreviewFactory() const { return m_previewFactory; }
    // A factory of the caller's instead of the one the first preview makes.
    void SetPreviewFactory(const std::shared_ptr<PreviewFactory>& factory) { m_previewFactory = factory; }

private:
    bool RunPrinter(wxPrintDialogData& data, bool prompt);

    std::shared_ptr<PreviewFactory> m_previewFactory;
};

} // namespace Quorvant
