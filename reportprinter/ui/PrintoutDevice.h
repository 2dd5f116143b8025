#pragma once
// The device of a toolkit print run or preview: the printout's device context as a Cairo
// context in printer pixels, the printer's resolution and the printable area's offset from the
// paper. A preview draws the same printer pixels scaled onto its smaller page (ScaledPage). The
// toolkit opens and closes the job and the pages itself, so those steps only succeed.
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

    // The printable area in printer pixels.
    QvSize GetPageSizePixels() const;

    // For the life of the object, the context maps printer pixels onto the device context's
    // own (one to one when printing, smaller in a preview).
    class ScaledPage {
    public:
        explicit ScaledPage(const PrintoutDevice& device);
        ~ScaledPage();
        ScaledPage(const ScaledPage&) = delete;
        ScaledPage& operator=(const ScaledPage&) = delete;

    private:
        cairo_t* m_context;
    };

private:
    wxPrintout& m_printout;
};

} // namespace Quorvant
