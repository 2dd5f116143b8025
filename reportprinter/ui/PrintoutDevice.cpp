#include "reportprinter/ui/PrintoutDevice.h"

#include "drawwrapper/ui/DcTarget.h"

#include <wx/dc.h>
#include <wx/prntbase.h>

namespace Quorvant {

int PrintoutDevice::GetDpiY() const
{
    int x = 0, y = 0;
    m_printout.GetPPIPrinter(&x, &y);
    return y > 0 ? y : 72;
}

QvPoint PrintoutDevice::GetPrintableOffset() const
{
    // The paper's rectangle starts at minus the printable area's offset.
    const wxRect paper = m_printout.GetPaperRectPixels();
    return QvPoint{-paper.x, -paper.y};
}

QvSize PrintoutDevice::GetPrintableArea() const
{
    int width = 0, height = 0;
    if (wxDC* dc = m_printout.GetDC())
        dc->GetSize(&width, &height);
    return QvSize{width, height};
}

cairo_t* PrintoutDevice::GetContext() const
{
    wxDC* dc = m_printout.GetDC();
    return dc ? DcTarget(*dc).Context() : nullptr;
}

} // namespace Quorvant
