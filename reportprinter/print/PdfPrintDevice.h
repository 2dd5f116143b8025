#pragma once
// Printing into a PDF file: 600 device pixels per inch (scaled to the file's points), no
// printable offset, each page as large as the paper set before it. The file appears whole
// when the job ends; an aborted or failed job leaves no file behind.
#include "reportprinter/print/PrintDevice.h"

typedef struct _cairo_surface cairo_surface_t;

namespace Quorvant {

class PdfPrintDevice : public PrintDevice {
public:
    static constexpr int Resolution = 600;

    // The file written unless StartDoc names another.
    explicit PdfPrintDevice(std::string path);
    ~PdfPrintDevice() override;
    PdfPrintDevice(const PdfPrintDevice&) = delete;
    PdfPrintDevice& operator=(const PdfPrintDevice&) = delete;

    bool StartDoc(const std::string& title, const std::string& output) override;
    bool StartPage() override;
    bool EndPage() override;
    bool EndDoc() override;
    void AbortDoc() override;

    // A size that is not positive keeps the one before (A4 at first).
    void SetPaperSize(double widthInches, double heightInches) override;
    int GetDpiY() const override { return Resolution; }
    QvPoint GetPrintableOffset() const override { return QvPoint{}; }
    QvSize GetPrintableArea() const override;
    cairo_t* GetContext() const override { return m_context; }

    // The file of the last job that was started.
    const std::string& GetFile() const { return m_file; }

private:
    void Close();

    std::string m_path;
    std::string m_file;
    std::string m_partFile;
    double m_width = 8.27;
    double m_height = 11.69;
    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_context = nullptr;
};

} // namespace Quorvant
