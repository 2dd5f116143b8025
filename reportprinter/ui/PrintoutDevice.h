#pragma once
// The device of a toolkit print run or preview: the printout's device context as a Cairo
// context, the printer's resolution (the preview scales printer units onto the screen), and
// the printable area's offset from the paper. The toolkit opens and closes the job and the
// pages itself, so those steps only succeed.
#include "reportprinter/print/PrintDevice.h"

class wxPrintout;

namespace Quorvant {

class PrintoutDevice : public PrintDevice {
public:
    explicit PrintoutDevice(wxPrintout& printout) : m_printout(printout) {}

    bool StartDoc(const std::string&, const std::string&) override { return true; }
    bool StartPage() override { return true; }
    bool EndPage() override { return true; }
    bool EndDoc() override { return true; }
    void AbortDoc() override {}
    // The printer keeps its own paper.
    void SetPaperSize(double, double) override {}
    int GetDpiY() const override;
    QvPoint GetPrintableOffset() const override;
    QvSize GetPrintableArea() const override;
    cairo_t* GetContext() const override;

private:
    wxPrintout& m_printout;
};

} // namespace Quorvant
