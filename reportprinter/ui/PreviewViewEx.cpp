#include "reportprinter/ui/PreviewViewEx.h"

namespace Quorvant {

PreviewViewEx::PreviewViewEx(wxPrintPreviewBase* preview, wxWindow* parent, IPrintWnd* wnd)
    : wxPreviewControlBar(preview, wxPREVIEW_DEFAULT | wxPREVIEW_PRINT, parent), m_wnd(wnd)
{
    // Bound handlers run before the bar's own table, which would print the preview's printout.
    Bind(wxEVT_BUTTON, &PreviewViewEx::OnPrintButton, this, wxID_PREVIEW_PRINT);
}

void PreviewViewEx::OnPrintButton(wxCommandEvent&)
{
    if (m_wnd)
        m_wnd->PrintData();
    GetParent()->Close();
}

} // namespace Quorvant
