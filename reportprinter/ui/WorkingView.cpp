/*
 * Passes the toolkit's printout hooks on to an IPrintWnd. OnPreparePrinting has the window fill a
 * PrintInfo, from which GetPageInfo and HasPage answer and which then goes through the begin, page
 * and end steps, so it must come first.
 */
#include "reportprinter/ui/WorkingView.h"

#include <wx/app.h>
#include <wx/window.h>

namespace Quorvant {

WorkingView::WorkingView(IPrintWnd* wnd, const wxString& title) : wxPrintout(title), m_wnd(wnd) {}

void WorkingView::OnPreparePrinting()
{
    // A fresh one, so no page range or stop flag stays from an earlier run.
    m_info = PrintInfo();
    m_info.preview = IsPreview();
    if (m_wnd)
        m_wnd->PreparePrinting(m_info);
}

void WorkingView::GetPageInfo(int* minPage, int* maxPage, int* fromPage, int* toPage)
{
    *minPage = m_info.minPage;
    *maxPage = m_info.maxPage;
    *fromPage = m_info.minPage;
    *toPage = m_info.maxPage;
}

bool WorkingView::HasPage(int page)
{
    return m_wnd && page >= m_info.minPage && page <= m_info.maxPage;
}

void WorkingView::OnBeginPrinting()
{
    if (m_wnd)
        m_wnd->BeginPrinting(m_device, m_info);
    // While the pages go to the printer the program takes no other command.
    if (!IsPreview() && m_mainWindow)
        m_mainWindow->Disable();
}

bool WorkingView::OnPrintPage(int page)
{
    if (!m_wnd)
        return false;
    m_info.currentPage = page;
    // Stands before PrepareDC so that both calls work in printer pixels; each return undoes the
    // scale.
    const PrintoutDevice::ScaledPage scaled(m_device);
    m_wnd->PrepareDC(m_device, m_info);
    // PrepareDC may clear the flag to stop; returning false makes the toolkit cancel the job.
    if (!m_info.continuePrinting)
        return false;
    const QvSize area = m_device.GetPrintableArea();
    m_info.drawRect = QvRect{0, 0, area.cx, area.cy};
    m_wnd->Print(m_device, m_info);
    return true;
}

void WorkingView::OnEndPrinting()
{
    if (!IsPreview() && m_mainWindow)
        m_mainWindow->Enable();
    if (m_wnd)
        m_wnd->EndPrinting(m_device, m_info);
}

void WorkingView::OnEndPrintPreview(wxWindow* frame)
{
    // Comes first, so EndPreview already finds the main window shown and on top.
    if (m_mainWindow) {
        m_mainWindow->Show();
        wxTheApp->SetTopWindow(m_mainWindow);
    }
    if (m_wnd)
        m_wnd->EndPreview();
    if (m_closeFrame && frame)
        frame->Destroy();
}

} // namespace Quorvant
