/*
 * Writes a print job as a PDF through cairo. StartDoc opens a surface on a partial file, each
 * StartPage and EndPage pair draws one page, and EndDoc renames the finished file to its target.
 * An open m_surface means a job is running and an open m_context means a page is; the methods test
 * these two to refuse calls out of order.
 */
#include "reportprinter/print/PdfPrintDevice.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>
#include <filesystem>
#include <system_error>

namespace Quorvant {

PdfPrintDevice::PdfPrintDevice(std::string path) : m_path(std::move(path)) {}

PdfPrintDevice::~PdfPrintDevice()
{
    AbortDoc();
}

void PdfPrintDevice::SetPaperSize(double widthInches, double heightInches)
{
    // Written as a negated comparison so that NaN is rejected too; the former size then stays.
    if (!(widthInches > 0) || !(heightInches > 0))
        return;
    m_width = widthInches;
    m_height = heightInches;
}

QvSize PdfPrintDevice::GetPrintableArea() const
{
    return QvSize{static_cast<int32_t>(std::lround(m_width * Resolution)),
                  static_cast<int32_t>(std::lround(m_height * Resolution))};
}

bool PdfPrintDevice::StartDoc(const std::string& title, const std::string& output)
{
    // A job still open is dropped first, together with its partial file.
    AbortDoc();
    m_file = output.empty() ? m_path : output;
    if (m_file.empty())
        return false;
    // Written beside the file and moved over it when the job ends.
    m_partFile = m_file + ".part";
    // PDF sizes are in points, 72 to the inch: 8.5 inches become 612.
    m_surface = cairo_pdf_surface_create(m_partFile.c_str(), m_width * 72.0, m_height * 72.0);
    if (cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS) {
        AbortDoc();
        return false;
    }
    cairo_pdf_surface_set_metadata(m_surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
    return true;
}

bool PdfPrintDevice::StartPage()
{
    // Needs a running job and no page still open.
    if (!m_surface || m_context)
        return false;
    // Must come before any drawing on the page; a paper size set between pages takes effect here.
    cairo_pdf_surface_set_size(m_surface, m_width * 72.0, m_height * 72.0);
    m_context = cairo_create(m_surface);
    // Lets callers draw in device pixels: a coordinate equal to Resolution lands at 72 points, one
    // inch. If this fails the context stays set, so EndPage or AbortDoc still has to release it.
    cairo_scale(m_context, 72.0 / Resolution, 72.0 / Resolution);
    return cairo_status(m_context) == CAIRO_STATUS_SUCCESS;
}

bool PdfPrintDevice::EndPage()
{
    if (!m_context)
        return false;
    cairo_show_page(m_context);
    const bool ok = cairo_status(m_context) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(m_context);
    m_context = nullptr;
    return ok && cairo_surface_status(m_surface) == CAIRO_STATUS_SUCCESS;
}

bool PdfPrintDevice::EndDoc()
{
    if (!m_surface || m_context)
        return false;
    // Finishing writes out the rest of the file, so the status is read only afterwards.
    cairo_surface_finish(m_surface);
    const bool ok = cairo_surface_status(m_surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(m_surface);
    m_surface = nullptr;
    std::error_code error;
    // The target is replaced only by a complete file; a failed job leaves an earlier one
    // untouched.
    if (ok)
        std::filesystem::rename(m_partFile, m_file, error);
    if (!ok || error) {
        std::filesystem::remove(m_partFile, error);
        return false;
    }
    m_partFile.clear();
    return true;
}

void PdfPrintDevice::AbortDoc()
{
    // The surface is closed before the removal because finishing it can still write to the file.
    // After a successful EndDoc the partial name is empty and nothing is removed.
    Close();
    if (!m_partFile.empty()) {
        std::error_code error;
        std::filesystem::remove(m_partFile, error);
        m_partFile.clear();
    }
}

void PdfPrintDevice::Close()
{
    if (m_context) {
        cairo_destroy(m_context);
        m_context = nullptr;
    }
    if (m_surface) {
        cairo_surface_finish(m_surface);
        cairo_surface_destroy(m_surface);
        m_surface = nullptr;
    }
}

} // namespace Quorvant
