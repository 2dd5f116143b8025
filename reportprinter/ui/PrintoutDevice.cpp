/*
 * Answers the print steps' questions about resolution, page size and offset from the wxPrintout,
 * and lends them its device context's Cairo context. ScaledPage lets the same drawing code,
 * working in printer pixels, serve both the printer and the smaller preview.
 */
#include "reportprinter/ui/PrintoutDevice.h"

#include "drawwrapper/ui/DcTarget.h"

#include <cairo.h>
#include <wx/dc.h>
#include <wx/prntbase.h>

namespace Quorvant {

int PrintoutDevice::GetDpiY() const
{
    int x = 0, y = 0;
    m_printout.GetPPIPrinter(&x, &y);
    // Keeps the result above zero when the printout reports no resolution.
    return y > 0 ? y : 72;
}

QvPoint PrintoutDevice::GetPrintableOffset() const
{
    // The paper's rectangle starts at minus the printable area's offset.
    const wxRect paper = m_printout.GetPaperRectPixels();
    // Paper starting at (-50, -40) gives the offset (50, 40).
    return QvPoint{-paper.x, -paper.y};
}

QvSize PrintoutDevice::GetPageSizePixels() const
{
    int width = 0, height = 0;
    m_printout.GetPageSizePixels(&width, &height);
    if ((width <= 0 || height <= 0) && m_printout.GetDC())
        m_printout.GetDC()->GetSize(&width, &height);
    return QvSize{width, height};
}

QvSize PrintoutDevice::GetPrintableArea() const
{
    return GetPageSizePixels();
}

PrintoutDevice::ScaledPage::ScaledPage(const PrintoutDevice& device) : m_context(device.GetContext())
{
    if (!m_context)
        return;
    // Paired with the restore in the destructor, so the scale does not build up from page to page.
    cairo_save(m_context);
    int width = 0, height = 0;
    if (wxDC* dc = device.m_printout.GetDC())
        dc->GetSize(&width, &height);
    const QvSize page = device.GetPageSizePixels();
    // A page 4960 wide on a context 620 wide is scaled by 0.125. Empty sizes are left out, as they
    // would divide by zero or flatten the drawing.
    if (width > 0 && height > 0 && page.cx > 0 && page.cy > 0 && (width != page.cx || height != page.cy))
        cairo_scale(m_context, static_cast<double>(width) / page.cx, static_cast<double>(height) / page.cy);
}

PrintoutDevice::ScaledPage::~ScaledPage()
{
    if (m_context)
        cairo_restore(m_context);
}

cairo_t* PrintoutDevice::GetContext() const
{
    wxDC* dc = m_printout.GetDC();
    return dc ? DcTarget(*dc).Context() : nullptr;
}

} // namespace Quorvant
