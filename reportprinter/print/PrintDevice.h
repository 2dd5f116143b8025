#pragma once
// Where a print run sends its pages: a document of pages on a printer, a PDF file or a
// preview. The pages are drawn on the device's Cairo context in device pixels.
#include "reportprinter/draw/RptDevice.h"

#include <string>

namespace Quorvant {

class PrintDevice {
public:
    virtual ~PrintDevice() = default;

    // The job's title and, when printing to a file, the file; false when the job cannot start.
    virtual bool StartDoc(const std::string& title, const std::string& output) = 0;
    virtual bool StartPage() = 0;
    virtual bool EndPage() = 0;
    virtual bool EndDoc() = 0;
    virtual void AbortDoc() = 0;

    // The size of the paper of the pages that follow, in inches (printers keep their own).
    virtual void SetPaperSize(double widthInches, double heightInches) = 0;
    virtual int GetDpiY() const = 0;
    // The printable area's offset from the paper's corner, device pixels.
    virtual QvPoint GetPrintableOffset() const = 0;
    // The printable area's size, device pixels.
    virtual QvSize GetPrintableArea() const = 0;
    // The context of the page being printed; null outside a page.
    virtual cairo_t* GetContext() const = 0;

    RptDevice GetRptDevice() const { return RptDevice{GetContext(), GetDpiY(), GetPrintableOffset()}; }
};

} // namespace Quorvant
