#pragma once
// A window that can be previewed and printed without a document: the print run and the
// preview call its steps, and it draws each page itself.
#include "reportprinter/print/PrintDevice.h"
#include "reportprinter/print/PrintInfo.h"

#include <string>

namespace Quorvant {

class IPrintWnd {
public:
    virtual ~IPrintWnd() = default;

    // Sets the page range before the print dialog.
    virtual void PreparePrinting(PrintInfo& info) = 0;
    virtual void BeginPrinting(PrintDevice& device, PrintInfo& info) = 0;
    virtual void PrepareDC(PrintDevice& device, PrintInfo& info) = 0;
    // Draws the page info.currentPage names.
    virtual void Print(PrintDevice& device, PrintInfo& info) = 0;
    virtual void EndPrinting(PrintDevice& device, PrintInfo& info) = 0;
    virtual void PreviewData() = 0;
    virtual void PrintData() = 0;
    virtual std::string GetPrintTitle() = 0;
    virtual void EndPreview() = 0;
};

} // namespace Quorvant
